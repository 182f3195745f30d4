// The actions that change one property of an object or of the page: each does, undoes and redoes with
// its own record code, reads afresh what it overwrites, and answers the area it touched.
#include "ViewTestSupport.h"

#include "editor/model/bitmaps/DIBObject.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/SoundObject.h"
#include "editor/view/LinkSoundActions.h"
#include "editor/view/ObjectValueActions.h"
#include "editor/view/PageValueActions.h"
#include "editor/view/UndoGroup.h"
#include "tests/editor/model/PictureTestSupport.h"

#include <functional>
#include <memory>
#include <string>

using namespace viewtest;

namespace {
// A page holding one blue 40 x 40 picture, built anew wherever a test needs a known state. The
// picture is kept as a raw pointer for direct access and is not deleted here after it has been
// inserted into the page.
struct PropertyPage {
    CTolvekDoc page;
    CGraphicObject* picture = new CGraphicObject(CRect(10, 20, 50, 60));
    PropertyPage() {
        picture->SetImageFromDIB(picturetest::SolidDib(40, 40, RGB(0, 0, 255)));
        page.InsertObject(picture, -1);
    }
    // Returns the rectangle by value, so a test can take it before an action runs and compare it
    // with what Do and Undo answer.
    CRect Bounds() const {
        CRect r;
        picture->GetBounds(r, FALSE);
        return r;
    }
};

// The caller gets a raw pointer and must hand it on, either to an object through SetLink or to an
// action. URL and name carry the same text.
CHyperLink* NewLink(const char* url) {
    auto* link = new CHyperLink;
    link->SetURL(url);
    link->SetName(url);
    return link;
}

// An anchor is the same class as a link, told apart by its kind. It gets a name and no URL.
CHyperLink* NewAnchor(const char* name) {
    auto* anchor = new CHyperLink;
    anchor->SetKind(CHyperLink::ANCHOR);
    anchor->SetName(name);
    return anchor;
}

// A sound that counts how often it was asked to play instead of playing.
class CountingSound : public CSoundObject {
public:
    void Play() override { ++plays; }
    int plays = 0;
};

// Copies into a std::string, so the checks compare by content and a failure prints the text.
std::string Text(const CString& s) {
    return s.c_str();
}
std::string Number(long v) {
    return std::to_string(v);
}
std::string LinkUrl(CHyperLink* link) {
    return link ? Text(link->GetURL()) + (link->IsRemoved() ? " (removed)" : "") : "none";
}
} // namespace

using PropertyActionsTest = ViewFixture;

// Every value setter: the value before, after Do, after Undo and after Redo; the code it leaves on the
// page; the rectangle it answers.
TEST_F(PropertyActionsTest, EveryValueSetterDoesUndoesAndRedoes) {
    // Names the rectangle that Do and Undo must both answer: the object's bounds for a property of
    // the picture, the page rectangle for a property of the page.
    enum RectKind { bounds, page, empty };
    struct Case {
        const char* name;
        // The record code Do leaves on the page. Undo leaves the same code with 0x8000 added, so
        // 12 becomes 0x800C.
        DWORD code;
        // Sets the starting value directly on the object or page, without an action, before the
        // action is made.
        std::function<void(PropertyPage&)> prepare;
        // Returns a new action that the loop takes over and frees.
        std::function<CUndoAction*(PropertyPage&)> make;
        // Turns the value into text, so that strings, numbers, flags and colours fit one table and
        // one comparison.
        std::function<std::string(PropertyPage&)> read;
        std::string before;
        std::string after;
        RectKind rect;
    };
    // For cases whose starting value is the one a new object or page already has.
    auto none = [](PropertyPage&) {};
    const Case cases[] = {
        {"name", 12, [](PropertyPage& t) { t.picture->SetWizardType("old"); },
         [](PropertyPage& t) { return new CSetObjectNameAction(t.picture, "Set Object Name", "Logo"); },
         [](PropertyPage& t) { return Text(t.picture->GetWizardType()); }, "old", "Logo", bounds},
        {"group", 13, none,
         [](PropertyPage& t) { return new CSetObjectGroupAction(t.picture, "Set Object Group", "nav"); },
         [](PropertyPage& t) { return Text(t.picture->GetGroupName()); }, "", "nav", bounds},
        {"alt text", 18, [](PropertyPage& t) { t.picture->SetAltText("a cat"); },
         [](PropertyPage& t) { return new CSetAltTextAction(t.picture, "Set Object Properties", "a dog"); },
         [](PropertyPage& t) { return Text(t.picture->GetAltText()); }, "a cat", "a dog", bounds},
        {"transparent", 19, [](PropertyPage& t) { t.picture->SetTransparency(0); },
         [](PropertyPage& t) { return new CSetTransparentAction(t.picture, "Change transparency", 1); },
         [](PropertyPage& t) { return Number(t.picture->GetTransparency()); }, "0", "1", bounds},
        {"compression", 19, [](PropertyPage& t) { t.picture->SetCompression(3); },
         [](PropertyPage& t) { return new CSetCompressionAction(t.picture, "Set Graphic Compression", 7); },
         [](PropertyPage& t) { return Number(t.picture->GetCompression()); }, "3", "7", bounds},
        {"output format", 19, none,
         [](PropertyPage& t) { return new CSetOutputFormatAction(t.picture, "Set Object Properties", 2); },
         [](PropertyPage& t) { return Number(t.picture->GetOutputFormat()); }, "0", "2", bounds},
        {"transparent colour", 20, none,
         [](PropertyPage& t) {
             // Compared as plain numbers: the white a new picture starts with is 16777215, and
             // RGB(1, 2, 3) is 1 + 2 x 256 + 3 x 65536 = 197121.
             return new CSetTransparentColorAction(t.picture, "Transparent Color", RGB(1, 2, 3));
         },
         [](PropertyPage& t) { return Number(static_cast<long>(t.picture->GetTransparentColor())); },
         Number(RGB(255, 255, 255)), Number(RGB(1, 2, 3)), bounds},
        {"html before object", 26, [](PropertyPage& t) { t.picture->SetHtmlBeforeObject("<b>"); },
         [](PropertyPage& t) { return new CSetHtmlBeforeObjectAction(t.picture, "x", "<i>"); },
         [](PropertyPage& t) { return Text(t.picture->GetHtmlBeforeObject()); }, "<b>", "<i>", bounds},
        {"html after object", 26, none,
         [](PropertyPage& t) { return new CSetHtmlAfterObjectAction(t.picture, "x", "</i>"); },
         [](PropertyPage& t) { return Text(t.picture->GetHtmlAfterObject()); }, "", "</i>", bounds},
        {"html inside tag", 26, none,
         [](PropertyPage& t) { return new CSetHtmlInObjectTagAction(t.picture, "x", "id=a"); },
         [](PropertyPage& t) { return Text(t.picture->GetHtmlInsideTag()); }, "", "id=a", bounds},
        {"html inside division", 26, none,
         [](PropertyPage& t) { return new CSetHtmlInDivisionAction(t.picture, "x", "class=b"); },
         [](PropertyPage& t) { return Text(t.picture->GetHtmlInsideDiv()); }, "", "class=b", bounds},
        {"html in header", 26, none,
         [](PropertyPage& t) { return new CSetHtmlInHeaderAction(t.picture, "x", "<meta>"); },
         [](PropertyPage& t) { return Text(t.picture->GetHeadHTML()); }, "", "<meta>", bounds},
        // Before all Tags reads and writes its own text and leaves Before the Object alone.
        {"html before all tags", 26,
         [](PropertyPage& t) {
             t.picture->SetBeforeTagsHTML("<?php a ?>");
             t.picture->SetHtmlBeforeObject("<b>");
         },
         [](PropertyPage& t) { return new CSetHtmlBeforeAllTagsAction(t.picture, "x", "<?php b ?>"); },
         [](PropertyPage& t) {
             // Both texts are read as one string, so a write that lands in the neighbouring field
             // changes the half after the bar and fails the case.
             return Text(t.picture->GetBeforeTagsHTML()) + "|" + Text(t.picture->GetHtmlBeforeObject());
         },
         "<?php a ?>|<b>", "<?php b ?>|<b>", bounds},
        {"lock size", 30, none, [](PropertyPage& t) { return new CLockSizeAction(t.picture, "x", TRUE); },
         [](PropertyPage& t) { return Number(t.picture->GetSizeLock()); }, "0", "1", bounds},
        {"lock position", 31, [](PropertyPage& t) { t.picture->SetPositionLock(TRUE); },
         [](PropertyPage& t) { return new CLockPositionAction(t.picture, "x", FALSE); },
         [](PropertyPage& t) { return Number(t.picture->GetPositionLock()); }, "1", "0", bounds},
        // Without a colour before, Undo takes the colour away instead of setting grey.
        {"back colour from none", 27, none,
         [](PropertyPage& t) {
             return new CSetObjectBackColorAction(t.picture, "Text Background Color", RGB(9, 9, 9));
         },
         [](PropertyPage& t) {
             // Asks whether there is a colour before reading it, so that having none stays
             // distinct from having some default colour value.
             return t.picture->HasBackgroundColor()
                        ? Number(static_cast<long>(t.picture->GetBackgroundColor()))
                        : "none";
         },
         "none", Number(RGB(9, 9, 9)), bounds},
        {"back colour to none", 27, [](PropertyPage& t) { t.picture->SetBackgroundColor(RGB(1, 1, 1)); },
         [](PropertyPage& t) {
             // Taking the colour away uses the same action with a marker value in place of a
             // colour. Undo then has to bring back RGB(1, 1, 1), which reads as 65793.
             return new CSetObjectBackColorAction(t.picture, "Transparent Text Background ",
                                                  CSetObjectBackColorAction::kNoColor);
         },
         [](PropertyPage& t) {
             return t.picture->HasBackgroundColor()
                        ? Number(static_cast<long>(t.picture->GetBackgroundColor()))
                        : "none";
         },
         Number(RGB(1, 1, 1)), "none", bounds},
        {"page header", 26, [](PropertyPage& t) { t.page.SetHeadHTML("<style>"); },
         [](PropertyPage&) { return new CSetPageHtmlInHeaderAction("x", "<script>"); },
         [](PropertyPage& t) { return Text(t.page.GetHeadHTML()); }, "<style>", "<script>", page},
        {"page body start", 26, none,
         [](PropertyPage&) { return new CSetPageHtmlBodyStartAction("x", "<hr>"); },
         [](PropertyPage& t) { return Text(t.page.GetBodyStartHTML()); }, "", "<hr>", page},
        {"page body tag", 26, none,
         [](PropertyPage&) { return new CSetPageHtmlInBodyTagAction("x", "onload=f()"); },
         [](PropertyPage& t) { return Text(t.page.GetBodyTagHTML()); }, "", "onload=f()", page},
        {"page before all tags", 26,
         [](PropertyPage& t) {
             // Both fields start with different texts, so mixing them up shows in Do as well as in
             // Undo.
             t.page.SetBeforeTagsHTML("<?a?>");
             t.page.SetHeadBodyHTML("<!-- b -->");
         },
         [](PropertyPage&) { return new CSetPageHtmlBeforeAllTagsAction("x", "<?c?>"); },
         [](PropertyPage& t) {
             return Text(t.page.GetBeforeTagsHTML()) + "|" + Text(t.page.GetHeadBodyHTML());
         },
         "<?a?>|<!-- b -->", "<?c?>|<!-- b -->", page},
        {"page between header and body", 26, none,
         [](PropertyPage&) { return new CSetPageHtmlBeforeBodyAction("x", "<!-- c -->"); },
         [](PropertyPage& t) {
             // The mirror of the case before: this action's own field is read first, and the empty
             // half after the bar shows that the text before all tags was left alone.
             return Text(t.page.GetHeadBodyHTML()) + "|" + Text(t.page.GetBeforeTagsHTML());
         },
         "|", "<!-- c -->|", page},
        {"page without tags", 27, none, [](PropertyPage&) { return new CSetPageHtmlModeAction("x", 1); },
         [](PropertyPage& t) { return Number(!t.page.IsBuiltWithTags()); }, "0", "1", page},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each case keeps one setter's leftovers out of the next. It is declared
        // before the action, so the action is destroyed first, while its picture still exists.
        PropertyPage t;
        c.prepare(t);
        std::unique_ptr<CUndoAction> action(c.make(t));
        // Taken once before Do and used for Undo too, which holds because these properties neither
        // move nor resize the object.
        const CRect expected = c.rect == bounds ? t.Bounds()
                               : c.rect == page ? t.page.GetPageRect()
                                                : CRect();
        // Read after the action has been made but before it is done: making an action must not
        // change anything yet.
        EXPECT_EQ(c.read(t), c.before);
        // Do and Undo are called directly rather than through a history, because the rectangles
        // they answer are checked here.
        EXPECT_EQ(action->Do(&t.page), expected);
        EXPECT_EQ(t.page.GetLastAction(), c.code);
        EXPECT_EQ(c.read(t), c.after);
        EXPECT_EQ(action->Undo(&t.page), expected);
        EXPECT_EQ(t.page.GetLastAction(), 0x8000 + c.code);
        EXPECT_EQ(c.read(t), c.before);
        // Redo is a second Do on the same action, so Do must work again after an Undo.
        action->Do(&t.page);
        EXPECT_EQ(c.read(t), c.after);
        EXPECT_EQ(action->GetMemorySize(), 0);
    }
}

TEST_F(PropertyActionsTest, TwoChangesUndoneTwiceGiveBackTheFirstTextAndRedoRecordsTheCurrentOne) {
    PropertyPage t;
    CUndoHistory& history = HistoryOf(t.page);
    t.picture->SetAltText("first");
    history.AddAndExecute(new CSetAltTextAction(t.picture, "Set Object Properties", "second"), TRUE);
    history.AddAndExecute(new CSetAltTextAction(t.picture, "Set Object Properties", "third"), TRUE);
    EXPECT_EQ(Text(t.picture->GetAltText()), "third");
    // Do notes the text it replaces: the first action holds "first" and the second holds "second".
    // Two undos walk back from "third" over "second" to "first".
    history.Undo();
    history.Undo();
    EXPECT_EQ(Text(t.picture->GetAltText()), "first");
    // A change made behind the history's back is what Redo records as the old value.
    t.picture->SetAltText("elsewhere");
    // Redo runs the action for "second" again, and it replaces "elsewhere" this time. The next
    // Undo therefore gives "elsewhere", not the "first" noted in the first run.
    history.Redo();
    EXPECT_EQ(Text(t.picture->GetAltText()), "second");
    history.Undo();
    EXPECT_EQ(Text(t.picture->GetAltText()), "elsewhere");
}

TEST_F(PropertyActionsTest, LinksAndAnchorsComeAndGoWithUndo) {
    struct Case {
        const char* name;
        const char* before; // URL of a link the object has first, or null
        bool removeCommand; // the Remove Link way: the current link, marked removed
        std::string afterDo;
        std::string afterUndo;
    };
    const Case cases[] = {
        {"set over none", nullptr, false, "http://b/", "none"},
        {"replace", "http://a/", false, "http://b/", "http://a/"},
        {"remove", "http://a/", true, "none", "http://a/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyPage t;
        if (c.before)
            t.picture->SetLink(NewLink(c.before));
        CHyperLink* link = nullptr;
        if (c.removeCommand) {
            // The removal takes no new link. The action receives the very link the object already
            // has, and the mark set beforehand tells it that this is a removal.
            link = t.picture->GetLink();
            link->SetRemoved(TRUE);
        } else {
            link = NewLink("http://b/");
        }
        CUndoHistory& history = HistoryOf(t.page);
        history.AddAndExecute(new CSetLinkAction(t.picture, "Set Link", link), TRUE);
        EXPECT_EQ(t.page.GetLastAction(), 9u);
        // HasLink decides first, so a removed link counts as none whatever GetLink would still
        // return.
        EXPECT_EQ(t.picture->HasLink() ? LinkUrl(t.picture->GetLink()) : "none", c.afterDo);
        history.Undo();
        EXPECT_EQ(t.page.GetLastAction(), 0x8009u);
        EXPECT_EQ(t.picture->HasLink() ? LinkUrl(t.picture->GetLink()) : "none", c.afterUndo);
        // A second round of Redo and Undo shows that the action can swap the links back and forth
        // more than once without losing or freeing one that is still needed.
        history.Redo();
        EXPECT_EQ(t.picture->HasLink() ? LinkUrl(t.picture->GetLink()) : "none", c.afterDo);
        history.Undo();
        EXPECT_EQ(t.picture->HasLink() ? LinkUrl(t.picture->GetLink()) : "none", c.afterUndo);
        // The history lets go of the actions; the object still owns every link it was given.
        history.Clear();
    }

    PropertyPage t;
    CUndoHistory& history = HistoryOf(t.page);
    // Anchors go through an action of their own with record code 11, which is 0x800B once undone.
    history.AddAndExecute(new CSetAnchorAction(t.picture, "Add Anchor", NewAnchor("top")), TRUE);
    EXPECT_EQ(t.page.GetLastAction(), 11u);
    EXPECT_EQ(Text(t.picture->GetAnchorName()), "top");
    history.Undo();
    EXPECT_EQ(t.page.GetLastAction(), 0x800Bu);
    EXPECT_FALSE(t.picture->HasAnchor()) << "an anchor set on an object without one goes again";
    history.Redo();
    EXPECT_EQ(Text(t.picture->GetAnchorName()), "top");
}

// Covers both kinds of ownership. A new link belongs to the action until it is done, so deleting
// the action must free it. A link the object already has must survive the deletion.
TEST_F(PropertyActionsTest, ALinkActionThatWasNeverDoneFreesItsLink) {
    PropertyPage t;
    // Run under the sanitizer: neither a leak nor a double free.
    delete new CSetLinkAction(t.picture, "Set Link", NewLink("http://x/"));
    t.picture->SetLink(NewLink("http://a/"));
    CHyperLink* current = t.picture->GetLink();
    current->SetRemoved(TRUE);
    // The mark and the pointer are the same as for a real removal, but Do is not called, so the
    // link must stay where it is.
    delete new CSetLinkAction(t.picture, "Remove Link", current);
    EXPECT_EQ(t.picture->GetLink(), current) << "the object's own link stays with it";
}

TEST_F(PropertyActionsTest, SoundsOnObjectsAndOnThePageBackground) {
    PropertyPage t;
    CUndoHistory& history = HistoryOf(t.page);
    auto* first = new CSoundObject;
    auto* second = new CSoundObject;
    history.AddAndExecute(new CSetSoundAction(t.picture, "Set Sound", first, FALSE), TRUE);
    EXPECT_EQ(t.page.GetLastAction(), 14u);
    // Replaces the first sound, which must stay alive because the Undo below puts the same pointer
    // back on the picture.
    history.AddAndExecute(new CSetSoundAction(t.picture, "Set Sound", second, FALSE), TRUE);
    EXPECT_EQ(t.picture->GetSound(), second);
    history.Undo();
    EXPECT_EQ(t.page.GetLastAction(), 0x800Eu);
    EXPECT_EQ(t.picture->GetSound(), first);
    history.Undo();
    EXPECT_EQ(t.picture->GetSound(), nullptr);
    // Runs one of the two undone actions again; the one that set the second sound stays undone.
    history.Redo();
    EXPECT_EQ(t.picture->GetSound(), first);

    // No object: the page's background, with an empty rectangle; with play the user hears it at once.
    auto* music = new CountingSound;
    CSetSoundAction* onPage = new CSetSoundAction(nullptr, "Set Sound", music, TRUE);
    // With FALSE the history takes the action without running it, so Do can be called by hand and
    // its rectangle checked.
    history.AddAndExecute(onPage, FALSE);
    EXPECT_EQ(onPage->Do(&t.page), CRect());
    EXPECT_EQ(t.page.GetBackground()->GetSound(), music);
    // One play after one Do also confirms that adding the action to the history did not run it.
    EXPECT_EQ(music->plays, 1);
    EXPECT_EQ(onPage->Undo(&t.page), CRect());
    EXPECT_EQ(t.page.GetBackground()->GetSound(), nullptr);
    EXPECT_EQ(onPage->GetMemorySize(), 0) << "a sound without data takes no memory";
    // Done by hand once more, so that the history's own Undo below meets an action that is in its
    // done state.
    onPage->Do(&t.page);
    // Dropping the redo tail frees the sound nobody holds (second) through the registry, under ASan.
    history.Undo();
    // A null sound means removal. The picture held the first sound until now, and Undo must put
    // that same one back.
    history.AddAndExecute(new CSetSoundAction(t.picture, "Remove Sound", nullptr, FALSE), TRUE);
    EXPECT_EQ(t.picture->GetSound(), nullptr);
    history.Undo();
    EXPECT_EQ(t.picture->GetSound(), first);
}

TEST_F(PropertyActionsTest, EachThumbnailUndoGivesBackACopyOfThePictureBefore) {
    PropertyPage t;
    // Makes a thumbnail of one colour; the action it is passed to takes the raw pointer.
    auto thumbnail = [](COLORREF color) {
        auto* dib = new CDIBObject;
        dib->SetDIB(picturetest::SolidDib(4, 4, color));
        return dib;
    };
    // Sums up the thumbnail by the first three bytes of its bits. It answers -1 without a
    // thumbnail and -2 when the bits are not found, values no colour can give. The order of the
    // bytes does not matter, since results are compared only with each other and with -1.
    auto colourOf = [&]() -> long {
        CDIBObject* dib = t.picture->GetThumbnail();
        if (!dib)
            return -1;
        const BYTE* bits = FindDIBBits(dib->GetHandle());
        return bits ? bits[0] + 256L * bits[1] + 65536L * bits[2] : -2;
    };
    CUndoHistory& history = HistoryOf(t.page);
    history.AddAndExecute(new CSetThumbnailAction(t.picture, "x", thumbnail(RGB(255, 0, 0))), TRUE);
    EXPECT_EQ(t.page.GetLastAction(), 33u);
    const long red = colourOf();
    history.AddAndExecute(new CSetThumbnailAction(t.picture, "x", thumbnail(RGB(0, 255, 0))), TRUE);
    const long green = colourOf();
    // Without this difference the colour checks below could not tell the two thumbnails apart.
    EXPECT_NE(red, green);
    history.Undo();
    EXPECT_EQ(t.page.GetLastAction(), 0x8021u);
    // The colour is compared and not the pointer, because Undo may hand back another object with
    // the same picture.
    EXPECT_EQ(colourOf(), red);
    history.Undo();
    // The picture had no thumbnail before the first action, so undoing that one must take it away
    // altogether.
    EXPECT_EQ(colourOf(), -1);
    history.Redo();
    // Two redos in a row: the second replaces what the first has just put back, and the thumbnail
    // must end up green as it was before the undos.
    history.Redo();
    EXPECT_EQ(colourOf(), green);
}
