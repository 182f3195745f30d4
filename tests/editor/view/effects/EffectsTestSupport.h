/*
 * Gives the effect tests repeatable pictures, readers for their colours, a temporary folder of
 * underlay files and an in-memory page. A test sets the page's public fields, passes the page to
 * the effect code as its host, and afterwards reads the fields in which the page logged dialogs,
 * wizard runs, progress, recorded steps and failures. Undo groups made by the page change its
 * objects, pictures and frames at once and keep what is needed to reverse that. Page and groups
 * share the object list, which also decides who deletes a replacement picture.
 */
#pragma once
// Test pictures, underlay files written by ImageMagick, and a page with its undo group that performs and
// takes back the effect actions the way the page editor's history does.

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/view/effects/EffectDrop.h"
#include "tests/editor/model/PictureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace effectstest {

// A picture of many colours: a gradient with a black square and a white square.
inline std::unique_ptr<CImageBitmap> MakeTestPicture(int width = 40, int height = 30) {
    // The squares sit in opposite corners, so a flip, a mirror image and a turn each put black
    // somewhere else. In between, the integer arithmetic fixes every pixel: in the 40 x 30
    // picture, (20, 20) is RGB(140, 163, 125).
    auto picture = std::make_unique<CImageBitmap>();
    CPackedDIB dib = picturetest::MakeDib24(width, height, [=](int x, int y) -> COLORREF {
        if (x < 6 && y < 6)
            return RGB(0, 0, 0);
        if (x >= width - 6 && y >= height - 6)
            return RGB(255, 255, 255);
        return RGB(40 + 200 * x / width, 30 + 200 * y / height, 200 - 150 * x / width);
    });
    EXPECT_EQ(picture->FromDIB(dib), 1);
    return picture;
}

inline std::unique_ptr<CImageBitmap> MakeSolidPicture(int width, int height, COLORREF color) {
    auto picture = std::make_unique<CImageBitmap>();
    EXPECT_EQ(picture->FromDIB(picturetest::SolidDib(width, height, color)), 1);
    return picture;
}

inline std::set<COLORREF> Colors(const CImageBitmap& picture) {
    // Pixel values may be palette indices, so each is resolved first. The mask drops the high
    // byte, which lets the results compare equal to plain RGB() values.
    std::set<COLORREF> colors;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            colors.insert(picture.ResolveColor(picture.GetPixelColor(y, x)) & 0xFFFFFF);
    return colors;
}

inline COLORREF Pixel(const CImageBitmap& picture, int x, int y) {
    // Callers give x first, but GetPixelColor takes the row first.
    return picture.ResolveColor(picture.GetPixelColor(y, x)) & 0xFFFFFF;
}

// Output of a command.
inline std::string RunCommand(const std::string& command) {
    // The exit status is dropped and a pipe that cannot be opened gives an empty string, so
    // callers have to judge success by the text that comes back.
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[256];
    // A line longer than the buffer arrives in several pieces, which the appending joins again.
    while (fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    pclose(pipe);
    return out;
}

// A folder of underlay pictures made by ImageMagick (a writer this program did not write).
class UnderlayFolder {
public:
    UnderlayFolder() {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/vantrel-underlay-XXXXXX";
        m_path = mkdtemp(name);
        // The names mix upper and lower case on purpose: effect arguments are upper-cased when
        // they are split off, so the lookup has to find Brick.bmp from BRICK.BMP.
        Make("EDGE1.bmp", "-size 32x32 radial-gradient:white-black");
        Make("Brick.bmp", "-size 16x8 pattern:bricks");
        Make("Edge3.bmp", "-size 20x20 gradient:white-gray30");
        Make("frame1.bmp", "-size 260x180 xc:#804020");
        Make("Paper.bmp", "-size 10x10 plasma:fractal");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a test opens it.
        std::ofstream(m_path + "/NOTAPIC.BMP") << "this is no picture";
    }
    ~UnderlayFolder() { std::filesystem::remove_all(m_path); }
    // The shell splits spec into separate arguments; the # in xc:#804020 stands inside a word and
    // so starts no shell comment. The BMP3: prefix sets the output format, whatever extension the
    // name has. A failed assertion leaves only this function, and the calling test runs on.
    void Make(const std::string& name, const std::string& spec) const {
        std::string command = "/usr/bin/convert " + spec + " -type TrueColor BMP3:" + m_path + "/" + name;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// The page editor as the effects see it: objects, selection, background, text and animation objects, and
// an undo group that performs each action as it is added and takes all of them back on failure.
class FakePage : public IEffectPage {
public:
    // The action names of one recorded group, in the order in which they were added.
    struct Step {
        std::vector<std::string> actions;
    };

    explicit FakePage(const std::string& underlay) : m_underlay(underlay.c_str()) {
        // The background is kept apart from m_objects, so ObjectAtPoint does not return it.
        m_background = std::make_unique<CGraphicObject>(CRect(0, 0, 640, 480));
    }
    ~FakePage() override {
        // A group deletes those of its pictures that are absent from m_objects, and the loop below
        // deletes unowned ones that are present, so each picture goes exactly once.
        m_recorded.clear();
        // Picture objects that took a text object's place belong to the page now.
        for (CTolvekObj* o : m_objects)
            if (std::none_of(m_owned.begin(), m_owned.end(),
                             [o](const auto& owned) { return owned.get() == o; }))
                delete o;
    }

    // IEffectHost
    CString GetUnderlayFolder() const override { return m_underlay; }
    BOOL IsAltKeyDown() const override { return m_alt; }
    BOOL GetPageBackgroundColor(COLORREF* color) const override {
        *color = m_backgroundColor;
        // The colour is written even when the page has none, so the result alone tells whether it
        // counts.
        return m_hasBackgroundColor;
    }
    BOOL ChooseEffectColor(COLORREF* color) override {
        // Cancelled dialogs are counted as well, and the colour is written for them too; only the
        // result says that the user backed out.
        ++m_colorDialogs;
        *color = m_chosenColor;
        return !m_cancelColor;
    }
    int RunPhotoWizard(CImageBitmap* picture) override {
        // Counting comes before the test, so runs are numbered from 1. With m_cancelWizardFrom at
        // 2, the first run inverts its picture and every later one returns 0, which lets a test
        // fail halfway through several pictures.
        ++m_wizards;
        if (m_cancelWizard || (m_cancelWizardFrom > 0 && m_wizards >= m_cancelWizardFrom))
            return 0;
        return picture->Invert();
    }

    // IEffectPage
    CTolvekObj* ObjectAtPoint(CPoint point) const override {
        // Later objects lie on top, so the search runs from the back of the list and the topmost
        // hit wins.
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
            if ((*it)->GetRect().PtInRect(point))
                return *it;
        return nullptr;
    }
    std::vector<CTolvekObj*> GetSelection() const override { return m_selection; }
    BOOL IsSelected(CTolvekObj* object) const override {
        return std::find(m_selection.begin(), m_selection.end(), object) != m_selection.end();
    }
    void Deselect(CTolvekObj* object) override { std::erase(m_selection, object); }
    CGraphicObject* GetBackground() const override { return m_background.get(); }
    // Being in the map makes an object a text object; the mapped value only says whether it can be
    // turned into a picture.
    BOOL IsTextObject(CTolvekObj* object) const override { return m_texts.count(object) != 0; }
    CGraphicObject* CreatePictureObject(CTolvekObj* text) override {
        // The object must have come from AddText, because at() throws for an unknown key. A zero
        // entry plays a text object that cannot become a picture.
        if (m_texts.at(text) == 0)
            return nullptr;
        // The page does not keep this pointer. Ownership passes on with it, and a group given the
        // picture through AddReplaceObject takes charge of it.
        auto* picture = new CGraphicObject(text->GetRect());
        auto image = MakeTestPicture(text->GetRect().Width(), text->GetRect().Height());
        picture->SetImageFromDIB(image->ToDIB());
        return picture;
    }
    void StopEditing(CTolvekObj* text) override { m_stoppedEditing.push_back(text); }
    // Hands out clones, so effects on the frames leave the page's animation alone until
    // AddSetAnimationFrames. An object without an entry gives FALSE and an untouched list.
    BOOL BuildFrameList(CTolvekObj* object, CEffectFrameList* frames) override {
        auto it = m_animations.find(object);
        if (it == m_animations.end())
            return FALSE;
        for (const auto& frame : it->second) {
            frames->push_back(std::unique_ptr<CImageBitmap>(frame->Clone()));
            // Set explicitly, so that the delay arrives whatever Clone itself carries over.
            frames->back()->SetDelay(frame->GetDelay());
        }
        return TRUE;
    }
    void BeginFrameProgress(int count) override { m_progress.push_back("begin " + std::to_string(count)); }
    void StepFrameProgress() override { m_progress.push_back("step"); }
    void EndFrameProgress() override { m_progress.push_back("end"); }
    std::unique_ptr<IEffectUndoGroup> CreateEffectGroup() override { return std::make_unique<Group>(*this); }
    void RecordEffectGroup(std::unique_ptr<IEffectUndoGroup> group) override {
        // The cast holds because CreateEffectGroup makes nothing but Group objects. The names have
        // to be copied before the next line moves the group away.
        m_steps.push_back({static_cast<Group&>(*group).m_names});
        m_recorded.push_back(std::move(group));
    }
    void ReportEffectFailure(int code) override { m_failures.push_back(GetEffectFailureText(code).str()); }

    // Setup.
    CGraphicObject* AddPicture(const CRect& rect, const CImageBitmap& picture) {
        // The object's rectangle and the picture's own size are independent, so a test can show a
        // picture scaled.
        auto object = std::make_unique<CGraphicObject>(rect);
        // Success is 0 here, unlike the 1 that FromDIB returns.
        EXPECT_EQ(object->SetImageFromDIB(picture.ToDIB()), 0);
        // Set again so that the object ends with the requested rectangle, whatever loading the
        // picture did to it.
        object->SetRect(rect);
        // The raw pointer has to be taken before the next line moves the owner away.
        m_objects.push_back(object.get());
        m_owned.push_back(std::move(object));
        return static_cast<CGraphicObject*>(m_objects.back());
    }
    CTolvekObj* AddText(const CRect& rect, BOOL canBePicture = TRUE) {
        auto object = std::make_unique<CTolvekObj>(rect);
        m_texts[object.get()] = canBePicture;
        m_objects.push_back(object.get());
        m_owned.push_back(std::move(object));
        return m_objects.back();
    }
    CGraphicObject* AddAnimation(const CRect& rect, int frameCount) {
        CGraphicObject* object = AddPicture(rect, *MakeTestPicture(rect.Width(), rect.Height()));
        auto& frames = m_animations[object];
        for (int i = 0; i < frameCount; ++i) {
            frames.push_back(MakeTestPicture(rect.Width(), rect.Height()));
            // Delays of 10, 20, 30 and so on tell apart frames whose pixels are all the same.
            frames.back()->SetDelay(10 * (i + 1));
        }
        return object;
    }

    // The page's objects in order, and each object's picture.
    std::vector<CTolvekObj*> m_objects;
    std::vector<CTolvekObj*> m_selection;
    std::map<CTolvekObj*, BOOL> m_texts;
    std::map<CTolvekObj*, std::vector<std::unique_ptr<CImageBitmap>>> m_animations;
    std::unique_ptr<CGraphicObject> m_background;
    CString m_underlay;
    BOOL m_alt = FALSE;
    BOOL m_hasBackgroundColor = FALSE;
    COLORREF m_backgroundColor = 0;
    COLORREF m_chosenColor = RGB(30, 120, 220);
    BOOL m_cancelColor = FALSE;
    BOOL m_cancelWizard = FALSE;
    // Number of the first wizard run to be cancelled, counted from 1; 0 turns this off.
    int m_cancelWizardFrom = 0;
    int m_colorDialogs = 0;
    int m_wizards = 0;
    std::vector<CTolvekObj*> m_stoppedEditing;
    std::vector<std::string> m_progress;
    std::vector<Step> m_steps;
    std::vector<std::string> m_failures;

private:
    // Each Add method performs its change and pushes a closure that reverses it. The closures hold
    // plain object pointers, so the page has to keep the objects alive as long as the group may
    // undo.
    class Group : public IEffectUndoGroup {
    public:
        explicit Group(FakePage& page) : m_page(page) {}
        // A picture no longer on the page, as after UndoAll, has no other owner and is deleted
        // here. One that is still there is left to the page.
        ~Group() override {
            for (CTolvekObj* o : m_newObjects)
                if (std::find(m_page.m_objects.begin(), m_page.m_objects.end(), o) == m_page.m_objects.end())
                    delete o;
        }
        void AddReplaceObject(CTolvekObj* text, CGraphicObject* picture) override {
            m_names.push_back("replace");
            // The pointer is swapped in its slot, so the picture inherits the text object's place
            // in the stacking order. The text object has to be on the page; m_owned keeps it alive
            // for the undo.
            auto it = std::find(m_page.m_objects.begin(), m_page.m_objects.end(), text);
            *it = picture;
            m_newObjects.push_back(picture);
            m_undo.push_back([this, text, picture] {
                *std::find(m_page.m_objects.begin(), m_page.m_objects.end(), picture) = text;
            });
        }
        void AddMoveResize(CTolvekObj* object, const CRect& oldRect, const CRect& newRect) override {
            m_names.push_back("move");
            object->SetRect(newRect);
            // Undo goes back to the rectangle the caller passed, not to the one the object had on
            // entry.
            m_undo.push_back([object, oldRect] { object->SetRect(oldRect); });
        }
        void AddSetPicture(CGraphicObject* object, std::unique_ptr<CImageBitmap> picture) override {
            m_names.push_back(object ? "picture" : "background picture");
            // A null object means the page background.
            CGraphicObject* target = object ? object : m_page.m_background.get();
            // The copy has to be taken before ReplaceImage. It is shared because std::function
            // needs a copyable closure, which a captured unique_ptr would prevent.
            std::shared_ptr<CImageBitmap> old(target->CopyImage());
            target->ReplaceImage(picture.get(), TRUE);
            m_undo.push_back([target, old] { target->ReplaceImage(old.get(), TRUE); });
        }
        void AddSetAnimationFrames(CTolvekObj* object, CEffectFrameList frames) override {
            m_names.push_back("frames");
            auto& list = m_page.m_animations[object];
            std::vector<std::unique_ptr<CImageBitmap>> old = std::move(list);
            list = std::move(frames);
            // A vector of unique_ptr cannot be copied either, so the closure holds it through a
            // shared_ptr.
            auto kept = std::make_shared<std::vector<std::unique_ptr<CImageBitmap>>>(std::move(old));
            m_undo.push_back([this, object, kept] { m_page.m_animations[object] = std::move(*kept); });
        }
        void UndoAll() override {
            // Newest first, so that repeated changes unwind properly: after A to B to C, the undo
            // gives B and then A, while oldest first would end at B.
            for (auto it = m_undo.rbegin(); it != m_undo.rend(); ++it)
                (*it)();
            // Cleared because an undo works once: the frames closure moves its saved list out, and
            // a second run would put back an empty one.
            m_undo.clear();
        }
        std::vector<std::string> m_names;

    private:
        FakePage& m_page;
        std::vector<std::function<void()>> m_undo;
        std::vector<CTolvekObj*> m_newObjects;
    };

    // Objects added during setup stay here even while a picture has taken their place on the page.
    std::vector<std::unique_ptr<CTolvekObj>> m_owned;
    std::vector<std::unique_ptr<IEffectUndoGroup>> m_recorded;
};

} // namespace effectstest
