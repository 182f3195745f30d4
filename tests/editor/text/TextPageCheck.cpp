// Text on the page in the running editor (in this process), driven by real input from xdotool under a
// window manager: a page with a text object opens with the text drawn in place; a double-click opens the
// editor over it; typing grows the text; Ctrl+B bolds; a click outside stores the text as one undo step
// and draws it in place again; the saved page reads back with the same text. Screenshots of the editor
// open and closed are kept when VANTREL_VIEW_SHOTS names a folder.
#include "tests/editor/shell/FakeSiteProject.h"
#include "tests/editor/shell/QuietStart.h"
#include "tests/editor/shell/ShellFixture.h"

#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TextObjectEditor.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TransferData.h"
#include "editor/res/CommandIds.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/StartupEnvironment.h"
#include "editor/shell/ui/VantrelApp.h"
#include "editor/text/GraphicalAlphabet.h"
#include "editor/text/TextObject.h"
#include "editor/text/converters/TextConverters.h"
#include "editor/text/ui/GalleryTextItems.h"
#include "editor/text/ui/GraphicalAlphabetDialog.h"
#include "editor/text/ui/TextControl.h"
#include "editor/text/ui/TextObjectCommands.h"
#include "editor/text/ui/TextWebView.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"
#include "editor/view/ui/PageDocCommands.h"
#include "editor/view/ui/TolvekView.h"

#include "platform/core/UserPrompts.h"
#include "platform/store/Folders.h"
#include "platform/ui/DocTemplate.h"

#include <wx/image.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>

namespace {
class CFakeEnvironment : public IStartupEnvironment {
public:
    BOOL IsToolkitVersionOK() override { return TRUE; }
    BOOL IsWebEngineOK() override { return TRUE; }
    BOOL IsPlatformVersionOK() override { return TRUE; }
    BOOL IsPaletteDisplay() override { return FALSE; }
    CSize GetScreenSize() override { return CSize(1280, 1024); }
};

const char* const kMachineSettings = "REGEDIT4\r\n\r\n"
                                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\RAW\\Setup\\KV40]\r\n"
                                     "\"Full Name\"=\"Pat Example\"\r\n\r\n"
                                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\RAW\\Vantrel 4.0]\r\n\r\n";

const CRect kTextPlace(40, 40, 340, 60);
const char* const kStoredText = "<DIV style=\"FONT-SIZE: 14pt; FONT-FAMILY: Liberation Sans\">Hello</DIV>";

// Open Page asks for an open project.
class COpenProject : public CFakeSiteProject {
public:
    BOOL OnOpenDocument(const char*) override { return TRUE; }
    BOOL IsClosed() const override { return FALSE; }
};

CTextObject* FirstText(CTolvekDoc& page) {
    const CObList& objects = page.GetObjectList();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (auto* text = dynamic_cast<CTextObject*>(objects.GetNext(pos)))
            return text;
    return nullptr;
}

class TextPageTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        if (RunCommand("command -v xdotool").empty() || RunCommand("command -v openbox").empty())
            GTEST_SKIP() << "xdotool and openbox are needed";
        if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
            GTEST_SKIP() << "no web engine here";
        for (const char* name : CTextWebView::kEditorScripts)
            fs::copy_file(fs::path(VANTREL_STAGE_DIR) / name, m_program / name,
                          fs::copy_options::overwrite_existing);
        WriteFile(MachineReg(), kMachineSettings);
        m_pagePath = (m_root / "notes.lvx").string();
        {
            CTolvekDoc page;
            page.SetPageName("Notes");
            auto* text = new CTextObject(kTextPlace);
            text->LoadHTML(kStoredText);
            page.InsertObject(text, -1);
            ASSERT_TRUE(page.OnSaveDocument(m_pagePath.c_str()));
        }
        SetUserPrompts(&m_prompts);
        MakeProjectsOf<COpenProject>();
        StartWindowManager();
        m_app = std::make_unique<CVantrelApp>();
        m_app->SetStartupEnvironment(&m_env);
        ASSERT_TRUE(StartQuietly(*m_app));
        CMainFrame* frame = GetMainFrame();
        frame->SetSize(40, 40, 1000, 760);
        frame->Raise();
        PumpEvents(20);
    }
    void TearDown() override {
        if (m_app) {
            if (CFrameWnd* frame = m_app->m_pMainWnd) {
                wxWeakRef<wxWindow> alive(frame);
                m_app->CloseAllDocuments(TRUE);
                frame->DestroyWindow();
                PumpEventsUntil([&] { return !alive; });
            }
            CTextControl::CloseViews();
            PumpEvents(20);
            m_app.reset();
        }
        MakeProjectsWith(nullptr);
        SetUserPrompts(nullptr);
        if (m_wm > 0) {
            ::kill(m_wm, SIGTERM);
            ::waitpid(m_wm, nullptr, 0);
        }
        ShellFixture::TearDown();
    }
    void StartWindowManager() {
        m_wm = ::fork();
        if (m_wm == 0) {
            ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        wxMilliSleep(400);
        if (::waitpid(m_wm, nullptr, WNOHANG) == m_wm)
            m_wm = -1;
    }
    // Opens the page file into a page window, as the project's page list does.
    CTolvekView* OpenPage() {
        if (!m_app->m_pPageTemplate || !m_app->m_pPageTemplate->OpenDocumentFile(m_pagePath.c_str()))
            return nullptr;
        PumpEvents(30);
        CMDIChildWnd* child = GetMainFrame()->MDIGetActive();
        return child ? dynamic_cast<CTolvekView*>(child->GetActiveView()) : nullptr;
    }
    wxPoint Screen(CTolvekView* view, CPoint page) {
        view->DocToClient(page);
        return view->ClientToScreen(wxPoint(page.x, page.y));
    }
    static std::string At(wxPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    // How many pixels of a page rectangle are dark on the screen.
    int DarkPixels(CTolvekView* view, CRect page) {
        view->Update();
        PumpEvents(10);
        const wxPoint p = Screen(view, page.TopLeft());
        const std::string file = (m_root / "strip.png").string();
        RunCommand("/usr/bin/import -window root -crop " + std::to_string(page.Width()) + "x" +
                   std::to_string(page.Height()) + "+" + std::to_string(p.x) + "+" + std::to_string(p.y) +
                   " '" + file + "' 2>/dev/null");
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxImage image;
        if (!image.LoadFile(file, wxBITMAP_TYPE_PNG))
            return -1;
        int dark = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                dark += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 200;
        return dark;
    }
    void Shot(const std::string& name) {
        const char* folder = std::getenv("VANTREL_VIEW_SHOTS");
        if (!folder || !*folder)
            return;
        PumpEvents(10);
        fs::create_directories(folder);
        RunCommand("/usr/bin/import -window root '" + std::string(folder) + "/" + name + ".png' 2>/dev/null");
    }

    std::string m_pagePath;
    pid_t m_wm = -1;
    CScriptedPrompts m_prompts;
    CFakeEnvironment m_env;
    std::unique_ptr<CVantrelApp> m_app;
};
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
