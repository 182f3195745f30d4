// Text on the page in the running editor (in this process), driven by real input from xdotool under a
// window manager: a page with a text object opens with the text drawn in place; a double-click opens the
// editor over it; typing grows the text; Ctrl+B bolds; a click outside stores the text as one undo step
// and draws it in place again; the saved page reads back with the same text; a texture or an effect
// dropped on the text turns it into a picture of it. Screenshots of the editor open and closed are kept
// when VANTREL_VIEW_SHOTS names a folder.
#include "tests/editor/text/TextPageFixture.h"
#include "tests/editor/view/DropDataSupport.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TextObjectEditor.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TransferData.h"
#include "editor/res/CommandIds.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/VantrelApp.h"
#include "editor/text/GraphicalAlphabet.h"
#include "editor/text/TextObject.h"
#include "editor/text/converters/TextConverters.h"
#include "editor/text/ui/GalleryTextItems.h"
#include "editor/text/ui/GraphicalAlphabetDialog.h"
#include "editor/text/ui/TextControl.h"
#include "editor/text/ui/TextObjectCommands.h"
#include "editor/text/ui/TextWebView.h"
#include "editor/view/DropRecord.h"
#include "editor/view/PageDropTarget.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"
#include "editor/view/ui/PageDocCommands.h"
#include "editor/view/ui/TolvekView.h"

#include "platform/core/UserPrompts.h"
#include "platform/store/Folders.h"
#include "platform/ui/DocTemplate.h"

#include <wx/menu.h>
#include <wx/webview.h>

using namespace textpage;

namespace {
class TextPageTest : public TextPageFixture {};

// A texture of two colours: the left half of each tile red, the right half green.
constexpr int kTileWidth = 6;
constexpr int kTileHeight = 4;
constexpr COLORREF kTileLeft = RGB(200, 30, 30);
constexpr COLORREF kTileRight = RGB(30, 170, 60);
COLORREF TileColour(int x, int) {
    return x % kTileWidth < kTileWidth / 2 ? kTileLeft : kTileRight;
}

// A drag of the editor's own record, as another window of the editor offers it.
viewtest::FakeDropData DragOf(CTransferData& record) {
    std::unique_ptr<COleDataSource> source = record.BuildDataSource();
    return source ? viewtest::DragOf(*source) : viewtest::FakeDropData();
}

std::unique_ptr<CImageBitmap> PictureOf(CTolvekObj* object) {
    auto* picture = dynamic_cast<CGraphicObject*>(object);
    return std::unique_ptr<CImageBitmap>(picture ? picture->CopyImage() : nullptr);
}
} // namespace

TEST_F(TextPageTest, ATextIsEditedInPlaceStoredAndSaved) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr) << "the page did not open";
    CTolvekDoc* page = view->GetPageDocument();
    CTextObject* text = FirstText(*page);
    ASSERT_NE(text, nullptr);
    // The idle text is drawn in place once its picture arrives.
    EXPECT_TRUE(WaitForDisplay([&] { return DarkPixels(view, kTextPlace) > 20; }))
        << "the idle text is not drawn";
    EXPECT_EQ(page->GetActiveTextControl(), nullptr);

    // A double-click opens the editor over the text.
    const CPoint inText(kTextPlace.left + 20, kTextPlace.top + 8);
    Xdo("mousemove " + At(Screen(view, inText)) + " click --repeat 2 --delay 120 1");
    ASSERT_TRUE(WaitForDisplay([&] { return text->IsActiveText() != FALSE; })) << "the editor did not open";
    ITextObjectEditor* editor = page->GetActiveTextControl();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor, text->GetEditor());
    wxWebView* live = CTextControl::GetLiveView(nullptr)->GetView();
    EXPECT_TRUE(live->IsShown());
    EXPECT_EQ(live->GetParent(), view);
    EXPECT_EQ(live->GetScreenPosition(), Screen(view, kTextPlace.TopLeft()));

    // Typing at the end, then Enter: a line break; a second Enter at once: a paragraph. The text grows.
    CUndoHistory* history = GetPageHistory(page);
    ASSERT_NE(history, nullptr);
    const int steps = history->GetCount();
    const int oneLine = text->GetRect().Height();
    CTextWebView* editorView = CTextControl::GetLiveView(nullptr);
    Xdo("key End");
    Xdo("type --delay 40 ' world'");
    Xdo("key Return");
    Xdo("type --delay 40 'two'");
    EXPECT_TRUE(WaitForDisplay([&] { return editorView->GetHTML().Find("Hello world<BR>two") >= 0; }))
        << editorView->GetHTML().c_str();
    Xdo("key Return Return");
    Xdo("type --delay 40 'more'");
    EXPECT_TRUE(WaitForDisplay([&] { return editorView->GetHTML().Find("two<P>more</P>") >= 0; }))
        << editorView->GetHTML().c_str();
    EXPECT_TRUE(WaitForDisplay([&] { return text->GetRect().Height() > oneLine; }))
        << "typing did not grow the text";
    EXPECT_EQ(live->GetSize().GetHeight(), text->GetRect().Height());

    // Ctrl+Z takes the last typing back through the page's history and the editor stays open; Ctrl+Y
    // puts it back.
    Xdo("key ctrl+z");
    EXPECT_TRUE(WaitForDisplay([&] { return editorView->GetHTML().Find("more") < 0; }))
        << editorView->GetHTML().c_str();
    EXPECT_TRUE(text->IsActiveText());
    EXPECT_GT(history->GetCount(), steps);
    EXPECT_TRUE(history->CanRedo());
    Xdo("key ctrl+y");
    PumpEvents(30);
    EXPECT_TRUE(WaitForDisplay([&] { return editorView->GetHTML().Find("<P>more</P>") >= 0; }))
        << editorView->GetHTML().c_str();
    EXPECT_TRUE(text->IsActiveText());

    // Ctrl+B bolds the last line.
    Xdo("key ctrl+End shift+Home");
    Xdo("key ctrl+b");
    PumpEvents(20);
    Shot("text-editor-open");

    // A click outside stores the text, the edits since the last step as one more, and shows it in place.
    const int stepsWhileEditing = history->GetCount();
    Xdo("mousemove " + At(Screen(view, CPoint(500, 400))) + " click 1");
    ASSERT_TRUE(WaitForDisplay([&] { return !text->IsActiveText(); })) << "the editor did not close";
    EXPECT_FALSE(live->IsShown());
    EXPECT_EQ(page->GetActiveTextControl(), nullptr);
    const CString stored = text->GetHTML();
    EXPECT_GE(stored.Find("Hello world<BR>two<P><B>more</B></P>"), 0) << stored.c_str();
    EXPECT_EQ(history->GetCount(), stepsWhileEditing + 1);
    EXPECT_TRUE(page->IsModified());
    CRect grown = text->GetRect();
    // The last line too: the picture is drawn over the whole grown object.
    const CRect lastLine(grown.left, grown.bottom - 30, grown.right, grown.bottom);
    EXPECT_TRUE(WaitForDisplay([&] { return DarkPixels(view, lastLine) > 30; }))
        << "the stored text is not drawn";
    Shot("text-editor-closed");

    // Saved and read back: the same text.
    const std::string copy = (m_root / "notes-saved.lvx").string();
    ASSERT_TRUE(CPageDocCommands::SavePageAs(*page, copy.c_str()));
    CTolvekDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(copy.c_str()));
    CTextObject* read = FirstText(reread);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetHTML(), stored);
    EXPECT_EQ(read->GetRect(), grown);
}

TEST_F(TextPageTest, SavingWhileEditingKeepsWhatWasTyped) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekDoc* page = view->GetPageDocument();
    CTextObject* text = FirstText(*page);
    ASSERT_NE(text, nullptr);
    Xdo("mousemove " + At(Screen(view, CPoint(kTextPlace.left + 20, kTextPlace.top + 8))) +
        " click --repeat 2 --delay 120 1");
    ASSERT_TRUE(WaitForDisplay([&] { return text->IsActiveText() != FALSE; }));
    Xdo("key End");
    Xdo("type --delay 40 ' typed'");
    ASSERT_TRUE(WaitForDisplay(
        [&] { return CTextControl::GetLiveView(nullptr)->GetHTML().Find("Hello typed") >= 0; }));
    const std::string copy = (m_root / "notes-typing.lvx").string();
    ASSERT_TRUE(CPageDocCommands::SavePageAs(*page, copy.c_str()));
    EXPECT_TRUE(text->IsActiveText()) << "saving ended the editing";
    CTolvekDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(copy.c_str()));
    ASSERT_NE(FirstText(reread), nullptr);
    EXPECT_GE(FirstText(reread)->GetHTML().Find("Hello typed"), 0) << FirstText(reread)->GetHTML().c_str();
}

// The page window's Insert commands: New Text Object opens an empty text for typing under the pointer's
// keyboard; Text from File makes one text per chosen file in one undo step.
TEST_F(TextPageTest, NewTextObjectsFromTheMenuTakeTyping) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekDoc* page = view->GetPageDocument();
    auto command = [&](UINT id) {
        wxCommandEvent event(wxEVT_MENU, CommandToWxId(id));
        CMainFrame* frame = GetMainFrame();
        event.SetEventObject(frame->GetMenuBar());
        frame->HandleWindowEvent(event);
        PumpEvents(20);
    };
    EXPECT_TRUE(view->HasHandlerFor(CommandToWxId(ID_NEW_TEXT_OBJECT)));
    const int before = page->GetObjectList().GetCount();
    command(ID_NEW_TEXT_OBJECT);
    ASSERT_EQ(page->GetObjectList().GetCount(), before + 1);
    auto* fresh = dynamic_cast<CTextObject*>(page->GetObjectList().GetTail());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetRect().TopLeft(), view->GetScrollOrigin());
    ASSERT_TRUE(WaitForDisplay([&] { return fresh->IsActiveText() != FALSE; })) << "the new text is not open";
    CUndoHistory* history = GetPageHistory(page);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->GetUndoDescription(), "Insert text object");
    Xdo("type --delay 40 'fresh words'");
    EXPECT_TRUE(WaitForDisplay([&] {
        return CTextControl::GetLiveView(nullptr)->GetHTML().Find("fresh words") >= 0;
    })) << CTextControl::GetLiveView(nullptr)->GetHTML().c_str();
    Shot("text-new-object");
    Xdo("mousemove " + At(Screen(view, CPoint(600, 500))) + " click 1");
    ASSERT_TRUE(WaitForDisplay([&] { return !fresh->IsActiveText(); }));
    EXPECT_GE(fresh->GetHTML().Find("fresh words"), 0) << fresh->GetHTML().c_str();

    // Three files at once: three texts, one step.
    CStringArray chosen;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        const fs::path path = m_root / name;
        WriteFile(path, std::string("File ") + name);
        chosen.Add(CString(path.string()));
    }
    // The program's converters read the files.
    fs::copy(fs::path(VANTREL_BUILT_STAGE_DIR) / "converters", m_program / "converters",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    LoadTextConverters();
    CTextObjectCommands::SetFileChooser([&](wxWindow*, const CString& filter, CStringArray& paths) {
        EXPECT_GE(filter.Find("*.txt"), 0) << filter.c_str();
        paths.Copy(chosen);
        return TRUE;
    });
    const int steps = history->GetCount();
    command(ID_TEXT_FROM_FILE);
    CTextObjectCommands::SetFileChooser(nullptr);
    EXPECT_EQ(page->GetObjectList().GetCount(), before + 4);
    EXPECT_EQ(history->GetCount(), steps + 1);
    EXPECT_EQ(history->GetUndoDescription(), "Insert text objects");
    EXPECT_EQ(view->GetSelection().GetCount(), 3);
}

// Typing, a paste from another program and typing again while the text is open: the page's history gets
// one step for each, named as the Edit menu shows them, and Undo takes them back one at a time.
TEST_F(TextPageTest, APasteBetweenTypingIsAStepOfItsOwn) {
    if (RunCommand("command -v xclip").empty())
        GTEST_SKIP() << "xclip is needed";
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekDoc* page = view->GetPageDocument();
    CTextObject* text = FirstText(*page);
    ASSERT_NE(text, nullptr);
    CUndoHistory* history = GetPageHistory(page);
    ASSERT_NE(history, nullptr);
    Xdo("mousemove " + At(Screen(view, CPoint(kTextPlace.left + 20, kTextPlace.top + 8))) +
        " click --repeat 2 --delay 120 1");
    ASSERT_TRUE(WaitForDisplay([&] { return text->IsActiveText() != FALSE; }));
    CTextWebView* live = CTextControl::GetLiveView(nullptr);
    const int steps = history->GetCount();
    Xdo("key End");
    Xdo("type --delay 40 ' one'");
    ASSERT_TRUE(WaitForDisplay([&] { return live->GetHTML().Find("Hello one") >= 0; }));
    RunCommand("printf '<b>PASTED</b>' | xclip -selection clipboard -t text/html >/dev/null 2>&1");
    Xdo("key ctrl+v");
    ASSERT_TRUE(WaitForDisplay([&] { return live->GetHTML().Find("PASTED") >= 0; }))
        << live->GetHTML().c_str();
    Xdo("type --delay 40 ' two'");
    ASSERT_TRUE(WaitForDisplay([&] { return live->GetHTML().Find(" two") >= 0; }));
    // Clicking outside ends the last typing.
    Xdo("mousemove " + At(Screen(view, CPoint(600, 500))) + " click 1");
    ASSERT_TRUE(WaitForDisplay([&] { return !text->IsActiveText(); }));
    ASSERT_EQ(history->GetCount(), steps + 3);
    EXPECT_EQ(history->GetUndoDescription(), "Typing");
    view->CTolvekViewBase::OnEditUndo();
    EXPECT_EQ(history->GetUndoDescription(), "Paste Text");
    EXPECT_LT(text->GetHTML().Find(" two"), 0) << text->GetHTML().c_str();
    EXPECT_GE(text->GetHTML().Find("PASTED"), 0) << text->GetHTML().c_str();
    view->CTolvekViewBase::OnEditUndo();
    EXPECT_EQ(history->GetUndoDescription(), "Typing");
    EXPECT_LT(text->GetHTML().Find("PASTED"), 0) << text->GetHTML().c_str();
    EXPECT_GE(text->GetHTML().Find("Hello one"), 0) << text->GetHTML().c_str();
}

// The Graphical Alphabet dialog takes a typed message; OK puts its letter pictures on the page.
TEST_F(TextPageTest, TheGraphicalAlphabetSpellsATypedMessage) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekDoc* page = view->GetPageDocument();
    const CString folder = CString(std::string(VANTREL_BUILT_STAGE_DIR) + "/Alphabets/Classic");
    const int before = page->GetObjectList().GetCount();
    // The dialog is modal: the keys come from a helper that waits until it shows.
    RunCommand("(xdotool sleep 1.5 type --delay 40 'Hi there' && xdotool key Return) >/dev/null 2>&1 &");
    ASSERT_TRUE(InsertGraphicalAlphabet(view, CPoint(60, 120), folder));
    ASSERT_EQ(page->GetObjectList().GetCount(), before + 1);
    auto* picture = dynamic_cast<CGraphicObject*>(page->GetObjectList().GetTail());
    ASSERT_NE(picture, nullptr);
    std::unique_ptr<CGraphicObject> expected(BuildGraphicalAlphabet("Hi there", folder));
    ASSERT_NE(expected, nullptr);
    CRect bounds, size;
    picture->GetBounds(bounds, FALSE);
    expected->GetBounds(size, FALSE);
    EXPECT_EQ(bounds, CRect(CPoint(60, 120), size.Size()));
    EXPECT_EQ(GetPageHistory(page)->GetUndoDescription(), "Add From Gallery");
    EXPECT_TRUE(view->IsSelected(picture));
    const CRect drawn(60, 120, 60 + size.Width(), 120 + size.Height());
    // The letters' dark edges.
    EXPECT_TRUE(WaitForDisplay([&] { return DarkPixels(view, drawn) > 60; })) << DarkPixels(view, drawn);
    Shot("graphical-alphabet");
}

// Gallery items reach the text layer: a font dropped on empty page space makes a text in that font, an
// alphabet spells the message asked for from the program's own letters.
TEST_F(TextPageTest, GalleryFontsAndAlphabetsDroppedOnThePageMakeTheirObjects) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekDoc* page = view->GetPageDocument();
    const int before = page->GetObjectList().GetCount();

    CGalleryItemTransferData font(nullptr, CRect(0, 0, 200, 40), "FNT_", "01111Liberation Serif");
    EXPECT_EQ(DropGalleryItem(&font, view, CPoint(300, 400)), 1);
    ASSERT_EQ(page->GetObjectList().GetCount(), before + 1);
    auto* made = dynamic_cast<CTextObject*>(page->GetObjectList().GetTail());
    ASSERT_NE(made, nullptr);
    CRect place;
    made->GetBounds(place, FALSE);
    EXPECT_EQ(place.TopLeft(), CPoint(300, 400));
    EXPECT_EQ(made->GetFaceName(), "Liberation Serif");
    made->StopEditing();

    SetGraphicalAlphabetAsker([](CString& message) {
        message = "Go";
        return TRUE;
    });
    const std::string letters = std::string(VANTREL_BUILT_STAGE_DIR) + "/Alphabets/Classic";
    CGalleryItemTransferData alphabet(nullptr, CRect(0, 0, 100, 100), "GRA_", letters.c_str());
    EXPECT_EQ(DropGalleryItem(&alphabet, view, CPoint(40, 500)), 1);
    SetGraphicalAlphabetAsker(nullptr);
    ASSERT_EQ(page->GetObjectList().GetCount(), before + 2);
    EXPECT_NE(dynamic_cast<CGraphicObject*>(page->GetObjectList().GetTail()), nullptr);
    EXPECT_EQ(CGalleryTextItems::AlphabetFolder("/art/Blocks"), "/art/Blocks");
    EXPECT_EQ(CGalleryTextItems::AlphabetFolder(""), GetProgramFolder() + "/Alphabets/Classic");
}

TEST_F(TextPageTest, TheEditKeysAndTheContextMenuReachTheTextBeingEdited) {
    if (RunCommand("command -v xclip").empty())
        GTEST_SKIP() << "xclip is needed";
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekDoc* page = view->GetPageDocument();
    CTextObject* text = FirstText(*page);
    ASSERT_NE(text, nullptr);
    Xdo("mousemove " + At(Screen(view, CPoint(kTextPlace.left + 20, kTextPlace.top + 8))) +
        " click --repeat 2 --delay 120 1");
    ASSERT_TRUE(WaitForDisplay([&] { return text->IsActiveText() != FALSE; }));
    CTextWebView* live = CTextControl::GetLiveView(nullptr);

    // Ctrl+V pastes plain text from the clipboard through the page view's Paste, as one step of the page.
    CUndoHistory* history = GetPageHistory(page);
    ASSERT_NE(history, nullptr);
    const int steps = history->GetCount();
    // xclip stays to serve the clipboard: its output must not hold the command's pipe open.
    RunCommand("printf '<pasted>' | xclip -selection clipboard -t UTF8_STRING -i >/dev/null 2>&1");
    Xdo("key End");
    Xdo("key --clearmodifiers ctrl+v");
    ASSERT_TRUE(WaitForDisplay([&] { return live->GetHTML().Find("Hello&lt;pasted&gt;") >= 0; }))
        << live->GetHTML().c_str();
    EXPECT_EQ(history->GetCount(), steps + 1);
    Xdo("key ctrl+z");
    EXPECT_TRUE(WaitForDisplay([&] { return live->GetHTML().Find("pasted") < 0; }))
        << live->GetHTML().c_str();
    EXPECT_TRUE(text->IsActiveText());

    // The right button opens the editor's menu; its Edit HTML Source opens the HTML editor on the text.
    // The menu runs a loop of its own, so its keys (and the screenshot) come from a background command.
    CDialogAnswerer answers(IDCANCEL);
    const char* folder = std::getenv("VANTREL_VIEW_SHOTS");
    const std::string shot = folder && *folder ? "/usr/bin/import -window root '" + std::string(folder) +
                                                     "/text-context-menu.png'; "
                                               : std::string();
    RunCommand("(sleep 1.5; " + shot + "xdotool key Up Up Up Return) >/dev/null 2>&1 &");
    Xdo("mousemove " + At(Screen(view, CPoint(kTextPlace.left + 20, kTextPlace.top + 8))) + " click 3");
    EXPECT_TRUE(WaitForDisplay([&] { return !answers.m_seen.empty(); })) << "no dialog opened from the menu";
    ASSERT_FALSE(answers.m_seen.empty());
    EXPECT_EQ(answers.m_seen.front().title, "HTML Editor");
    ASSERT_FALSE(answers.m_seen.front().texts.empty());
    EXPECT_NE(answers.m_seen.front().texts.front().find("\nHello\n"), std::string::npos)
        << answers.m_seen.front().texts.front();
    EXPECT_TRUE(text->IsActiveText());
}

// A background texture dropped on black text fills the letters with tiles of the texture: the text becomes
// a picture in its place, as one "Special Effect" step. An effect dropped on the text works on the same
// picture of it.
TEST_F(TextPageTest, ATextureOrAnEffectDroppedOnTheTextMakesItAPictureAsOneSpecialEffectStep) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekDoc* page = view->GetPageDocument();
    CTextObject* text = FirstText(*page);
    ASSERT_NE(text, nullptr);
    const CString html = text->GetHTML();
    CUndoHistory* history = GetPageHistory(page);
    ASSERT_NE(history, nullptr);

    // The text is being edited when the texture arrives; the open editor fits its height to the text.
    const CPoint inText(kTextPlace.left + 20, kTextPlace.top + 8);
    Xdo("mousemove " + At(Screen(view, inText)) + " click --repeat 2 --delay 120 1");
    ASSERT_TRUE(WaitForDisplay([&] { return text->IsActiveText() != FALSE; })) << "the editor did not open";
    PumpEvents(20);
    const CRect place = text->GetRect();

    // The text as a picture before the drop: its black pixels are the cores of the letters.
    std::unique_ptr<CGraphicObject> plain(text->CreatePictureObject());
    ASSERT_NE(plain, nullptr) << "the text gives no picture";
    const std::unique_ptr<CImageBitmap> before(PictureOf(plain.get()));
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(CSize(before->GetWidth(), before->GetHeight()), place.Size());
    std::vector<CPoint> black;
    for (int y = 0; y < before->GetHeight(); ++y)
        for (int x = 0; x < before->GetWidth(); ++x)
            if (before->GetPixelColor(y, x) == RGB(0, 0, 0))
                black.emplace_back(x, y);
    ASSERT_GT(black.size(), 20u) << "the letters have no black pixels";
    // Pixels that differ from the text's picture with its black pixels tiled by the texture.
    auto untextured = [&](CImageBitmap& after) {
        if (after.GetWidth() != before->GetWidth() || after.GetHeight() != before->GetHeight())
            return -1;
        int wrong = 0;
        for (int y = 0; y < after.GetHeight(); ++y)
            for (int x = 0; x < after.GetWidth(); ++x) {
                const COLORREF was = before->GetPixelColor(y, x);
                wrong += after.GetPixelColor(y, x) != (was == RGB(0, 0, 0) ? TileColour(x, y) : was);
            }
        return wrong;
    };

    CGraphicObject texture(CRect(0, 0, kTileWidth, kTileHeight));
    ASSERT_EQ(texture.SetImageFromDIB(picturetest::MakeDib24(kTileWidth, kTileHeight, TileColour)), 0);
    const CContentType background(CONTENT_BACKGROUND, 0);
    CObjectTransferData record(&background, texture.GetRect(), &texture, 0);
    viewtest::FakeDropData drag = DragOf(record);

    view->Select(text, FALSE);
    const int steps = history->GetCount();
    const int done = history->GetDoneCount();
    CPoint client = inText;
    client.Offset(-view->GetScrollOrigin().x, -view->GetScrollOrigin().y);
    CPageDropTarget target(*view);
    ASSERT_TRUE(target.OnDrop(drag, DROPEFFECT_COPY, client));

    ASSERT_EQ(page->GetObjectList().GetCount(), 1);
    auto* picture = dynamic_cast<CGraphicObject*>(static_cast<CTolvekObj*>(page->GetObjectList().GetHead()));
    ASSERT_NE(picture, nullptr) << "the text is still there";
    EXPECT_EQ(picture->GetRect(), place);
    EXPECT_EQ(picture->GetTransparency(), 0);
    EXPECT_EQ(view->GetSelection().GetCount(), 0);
    EXPECT_FALSE(text->IsActiveText());
    EXPECT_EQ(page->GetActiveTextControl(), nullptr);
    EXPECT_EQ(history->GetCount(), steps + 1);
    EXPECT_EQ(history->GetDoneCount(), done + 1);
    EXPECT_EQ(history->GetUndoDescription(), "Special Effect");
    std::unique_ptr<CImageBitmap> after(PictureOf(picture));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(untextured(*after), 0);
    // Both colours of the texture show; no black is left.
    int left = 0, right = 0, dark = 0;
    for (const CPoint& p : black) {
        const COLORREF c = after->GetPixelColor(p.y, p.x);
        left += c == kTileLeft;
        right += c == kTileRight;
        dark += c == RGB(0, 0, 0);
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    EXPECT_EQ(dark, 0);
    Shot("texture-on-text");

    // Undo gives the text back as it was, and no picture; Redo the textured picture again.
    history->Undo();
    ASSERT_EQ(page->GetObjectList().GetCount(), 1);
    EXPECT_EQ(FirstText(*page), text);
    EXPECT_EQ(text->GetRect(), place);
    EXPECT_EQ(text->GetHTML(), html);
    history->Redo();
    ASSERT_EQ(page->GetObjectList().GetCount(), 1);
    EXPECT_EQ(page->GetObjectList().GetHead(), picture);
    after = PictureOf(picture);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(untextured(*after), 0);
    history->Undo();

    // An effect on the text turns the same picture of it: its black letters become white.
    CEffectTransferData effect("INVERT_COLOR", "");
    viewtest::FakeDropData effectDrag = DragOf(effect);
    ASSERT_TRUE(target.OnDrop(effectDrag, DROPEFFECT_COPY, client));
    EXPECT_EQ(history->GetDoneCount(), done + 1);
    EXPECT_EQ(history->GetUndoDescription(), "Special Effect");
    EXPECT_EQ(FirstText(*page), nullptr);
    ASSERT_EQ(page->GetObjectList().GetCount(), 1);
    auto* inverted = static_cast<CTolvekObj*>(page->GetObjectList().GetHead());
    EXPECT_EQ(inverted->GetRect(), place);
    after = PictureOf(inverted);
    ASSERT_NE(after, nullptr);
    int white = 0;
    for (const CPoint& p : black)
        white += after->GetPixelColor(p.y, p.x) == RGB(255, 255, 255);
    EXPECT_EQ(white, static_cast<int>(black.size()));
    history->Undo();
    EXPECT_EQ(FirstText(*page), text);
    EXPECT_EQ(text->GetHTML(), html);

    // An effect that fails part-way through the selection takes the text's picture back: the page is as
    // it was and no step is recorded. The shadow turns the text, then fails on a picture too wide for it.
    auto* wide = new CGraphicObject(CRect(0, 300, 65530, 301));
    ASSERT_EQ(wide->SetImageFromDIB(picturetest::SolidDib(65530, 1, RGB(0, 0, 200))), 0);
    page->InsertObject(wide, -1);
    view->Select(text, FALSE);
    view->Select(wide, TRUE);
    const int doneBeforeFailure = history->GetDoneCount();
    m_prompts.Clear();
    CEffectTransferData shadow("SHADOW", "");
    viewtest::FakeDropData failing = DragOf(shadow);
    EXPECT_FALSE(target.OnDrop(failing, DROPEFFECT_COPY, client));
    EXPECT_EQ(m_prompts.Asked().size(), 1u);
    ASSERT_EQ(page->GetObjectList().GetCount(), 2);
    EXPECT_EQ(page->GetObjectList().GetHead(), text);
    EXPECT_EQ(page->GetObjectList().GetTail(), wide);
    EXPECT_EQ(text->GetRect(), place);
    EXPECT_EQ(history->GetDoneCount(), doneBeforeFailure);
}
