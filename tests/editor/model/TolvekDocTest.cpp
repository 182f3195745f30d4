/*
 * Drives CTolvekDoc through its public calls and checks its defaults, drawing order, size,
 * modified state, lookups, CSS class names, overlap merging and cloning. A test builds its own
 * page, fills it with heap objects and then reads the page's answers back. An inserted object
 * belongs to the page, which deletes it at the end unless RemoveObject has handed it back. Where
 * the surroundings matter, a FakeProject attached with SetSiteDoc records what the page asks of it
 * and can refuse a close or cancel a build. The history test changes the program-wide class
 * factory, so it must leave a neutral record behind for later pages.
 */
#include "ModelTestSupport.h"

#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/page/UndoHistoryBase.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace modeltest;

namespace {
// The returned pointer is for convenience: the page owns the object, so callers must not delete
// it. The default position of -1 appends, which makes the newest object the topmost one, and a
// null name leaves the object with the name it generated for itself.
CTolvekObj* AddObject(CTolvekDoc& page, const CRect& rect, const char* name = nullptr, int position = -1) {
    auto* object = new CTolvekObj(rect);
    if (name)
        object->SetName(name);
    page.InsertObject(object, position);
    return object;
}

// Lists the names from back to front with a space after each, so objects A and B give "A B ".
// Expected strings therefore end in a space, and an empty page gives an empty string.
std::string Names(const CTolvekDoc& page) {
    std::string names;
    // GetNext returns the element at pos and moves pos on, which is why the loop header has no
    // step of its own.
    for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos;)
        names +=
            static_cast<CTolvekObj*>(page.GetObjectList().GetNext(pos))->GetName().c_str() + std::string(" ");
    return names;
}

TEST(TolvekDoc, ANewPageHasItsDefaults) {
    CTolvekDoc page;
    // Only the six-character tag can be compared, since the rest of the id differs from page to
    // page.
    EXPECT_EQ(page.GetPageId().Left(6), "LVXDOC");
    EXPECT_EQ(page.GetPageName(), "Untitled");
    EXPECT_EQ(page.GetFileVersion(), 53u);
    EXPECT_EQ(page.GetPageSize(), CSize(780, 600));
    EXPECT_EQ(page.GetPageRect(), CRect(0, 0, 780, 600));
    EXPECT_EQ(page.GetGridSpacing(), CSize(15, 15));
    EXPECT_EQ(page.GetLinkColor().GetHtmlName(), "red");
    EXPECT_EQ(page.GetVisitedLinkColor().GetHtmlName(), "green");
    EXPECT_EQ(page.GetHoverLinkColor().GetHtmlName(), "maroon");
    EXPECT_EQ(page.GetBackgroundColor(), RGB(255, 255, 255));
    EXPECT_FALSE(page.GetBackground()->HasImage());
    EXPECT_FALSE(page.GetBackground()->HasSound());
    EXPECT_EQ(page.GetBackground()->GetRect(), CRect(0, 0, 780, 600));
    EXPECT_EQ(page.GetBackground()->GetDocument(), &page);
    EXPECT_EQ(page.GetLastAction(), 0x8000u);
    EXPECT_EQ(page.GetPageExtension(), ".html");
    EXPECT_TRUE(page.IsBuiltWithTags());
    EXPECT_TRUE(page.IsInVuraVeredLinks());
    EXPECT_TRUE(page.GetShowPageGuides());
    ASSERT_NE(page.GetUndoHistory(), nullptr);
    EXPECT_EQ(page.GetUndoHistory()->GetDocument(), &page);
    // The second page is created while the first is still alive, so the two ids must differ within
    // one run.
    CTolvekDoc other;
    EXPECT_NE(other.GetPageId(), page.GetPageId());
}

// The page editor's history class, found by its name; a class of that name that is no history is not
// taken, and a page then gets the plain holder.
struct EditorHistory : CUndoHistoryBase {};
// It can be created by the factory like any CObject, but it does not derive from CUndoHistoryBase,
// so a page cannot use it as its history.
struct NotAHistory : CObject {};

TEST(TolvekDoc, ThePageEditorsHistoryComesFromTheClassFactory) {
    // The factory keeps the records: they live as long as the program.
    static const CRuntimeClass editor = {"CUndoHistory", sizeof(EditorHistory), 0xFFFF,
                                         +[]() -> CObject* { return new EditorHistory; },
                                         CObject::GetThisClass()};
    // The record carries the same class name as the one before, so registering it takes that one's
    // place. The unary plus turns the captureless lambda into the plain function pointer that the
    // record holds.
    static const CRuntimeClass wrong = {"CUndoHistory", sizeof(NotAHistory), 0xFFFF,
                                        +[]() -> CObject* { return new NotAHistory; },
                                        CObject::GetThisClass()};
    // With no creation function the name is still known but nothing can be made from it, which
    // leads a page to the plain holder.
    static const CRuntimeClass none = {"CUndoHistory", 0, 0xFFFF, nullptr, CObject::GetThisClass()};
    CRuntimeClass::Register(&editor);
    {
        // The page is built after the registration it depends on, and its scope ends before the
        // next record replaces this one.
        CTolvekDoc page;
        EXPECT_NE(dynamic_cast<EditorHistory*>(page.GetUndoHistory()), nullptr);
        EXPECT_EQ(page.GetUndoHistory()->GetDocument(), &page);
    }
    CRuntimeClass::Register(&wrong);
    {
        CTolvekDoc page;
        ASSERT_NE(page.GetUndoHistory(), nullptr);
        EXPECT_EQ(dynamic_cast<EditorHistory*>(page.GetUndoHistory()), nullptr);
    }
    // Later pages of this run get the plain holder again.
    CRuntimeClass::Register(&none);
    CTolvekDoc plain;
    EXPECT_EQ(dynamic_cast<EditorHistory*>(plain.GetUndoHistory()), nullptr);
}

// A position is a zero-based index from the back of the page. Both -1 and a value past the end
// append: with three objects present, position 5 puts X at index 3, while position 1 gives "A X B
// C ".
TEST(TolvekDoc, InsertObjectPutsObjectsInDrawingOrder) {
    const struct {
        int position;
        int index;
        const char* order;
    } cases[] = {
        {-1, 3, "A B C X "}, {0, 0, "X A B C "}, {1, 1, "A X B C "}, {3, 3, "A B C X "}, {5, 3, "A B C X "},
    };
    // A fresh page for every row keeps an earlier X from shifting the indexes.
    for (const auto& c : cases) {
        CTolvekDoc page;
        AddObject(page, {0, 0, 1, 1}, "A");
        AddObject(page, {0, 0, 1, 1}, "B");
        AddObject(page, {0, 0, 1, 1}, "C");
        auto* x = new CTolvekObj(CRect(0, 0, 1, 1));
        x->SetName("X");
        // The return value is the index the object really got, which differs from the request for
        // -1 and 5.
        EXPECT_EQ(page.InsertObject(x, c.position), c.index) << c.position;
        EXPECT_EQ(Names(page), c.order) << c.position;
        EXPECT_EQ(x->GetDocument(), &page);
    }
}

// A page object that is also an in-place text, so the page treats it as text being edited. It
// records what is asked of it: StopEditing clears the active flag, and an inserted link becomes
// the selected one.
class EditedText : public CTolvekObj, public IInPlaceText {
public:
    using CTolvekObj::CTolvekObj;
    BOOL active = TRUE;
    // Not owned: whoever inserts a link here must delete it and reset this pointer.
    CHyperLink* selectedLink = nullptr;
    BOOL IsActiveText() override { return active; }
    void StopEditing() override { active = FALSE; }
    BOOL HasSelectedText() override { return FALSE; }
    CHyperLink* GetSelectedLink() override { return selectedLink; }
    CHyperLink* GetSelectedAnchor() override { return nullptr; }
    void InsertHyperLink(CHyperLink* link) override { selectedLink = link; }
    void InsertAnchor(CHyperLink*) override {}
};

TEST(TolvekDoc, RemoveObjectHandsTheObjectBackAndClearsSelections) {
    SelectingView view;
    auto* owner = new CTolvekDoc; // closing deletes it
    CTolvekDoc& page = *owner;
    page.AddView(&view);
    CTolvekObj* a = AddObject(page, {0, 0, 10, 10}, "A");
    // The width of 900 goes beyond the default page width of 780, so a size recalculated on
    // insertion would show up in the check below.
    auto* text = new EditedText(CRect(0, 0, 900, 20));
    page.InsertObject(text);
    view.Select(a, FALSE);
    // TRUE adds to the selection instead of replacing it, so the first object is still selected
    // once the text is gone.
    view.Select(text, TRUE);
    EXPECT_EQ(page.GetActiveTextObject(), text);
    EXPECT_EQ(page.GetPageSize().cx, 780); // recalculated only on removal here

    // An object the page does not hold gives -1 and leaves the list alone. It can live on the
    // stack because the page never takes it over.
    CTolvekObj stranger(CRect(0, 0, 5, 5));
    EXPECT_EQ(page.RemoveObject(&stranger), -1);
    EXPECT_EQ(page.GetObjectList().GetCount(), 2);

    // The result is the index the object had. Removal also ends its editing and takes it out of
    // the view's selection, so no view is left pointing at an object that its new owner may
    // delete.
    EXPECT_EQ(page.RemoveObject(text), 1);
    // From here the test owns the object, as the page no longer deletes it.
    std::unique_ptr<CTolvekObj> owned(text);
    EXPECT_FALSE(text->active);
    EXPECT_EQ(view.selection, std::vector<CTolvekObj*>{a});
    EXPECT_EQ(page.GetActiveTextObject(), nullptr);
    EXPECT_EQ(page.GetObjectList().GetCount(), 1);

    // A text object's link is the one at its text's selection.
    auto* link = new CHyperLink;
    link->SetURL("http://x/");
    text->SetLink(link);
    EXPECT_EQ(text->selectedLink, link);
    EXPECT_EQ(text->GetLink(), link);
    delete link;
    // The text object outlives the link, so the pointer is cleared once the link is deleted.
    text->selectedLink = nullptr;

    page.CloseDocument(); // deletes the page ...
    EXPECT_TRUE(view.selection.empty());
    EXPECT_EQ(view.GetDocument(), nullptr);
}

// A recalculated page reaches to the far edges of its objects plus twice the grid spacing, but
// never falls below the default size. With a spacing of 15, a right edge at 900 gives 900 + 30 =
// 930, and a bottom edge at 700 gives 730.
TEST(TolvekDoc, PageSizeFollowsTheObjects) {
    CTolvekDoc page;
    page.RecalcPageSize();
    EXPECT_EQ(page.GetPageSize(), CSize(780, 600));
    CTolvekObj* wide = AddObject(page, {100, 100, 900, 200});
    page.RecalcPageSize();
    EXPECT_EQ(page.GetPageSize(), CSize(930, 600));
    wide->SetRect(CRect(0, 0, 100, 700));
    page.RecalcPageSize();
    EXPECT_EQ(page.GetPageSize(), CSize(780, 730));
    EXPECT_EQ(page.GetBackground()->GetRect(), CRect(0, 0, 780, 730));
    // A size set directly is raised to the minimum of 780 by 600 but is not stretched to the
    // objects, although one of them still reaches down to 700.
    page.SetPageSize(100, 100);
    EXPECT_EQ(page.GetPageSize(), CSize(780, 600));

    // Inside a project the project's size and margins count.
    FakeProject project;
    project.pageSize = CSize(1000, 700);
    project.margins = CSize(20, 10);
    page.SetSiteDoc(&project);
    page.RecalcPageSize();
    // The project's size is now the minimum and its margins replace the grid: 700 + 2 * 10 = 720
    // for the height, while 100 + 2 * 20 = 140 stays below the width of 1000.
    EXPECT_EQ(page.GetPageSize(), CSize(1000, 720));
    EXPECT_EQ(page.GetGrid(), CSize(20, 10));
    // The project is declared after the page and is destroyed before it, so it is detached while
    // both still exist.
    page.SetSiteDoc(nullptr);
}

// The width picks the screen, and the size is then raised to fit it, never reduced: 800 by 900
// grows to a width of 1004 but keeps its height. A width of 1200 stays on screen 4 whatever the
// height. At 2000 no screen fits, so the size comes back unchanged and the screen is -1.
TEST(TolvekDoc, ScreenFitChoosesATargetScreen) {
    const struct {
        int cx, cy;
        CSize size;
        int screen;
    } cases[] = {
        {500, 300, {640, 480}, 0},     {700, 500, {780, 600}, 1},   {800, 900, {1004, 900}, 2},
        {1100, 10, {1132, 864}, 3},    {1200, 700, {1260, 768}, 4}, {1200, 900, {1260, 1200}, 4},
        {1200, 1300, {1260, 1300}, 4}, {1300, 10, {1580, 1200}, 6}, {2000, 10, {2000, 10}, -1},
    };
    for (const auto& c : cases) {
        CTolvekDoc page;
        EXPECT_EQ(page.ScreenFit(c.cx, c.cy), c.size) << c.cx << "x" << c.cy;
        EXPECT_EQ(page.GetTargetScreen(), c.screen) << c.cx << "x" << c.cy;
    }
}

TEST(TolvekDoc, InsideAProjectTheProjectKeepsTheModifiedState) {
    CTolvekDoc page;
    page.SetModifiedFlag(TRUE);
    EXPECT_TRUE(page.IsModified());
    EXPECT_TRUE(page.GetModifiedState());

    FakeProject project;
    // Once attached, IsModified answers FALSE although the page's own flag is still set, and
    // changes go into the project's record instead.
    page.SetSiteDoc(&project);
    EXPECT_FALSE(page.IsModified());
    page.SetModifiedFlag(FALSE);
    EXPECT_FALSE(project.modified[&page]);
    EXPECT_FALSE(page.GetModifiedState());
    EXPECT_TRUE(page.IsPageModified()); // the page's own flag is untouched
    // The characters / : < > are dropped from the name and the blanks stay. Renaming also marks
    // the page as modified, which lands in the project's record.
    page.SetPageName("News/Sport: <today>");
    EXPECT_EQ(page.GetPageName(), "NewsSport today");
    EXPECT_TRUE(project.modified[&page]);
    EXPECT_FALSE(page.IsModified());
}

TEST(TolvekDoc, ClosingInsideAProjectAsksTheProjectFirst) {
    FakeProject project;
    // The page must be on the heap because a successful close deletes it. After the second close
    // the pointer is dead, so the last check looks at the project alone.
    auto* page = new CTolvekDoc;
    page->SetSiteDoc(&project);
    project.releaseResult = FALSE;
    page->OnCloseDocument(); // refused: the page stays
    EXPECT_EQ(project.releases, 1);
    EXPECT_EQ(page->GetSiteDoc(), &project);
    project.releaseResult = TRUE;
    page->OnCloseDocument(); // released and deleted
    EXPECT_EQ(project.releases, 2);
}

// The type is a number that selects an extension. Values without one, such as -1, 24 and 99, fall
// back to ".html" instead of failing.
TEST(TolvekDoc, PageFileExtensions) {
    const struct {
        int type;
        const char* extension;
    } cases[] = {{0, ".html"}, {1, ".htm"},   {3, ".shtml"}, {13, ".php"},
                 {23, ".cfm"}, {24, ".html"}, {-1, ".html"}};
    for (auto [type, extension] : cases)
        EXPECT_EQ(CTolvekDoc::GetPageFileExtension(type), extension) << type;
    CTolvekDoc page;
    // The web type and the preview type are stored separately, so the unknown value of one does
    // not disturb the other.
    page.SetWebFileType(11);
    page.SetPreviewFileType(99);
    EXPECT_EQ(page.GetWebFileExtension(), ".asp");
    EXPECT_EQ(page.GetPreviewFileExtension(), ".html");
}

TEST(TolvekDoc, FindsObjectsTopMostFirst) {
    CTolvekDoc page;
    CTolvekObj* back = AddObject(page, {0, 0, 100, 100}, "back");
    CTolvekObj* front = AddObject(page, {50, 50, 150, 150}, "front");
    // The point lies in both rectangles, and the object inserted later wins because it is drawn on
    // top.
    EXPECT_EQ(page.ObjectAtPoint(CPoint(60, 60), FALSE), front);
    EXPECT_EQ(page.ObjectAtPoint(CPoint(10, 10), FALSE), back);
    // The right and bottom edges do not belong to an object, so its own corner at 150, 150 misses
    // it.
    EXPECT_EQ(page.ObjectAtPoint(CPoint(150, 150), FALSE), nullptr);
    // With TRUE a hit test passes over an object that was merged away and reaches the one behind
    // it. The search by name still finds it, and that search is case-sensitive.
    front->SetMergedAway();
    EXPECT_EQ(page.ObjectAtPoint(CPoint(60, 60), TRUE), back);
    EXPECT_EQ(page.FindObjectByName("front"), front);
    EXPECT_EQ(page.FindObjectByName("Front"), nullptr);

    auto* sound = new CSoundObject;
    back->SetSound(sound);
    EXPECT_TRUE(page.IsSoundInUse(sound));
    auto* backgroundSound = new CSoundObject;
    // The background is not in the object list, so the page has to look at its sound separately.
    page.GetBackground()->SetSound(backgroundSound);
    EXPECT_TRUE(page.IsSoundInUse(backgroundSound));
    CSoundObject stray;
    EXPECT_FALSE(page.IsSoundInUse(&stray));
    EXPECT_FALSE(page.IsLinkInUse(nullptr));
}

// Zero width ("line", 5 to 5) or zero height ("flat", 5 to 5) is enough for removal. The result
// tells whether anything was removed, so a second pass returns FALSE.
TEST(TolvekDoc, PurgeRemovesObjectsWithoutArea) {
    CTolvekDoc page;
    AddObject(page, {0, 0, 10, 10}, "keep");
    AddObject(page, {5, 5, 5, 50}, "line");
    AddObject(page, {5, 5, 50, 5}, "flat");
    EXPECT_TRUE(page.PurgeEmptyObjects());
    EXPECT_EQ(Names(page), "keep ");
    EXPECT_FALSE(page.PurgeEmptyObjects());
}

// One counter serves all kinds, and the kind just chooses the prefix; an unknown kind such as 7
// gets the bare number.
TEST(TolvekDoc, CssClassesAreNumberedAcrossKinds) {
    CTolvekDoc page;
    EXPECT_EQ(page.RegisterCssClass("color:red", 0), "parastyle0");
    EXPECT_EQ(page.RegisterCssClass("font-size:9pt", 1), "iltextstyle1");
    // Text that is already registered keeps its first name even when asked for as another kind,
    // and uses up no number. That is why the next new style is number 2.
    EXPECT_EQ(page.RegisterCssClass("color:red", 2), "parastyle0");
    EXPECT_EQ(page.RegisterCssClass("top:0", 2), "posstyle2");
    EXPECT_EQ(page.RegisterCssClass("left:0", 7), "3");
    EXPECT_EQ(page.LookupCssClass("font-size:9pt"), "iltextstyle1");
    // The lookup compares case and answers unknown text with an empty string.
    EXPECT_EQ(page.LookupCssClass("Color:red"), "");
    // Clearing also restarts the numbering, so names from before the call can be given out again
    // for other styles.
    page.ClearCssClasses();
    EXPECT_EQ(page.LookupCssClass("color:red"), "");
    EXPECT_EQ(page.RegisterCssClass("x", 0), "parastyle0");
}

TEST(TolvekDoc, BuildProgressEndsTheExportWhenTheUserCancels) {
    CTolvekDoc page;
    page.CheckBuildCancel(); // silent outside a project
    page.SetBuildProgress("a", nullptr, nullptr);
    FakeProject project;
    page.SetSiteDoc(&project);
    page.SetBuildProgress("one", nullptr, "three");
    page.CheckBuildCancel();
    // A null part is recorded as "-", and the cancel check that follows adds "clear".
    EXPECT_EQ(project.progress, (std::vector<std::string>{"one|-|three", "clear"}));
    project.cancelAfterProgress = TRUE;
    // Both calls test for cancelling, so an export stops by exception at its next progress report
    // as well as at an explicit check.
    EXPECT_THROW(page.SetBuildProgress(nullptr, "two", nullptr), CUserException);
    EXPECT_THROW(page.CheckBuildCancel(), CUserException);
    page.SetSiteDoc(nullptr);
}

// A picture kind for the overlap merge: it merges into a new picture covering both, and counts the
// pictures alive so a test can see that temporary ones are deleted.
class MergingPicture : public CTolvekObj {
public:
    // Counts constructions minus destructions, so tests must compare it with a value taken
    // beforehand.
    static inline int s_alive = 0;
    // Decides who owns the result of GetMergePicture: with TRUE it is a new copy the page has to
    // delete, with FALSE it is the object itself, which the page must leave alone.
    BOOL m_temporary = FALSE;
    explicit MergingPicture(const CRect& rect, BOOL temporaryCopies = FALSE)
        : CTolvekObj(rect), m_temporary(temporaryCopies) {
        ++s_alive;
    }
    ~MergingPicture() override { --s_alive; }
    CTolvekObj* GetMergePicture() override {
        if (!m_temporary)
            return this;
        auto* copy = new MergingPicture(GetRect());
        // The apostrophe makes the copy visible in merged names, so "A'+B" proves that the copy
        // was merged and not A itself.
        copy->SetName(GetName() + "'");
        return copy;
    }
    // Returns a new picture and deletes neither input, so intermediate results are the caller's to
    // free. The operator | gives the smallest rectangle around both: 0 to 100 and 50 to 150 become
    // 0 to 150.
    CTolvekObj* MergeWith(CTolvekObj* other) override {
        CRect a, b;
        GetBounds(a, FALSE);
        other->GetBounds(b, FALSE);
        auto* merged = new MergingPicture(a | b);
        merged->SetName(GetName() + "+" + other->GetName());
        return merged;
    }
};

// Refuses to take part in merging, however much it overlaps.
class FixedObject : public CTolvekObj {
public:
    using CTolvekObj::CTolvekObj;
    BOOL CanMergeOverlaps() const override { return FALSE; }
};

TEST(TolvekDoc, OverlappingPicturesMergeIntoTheFirst) {
    // Taken before the page exists, so leftovers of other tests cannot disturb the counts.
    const int alive = MergingPicture::s_alive;
    {
        CTolvekDoc page;
        FakeProject project;
        page.SetSiteDoc(&project);
        auto add = [&](CTolvekObj* object, const char* name) {
            object->SetName(name);
            page.InsertObject(object);
            return object;
        };
        // A hands out temporary copies for merging; C overlaps only B and joins through the growing group.
        CTolvekObj* a = add(new MergingPicture({0, 0, 100, 100}, TRUE), "A");
        CTolvekObj* b = add(new MergingPicture({50, 50, 150, 150}), "B");
        // C begins at 140 while A ends at 100, so it can join only after B has stretched the group
        // to 150.
        CTolvekObj* c = add(new MergingPicture({140, 140, 200, 200}), "C");
        CTolvekObj* apart = add(new MergingPicture({500, 500, 600, 600}), "D");
        // F covers A, B and most of C, yet it must stay out of the group.
        CTolvekObj* fixed = add(new FixedObject(CRect(0, 0, 300, 300)), "F");

        page.MergeOverlappingObjects();
        ASSERT_TRUE(a->HasMergedPicture());
        EXPECT_EQ(a->GetMergedPicture()->GetName(), "A'+B+C");
        EXPECT_EQ(a->GetMergedPicture()->GetRect(), CRect(0, 0, 200, 200));
        EXPECT_FALSE(a->IsMergedAway());
        EXPECT_TRUE(b->IsMergedAway());
        EXPECT_TRUE(c->IsMergedAway());
        EXPECT_FALSE(apart->IsMergedAway());
        EXPECT_FALSE(apart->HasMergedPicture());
        EXPECT_FALSE(fixed->IsMergedAway());
        // Progress is reported before each merge, with the group so far and the picture about to
        // join it.
        EXPECT_EQ(project.progress,
                  (std::vector<std::string>{"-|-|Merging: A' / B", "-|-|Merging: A'+B / C"}));
        // The merged picture stands for the group when the page asks with merging.
        EXPECT_TRUE(a->Intersects(CRect(180, 180, 181, 181), TRUE));
        EXPECT_FALSE(a->Intersects(CRect(180, 180, 181, 181), FALSE));
        // The copy A' and the intermediate A'+B are already deleted at this point; the final
        // picture belongs to A.
        EXPECT_EQ(MergingPicture::s_alive, alive + 5); // four pictures and the merged one

        // Deletes the merged picture and lifts the marks, so the page can be merged again from its
        // original objects.
        page.ClearLayoutMarks();
        EXPECT_FALSE(a->HasMergedPicture());
        EXPECT_FALSE(b->IsMergedAway());
        EXPECT_EQ(MergingPicture::s_alive, alive + 4);

        // Cancelled in the middle: nothing temporary is left behind.
        project.cancelAfterProgress = TRUE;
        // The exception comes from the first progress report, when the copy A' already exists. It
        // has to be freed on this path too.
        EXPECT_THROW(page.MergeOverlappingObjects(), CUserException);
        EXPECT_EQ(MergingPicture::s_alive, alive + 4);
        page.SetSiteDoc(nullptr);
    }
    EXPECT_EQ(MergingPicture::s_alive, alive);
}

TEST(TolvekDoc, CloneKeepsEveryObjectAndGivesANewId) {
    CTolvekDoc page;
    page.SetTitle("Products");
    page.SetKeywords("tools");
    AddObject(page, {0, 0, 10, 10}, "LVXOBJFIRST");
    AddObject(page, {20, 20, 900, 700}, "LVXOBJSECOND");
    // Clone returns a page of its own that the caller must delete.
    std::unique_ptr<CTolvekDoc> copy(page.Clone(FALSE));
    EXPECT_EQ(Names(*copy), "LVXOBJFIRST LVXOBJSECOND ");
    EXPECT_EQ(copy->GetPageId().Left(6), "LVXDOC");
    EXPECT_NE(copy->GetPageId(), page.GetPageId());
    EXPECT_EQ(copy->GetPageName(), "Products");
    EXPECT_EQ(copy->GetKeywords(), "tools");
    // This is the far corner of the second object with no margin added, whereas RecalcPageSize
    // would give 930 by 730.
    EXPECT_EQ(copy->GetPageSize(), CSize(900, 700));
    // The copied objects must point to the copy, not to the page they came from.
    EXPECT_EQ(ObjectAt(*copy, 1)->GetDocument(), copy.get());
    EXPECT_NE(ObjectAt(*copy, 1), ObjectAt(page, 1));

    std::unique_ptr<CTolvekDoc> same(page.Clone(TRUE));
    EXPECT_EQ(same->GetPageId(), page.GetPageId());
}
} // namespace
