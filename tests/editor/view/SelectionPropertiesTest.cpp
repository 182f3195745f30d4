// The property commands of the page view without its window: what each does to the selection, that it
// is one undo step (or none when it changed nothing) which Undo takes back whole, and when each is
// enabled.
#include "ViewTestSupport.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/SoundObject.h"
#include "editor/res/StringIds.h"
#include "editor/view/ObjectValueActions.h"
#include "editor/view/SelectionProperties.h"
#include "tests/editor/model/PictureTestSupport.h"

#include "platform/core/StringTable.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

using namespace viewtest;
namespace sp = SelectionProperties;

namespace {
// Stands for a text object without an edit window: a CTolvekObj that also implements IInPlaceText
// and answers no, or null, to each question. In the EnableRules table it counts as a text while
// the plain object beside it does not, so the interface is what the commands go by.
class TextStandIn : public CTolvekObj, public IInPlaceText {
public:
    explicit TextStandIn(const CRect& rect) : CTolvekObj(rect) {}
    BOOL IsActiveText() override { return FALSE; }
    void StopEditing() override {}
    BOOL HasSelectedText() override { return FALSE; }
    CHyperLink* GetSelectedLink() override { return nullptr; }
    CHyperLink* GetSelectedAnchor() override { return nullptr; }
    // Both insert calls take ownership of what they are given. There is no text here to hold the
    // link, so it is deleted at once instead of leaking.
    void InsertHyperLink(CHyperLink* link) override { delete link; }
    void InsertAnchor(CHyperLink* anchor) override { delete anchor; }
};

// A 24-bit picture with many colours: a gradient in both directions.
CPackedDIB Photo(int width, int height) {
    // Each channel wraps at 256: x = 36 gives 252 and x = 37 gives 3. The factors 7 and 5 are odd,
    // so no two columns share a red value and no two rows share a green one until 256 pixels. A 64
    // x 64 photo therefore has 4096 different colours, far above the 256 that the reducing command
    // must get below.
    return picturetest::MakeDib24(width, height, [](int x, int y) {
        return RGB((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0xFF);
    });
}

// The page, a view on it and the objects the cases select.
struct Scene {
    // The page is declared before the view because the view is built with its address. Members are
    // destroyed in reverse order, so the view also goes while its page still exists.
    CTolvekDoc page;
    TestPageView view{&page};
    // Makes a picture from the DIB, sets its transparency and hands the raw pointer to the page;
    // the cases keep using the pointer but do not delete it. The transparent colour is left at its
    // default, which the cases below read back as white.
    CGraphicObject* Picture(const CRect& rect, const CPackedDIB& dib, int transparency = 0) {
        auto* picture = new CGraphicObject(rect);
        picture->SetImageFromDIB(dib);
        picture->SetTransparency(transparency);
        page.InsertObject(picture, -1);
        return picture;
    }
    TextStandIn* Text(const CRect& rect) {
        auto* text = new TextStandIn(rect);
        page.InsertObject(text, -1);
        return text;
    }
    // Clears the old selection, then adds the objects one by one, so the order of the list is the
    // order of the selection. That order matters, since some commands take their lead from the
    // first object. An empty list leaves nothing selected.
    void Select(std::initializer_list<CTolvekObj*> objects) {
        view.DeselectAll();
        for (CTolvekObj* object : objects)
            view.Select(object, TRUE);
    }
    CUndoHistory& History() { return HistoryOf(page); }
};

// Counts the different colours in the picture's pixels. CopyImage hands over a copy that the
// caller must free, hence the unique_ptr, and the object must have a picture because the result is
// used without a check. GetPixelColor takes the row first and then the column.
int ColorCount(CGraphicObject* picture) {
    std::unique_ptr<CImageBitmap> image(picture->CopyImage());
    std::set<COLORREF> colors;
    for (int y = 0; y < image->GetHeight(); ++y)
        for (int x = 0; x < image->GetWidth(); ++x)
            colors.insert(image->GetPixelColor(y, x));
    return static_cast<int>(colors.size());
}

// Answers a word when there is no background colour, because a missing colour must differ from
// every number: black would read as "0".
std::string BackColor(const CTolvekObj* object) {
    return object->HasBackgroundColor() ? std::to_string(object->GetBackgroundColor()) : "none";
}
} // namespace

using SelectionPropertiesTest = ViewFixture;

// Each command: the state it leaves, that it is exactly one step with its description (or none), and
// that Undo gives back the state before, Redo the state after.
TEST_F(SelectionPropertiesTest, EachCommandIsOneUndoStep) {
    // The table is built before any Scene exists, so a case cannot hold object pointers. Instead
    // setUp creates and selects the objects in the Scene it is given and returns a function that
    // captures them and describes their state as text. The same reader is then called before the
    // command, after it, after Undo and after Redo.
    struct Case {
        const char* name;
        std::function<std::function<std::string()>(Scene&)> setUp; // selects, answers the state reader
        std::function<void(Scene&)> run;
        const char* description; // null: nothing is recorded
        std::string before;
        std::string after;
    };
    // Passed by address to ask for one given colour; a null pointer instead asks for the plain
    // switch. As a number it reads 16777215 in the expected strings.
    const COLORREF white = RGB(255, 255, 255);
    const Case cases[] = {
        {"Transparent switches all to the opposite of the first",
         [](Scene& s) {
             // The first picture has 1, so the command writes 0 to both and "10" becomes "00".
             // Switching each picture by itself would have given "01".
             auto* a = s.Picture(CRect(0, 0, 20, 20), picturetest::SolidDib(20, 20, RGB(1, 2, 3)), 1);
             auto* b = s.Picture(CRect(30, 0, 50, 20), picturetest::SolidDib(20, 20, RGB(1, 2, 3)), 0);
             s.Select({a, b});
             return [a, b] {
                 return std::to_string(a->GetTransparency()) + std::to_string(b->GetTransparency());
             };
         },
         [](Scene& s) { sp::SetSelectionTransparency(s.view, nullptr); }, "Change transparency", "10", "00"},
        {"Transparent on one picture",
         [](Scene& s) {
             auto* a = s.Picture(CRect(0, 0, 20, 20), picturetest::SolidDib(20, 20, RGB(1, 2, 3)), 0);
             s.Select({a});
             return [a] { return std::to_string(a->GetTransparency()); };
         },
         [](Scene& s) { sp::SetSelectionTransparency(s.view, nullptr); }, "Change transparency", "0", "1"},
        {"Transparent with only text does nothing",
         [](Scene& s) {
             // A text answers 1 before and after, so its value alone says little; the null
             // description makes the loop check that no step was added.
             auto* t = s.Text(CRect(0, 0, 20, 20));
             s.Select({t});
             return [t] { return std::to_string(t->GetTransparency()); };
         },
         [](Scene& s) { sp::SetSelectionTransparency(s.view, nullptr); }, nullptr, "1", "1"},
        {"Transparent White changes only the picture",
         [](Scene& s) {
             // The transparent colour is set to black first, so that the change to white shows in
             // the state. The text already reads white and is expected to keep that value, which
             // gives "0/0/16777215" before and "1/16777215/16777215" after.
             auto* a = s.Picture(CRect(0, 0, 20, 20), picturetest::SolidDib(20, 20, RGB(1, 2, 3)), 0);
             a->SetTransparentColor(RGB(0, 0, 0));
             auto* t = s.Text(CRect(30, 0, 50, 20));
             s.Select({a, t});
             return [a, t] {
                 return std::to_string(a->GetTransparency()) + "/" +
                        std::to_string(a->GetTransparentColor()) + "/" +
                        std::to_string(t->GetTransparentColor());
             };
         },
         [white](Scene& s) { sp::SetSelectionTransparency(s.view, &white); }, "Change transparency",
         "0/0/" + std::to_string(white), "1/" + std::to_string(white) + "/" + std::to_string(white)},
        {"Transparent White on a picture that is so already records nothing",
         [](Scene& s) {
             // The picture is made with transparency 1 and the default white, so both values
             // already match the request. A command that recorded without comparing would leave an
             // empty step here.
             auto* a = s.Picture(CRect(0, 0, 20, 20), picturetest::SolidDib(20, 20, RGB(1, 2, 3)), 1);
             s.Select({a});
             return [a] {
                 return std::to_string(a->GetTransparency()) + "/" + std::to_string(a->GetTransparentColor());
             };
         },
         [white](Scene& s) { sp::SetSelectionTransparency(s.view, &white); }, nullptr,
         "1/" + std::to_string(white), "1/" + std::to_string(white)},
        {"Fill Color makes a 256-colour picture one colour at 24 bits",
         [](Scene& s) {
             // Columns alternate between the two palette entries through x & 1, which makes 8 bits
             // and 2 colours. Filling must raise the depth to 24 and leave one colour, while the
             // width in the third place stays 16.
             auto* a = s.Picture(CRect(0, 0, 16, 16),
                                 picturetest::MakeDib8(16, 16, {RGB(255, 0, 0), RGB(0, 255, 0)},
                                                       [](int x, int) { return static_cast<BYTE>(x & 1); }));
             s.Select({a});
             return [a] {
                 return std::to_string(a->GetBitsPerPixel()) + "/" + std::to_string(ColorCount(a)) + "/" +
                        std::to_string(a->GetRect().Width());
             };
         },
         [](Scene& s) { sp::FillSelection(s.view, RGB(0, 0, 200)); }, "Fill Object", "8/2/16", "24/1/16"},
        {"Shift+2 reduces a photo and turns transparency on in the same step",
         [](Scene& s) {
             // The reader answers "few" for 256 colours or less and "many" otherwise, since the
             // exact number left by the reduction is not what matters. Black as the first
             // transparent colour makes the switch to white visible, and a single Undo has to
             // bring back the pixels, the flag and the colour together.
             auto* a = s.Picture(CRect(0, 0, 64, 64), Photo(64, 64), 0);
             a->SetTransparentColor(RGB(0, 0, 0));
             s.Select({a});
             return [a] {
                 return std::string(ColorCount(a) <= 256 ? "few" : "many") + "/" +
                        std::to_string(a->GetTransparency()) + "/" + std::to_string(a->GetTransparentColor());
             };
         },
         [](Scene& s) { sp::ReduceSelectionColors(s.view); }, "Color Resolution", "many/0/0",
         "few/1/" + std::to_string(white)},
        {"Shift+2 on a text does nothing",
         [](Scene& s) {
             auto* t = s.Text(CRect(0, 0, 20, 20));
             s.Select({t});
             return [t] { return std::to_string(t->GetTransparency()); };
         },
         [](Scene& s) { sp::ReduceSelectionColors(s.view); }, nullptr, "1", "1"},
        {"Resample gives the picture the size it is shown at",
         [](Scene& s) {
             auto* a = s.Picture(CRect(0, 0, 40, 40), picturetest::SolidDib(40, 40, RGB(9, 9, 9)));
             // Only the shown rectangle shrinks here. The native size stays 40 x 40 until the
             // command brings the bitmap down to 20 x 10.
             a->SetRect(CRect(0, 0, 20, 10));
             s.Select({a});
             return [a] {
                 return std::to_string(a->GetNativeSize().cx) + "x" + std::to_string(a->GetNativeSize().cy);
             };
         },
         [](Scene& s) { sp::ResampleSelection(s.view); }, "Resample Graphic", "40x40", "20x10"},
        {"Text Background Color changes every selected text, not the picture",
         [](Scene& s) {
             // The first text has no background colour and the second has one, so Undo must bring
             // back both a missing colour and an old value.
             auto* t1 = s.Text(CRect(0, 0, 20, 20));
             auto* t2 = s.Text(CRect(30, 0, 50, 20));
             t2->SetBackgroundColor(RGB(1, 1, 1));
             auto* a = s.Picture(CRect(60, 0, 80, 20), picturetest::SolidDib(20, 20, RGB(1, 2, 3)));
             // The picture stands between the two texts, so the command has to pass over it and go
             // on to reach the second text.
             s.Select({t1, a, t2});
             return [t1, t2, a] { return BackColor(t1) + "/" + BackColor(t2) + "/" + BackColor(a); };
         },
         [](Scene& s) { sp::SetTextBackground(s.view, RGB(0, 128, 0), IDS_TEXT_BACKGROUND_COLOR); },
         "Text Background Color", "none/" + std::to_string(RGB(1, 1, 1)) + "/none",
         std::to_string(RGB(0, 128, 0)) + "/" + std::to_string(RGB(0, 128, 0)) + "/none"},
        {"Transparent Text Background takes the colour away",
         [](Scene& s) {
             auto* t = s.Text(CRect(0, 0, 20, 20));
             t->SetBackgroundColor(RGB(1, 1, 1));
             s.Select({t});
             return [t] { return BackColor(t); };
         },
         [](Scene& s) {
             // The same function serves both background commands: the colour argument decides
             // whether a colour is set or taken away, and the string id only names the undo step.
             // The expected description ends in a blank, which the exact comparison needs.
             sp::SetTextBackground(s.view, CSetObjectBackColorAction::kNoColor,
                                   IDS_TRANSPARENT_TEXT_BACKGROUND);
         },
         "Transparent Text Background ", std::to_string(RGB(1, 1, 1)), "none"},
        {"Text Background Color without a text records nothing",
         [](Scene& s) {
             auto* a = s.Picture(CRect(0, 0, 20, 20), picturetest::SolidDib(20, 20, RGB(1, 2, 3)));
             s.Select({a});
             return [a] { return BackColor(a); };
         },
         [](Scene& s) { sp::SetTextBackground(s.view, RGB(0, 128, 0), IDS_TEXT_BACKGROUND_COLOR); }, nullptr,
         "none", "none"},
        {"Remove Sounds of the selected objects",
         [](Scene& s) {
             auto* a = s.Picture(CRect(0, 0, 20, 20), picturetest::SolidDib(20, 20, RGB(1, 2, 3)));
             auto* b = s.Picture(CRect(30, 0, 50, 20), picturetest::SolidDib(20, 20, RGB(1, 2, 3)));
             // The object takes over the new sound. Only the first picture gets one, so the state
             // goes from "10" to "00" and the second shows that an object without a sound does no
             // harm.
             a->SetSound(new CSoundObject);
             s.Select({a, b});
             return [a, b] { return std::to_string(a->HasSound()) + std::to_string(b->HasSound()); };
         },
         [](Scene& s) { sp::RemoveSounds(s.view); }, "Remove Sound", "10", "00"},
        {"Remove Sounds with nothing selected takes the page's sound",
         [](Scene& s) {
             s.page.GetBackground()->SetSound(new CSoundObject);
             s.Select({});
             // The reader holds the Scene by reference. That works because the loop declares the
             // Scene before the reader, so the Scene is destroyed after it.
             return [&s] { return std::to_string(s.page.GetBackground()->HasSound()); };
         },
         [](Scene& s) { sp::RemoveSounds(s.view); }, "Remove Sound", "1", "0"},
        {"Remove Background leaves a plain white page",
         [](Scene& s) {
             // The colour is changed during set-up, before the loop counts the steps, so whatever
             // this does to the history cannot be taken for the command's own step.
             s.page.SetBackgroundColor(RGB(0, 0, 128));
             return [&s] { return std::to_string(s.page.GetBackgroundColor()); };
         },
         [](Scene& s) { sp::RemoveBackground(s.view); }, "Remove Background", std::to_string(RGB(0, 0, 128)),
         std::to_string(RGB(255, 255, 255))},
        {"Merge replaces the selection by one picture",
         [](Scene& s) {
             auto* a = s.Picture(CRect(0, 0, 20, 20), picturetest::SolidDib(20, 20, RGB(1, 2, 3)));
             auto* b = s.Picture(CRect(10, 10, 40, 40), picturetest::SolidDib(30, 30, RGB(3, 2, 1)));
             s.Select({a, b});
             // The reader counts the page's objects instead of looking at the two pictures, which
             // are off the page once they are merged.
             return [&s] { return std::to_string(s.page.GetObjectList().GetCount()); };
         },
         [](Scene& s) { sp::MergeSelection(s.view); }, "Object Merge", "2", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh page and view for each case, so no selection, object or undo step carries over
        // from the case before.
        Scene s;
        auto state = c.setUp(s);
        // Read after the set-up, so the checks below measure only what the command itself added to
        // the history.
        const int steps = s.History().GetCount();
        EXPECT_EQ(state(), c.before);
        c.run(s);
        EXPECT_EQ(state(), c.after);
        // Without a new step there is nothing of this command to take back, so the Undo and Redo
        // part is left out.
        if (!c.description) {
            EXPECT_EQ(s.History().GetCount(), steps) << "a command that changed nothing leaves no step";
            continue;
        }
        // A fatal check, because Undo without the expected step would act on something else or on
        // nothing. When it fails, the remaining cases are not run either.
        ASSERT_EQ(s.History().GetCount(), steps + 1);
        EXPECT_EQ(std::string(s.History().GetUndoDescription().c_str()), c.description);
        // Undo must give back the exact text read before the command, and Redo the exact text read
        // after it. A command that changed something outside its step would show up in one of the
        // two.
        s.History().Undo();
        EXPECT_EQ(state(), c.before);
        s.History().Redo();
        EXPECT_EQ(state(), c.after);
    }
}

// A code chooses the property, and element i of the values belongs to the i-th selected object.
// The steps build on each other, so the Undo calls in between are needed to put the picture back
// to (10, 20, 210, 120) before the next rectangle is checked.
TEST_F(SelectionPropertiesTest, SelectionValuesReadAndWriteByPosition) {
    Scene s;
    auto* a = s.Picture(CRect(10, 20, 210, 120), picturetest::SolidDib(200, 100, RGB(1, 2, 3)), 0);
    auto* t = s.Text(CRect(300, 0, 340, 20));
    s.Select({a, t});

    CSelectionValues values;
    // Code 8 reads the transparency. The result is the number of selected objects, and the vector
    // is resized to match it.
    EXPECT_EQ(sp::GetSelectionValues(s.view, 8, values), 2);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].value, 0);
    EXPECT_EQ(values[1].value, 1) << "a text object answers 1";
    // Code 5 reads the top left corner, carried in a CSize: cx is the left, 10, and cy the top,
    // 20.
    EXPECT_EQ(sp::GetSelectionValues(s.view, 5, values), 2);
    EXPECT_EQ(values[0].pair, CSize(10, 20));
    EXPECT_EQ(sp::GetSelectionValues(s.view, 6, values), 2);
    EXPECT_EQ(std::string(values[0].text.c_str()), "") << "no sound, no name";
    EXPECT_EQ(sp::GetSelectionValues(s.view, 12, values), 2) << "unknown codes still count";

    // Code 10: a 200 x 100 object fitted into a 100 x 100 box keeps its left and is centred vertically.
    const int steps = s.History().GetCount();
    // One element for two selected objects. The call still answers 2, the size of the selection,
    // but only the first object has a value to take.
    values.assign(1, CSelectionValue{});
    values[0].pair = CSize(100, 100);
    EXPECT_EQ(sp::SetSelectionValues(s.view, 10, values), 2);
    // 200 x 100 fits into 100 x 100 at half size, as 100 x 50. The left stays 10, so the right is
    // 110; the spare height of 50 is split in two, so the top is 20 + 25 = 45 and the bottom 95.
    EXPECT_EQ(a->GetRect(), CRect(10, 45, 110, 95));
    EXPECT_EQ(s.History().GetCount(), steps + 1) << "only the elements given are used";
    s.History().Undo();
    EXPECT_EQ(a->GetRect(), CRect(10, 20, 210, 120));

    // Codes 4 and 5 size and place (only the first object is given a value); 9 exchanges the picture
    // without a step.
    values.assign(1, CSelectionValue{});
    values[0].pair = CSize(50, 40);
    sp::SetSelectionValues(s.view, 4, values);
    // Sizing keeps the top left corner: 10 + 50 = 60 across and 20 + 40 = 60 down. The next call
    // moves the same 50 x 40 rectangle to (100, 200).
    EXPECT_EQ(a->GetRect(), CRect(10, 20, 60, 60));
    values[0].pair = CSize(100, 200);
    sp::SetSelectionValues(s.view, 5, values);
    EXPECT_EQ(a->GetRect(), CRect(100, 200, 150, 240));
    EXPECT_EQ(std::string(s.History().GetUndoDescription().c_str()), "Move");
    // Two calls made two steps, so it takes two Undos to get back to the first rectangle.
    s.History().Undo();
    s.History().Undo();
    EXPECT_EQ(a->GetRect(), CRect(10, 20, 210, 120));
    const int before = s.History().GetCount();
    // The second element keeps an empty DIB for the text, which has no picture to exchange.
    // Reading with the same code afterwards shows the new picture in the first element and an
    // empty one in the second.
    values.assign(2, CSelectionValue{});
    values[0].dib = picturetest::SolidDib(8, 8, RGB(0, 200, 0));
    sp::SetSelectionValues(s.view, 9, values);
    EXPECT_EQ(s.History().GetCount(), before);
    sp::GetSelectionValues(s.view, 9, values);
    EXPECT_EQ(picturetest::DibPixel(values[0].dib, 1, 1), RGB(0, 200, 0));
    EXPECT_TRUE(values[1].dib.empty()) << "a text has no picture";

    // Codes 0 and 7: each object its own step.
    values.assign(2, CSelectionValue{});
    values[0].text = "Logo";
    values[1].text = "Title";
    sp::SetSelectionValues(s.view, 0, values);
    EXPECT_EQ(std::string(a->GetWizardType().c_str()), "Logo");
    EXPECT_EQ(std::string(t->GetWizardType().c_str()), "Title");
    EXPECT_EQ(std::string(s.History().GetUndoDescription().c_str()), "Set Object Name");
    // The text was named last, so one Undo takes back "Title" alone and the picture keeps "Logo".
    // A step shared by both objects would have cleared the two names together.
    s.History().Undo();
    EXPECT_EQ(std::string(t->GetWizardType().c_str()), "");
    EXPECT_EQ(std::string(a->GetWizardType().c_str()), "Logo");

    values[0].text = "http://example.com/";
    // Now one object is selected while the vector still has two elements. The second, "Title", has
    // no object to go to.
    s.Select({a});
    sp::SetSelectionValues(s.view, 7, values);
    EXPECT_TRUE(a->HasLink());
    EXPECT_EQ(std::string(s.History().GetUndoDescription().c_str()), "Set Link");
    sp::GetSelectionValues(s.view, 7, values);
    EXPECT_EQ(std::string(values[0].text.c_str()), "http://example.com/");
    s.History().Undo();
    EXPECT_FALSE(a->HasLink()) << "a link set where there was none goes with Undo";

    // With nothing selected the count is 0 and the vector stays empty, so a caller may loop over
    // the result without a special case.
    CSelectionValues empty;
    s.Select({});
    EXPECT_EQ(sp::GetSelectionValues(s.view, 0, empty), 0);
    EXPECT_TRUE(empty.empty());
}

TEST_F(SelectionPropertiesTest, ChooseColorRecordsOnlyWhatTheWorkingCopyChanged) {
    Scene s;
    auto* g = s.Picture(CRect(0, 0, 20, 20), picturetest::SolidDib(20, 20, RGB(1, 2, 3)), 0);
    s.Select({g});
    ASSERT_EQ(sp::GetTransparencyColorTarget(s.view), g);

    // The copy belongs to the test, not to the page, and its document is set to null before it is
    // changed. The real picture is touched only when the choice is applied.
    std::unique_ptr<CGraphicObject> copy(static_cast<CGraphicObject*>(g->Clone(FALSE)));
    copy->SetDocument(nullptr);
    copy->SetTransparency(1);
    copy->SetTransparentColor(RGB(1, 2, 3));
    // Compares the picture with the working copy and answers TRUE because both the transparency
    // and the colour differ. The two changes share one step, so the single Undo below restores 0
    // and white together.
    EXPECT_TRUE(sp::ApplyTransparencyChoice(s.view, g, copy.get()));
    EXPECT_EQ(g->GetTransparency(), 1);
    EXPECT_EQ(g->GetTransparentColor(), RGB(1, 2, 3));
    EXPECT_EQ(std::string(s.History().GetUndoDescription().c_str()), "Transparent Color");
    s.History().Undo();
    EXPECT_EQ(g->GetTransparency(), 0);
    EXPECT_EQ(g->GetTransparentColor(), RGB(255, 255, 255));
    // Redo makes the picture equal to the working copy again, which is the state the next check
    // needs.
    s.History().Redo();

    // Nothing differs any more: no step.
    const int steps = s.History().GetCount();
    EXPECT_FALSE(sp::ApplyTransparencyChoice(s.view, g, copy.get()));
    EXPECT_EQ(s.History().GetCount(), steps);
}

TEST_F(SelectionPropertiesTest, EnableRules) {
    Scene s;
    auto* opaque = s.Picture(CRect(0, 0, 20, 20), picturetest::SolidDib(20, 20, RGB(1, 2, 3)), 0);
    auto* clear = s.Picture(CRect(30, 0, 50, 20), picturetest::SolidDib(20, 20, RGB(1, 2, 3)), 1);
    auto* text = s.Text(CRect(60, 0, 80, 20));
    auto* plain = AddObject(s.page, CRect(90, 0, 110, 20));
    clear->SetSound(new CSoundObject);
    // Built in a function that is called on the spot, so that the link has its URL before the
    // object takes it over. This link is also what makes the merge warning at the end appear.
    plain->SetLink([] {
        auto* link = new CHyperLink;
        link->SetURL("http://a/");
        return link;
    }());

    // The expected text has one field for each rule, in the order given beside it. A number in
    // brackets is what the call wrote through its pointer: the menu check mark for transparency,
    // and whether the sound is the page's own.
    struct Case {
        const char* name;
        std::vector<CTolvekObj*> selection;
        const char* expected; // transparent(check) choose fill sounds(page) properties media merge text
    };
    // Read the third row as an example. The first picture is transparent, so the command is
    // enabled and checked, 1(1), but choosing a colour is not offered, 0. Filling is possible, 1,
    // and there is a sound to remove that is not the page's, 1(0). Two objects rule out the
    // properties and media commands, 0 0, but allow a merge, 1, and no text is counted, 0.
    const Case cases[] = {
        {"nothing", {}, "0(0) 0 0 0(0) 0 1 0 0"},
        {"opaque picture", {opaque}, "1(0) 1 1 0(0) 1 1 0 0"},
        {"transparent picture first", {clear, opaque}, "1(1) 0 1 1(0) 0 0 1 0"},
        {"text only", {text}, "0(0) 0 0 0(0) 1 1 0 1"},
        {"text and plain object", {text, plain}, "0(0) 0 0 0(0) 0 0 1 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.view.DeselectAll();
        for (CTolvekObj* object : c.selection)
            s.view.Select(object, TRUE);
        // Both outputs start at -1, a value no row expects, so a call that forgot to write its
        // answer would show up in the text.
        int check = -1;
        BOOL pageSound = -1;
        std::string got;
        const BOOL transparent = sp::CanSetTransparent(s.view, &check);
        got += std::to_string(transparent) + "(" + std::to_string(check) + ") ";
        got += std::to_string(sp::CanChooseTransparentColor(s.view)) + " ";
        got += std::to_string(sp::CanFill(s.view)) + " ";
        const BOOL sounds = sp::CanRemoveSounds(s.view, &pageSound);
        got += std::to_string(sounds) + "(" + std::to_string(pageSound) + ") ";
        got += std::to_string(sp::CanEditObjectProperties(s.view)) + " ";
        got += std::to_string(sp::CanInsertMediaFile(s.view)) + " ";
        got += std::to_string(sp::CanMerge(s.view)) + " ";
        got += std::to_string(sp::CountSelectedText(s.view));
        EXPECT_EQ(got, c.expected);
    }

    // The page's own sound names the command after the page.
    s.view.DeselectAll();
    // Nothing is selected now, the same as in the first row of the table, where no sound could be
    // removed. The background's sound alone turns the command on.
    s.page.GetBackground()->SetSound(new CSoundObject);
    BOOL pageSound = FALSE;
    EXPECT_TRUE(sp::CanRemoveSounds(s.view, &pageSound));
    EXPECT_TRUE(pageSound);

    // Remove Background only when there is something to remove.
    EXPECT_FALSE(sp::CanRemoveBackground(s.view));
    s.page.SetBackgroundColor(RGB(0, 0, 1));
    EXPECT_TRUE(sp::CanRemoveBackground(s.view));

    // Merging a linked object warns.
    s.view.Select(opaque, FALSE);
    s.view.Select(plain, TRUE);
    EXPECT_TRUE(sp::MergeLosesSomething(s.view));
    // With the linked object gone, the remaining picture has neither a link nor a sound to lose,
    // and the warning goes away.
    s.view.Deselect(plain);
    EXPECT_FALSE(sp::MergeLosesSomething(s.view));
}

namespace {
// Takes the place of the real property sheet and notes the object each sheet is asked for, so the
// test can run without opening a window.
class CountingSheet : public IPropertySheetService {
public:
    void SetPropertyPageHelp(CPropertyPage*, BOOL) override {}
    void RunPropertySheet(CTolvekObj* object, void*, const CString&, CPtrList&) override {
        shown.push_back(object);
    }
    std::vector<CTolvekObj*> shown;
};
// Counts the calls to Play instead of making a sound, so the test can tell that opening the
// properties did not start it.
class CountingSound : public CSoundObject {
public:
    void Play() override { ++plays; }
    int plays = 0;
};
} // namespace

TEST_F(SelectionPropertiesTest, PagePropertiesShowTheSheetEvenWithABackgroundSound) {
    Scene s;
    CountingSheet sheet;
    // The service is a pointer to a local object, shared beyond this test, so it must be taken out
    // again before the function ends.
    SetPropertySheetService(&sheet);
    auto* sound = new CountingSound;
    s.page.GetBackground()->SetSound(sound);
    s.view.OnPageProperties();
    // Cleared before the checks, because a failing ASSERT leaves the function at once and would
    // leave a pointer to a destroyed sheet behind.
    SetPropertySheetService(nullptr);
    // The size must be checked with a fatal test, since the next line reads the first element.
    ASSERT_EQ(sheet.shown.size(), 1u);
    EXPECT_EQ(sheet.shown[0], s.page.GetBackground());
    EXPECT_EQ(sound->plays, 0);
}
