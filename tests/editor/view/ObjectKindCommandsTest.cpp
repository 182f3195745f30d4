// The commands that make objects of the object kinds' own: a Flash movie or a stack the kind chose goes
// 20 pixels inside the visible part of the page as one step named for it, selected; a cancelled choice
// changes nothing; the selected picture turned into a protected graphic gives way to one of its file at
// its place, as one step undo takes back. Without the kinds the commands are off and do nothing.
#include "ViewTestSupport.h"

#include "editor/view/GalleryItemDrop.h"
#include "editor/view/ObjectKindInsertion.h"

#include "tests/editor/model/PictureTestSupport.h"

#include <memory>
#include <string>

using namespace viewtest;

namespace {
// The object kinds as far as these commands need them: the chosen movie or stack, or a cancel.
class ChoosingKinds : public IGalleryObjectItems {
public:
    void RunThumbnailStudio(CTolvekViewBase&, CTolvekObj*) override {}
    void ShowAnimationHelp() override {}
    void MakeAnimationFromSelection(CTolvekViewBase&) override {}
    CTolvekObj* CreateRolloverFromSelection(CObList&) override { return nullptr; }
    void ShowRolloverError() override {}
    CTolvekObj* ChooseFlashMovie() override {
        return cancelled ? nullptr : new CTolvekObj(CRect(0, 0, 80, 60));
    }
    CTolvekObj* ChooseStack() override { return cancelled ? nullptr : new CTolvekObj(CRect(0, 0, 40, 30)); }
    BOOL cancelled = FALSE;
};

// A protected graphic as the page editor sees one: a picture that loads its file and remembers it.
class StandInGraphicRef : public CGraphicObject {
public:
    BOOL LoadFile(const char* path, int kind) override {
        loadedPath = path;
        loadedKind = kind;
        return SetImageFromDIB(picturetest::SolidDib(10, 10, RGB(0, 200, 0))) == 0;
    }
    static CObject* Create() { return new StandInGraphicRef; }
    std::string loadedPath;
    int loadedKind = -1;
};

class ObjectKindCommandsTest : public ViewFixture {
protected:
    void TearDown() override {
        SetGalleryObjectItems(nullptr);
        ViewFixture::TearDown();
    }
    // Makes the protected-graphic kind known for the rest of this test's process (each test runs alone).
    static void BuildInProtectedGraphics() {
        static const CRuntimeClass kind = {"CGraphicRefObject", static_cast<int>(sizeof(StandInGraphicRef)),
                                           0, &StandInGraphicRef::Create, RUNTIME_CLASS(CGraphicObject)};
        CRuntimeClass::Register(&kind);
    }
    CTolvekDoc page;
};
} // namespace

TEST_F(ObjectKindCommandsTest, AChosenMovieOrStackGoesInsideTheVisiblePageAsOneNamedStep) {
    TestPageView view(&page);
    view.origin = CPoint(100, 300);
    EXPECT_FALSE(CanInsertFlashMovie());
    EXPECT_FALSE(InsertFlashFromFile(view)) << "without the object kinds nothing happens";
    ChoosingKinds kinds;
    SetGalleryObjectItems(&kinds);
    EXPECT_TRUE(CanInsertFlashMovie() && CanInsertStack());

    struct Case {
        const char* name;
        BOOL (*insert)(CTolvekViewBase&);
        const char* undo;
    } cases[] = {{"movie", &InsertFlashFromFile, "&Undo Insert Flash Animation\tCtrl+Z"},
                 {"stack", &InsertStackFromFile, "&Undo Insert HyperStudio Stack\tCtrl+Z"}};
    for (const Case& c : cases) {
        const int before = page.GetObjectList().GetCount();
        kinds.cancelled = TRUE;
        EXPECT_FALSE(c.insert(view)) << c.name;
        EXPECT_EQ(page.GetObjectList().GetCount(), before) << c.name << ": a cancelled choice adds nothing";
        kinds.cancelled = FALSE;
        ASSERT_TRUE(c.insert(view)) << c.name;
        ASSERT_EQ(page.GetObjectList().GetCount(), before + 1) << c.name;
        auto* made = static_cast<CTolvekObj*>(page.GetObjectList().GetTail());
        EXPECT_EQ(made->GetRect().TopLeft(), CPoint(120, 320)) << c.name;
        EXPECT_EQ(view.GetSingleSelection(), made) << c.name;
        EXPECT_STREQ(view.GetUndoMenuText().c_str(), c.undo) << c.name;
    }
    view.OnEditUndo();
    view.OnEditUndo();
    EXPECT_EQ(page.GetObjectList().GetCount(), 0) << "each insertion was one step";
}

TEST_F(ObjectKindCommandsTest, APictureTurnedIntoAProtectedGraphicGivesWayToOneOfItsFileAsOneStep) {
    auto* picture = new CGraphicObject(CRect(30, 40, 130, 110));
    ASSERT_EQ(picture->SetImageFromDIB(picturetest::SolidDib(100, 70, RGB(200, 0, 0))), 0);
    page.InsertObject(picture, -1);
    CTolvekObj* plain = AddObject(page, CRect(300, 0, 310, 10));
    TestPageView view(&page);
    view.Select(picture, FALSE);
    EXPECT_FALSE(CanTurnIntoProtectedGraphic(view)) << "off while the kind is not built in";
    EXPECT_FALSE(TurnIntoProtectedGraphic(view, "/tmp/saved.gif"));
    BuildInProtectedGraphics();

    struct Case {
        const char* name;
        std::vector<CTolvekObj*> selected;
        BOOL enabled;
    } cases[] = {{"nothing selected", {}, FALSE},
                 {"not a picture", {plain}, FALSE},
                 {"with another object", {picture, plain}, FALSE},
                 {"a picture alone", {picture}, TRUE}};
    for (const Case& c : cases) {
        view.Select(nullptr, FALSE);
        for (CTolvekObj* o : c.selected)
            view.Select(o, TRUE);
        EXPECT_EQ(CanTurnIntoProtectedGraphic(view), c.enabled) << c.name;
    }
    EXPECT_FALSE(TurnIntoProtectedGraphic(view, "")) << "nothing was saved: nothing changes";
    EXPECT_EQ(IndexOf(page, picture), 0);

    ASSERT_TRUE(TurnIntoProtectedGraphic(view, "/tmp/saved.gif"));
    ASSERT_EQ(page.GetObjectList().GetCount(), 2);
    EXPECT_EQ(IndexOf(page, picture), -1);
    auto* made = dynamic_cast<StandInGraphicRef*>(static_cast<CObject*>(page.GetObjectList().GetTail()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->loadedPath, "/tmp/saved.gif");
    EXPECT_EQ(made->GetRect(), CRect(30, 40, 130, 110)) << "in the picture's place";
    EXPECT_STREQ(view.GetUndoMenuText().c_str(), "&Undo Turn into a ProtectedGraphic\tCtrl+Z");
    view.OnEditUndo();
    ASSERT_EQ(page.GetObjectList().GetCount(), 2);
    EXPECT_EQ(IndexOf(page, picture), 0) << "the picture is back at its place";
    EXPECT_EQ(IndexOf(page, made), -1);
}
