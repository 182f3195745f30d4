// Remove Link, Remove Anchor and Change Link/Anchor as the Edit menu runs them: their enable rules, one
// undo step each, text objects through a text format change, and links given after a removal.
#include "editor/view/LinkCommands.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/res/CommandIds.h"
#include "editor/text/base/TextFormatState.h"
#include "editor/view/EditCommandRules.h"
#include "editor/view/UndoGroup.h"
#include "tests/editor/view/ViewTestSupport.h"

#include <memory>
#include <string>
#include <vector>

using namespace viewtest;

namespace {

CHyperLink* NewLink(const char* url, int kind = CHyperLink::NORMAL) {
    auto* link = new CHyperLink;
    link->SetKind(kind);
    link->SetURL(url);
    link->SetName(url);
    return link;
}

// A missing link becomes the word "none", so one comparison covers both whether a link is there
// and where it points. The characters are copied into the returned string before the statement
// ends, so a temporary from GetURL would live long enough.
std::string LinkOf(const CTolvekObj& object) {
    return object.HasLink() ? object.GetLink()->GetURL().c_str() : "none";
}

// Compares by name where LinkOf compares by address, since the anchors made here carry an empty
// address or a name set separately. An anchor with an empty name gives "", which stays distinct
// from "none".
std::string AnchorOf(const CTolvekObj& object) {
    return object.HasAnchor() ? object.GetAnchor()->GetName().c_str() : "none";
}

CGraphicObject* AddPicture(CTolvekDoc& page, const CRect& rect) {
    auto* picture = new CGraphicObject(rect);
    page.InsertObject(picture, -1);
    return picture;
}

// A text object whose text holds one link; removing links comes to it as a format change in the group.
class LinkedText : public CTolvekObj, public IInPlaceText, public ITextFormatInGroup {
public:
    // The link made here stays for the object's whole life, and ApplyFormat does not clear it.
    // Whether a removal reached the text is therefore read from the recorded formats, not from
    // GetSelectedLink.
    explicit LinkedText(const CRect& rect) : CTolvekObj(rect), m_link(NewLink("http://text/")) {}
    BOOL IsActiveText() override { return FALSE; }
    void StopEditing() override {}
    BOOL HasSelectedText() override { return FALSE; }
    CHyperLink* GetSelectedLink() override { return m_link.get(); }
    CHyperLink* GetSelectedAnchor() override { return nullptr; }
    // Takes ownership of the link. A second insertion would delete the first one.
    void InsertHyperLink(CHyperLink* link) override { inserted.reset(link); }
    void InsertAnchor(CHyperLink*) override {}
    // Records the request instead of changing anything: the mask shows which attributes were
    // touched, the state shows the value asked for, and the flag shows that the change came with
    // an undo group.
    void ApplyFormat(const CTextFormatState& state, CUndoGroup* group) override {
        formats.push_back(state.GetMask());
        hyperlinkState = state.GetState(TFS_HYPERLINK);
        inGroup = group != nullptr;
    }
    std::vector<DWORD> formats;
    // Starts at a value other than the 0 the removal test expects, so that check cannot pass
    // unless ApplyFormat ran.
    int hyperlinkState = -2;
    bool inGroup = false;
    std::unique_ptr<CHyperLink> inserted;

private:
    std::unique_ptr<CHyperLink> m_link;
};

// The sheet gives back what the test says: copies of the object's own (no change) or new ones.
class FakeSheet : public ILinkPropertySheet {
public:
    void EditLinkAndAnchor(CTolvekViewBase&, const CHyperLink* link, const CHyperLink* anchor,
                           CHyperLink*& newLink, CHyperLink*& newAnchor) override {
        ++runs;
        newLink = giveLink ? NewLink(giveLink) : (link ? new CHyperLink(*link) : nullptr);
        newAnchor = giveAnchor ? NewLink(giveAnchor, CHyperLink::ANCHOR)
                               : (anchor ? new CHyperLink(*anchor) : nullptr);
        if (newAnchor && giveAnchor)
            newAnchor->SetName(giveAnchor);
    }
    // Null means "leave the link as it is", not "remove it". The same holds for giveAnchor.
    const char* giveLink = nullptr;
    const char* giveAnchor = nullptr;
    int runs = 0;
};

} // namespace

class LinkCommandsTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        page.SetPageSize(1000, 1000);
        // The registered pointer refers to a member of this fixture, so TearDown has to clear it
        // before the fixture is destroyed. Otherwise the next user of the sheet would reach a dead
        // object.
        SetLinkPropertySheet(&sheet);
    }
    void TearDown() override {
        SetLinkPropertySheet(nullptr);
        ViewFixture::TearDown();
    }
    CTolvekDoc page;
    FakeSheet sheet;
};

TEST_F(LinkCommandsTest, EnableRules) {
    TestPageView view(&page);
    CGraphicObject* linked = AddPicture(page, CRect(0, 0, 10, 10));
    linked->SetLink(NewLink("http://a/"));
    CGraphicObject* anchored = AddPicture(page, CRect(20, 0, 30, 10));
    CHyperLink* anchor = NewLink("", CHyperLink::ANCHOR);
    anchor->SetName("top");
    anchored->SetAnchor(anchor);
    CTolvekObj* plain = AddObject(page, CRect(40, 0, 50, 10));
    struct Case {
        const char* what;
        std::vector<CTolvekObj*> selected;
        bool removeLink, removeAnchor, change;
    } cases[] = {
        {"nothing selected", {}, false, false, false},
        {"a linked picture", {linked}, true, false, true},
        {"an anchored picture", {anchored}, false, true, true},
        {"both", {linked, anchored}, true, true, false},
        {"an object that takes no links", {plain}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Select with TRUE adds to the selection, so each case has to start from an empty one.
        view.DeselectAll();
        for (CTolvekObj* object : c.selected)
            view.Select(object, TRUE);
        EXPECT_EQ(GetEditCommandState(view, ID_REMOVE_LINK).enabled != FALSE, c.removeLink);
        EXPECT_EQ(GetEditCommandState(view, ID_REMOVE_ANCHOR).enabled != FALSE, c.removeAnchor);
        // Unlike the two removals, changing needs exactly one object that takes links. That is why
        // it is off for the linked and the anchored picture together although both removals are
        // on.
        EXPECT_EQ(GetEditCommandState(view, ID_CHANGE_LINK).enabled != FALSE, c.change);
    }
}

TEST_F(LinkCommandsTest, RemoveLinkOnTextAndPictureIsOneStep) {
    TestPageView view(&page);
    auto* text = new LinkedText(CRect(0, 0, 100, 20));
    page.InsertObject(text, -1);
    CGraphicObject* picture = AddPicture(page, CRect(0, 50, 10, 60));
    picture->SetLink(NewLink("http://a/"));
    view.Select(text, FALSE);
    view.Select(picture, TRUE);
    // Counted after the objects are in place, so that the difference is due to the command alone.
    const int steps = HistoryOf(page).GetCount();

    RunEditCommand(view, ID_REMOVE_LINK);
    EXPECT_EQ(HistoryOf(page).GetCount(), steps + 1);
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Remove Link"));
    // Comparing the whole vector proves two things: the text got a single format change, and its
    // mask held the hyperlink attribute and nothing else.
    EXPECT_EQ(text->formats, std::vector<DWORD>{TFS_HYPERLINK});
    EXPECT_EQ(text->hyperlinkState, 0);
    EXPECT_TRUE(text->inGroup);
    EXPECT_EQ(LinkOf(*picture), "none");
    view.OnEditUndo();
    EXPECT_EQ(LinkOf(*picture), "http://a/");
    HistoryOf(page).Redo();
    EXPECT_EQ(LinkOf(*picture), "none");

    // Nothing left to remove records nothing.
    view.Select(picture, FALSE);
    RunEditCommand(view, ID_REMOVE_LINK);
    EXPECT_EQ(HistoryOf(page).GetCount(), steps + 1);
}

TEST_F(LinkCommandsTest, RemoveAnchorIsOneStepUndone) {
    TestPageView view(&page);
    CGraphicObject* a = AddPicture(page, CRect(0, 0, 10, 10));
    CGraphicObject* b = AddPicture(page, CRect(20, 0, 30, 10));
    for (CGraphicObject* p : {a, b}) {
        CHyperLink* anchor = NewLink("", CHyperLink::ANCHOR);
        anchor->SetName(p == a ? "first" : "second");
        p->SetAnchor(anchor);
        view.Select(p, TRUE);
    }
    RunEditCommand(view, ID_REMOVE_ANCHOR);
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Remove Anchor"));
    // Both objects are read in one string, so a single undo that brought back just one of them
    // would fail the next comparison.
    EXPECT_EQ(AnchorOf(*a) + " " + AnchorOf(*b), "none none");
    view.OnEditUndo();
    EXPECT_EQ(AnchorOf(*a) + " " + AnchorOf(*b), "first second");
}

TEST_F(LinkCommandsTest, ChangeLinkGivesWhatChangedAndUndoTakesItAwayAgain) {
    TestPageView view(&page);
    CGraphicObject* picture = AddPicture(page, CRect(0, 0, 10, 10));
    view.Select(picture, FALSE);
    const int steps = HistoryOf(page).GetCount();

    struct Step {
        const char* what;
        const char* giveLink;
        const char* giveAnchor;
        // How many undo steps the command adds. A new link and a new anchor from one run of the
        // sheet are recorded separately, so the last case counts 2.
        int newSteps;
        std::string link, anchor;
    } steps_[] = {
        {"a link on an object without one", "http://b/", nullptr, 1, "http://b/", "none"},
        {"nothing changed records nothing", nullptr, nullptr, 0, "http://b/", "none"},
        {"an anchor and a link", "http://c/", "top", 2, "http://c/", "top"},
    };
    int recorded = steps;
    for (const Step& s : steps_) {
        SCOPED_TRACE(s.what);
        sheet.giveLink = s.giveLink;
        sheet.giveAnchor = s.giveAnchor;
        view.Select(picture, FALSE);
        RunEditCommand(view, ID_CHANGE_LINK);
        recorded += s.newSteps;
        EXPECT_EQ(HistoryOf(page).GetCount(), recorded);
        EXPECT_EQ(LinkOf(*picture), s.link);
        EXPECT_EQ(AnchorOf(*picture), s.anchor);
    }
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Add/Edit Link"));
    view.OnEditUndo();
    view.OnEditUndo();
    EXPECT_EQ(LinkOf(*picture) + " " + AnchorOf(*picture), "http://b/ none");
    view.OnEditUndo();
    EXPECT_EQ(LinkOf(*picture), "none") << "a link set on an object that had none goes again";

    // Without the sheet the command does nothing.
    SetLinkPropertySheet(nullptr);
    view.Select(picture, FALSE);
    RunEditCommand(view, ID_CHANGE_LINK);
    EXPECT_EQ(LinkOf(*picture), "none");
}

TEST_F(LinkCommandsTest, ALinkGivenAfterARemovalIsUndoneToNoLink) {
    TestPageView view(&page);
    CGraphicObject* picture = AddPicture(page, CRect(0, 0, 10, 10));
    picture->SetLink(NewLink("http://a/"));
    view.Select(picture, FALSE);
    RunEditCommand(view, ID_REMOVE_LINK);
    ASSERT_EQ(LinkOf(*picture), "none");
    sheet.giveLink = "http://b/";
    view.Select(picture, FALSE);
    RunEditCommand(view, ID_CHANGE_LINK);
    EXPECT_EQ(LinkOf(*picture), "http://b/");
    view.OnEditUndo();
    EXPECT_EQ(LinkOf(*picture), "none") << "the removed link stays removed";
    view.OnEditUndo();
    EXPECT_EQ(LinkOf(*picture), "http://a/");
    HistoryOf(page).Redo();
    HistoryOf(page).Redo();
    EXPECT_EQ(LinkOf(*picture), "http://b/");
}

TEST_F(LinkCommandsTest, ATextTakesANewLinkIntoItsTextAndUnknownKindsAreDropped) {
    TestPageView view(&page);
    auto* text = new LinkedText(CRect(0, 0, 100, 20));
    page.InsertObject(text, -1);
    const int steps = HistoryOf(page).GetCount();
    // The text takes the link into its own contents through InsertHyperLink, so the page's history
    // gets no step. Kind 9 below is not a known kind: the call returns false and the count is
    // still unchanged.
    EXPECT_TRUE(ApplyLinkOrAnchor(view, text, NewLink("http://d/", CHyperLink::SITE)));
    ASSERT_TRUE(text->inserted);
    EXPECT_EQ(std::string(text->inserted->GetURL().c_str()), "http://d/");
    EXPECT_FALSE(ApplyLinkOrAnchor(view, text, NewLink("http://e/", 9)));
    EXPECT_EQ(HistoryOf(page).GetCount(), steps);
}
