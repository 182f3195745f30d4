// The main window's and the application's commands in the running editor: the three toolbars and the
// status bar, the update rules against the live state of the windows, keys and menus reaching their
// handlers, the format toolbar's buttons and boxes, documents and addresses shown in the preview or by
// the desktop's browser, the character map, the page list's commands and the version dialog. The
// project, the page views, the page list and the galleries are fakes of their interfaces.
#include "FakeSiteProject.h"
#include "QuietStart.h"
#include "ShellFixture.h"
#include "WxTestSupport.h"
#include "tests/editor/shell/FakeEnvironment.h"

#include "editor/model/page/LinksGallery.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/Paths.h"
#include "editor/res/BarIds.h"
#include "editor/res/CommandIds.h"
#include "editor/res/DialogIds.h"
#include "editor/res/MenuIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/BarServices.h"
#include "editor/shell/CharacterMapHint.h"
#include "editor/shell/CommandRules.h"
#include "editor/shell/FormatCommands.h"
#include "editor/shell/PageViewCommands.h"
#include "editor/shell/PreviewUrl.h"
#include "editor/shell/StartupChecks.h"
#include "editor/shell/WebLinks.h"
#include "editor/shell/ui/AppCommands.h"
#include "editor/shell/ui/ChildFrame.h"
#include "editor/shell/ui/FileChooser.h"
#include "editor/shell/ui/FormatToolBar.h"
#include "editor/shell/ui/FrameStatusBar.h"
#include "editor/shell/ui/FrameToolBar.h"
#include "editor/shell/ui/LayoutToolBar.h"
#include "editor/shell/ui/MainFrame.h"
#include "editor/shell/ui/MainFrameCommands.h"
#include "editor/shell/ui/ShellHooks.h"
#include "editor/shell/ui/StartupEnvironment.h"
#include "editor/shell/ui/VantrelApp.h"
#include "editor/shell/ui/WebChildFrame.h"
#include "editor/shell/ui/dialogs/RenamePageDialog.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StandardIds.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/ViewWnd.h"

#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {
CMultiDocTemplate* g_pageTemplate = nullptr;

// The text being edited, as the fake page view reports it.
struct FakeViewState {
    bool textEditing = false;
    CTextFormatState format{TFS_ALL};
    std::vector<CTextFormatState> applied;
    bool printing = false;
    int printed = 0;
    int pasted = 0;
    int deactivated = 0;
    int cutAndPasted = 0;
    int selectionCleared = 0;
    int properties = 0;
    int savedToInternet = 0;
};
FakeViewState g_view;

// A page view: it answers from g_view and records what it is asked.
class CFakePageView : public CViewWnd, public IPageViewCommands {
    DECLARE_DYNCREATE(CFakePageView)
public:
    void Select(CTolvekObj* object, BOOL) override {
        if (!object)
            ++g_view.selectionCleared;
    }
    void Deselect(CTolvekObj*) override {}
    CTolvekDoc* GetPageDocument() override { return dynamic_cast<CTolvekDoc*>(GetDocument()); }
    BOOL IsPrinting() const override { return g_view.printing; }
    void DeactivateUnselectedText() override { ++g_view.deactivated; }
    void CutAndPasteAll() override { ++g_view.cutAndPasted; }
    void GetTextFormat(CTextFormatState& state) override {
        if (!g_view.textEditing)
            return;
        DWORD mask = state.GetMask();
        state = g_view.format;
        // The record keeps its own mask.
        CTextFormatState masked(mask);
        masked = state;
        state = masked;
    }
    void ApplyTextFormat(const CTextFormatState& state) override { g_view.applied.push_back(state); }
    BOOL IsActiveTextEditing() override { return g_view.textEditing; }
    BOOL HasActiveText() override { return g_view.textEditing; }
    void PasteSpecialCharacters() override { ++g_view.pasted; }
    void OnPrintPage() override { ++g_view.printed; }
    void OnPageProperties() override { ++g_view.properties; }
    int OnSavePageToInternet() override { return ++g_view.savedToInternet, 0; }
};
IMPLEMENT_DYNCREATE(CFakePageView, CViewWnd)

// The preview window's document and view.
class CFakeWebDoc : public CDocument {
    DECLARE_DYNCREATE(CFakeWebDoc)
};
IMPLEMENT_DYNCREATE(CFakeWebDoc, CDocument)

CString g_previewShown;
class CFakeWebView : public CViewWnd, public IPreviewViewCommands {
    DECLARE_DYNCREATE(CFakeWebView)
public:
    BOOL Create(wxWindow* parent, CCreateContext* context) override {
        if (!CViewWnd::Create(parent, context))
            return FALSE;
        g_previewShown = GetPreviewUrl();
        GetMainFrame()->SetPreviewView(this);
        return TRUE;
    }
    void PrintPage() override { ++g_view.printed; }
};
IMPLEMENT_DYNCREATE(CFakeWebView, CViewWnd)

// A project of pages in memory.
struct FakePage {
    CString name;
    CString id;
    BOOL inLinks = FALSE;
    BOOL modified = FALSE;
    CTolvekDoc* doc = nullptr;
};
struct FakeProjectState {
    std::vector<FakePage> pages;
    CString home;
    int counter = 0;
    int buildResult = 0;
    int publishResult = 0;
    CString errorText = "The disk is full.";
    std::vector<std::string> calls;
    std::vector<CString> builtIds;
    int refreshes = 0;
    CString builtFolder;
};
FakeProjectState g_project;

class CFakeProject : public CFakeSiteProject {
public:
    CString GetSiteTitle() const override { return "Family Site"; }
    int GetPageCount() const override { return static_cast<int>(g_project.pages.size()); }
    CString GetPageName(int i) const override { return Valid(i) ? g_project.pages[At(i)].name : CString(); }
    CString GetPageId(int i) const override { return Valid(i) ? g_project.pages[At(i)].id : CString(); }
    int FindPage(const char* name) const override {
        for (size_t i = 0; i < g_project.pages.size(); ++i) {
            if (g_project.pages[i].name.CompareNoCase(name) == 0)
                return static_cast<int>(i);
        }
        return -1;
    }
    int FindPageByID(const char* id) const override {
        for (size_t i = 0; i < g_project.pages.size(); ++i) {
            if (g_project.pages[i].id == id)
                return static_cast<int>(i);
        }
        return -1;
    }
    CString GetHomePage() const override { return g_project.home; }
    void SetHomePage(const char* id) override { g_project.home = id ? id : ""; }
    BOOL OnNewDocument() override {
        g_project.calls.push_back("new");
        g_project.pages.clear();
        g_project.home = "";
        return TRUE;
    }
    void OnCloseDocument() override {
        g_project.calls.push_back("close");
        g_project.pages.clear();
    }
    BOOL OnFileSave() override { return g_project.calls.push_back("save"), TRUE; }
    BOOL OnFileSaveAs() override { return g_project.calls.push_back("save as"), TRUE; }
    int NextPageNumber() override { return ++g_project.counter; }
    BOOL CreateNewPage(const char* name) override {
        FakePage page;
        page.name = name;
        page.id.Format("ID%d", static_cast<int>(g_project.pages.size()) + 100);
        g_project.pages.push_back(page);
        return TRUE;
    }
    BOOL AddPage(CTolvekDoc* doc, BOOL) override {
        FakePage page;
        page.name = doc->GetTitle();
        page.id = doc->GetPageId();
        page.doc = doc;
        g_project.pages.push_back(page);
        return TRUE;
    }
    BOOL IsIncludedInLinks(int i) const override { return Valid(i) && g_project.pages[At(i)].inLinks; }
    void SetIncludedInLinks(int i, BOOL on) override {
        if (Valid(i))
            g_project.pages[At(i)].inLinks = on;
    }
    void SetEntryModified(int i, BOOL on) override {
        if (Valid(i))
            g_project.pages[At(i)].modified = on;
    }
    BOOL OpenPage(int i) override {
        if (!Valid(i) || !g_pageTemplate)
            return FALSE;
        FakePage& page = g_project.pages[At(i)];
        if (!page.doc) {
            page.doc = dynamic_cast<CTolvekDoc*>(g_pageTemplate->OpenDocumentFile(nullptr));
            if (!page.doc)
                return FALSE;
            page.doc->SetTitle(page.name);
            for (CMDIChildWnd* frame : g_pageTemplate->GetFrames(page.doc))
                frame->OnUpdateFrameTitle();
        }
        return TRUE;
    }
    CTolvekDoc* GetPageDocument(int i) const override {
        return Valid(i) ? g_project.pages[At(i)].doc : nullptr;
    }
    BOOL DeletePage(const char* name, BOOL mayBeClosed) override {
        g_project.calls.push_back(std::string("delete ") + name + (mayBeClosed ? " closed" : " open"));
        int i = FindPage(name);
        if (i < 0)
            return TRUE;
        if (CTolvekDoc* doc = g_project.pages[At(i)].doc)
            g_pageTemplate->CloseDocument(doc);
        if (g_project.pages[At(i)].id == g_project.home)
            g_project.home = "";
        g_project.pages.erase(g_project.pages.begin() + i);
        return TRUE;
    }
    BOOL RenamePage(const char* oldName, const char* newName) override {
        int i = FindPage(oldName);
        if (i < 0 || FindPage(newName) >= 0)
            return FALSE;
        g_project.pages[At(i)].name = newName;
        return TRUE;
    }
    void MovePageUp(int i) override {
        if (i > 0 && Valid(i))
            std::swap(g_project.pages[At(i)], g_project.pages[At(i - 1)]);
    }
    void MovePageDown(int i) override {
        if (Valid(i) && Valid(i + 1))
            std::swap(g_project.pages[At(i)], g_project.pages[At(i + 1)]);
    }
    void RefreshOpenPages() override { ++g_project.refreshes; }
    int BuildSite(BOOL upload, const char* folder, const CStringArray* ids) override {
        g_project.calls.push_back(upload ? "build upload" : "build preview");
        g_project.builtFolder = folder ? folder : "";
        g_project.builtIds.clear();
        if (ids) {
            for (int i = 0; i < ids->GetSize(); ++i)
                g_project.builtIds.push_back(ids->GetAt(i));
        }
        if (g_project.buildResult == 0)
            SetPreviewUrl(CString(folder) + "/index.htm");
        return g_project.buildResult;
    }
    CString GetErrorText() const override { return g_project.errorText; }
    CString GetBuiltHomePageName() const override { return "index.htm"; }
    int OnSaveWebSiteToInternet() override {
        return g_project.calls.push_back("internet"), g_project.publishResult;
    }
    int OnTrialHostWebSite() override { return g_project.calls.push_back("trial"), g_project.publishResult; }
    int OnSaveWebSiteToHardDrive() override {
        return g_project.calls.push_back("disk"), g_project.publishResult;
    }
    int OnTrialHostThisPage(const char*, CTolvekDoc*) override {
        return g_project.calls.push_back("trial page"), 0;
    }

private:
    static bool Valid(int i) { return i >= 0 && i < static_cast<int>(g_project.pages.size()); }
    static size_t At(int i) { return static_cast<size_t>(i); }
};

// The page list: rows of names, one selected row.
class CFakePageList : public CControlBar, public IPageListRows, public IToggleBar {
public:
    std::vector<std::pair<CString, int>> rows;
    int selected = -1;
    std::vector<std::string> validated;
    bool refuse = false;

    int GetSelectedRow() const override { return selected < static_cast<int>(rows.size()) ? selected : -1; }
    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    CString GetRowText(int row) const override { return Valid(row) ? rows[At(row)].first : CString(); }
    void SetRowText(int row, const char* name) override {
        if (Valid(row))
            rows[At(row)].first = name;
    }
    void InsertRow(int index, const char* name, int image) override {
        rows.insert(rows.begin() + std::min<int>(index, GetRowCount()), {name, image});
    }
    BOOL AppendRow(const char* name, int image) override {
        rows.push_back({name, image});
        return TRUE;
    }
    void DeleteRow(int row) override {
        if (Valid(row))
            rows.erase(rows.begin() + row);
        selected = -1;
    }
    void DeleteAllRows() override { rows.clear(), selected = -1; }
    void DeleteRowByName(const char* name) override {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].first.CompareNoCase(name) == 0) {
                rows.erase(rows.begin() + static_cast<long>(i));
                break;
            }
        }
    }
    void UpdatePageIcons(const ISiteProject& project) override {
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].second = project.GetPageId(static_cast<int>(i)) == project.GetHomePage() ? 0 : 1;
    }
    CString MakeUniqueName(const char* base, int start) override {
        CString stem = base ? base : "Untitled";
        CString name = start == 0 ? stem : CString();
        if (start != 0)
            name.Format("%s %d", stem.c_str(), start);
        for (int n = start == 0 ? 1 : start + 1; Has(name); ++n)
            name.Format("%s %d", stem.c_str(), n);
        return name;
    }
    BOOL ValidatePageName(int, const char* newName, const char*) override {
        validated.push_back(newName);
        return !refuse;
    }
    void RedrawRows() override {}
    void ToggleBar() override { Show(!IsShown()); }
    BOOL IsBarVisible() const override { return IsShown(); }

private:
    bool Valid(int row) const { return row >= 0 && row < GetRowCount(); }
    static size_t At(int row) { return static_cast<size_t>(row); }
    bool Has(const CString& name) const {
        for (const auto& r : rows) {
            if (r.first.CompareNoCase(name) == 0)
                return true;
        }
        return false;
    }
};

// The gallery bar with its links gallery.
class CFakeGallery : public CControlBar, public IGalleryTabsAccess, public IToggleBar, public ILinksGallery {
public:
    int currentKind = -1;
    std::vector<std::string> calls;

    int GetCurrentFirstTabKind() const override { return currentKind; }
    void SendCommandToCurrentTab(UINT command) override { calls.push_back("tab " + std::to_string(command)); }
    ILinksGallery* GetLinksGallery() override { return this; }
    void RecalcTabSizes() override { calls.push_back("recalc"); }
    void MoveToFit(BOOL force) override { calls.push_back(force ? "fit force" : "fit"); }
    BOOL AddPageTemplate(const char*, const char* fileName, const char* name) override {
        calls.push_back(std::string("template ") + fileName + " " + name);
        return TRUE;
    }
    void ToggleBar() override { Show(!IsShown()); }
    BOOL IsBarVisible() const override { return IsShown(); }
    void AddLink(const CHyperLink&) override {}
    void AddLinkDialog(int index) override { calls.push_back("add link " + std::to_string(index)); }
    void AddDownloadLinkDialog(int index) override {
        calls.push_back("add download " + std::to_string(index));
    }
    void AddSitePage(const char* name, const char* id) override {
        calls.push_back(std::string("site+ ") + name + " " + id);
    }
    void RemoveSitePage(const char* name) override { calls.push_back(std::string("site- ") + name); }
    void RenameSitePage(const char* oldName, const char* newName, const char*) override {
        calls.push_back(std::string("site~ ") + oldName + " " + newName);
    }
    void ClearSitePages() override { calls.push_back("site clear"); }
    void AddAnchor(const char*, const char*, const char*, int) override {}
    void GetLinkNames(CStringArray&) override {}
    CHyperLink* FindLink(const char*) override { return nullptr; }
};

const char* const kProgramKeyOnly = "REGEDIT4\r\n\r\n"
                                    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\RAW\\Vantrel 4.0]\r\n\r\n";

class ShellCommandsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        WriteFile(MachineReg(), kProgramKeyOnly);
        g_project = FakeProjectState{};
        g_view = FakeViewState{};
        g_previewShown = "";
        SetUserPrompts(&m_prompts);
        // The dialogs other parts supply and the file dialog are the test's.
        m_savedShellHooks = GetShellHooks();
        SetFileChooser(&m_fileChooser);
        MakeProjectsOf<CFakeProject>();
        // A desktop browser that writes down what it was given.
        m_bin = m_root / "bin";
        fs::create_directories(m_bin);
        m_browserLog = m_root / "browser.log";
        WriteScript(m_bin / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" +
                                            m_browserLog.string() + "\"\n");
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (m_bin.string() + ":" + m_oldPath).c_str(), 1);
        SetPdfReaderCheck([] { return TRUE; });

        m_app = std::make_unique<CVantrelApp>();
        m_app->SetStartupEnvironment(&m_env);
        ASSERT_TRUE(StartQuietly(*m_app));
        m_frame = GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        // The page windows show the fake page view; the preview window cannot be had until a test
        // gives the preview template its classes.
        m_pages =
            std::make_unique<CMultiDocTemplate>(IDR_PAGE_TYPE, RUNTIME_CLASS(CTolvekDoc),
                                                RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CFakePageView));
        m_savedPageTemplate = m_app->m_pPageTemplate;
        m_app->m_pPageTemplate = m_pages.get();
        g_pageTemplate = m_pages.get();
        m_noPreview = std::make_unique<CMultiDocTemplate>(IDR_PREVIEW_TYPE, nullptr,
                                                          RUNTIME_CLASS(CWebChildFrame), nullptr);
        m_savedPreviewTemplate = m_app->m_pPreviewTemplate;
        m_app->m_pPreviewTemplate = m_noPreview.get();
        InstallFakeBars();
        m_frame->SendSizeEvent();
        PumpEvents();
    }

    void TearDown() override {
        if (m_app) {
            if (m_pages)
                m_pages->CloseAllDocuments(TRUE);
            if (m_withPreview)
                m_withPreview->CloseAllDocuments(TRUE);
            m_app->m_pPageTemplate = m_savedPageTemplate;
            m_app->m_pPreviewTemplate = m_savedPreviewTemplate;
            if (CFrameWnd* frame = m_app->m_pMainWnd) {
                wxWeakRef<wxWindow> alive(frame);
                m_app->CloseAllDocuments(TRUE);
                frame->DestroyWindow();
                PumpEventsUntil([&] { return !alive; });
            }
            m_app.reset();
        }
        g_pageTemplate = nullptr;
        SetUserPrompts(nullptr);
        GetShellHooks() = m_savedShellHooks;
        SetFileChooser(nullptr);
        MakeProjectsWith(nullptr);
        SetPdfReaderCheck(nullptr);
        CFormatToolBar::SetCharacterMapPrograms({{"gucharmap"}, {"kcharselect"}});
        ::setenv("PATH", m_oldPath.c_str(), 1);
        ShellFixture::TearDown();
    }

    void WriteScript(const fs::path& path, const std::string& text) {
        WriteFile(path, text);
        ::chmod(path.c_str(), 0755);
    }

    // Takes the docked bars' places with fakes (the real ones, when they exist, leave the layout).
    void InstallFakeBars() {
        for (UINT id : {IDW_PAGE_LIST_BAR, IDW_GALLERY_BAR}) {
            if (CControlBar* real = m_frame->GetControlBar(id)) {
                m_frame->RemoveControlBar(real);
                real->Hide();
            }
        }
        m_list = new CFakePageList;
        ASSERT_TRUE(m_list->CreateBar(m_frame, WS_CHILD | WS_VISIBLE | CBRS_RIGHT, IDW_PAGE_LIST_BAR));
        m_list->SetMinSize(wxSize(120, 100));
        m_gallery = new CFakeGallery;
        ASSERT_TRUE(m_gallery->CreateBar(m_frame, WS_CHILD | WS_VISIBLE | CBRS_LEFT, IDW_GALLERY_BAR));
        m_gallery->SetMinSize(wxSize(120, 100));
    }

    // The update a command gets through the main window's whole route.
    CCommandUpdate Routed(UINT id) {
        wxUpdateUIEvent event(CommandToWxId(id));
        event.SetEventObject(m_frame->GetMenuBar());
        CCommandUpdate u;
        u.answered = m_frame->RouteCommand(event) && event.GetSetEnabled();
        u.enabled = u.answered ? event.GetEnabled() : m_frame->HasHandlerOnRoute(CommandToWxId(id));
        u.setCheck = event.GetSetChecked();
        u.checked = event.GetSetChecked() && event.GetChecked();
        return u;
    }

    // Sends a command as a menu choice would.
    void Send(UINT id) {
        wxCommandEvent command(wxEVT_MENU, CommandToWxId(id));
        command.SetEventObject(m_frame->GetMenuBar());
        m_frame->HandleWindowEvent(command);
        PumpEvents(3);
    }

    // A page window of the fake view, with the project listing it.
    CTolvekDoc* OpenPageWindow(const char* name) {
        FakePage page;
        page.name = name;
        page.id.Format("PG-%s", name);
        g_project.pages.push_back(page);
        m_list->rows.push_back({name, 1});
        g_project.pages.back().doc = nullptr;
        CFakeProject().OpenPage(static_cast<int>(g_project.pages.size()) - 1);
        PumpEvents();
        return g_project.pages.back().doc;
    }

    std::vector<std::string> BrowserArguments(size_t expectedLines) {
        std::vector<std::string> lines;
        PumpEventsUntil(
            [&] {
                lines.clear();
                std::ifstream in(m_browserLog);
                for (std::string line; std::getline(in, line);)
                    lines.push_back(line);
                return lines.size() >= expectedLines;
            },
            2000);
        return lines;
    }

    void UsePreviewWindow() {
        m_withPreview =
            std::make_unique<CMultiDocTemplate>(IDR_PREVIEW_TYPE, RUNTIME_CLASS(CFakeWebDoc),
                                                RUNTIME_CLASS(CWebChildFrame), RUNTIME_CLASS(CFakeWebView));
        m_app->m_pPreviewTemplate = m_withPreview.get();
    }

    void ShowAndFocusFrame() {
        m_frame->Show();
        // The keyboard can be given to a window only once it is on the screen.
        PumpEventsUntil([&] { return m_frame->IsShownOnScreen(); }, 200);
        PumpEvents(10);
        m_frame->Raise();
        // Without a window manager the keys go to the window under the pointer.
        wxUIActionSimulator().MouseMove(m_frame->GetMDIClient()->GetScreenRect().GetPosition() +
                                        wxPoint(40, 40));
        PumpEvents(5);
        m_frame->SetFocus();
        PumpEventsUntil([&] { return m_frame->IsActive(); }, 400);
        PumpEvents(20);
    }

    CScriptedPrompts m_prompts;
    CFakeEnvironment m_env;
    std::unique_ptr<CVantrelApp> m_app;
    CMainFrame* m_frame = nullptr;
    CFakePageList* m_list = nullptr;
    CFakeGallery* m_gallery = nullptr;
    std::unique_ptr<CMultiDocTemplate> m_pages, m_noPreview, m_withPreview;
    CMultiDocTemplate* m_savedPageTemplate = nullptr;
    CMultiDocTemplate* m_savedPreviewTemplate = nullptr;
    CShellHooks m_savedShellHooks;
    // Records every file dialog and answers with the next file, or Cancel when there is none.
    struct FileChooser : IFileChooser {
        std::vector<std::string> asked;
        CString next;
        BOOL ChooseFileToOpen(wxWindow*, const char* title, const char* filter, const char*, const char*,
                              CString& path) override {
            asked.push_back(std::string(title) + "|" + filter);
            if (next.IsEmpty())
                return FALSE;
            path = next;
            return TRUE;
        }
    } m_fileChooser;
    fs::path m_bin, m_browserLog;
    std::string m_oldPath;
};
} // namespace

TEST_F(ShellCommandsTest, TheFrameCarriesThreeToolbarsAboveThePagesAndAStatusBar) {
    auto* main = dynamic_cast<CFrameToolBar*>(m_frame->GetControlBar(AFX_IDW_TOOLBAR));
    auto* format = dynamic_cast<CFormatToolBar*>(m_frame->GetControlBar(IDW_SECOND_TOOLBAR));
    auto* layout = dynamic_cast<CLayoutToolBar*>(m_frame->GetControlBar(IDW_LAYOUT_TOOLBAR));
    ASSERT_NE(main, nullptr);
    ASSERT_NE(format, nullptr);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(m_frame->GetMainToolBar(), main);
    EXPECT_EQ(m_frame->GetFormatToolBar(), format);
    EXPECT_EQ(m_frame->GetLayoutToolBar(), layout);
    // The format toolbar answers commands before anything else.
    EXPECT_EQ(m_frame->GetCommandHook(), format);

    // Buttons and separators as the resources list them; the format toolbar has its two boxes in front.
    EXPECT_EQ(main->GetToolBarCtrl()->GetToolsCount(), 14u);
    EXPECT_EQ(layout->GetToolBarCtrl()->GetToolsCount(), 17u);
    EXPECT_EQ(format->GetToolBarCtrl()->GetToolsCount(), 21u);
    EXPECT_EQ(format->GetToolBarCtrl()->GetToolByPos(0)->GetControl(), format->GetFontNameCombo());
    EXPECT_TRUE(format->GetToolBarCtrl()->GetToolByPos(1)->IsSeparator());
    EXPECT_EQ(format->GetToolBarCtrl()->GetToolByPos(2)->GetControl(), format->GetFontSizeCombo());
    EXPECT_EQ(format->GetFontNameCombo()->GetId(), ID_FORMAT_FONT_NAME);
    EXPECT_EQ(format->GetFontSizeCombo()->GetId(), ID_FORMAT_FONT_SIZE);
    EXPECT_EQ(format->GetFontSizeCombo()->GetCount(), 16u);
    EXPECT_GT(format->GetFontNameCombo()->GetCount(), 0u);
    EXPECT_EQ(format->GetFontNameCombo()->GetSize().x, 132);

    // Tooltips: the text after the first newline, or the whole string.
    struct {
        CFrameToolBar* bar;
        UINT id;
        const char* tip;
    } const tips[] = {{main, 57635, "Cut"},
                      {main, ID_PREVIEW_SITE, "Preview Web Site"},
                      {format, ID_FORMAT_BOLD, "Bold"},
                      {format, ID_FORMAT_PARAGRAPH_INDENT, "Paragraph Indent"},
                      {layout, ID_CENTER_VERTICALLY, "Center Selected Objects Vertically"},
                      {layout, ID_SNAP_TO_GRID, "Turns the Grid on or off"}};
    for (const auto& t : tips)
        EXPECT_EQ(t.bar->GetToolBarCtrl()->GetToolShortHelp(CommandToWxId(t.id)), t.tip) << t.id;
    StringTable::Register({{39999, "Prompt\nAn overlong tip that goes on and on well past the seventy nine "
                                   "characters a tip can hold, really"}});
    EXPECT_EQ(CFrameToolBar::GetToolTipText(39999).GetLength(), 79);

    // Buttons whose commands nobody handles yet are off; Preview Web Site waits for a project.
    PumpEvents(40);
    main->UpdateButtons(wxUPDATE_UI_NONE);
    layout->UpdateButtons(wxUPDATE_UI_NONE);
    for (UINT id :
         std::initializer_list<UINT>{ID_EDIT_CUT, ID_BRING_TO_FRONT, ID_SEND_TO_BACK, ID_PREVIEW_SITE})
        EXPECT_FALSE(main->GetToolBarCtrl()->GetToolEnabled(CommandToWxId(id))) << id;
    for (UINT id : {ID_ALIGN_LEFT, ID_EQUAL_SIZE, ID_SNAP_TO_GRID})
        EXPECT_FALSE(layout->GetToolBarCtrl()->GetToolEnabled(CommandToWxId(id))) << id;
    EXPECT_TRUE(main->GetToolBarCtrl()->IsEnabled());

    // Floating titles.
    EXPECT_EQ(main->GetName(), "Main Toolbar");
    EXPECT_EQ(format->GetName(), "Text Format Toolbar");
    EXPECT_EQ(layout->GetName(), "Page Layout Toolbar");

    // Docked at the top one below the other, in this order, over the page area.
    wxRect m = main->GetRect(), f = format->GetRect(), l = layout->GetRect();
    EXPECT_EQ(m.y, 0);
    EXPECT_EQ(f.y, m.GetBottom() + 1);
    EXPECT_EQ(l.y, f.GetBottom() + 1);
    EXPECT_EQ(m.width, m_frame->GetClientSize().x);
    EXPECT_GE(m_frame->GetMDIClient()->GetPosition().y, l.GetBottom() + 1);

    // The status bar's panes.
    CFrameStatusBar* status = m_frame->GetStatusBarWnd();
    ASSERT_NE(status, nullptr);
    ASSERT_EQ(status->GetCount(), 4);
    EXPECT_EQ(status->GetItemID(1), 59137u);

    // View > Format Toolbar hides and shows the bar; the page area takes the space.
    int clientTop = m_frame->GetMDIClient()->GetPosition().y;
    EXPECT_EQ(Routed(ID_VIEW_FORMAT_TOOLBAR), (CCommandUpdate{true, true, true, true}));
    Send(ID_VIEW_FORMAT_TOOLBAR);
    EXPECT_FALSE(format->IsShown());
    EXPECT_EQ(Routed(ID_VIEW_FORMAT_TOOLBAR), (CCommandUpdate{true, true, true, false}));
    EXPECT_LT(m_frame->GetMDIClient()->GetPosition().y, clientTop);
    Send(ID_VIEW_FORMAT_TOOLBAR);
    EXPECT_TRUE(format->IsShown());
    Send(ID_VIEW_LAYOUT_TOOLBAR);
    EXPECT_FALSE(layout->IsShown());
    // The main toolbar follows the framework's own toggle.
    Send(AFX_IDW_TOOLBAR);
    EXPECT_FALSE(main->IsShown());
    EXPECT_EQ(Routed(AFX_IDW_TOOLBAR).checked, false);
}

TEST_F(ShellCommandsTest, EveryRuleAnswersFromTheLiveStateOfTheWindows) {
    auto expectAllIds = [&](const char* what, const CCommandState& expected) {
        CCommandState s = m_frame->GetCommands().GatherState();
        EXPECT_EQ(s.projectOpen, expected.projectOpen) << what;
        EXPECT_EQ(s.pageViewActive, expected.pageViewActive) << what;
        EXPECT_EQ(s.anyViewActive, expected.anyViewActive) << what;
        EXPECT_EQ(s.rowSelected, expected.rowSelected) << what;
        EXPECT_EQ(s.currentFirstTabKind, expected.currentFirstTabKind) << what;
        EXPECT_EQ(s.selectedRowInLinks, expected.selectedRowInLinks) << what;
        int count = 0;
        const UINT* ids = GetFrameCommandIds(count);
        for (int i = 0; i < count; ++i) {
            CCommandUpdate rule = GetFrameCommandUpdate(ids[i], s);
            CCommandUpdate routed = Routed(ids[i]);
            EXPECT_EQ(routed.enabled, rule.answered ? rule.enabled : true) << what << ": " << ids[i];
            if (rule.setCheck) {
                EXPECT_EQ(routed.checked, rule.checked) << what << ": " << ids[i];
            }
        }
        ids = GetAppCommandIds(count);
        for (int i = 0; i < count; ++i) {
            CCommandUpdate rule = GetAppCommandUpdate(ids[i], s);
            // Print set-up is the frame's rule.
            if (ids[i] == ID_FILE_PRINT_SETUP)
                continue;
            EXPECT_EQ(Routed(ids[i]).enabled, rule.answered ? rule.enabled : true) << what << ": " << ids[i];
        }
    };

    CCommandState expected;
    expectAllIds("no project", expected);
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_NEW_PROJECT));
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_CLOSE_PROJECT));

    g_project.pages = {{"Home", "A1"}, {"About", "A2"}};
    m_list->rows = {{"Home", 0}, {"About", 1}};
    expected.projectOpen = TRUE;
    expectAllIds("project open", expected);
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_NEW_PROJECT));
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_PREVIEW_SITE));

    OpenPageWindow("Contact");
    expected.pageViewActive = TRUE;
    expected.anyViewActive = TRUE;
    expectAllIds("page view active", expected);
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_DELETE_PAGE));
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_FILE_PRINT));
    g_view.printing = true;
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_FILE_PRINT));
    g_view.printing = false;

    m_list->selected = 1;
    g_project.pages[1].inLinks = TRUE;
    expected.rowSelected = TRUE;
    expected.selectedRowInLinks = 1;
    expectAllIds("row selected", expected);
    EXPECT_TRUE(Routed(ID_INCLUDE_IN_LINKS).checked);

    for (int kind : {5, 6, 8}) {
        m_gallery->currentKind = kind;
        expected.currentFirstTabKind = kind;
        expectAllIds("tab kind", expected);
    }
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_ADD_PAGE_TO_TEMPLATES));
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_MY_LINKS_LINK));
}

TEST_F(ShellCommandsTest, KeysAndMenusReachTheirHandlers) {
    g_project.pages = {{"Home", "A1"}};
    OpenPageWindow("Contact");
    g_view.textEditing = true;
    g_view.format.SetBold(1);
    g_view.format.SetFirstIndent(0);
    g_view.format.SetIndentKind(INDENT_NONE);
    g_view.format.SetBullets(0);
    ShowAndFocusFrame();
    wxUIActionSimulator sim;

    // Ctrl+B with bold on turns it off; Ctrl+Alt+P asks for the hanging indent.
    sim.Char('b', wxMOD_CONTROL);
    ASSERT_TRUE(PumpEventsUntil([] { return !g_view.applied.empty(); }));
    EXPECT_EQ(g_view.applied.back().GetMask(), TFS_BOLD);
    EXPECT_EQ(g_view.applied.back().GetState(TFS_BOLD), 0);
    g_view.applied.clear();
    sim.Char('p', wxMOD_CONTROL | wxMOD_ALT);
    ASSERT_TRUE(PumpEventsUntil([] { return !g_view.applied.empty(); }));
    EXPECT_EQ(g_view.applied.back().GetIndentKind(), INDENT_HANGING);
    // Hyperlink and Bullets have keys but no buttons: they act on the text's own state.
    g_view.applied.clear();
    g_view.format.SetHyperlink(1);
    sim.Char('k', wxMOD_CONTROL);
    ASSERT_TRUE(PumpEventsUntil([] { return !g_view.applied.empty(); }));
    EXPECT_EQ(g_view.applied.back().GetMask(), TFS_HYPERLINK);
    EXPECT_EQ(g_view.applied.back().GetState(TFS_HYPERLINK), 0);
    g_view.applied.clear();
    sim.Char('l', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(PumpEventsUntil([] { return !g_view.applied.empty(); }));
    EXPECT_EQ(g_view.applied.back().GetMask(), TFS_BULLETS);
    EXPECT_EQ(g_view.applied.back().GetState(TFS_BULLETS), 1);

    // F5: the site is built for previewing; without a preview window the browser shows the home page.
    sim.Char(WXK_F5);
    ASSERT_TRUE(PumpEventsUntil([] { return !g_project.calls.empty(); }));
    EXPECT_EQ(g_project.calls.back(), "build preview");
    EXPECT_EQ(g_view.deactivated, 1);
    std::vector<std::string> args = BrowserArguments(1);
    ASSERT_EQ(args.size(), 1u);
    EXPECT_EQ(args[0], std::string(g_project.builtFolder) + "/index.htm");

    // F1: the help pages; without a preview window the browser shows them.
    WriteFile(m_program / "Help" / "index.htm", "<html></html>");
    m_app->m_pszHelpFilePath = FindHelpFile();
    sim.Char(WXK_F1);
    args = BrowserArguments(2);
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[1], std::string(GetProgramPath("Help/index.htm")));

    // View > Layout Toobar from the keyboard: the menu, then the third item.
    auto* layout = m_frame->GetControlBar(IDW_LAYOUT_TOOLBAR);
    ASSERT_TRUE(layout->IsShown());
    sim.Char('v', wxMOD_ALT);
    PumpEvents(30);
    sim.Char(WXK_DOWN);
    PumpEvents(5);
    sim.Char(WXK_DOWN);
    PumpEvents(5);
    sim.Char(WXK_RETURN);
    EXPECT_TRUE(PumpEventsUntil([&] { return !layout->IsShown(); }, 400));
}

TEST_F(ShellCommandsTest, TheFormatToolbarsButtonsFollowTheTextAndSendItsChanges) {
    auto* format = dynamic_cast<CFormatToolBar*>(m_frame->GetFormatToolBar());
    ASSERT_NE(format, nullptr);
    CToolBar* strip = format->GetToolBarCtrl();
    // Nothing edited: every button and both boxes are off.
    format->UpdateButtons(wxUPDATE_UI_NONE);
    for (UINT id :
         {ID_FORMAT_BOLD, ID_FORMAT_ALIGN_LEFT, ID_FORMAT_FIRST_LINE_INDENT, ID_FORMAT_SPECIAL_CHARACTERS})
        EXPECT_FALSE(strip->GetToolEnabled(CommandToWxId(id))) << id;

    g_project.pages = {{"Home", "A1"}};
    OpenPageWindow("Contact");
    g_view.textEditing = true;
    g_view.format.SetBold(1);
    g_view.format.SetAlignment(ID_FORMAT_ALIGN_CENTER, 1);
    g_view.format.SetFaceName("Liberation Serif", 1);
    g_view.format.SetSize(13, 1);
    g_view.format.SetFirstIndent(0);
    g_view.format.SetIndentKind(INDENT_ALL_LINES);
    // The boxes follow on the refresh pass of the cadence.
    ShowAndFocusFrame();
    CFormatIdleCadence::Reset();
    EXPECT_TRUE(PumpEventsUntil([&] { return strip->GetToolEnabled(CommandToWxId(ID_FORMAT_BOLD)); }));
    EXPECT_TRUE(strip->GetToolState(CommandToWxId(ID_FORMAT_BOLD)));
    EXPECT_TRUE(strip->GetToolState(CommandToWxId(ID_FORMAT_ALIGN_CENTER)));
    EXPECT_FALSE(strip->GetToolState(CommandToWxId(ID_FORMAT_ALIGN_LEFT)));
    EXPECT_TRUE(strip->GetToolState(CommandToWxId(ID_FORMAT_PARAGRAPH_INDENT)));
    EXPECT_TRUE(PumpEventsUntil([&] { return format->GetFontSizeCombo()->IsEnabled(); }));
    EXPECT_EQ(format->GetFontSizeCombo()->GetValue(), "13");
    EXPECT_EQ(format->GetFontSizeCombo()->GetSelection(), wxNOT_FOUND);

    // A click on the ticked Bold button clears the tick and sends bold off.
    wxUIActionSimulator sim;
    // The toolkit cannot say where a button is: clicks walk right from the size box until one lands;
    // the first button there is Bold.
    g_view.applied.clear();
    int y = strip->GetSize().y / 2;
    int x = format->GetFontSizeCombo()->GetRect().GetRight() + 2;
    for (; x < strip->GetSize().x && g_view.applied.empty(); x += 3) {
        sim.MouseMove(strip->ClientToScreen(wxPoint(x, y)));
        PumpEvents(2);
        sim.MouseClick();
        PumpEvents(4);
    }
    ASSERT_EQ(g_view.applied.size(), 1u);
    EXPECT_EQ(g_view.applied.front().GetMask(), TFS_BOLD);
    // The pointer over the button: the status bar tells what it does.
    EXPECT_EQ(m_frame->GetStatusBarWnd()->GetPaneText(0), "Make the selected text bold");
    EXPECT_EQ(g_view.applied.front().GetState(TFS_BOLD), 0);

    // Commands without a button act on the text's own state; Paragraph Indent indents every line.
    g_view.applied.clear();
    Send(ID_FORMAT_BULLETS);
    Send(ID_FORMAT_HYPERLINK);
    Send(ID_FORMAT_PARAGRAPH_INDENT);
    Send(ID_FORMAT_HEADING_DOWN);
    // Bullets, hyperlink and heading are undetermined: they do nothing; the paragraph's indent is known.
    ASSERT_EQ(g_view.applied.size(), 1u);
    EXPECT_EQ(g_view.applied[0].GetIndentKind(), INDENT_ALL_LINES);
    g_view.applied.clear();
    g_view.format.SetBullets(1);
    g_view.format.SetHyperlink(0);
    g_view.format.SetHeading(0);
    Send(ID_FORMAT_BULLETS);
    Send(ID_FORMAT_HYPERLINK);
    Send(ID_FORMAT_PARAGRAPH_INDENT);
    Send(ID_FORMAT_HEADING_DOWN);
    ASSERT_EQ(g_view.applied.size(), 4u);
    EXPECT_EQ(g_view.applied[0].GetState(TFS_BULLETS), 0);
    EXPECT_EQ(g_view.applied[1].GetState(TFS_HYPERLINK), 1);
    EXPECT_EQ(g_view.applied[2].GetIndentKind(), INDENT_ALL_LINES);
    EXPECT_EQ(g_view.applied[3].GetState(TFS_HEADING), -1);
    EXPECT_EQ(g_view.applied[3].GetMask(), TFS_HEADING);

    // Without a page view nothing is sent.
    g_view.applied.clear();
    m_pages->CloseAllDocuments(TRUE);
    PumpEvents();
    wxCommandEvent direct(wxEVT_MENU, CommandToWxId(ID_FORMAT_ITALIC));
    direct.SetEventObject(m_frame);
    format->ProcessWindowEvent(direct);
    EXPECT_TRUE(g_view.applied.empty());
}

TEST_F(ShellCommandsTest, TheSizeAndNameBoxesTakeTypedSizesTabAndEscape) {
    auto* format = dynamic_cast<CFormatToolBar*>(m_frame->GetFormatToolBar());
    g_project.pages = {{"Home", "A1"}};
    OpenPageWindow("Contact");
    g_view.textEditing = true;
    g_view.format.SetSize(10, 1);
    g_view.format.SetFaceName("Liberation Serif", 1);
    ShowAndFocusFrame();
    CFontSizeCombo* size = format->GetFontSizeCombo();
    CFontNameCombo* name = format->GetFontNameCombo();
    ASSERT_TRUE(PumpEventsUntil([&] { return size->IsEnabled() && size->GetValue() == "10"; }));

    // What the user typed, then a key as the box sees it first.
    auto press = [](wxWindow* box, int key) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
        PumpEvents(5);
    };
    size->SetFocus();
    size->ChangeValue("13");
    g_view.applied.clear();
    press(size, WXK_RETURN);
    ASSERT_EQ(g_view.applied.size(), 1u);
    EXPECT_EQ(g_view.applied.back().GetMask(), TFS_SIZE);
    EXPECT_EQ(g_view.applied.back().GetSize(), 13);
    EXPECT_EQ(size->GetSelection(), wxNOT_FOUND); // 13 is no entry of the list
    // A listed size shows its entry chosen.
    size->ChangeValue("14");
    press(size, WXK_RETURN);
    EXPECT_EQ(g_view.applied.back().GetSize(), 14);
    EXPECT_EQ(size->GetSelection(), 5);

    // Letters apply nothing.
    size->ChangeValue("ab");
    g_view.applied.clear();
    press(size, WXK_RETURN);
    EXPECT_TRUE(g_view.applied.empty());

    // Escape shows the text's size again.
    press(size, WXK_ESCAPE);
    EXPECT_EQ(size->GetValue(), "10");
    EXPECT_TRUE(g_view.applied.empty());

    // Tab in the size box sends the size and moves to the name box; Tab there sends the face and goes
    // back. Other keys are the box's own.
    press(size, WXK_TAB);
    ASSERT_EQ(g_view.applied.size(), 1u);
    EXPECT_EQ(g_view.applied.back().GetSize(), 10);
    EXPECT_TRUE(PumpEventsUntil([&] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == name || name->IsDescendant(focus));
    }));
    g_view.applied.clear();
    int face = FindFaceEntry(name->GetFaceNames(), "Liberation Serif");
    press(name, WXK_TAB);
    if (face >= 0) {
        ASSERT_EQ(g_view.applied.size(), 1u);
        EXPECT_EQ(g_view.applied.back().GetMask(), TFS_FACE);
        EXPECT_EQ(g_view.applied.back().GetFaceName(), name->GetFaceNames()[static_cast<size_t>(face)]);
    }
    EXPECT_TRUE(PumpEventsUntil([&] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == size || size->IsDescendant(focus));
    }));
    g_view.applied.clear();
    press(size, 'A');
    EXPECT_TRUE(g_view.applied.empty());

    // Without text being edited both boxes are off.
    g_view.textEditing = false;
    m_frame->SetFocus();
    PumpEvents(5);
    CFormatIdleCadence::Reset();
    EXPECT_TRUE(PumpEventsUntil([&] { return !size->IsEnabled() && !name->IsEnabled(); }));
}

TEST_F(ShellCommandsTest, DocumentsGoToThePreviewOrTheDesktopsBrowser) {
    // Forced, or without a preview window: the browser, with the target as one argument.
    EXPECT_EQ(m_app->OpenUrl("https://example.org/q?a=b&c=d", TRUE, TRUE), nullptr);
    BrowserArguments(1);
    EXPECT_EQ(m_app->OpenUrl("/tmp/my site/page one.htm", FALSE, FALSE), nullptr);
    BrowserArguments(2);
    EXPECT_EQ(m_app->OpenUrl("-x.htm", TRUE, FALSE), nullptr);
    EXPECT_EQ(BrowserArguments(3), (std::vector<std::string>{"https://example.org/q?a=b&c=d",
                                                             "/tmp/my site/page one.htm", "./-x.htm"}));

    // A PDF without a reader: the user is told, nothing starts.
    SetPdfReaderCheck([] { return FALSE; });
    EXPECT_EQ(m_app->OpenUrl("/tmp/Guide.pdf", TRUE, FALSE), nullptr);
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_TRUE(m_prompts.Asked()[0].isError);
    EXPECT_NE(
        m_prompts.Asked()[0].text.Find("You cannot view the selected document. You need to install Acrobat "
                                       "Reader."),
        -1);

    // With the preview window: one preview at a time, showing the address.
    if (!IsBrowserVersionOK())
        GTEST_SKIP() << "no web engine here: the preview window is never chosen";
    UsePreviewWindow();
    CDocument* first = m_app->OpenUrl("file:///tmp/first.htm", FALSE, FALSE);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(g_previewShown, "file:///tmp/first.htm");
    // The preview window's toolbar stays usable: its own update request is no command.
    auto* previewFrame = dynamic_cast<CWebChildFrame*>(m_frame->MDIGetActive());
    ASSERT_NE(previewFrame, nullptr);
    ASSERT_NE(previewFrame->GetToolBar(), nullptr);
    PumpEvents(10);
    previewFrame->GetToolBar()->UpdateWindowUI();
    EXPECT_TRUE(previewFrame->GetToolBar()->IsEnabled());
    CDocument* second = m_app->OpenUrl("file:///tmp/second.htm", FALSE, FALSE);
    ASSERT_NE(second, nullptr);
    PumpEvents();
    EXPECT_EQ(m_withPreview->GetDocuments().size(), 1u);
    EXPECT_EQ(g_previewShown, "file:///tmp/second.htm");
    EXPECT_EQ(BrowserArguments(3).size(), 3u); // nothing more went to the browser

    // A help link titles its preview; Print prints the previewed page.
    Send(ID_ABOUT_PAGE);
    ASSERT_EQ(m_withPreview->GetDocuments().size(), 1u);
    EXPECT_EQ(m_withPreview->GetDocuments()[0]->GetTitle(), "About Vantrel");
    EXPECT_EQ(m_frame->MDIGetActive()->GetTitle(), "About Vantrel");
    EXPECT_EQ(g_previewShown, GetProgramPath("About.htm"));
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_FILE_PRINT));
    Send(ID_FILE_PRINT);
    EXPECT_EQ(g_view.printed, 1);

    // Preview Web Site builds and titles the window after the project.
    g_project.pages = {{"Home", "A1"}};
    Send(ID_PREVIEW_SITE);
    ASSERT_EQ(m_withPreview->GetDocuments().size(), 1u);
    EXPECT_EQ(m_withPreview->GetDocuments()[0]->GetTitle(), "Preview Site: Family Site");
    EXPECT_EQ(g_previewShown, g_project.builtFolder + "/index.htm");
    // A failed build says why and shows nothing new.
    g_project.buildResult = 3;
    m_prompts.Clear();
    Send(ID_PREVIEW_SITE);
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_EQ(m_prompts.Asked()[0].text, "The disk is full.");
    EXPECT_TRUE(m_withPreview->GetDocuments().empty());
}

TEST_F(ShellCommandsTest, HelpAndWebLinksOpenTheirTargets) {
    // No help pages in the program folder: Help shows nothing.
    Send(ID_HELP);
    Send(ID_HELP_FINDER);
    WriteFile(m_program / "Help" / "index.htm", "<html></html>");
    m_app->m_pszHelpFilePath = FindHelpFile();
    EXPECT_EQ(m_app->m_pszHelpFilePath, GetProgramPath("Help/index.htm"));
    Send(ID_HELP);
    BrowserArguments(1);
    Send(ID_WEB_HOME);
    BrowserArguments(2);
    Send(ID_WEB_GETTING_STARTED);
    EXPECT_EQ(BrowserArguments(3), (std::vector<std::string>{std::string(GetProgramPath("Help/index.htm")),
                                                             "https://www.vantrel.example/",
                                                             "https://www.vantrel.example/site/redirect/"
                                                             "gettingstarted.asp"}));
    // The content link is an item of the Insert menu; it needs a project, and a user who may change the
    // program's settings.
    wxMenuBar* bar = m_frame->GetMenuBar();
    wxMenu* insert = bar->GetMenu(static_cast<size_t>(bar->FindMenu("Insert")));
    ASSERT_NE(insert->FindItem(CommandToWxId(ID_WEB_CONTENT)), nullptr);
    EXPECT_EQ(insert->GetLabelText(CommandToWxId(ID_WEB_CONTENT)), "Content from Vantrel Online...");
    m_frame->UpdateMenuItems();
    EXPECT_FALSE(insert->IsEnabled(CommandToWxId(ID_WEB_CONTENT)));
    g_project.pages = {{"Home", "A1"}};
    m_frame->UpdateMenuItems();
    EXPECT_TRUE(insert->IsEnabled(CommandToWxId(ID_WEB_CONTENT)));
    Send(ID_WEB_CONTENT);
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_EQ(m_prompts.Asked()[0].caption, "Sorry...");
    EXPECT_EQ(m_prompts.Asked()[0].text, "This feature is available for Administrators only.");
}

TEST_F(ShellCommandsTest, SpecialCharactersLeavesTheEditorWorkingUntilTheMapCloses) {
    g_project.pages = {{"Home", "A1"}};
    OpenPageWindow("Contact");
    g_view.textEditing = true;
    fs::path closed = m_root / "map-closed";
    fs::path started = m_root / "map-started";
    WriteScript(m_bin / "fake-charmap", "#!/bin/sh\ntouch \"" + started.string() + "\"\nwhile [ ! -e \"" +
                                            closed.string() + "\" ]; do sleep 0.02; done\n");
    CFormatToolBar::SetCharacterMapPrograms({{"no-such-charmap"}, {(m_bin / "fake-charmap").string()}});
    Send(ID_FORMAT_SPECIAL_CHARACTERS);
    // The command has returned while the map is still open.
    ASSERT_TRUE(PumpEventsUntil([&] { return fs::exists(started); }, 2000));
    PumpEvents(10);
    EXPECT_EQ(g_view.pasted, 0);
    WriteFile(closed, "");
    EXPECT_TRUE(PumpEventsUntil([] { return g_view.pasted == 1; }, 2000));

    // No character map at all: the message names the package to install on this system. Without a
    // software centre it only informs; with one, OK opens it on the package and Cancel ends it.
    CFormatToolBar::SetCharacterMapPrograms({{"no-such-charmap"}});
    fs::path centreLog = m_root / "centre.log";
    ::setenv("PATH", m_bin.c_str(), 1); // no software centre among the programs
    Send(ID_FORMAT_SPECIAL_CHARACTERS);
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_EQ(m_prompts.Asked()[0].caption, "Unable To Launch Character Map");
    EXPECT_EQ(m_prompts.Asked()[0].text, GetCharacterMapMessage(ReadOsRelease(), FALSE));
    EXPECT_NE(m_prompts.Asked()[0].text.Find("gucharmap"), -1);
    for (const char* windowsOnly : {"Control Panel", "Windows", "CHARMAP"})
        EXPECT_EQ(m_prompts.Asked()[0].text.Find(windowsOnly), -1) << windowsOnly;
    EXPECT_EQ(m_prompts.Asked()[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    WriteScript(m_bin / "gnome-software",
                "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + centreLog.string() + "\"\n");
    for (int answer : {IDCANCEL, IDOK}) {
        m_prompts.Clear();
        m_prompts.Answer(answer);
        Send(ID_FORMAT_SPECIAL_CHARACTERS);
        ASSERT_EQ(m_prompts.Asked().size(), 1u);
        EXPECT_EQ(m_prompts.Asked()[0].text, GetCharacterMapMessage(ReadOsRelease(), TRUE));
        EXPECT_EQ(m_prompts.Asked()[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONERROR));
    }
    EXPECT_TRUE(PumpEventsUntil([&] { return ReadFile(centreLog) == "--search=gucharmap\n"; }, 2000))
        << ReadFile(centreLog);
    ::setenv("PATH", (m_bin.string() + ":" + m_oldPath).c_str(), 1);

    // Without text being edited it does nothing.
    g_view.textEditing = false;
    m_prompts.Clear();
    Send(ID_FORMAT_SPECIAL_CHARACTERS);
    EXPECT_TRUE(m_prompts.Asked().empty());
}

TEST_F(ShellCommandsTest, ProjectAndPageListCommands) {
    // Add New Page without a project starts one whose first page is the home page.
    Send(ID_PAGELIST_ADD);
    ASSERT_EQ(g_project.pages.size(), 1u);
    EXPECT_EQ(g_project.calls.front(), "new");
    EXPECT_EQ(g_project.pages[0].name, "Untitled 1");
    EXPECT_EQ(g_project.home, g_project.pages[0].id);
    ASSERT_EQ(m_list->rows.size(), 1u);
    EXPECT_EQ(m_list->rows[0], (std::pair<CString, int>{"Untitled 1", 0}));
    // With a project it adds a page named from the project's counter, not opened.
    Send(ID_NEW_PAGE);
    Send(ID_NEW_PAGE);
    ASSERT_EQ(g_project.pages.size(), 3u);
    EXPECT_EQ(g_project.pages[2].name, "Untitled 3");
    EXPECT_EQ(m_list->rows[2].second, 1);
    EXPECT_TRUE(m_pages->GetDocuments().empty());
    EXPECT_EQ(m_gallery->calls, (std::vector<std::string>{"site+ Untitled 1 ID100", "site+ Untitled 2 ID101",
                                                          "site+ Untitled 3 ID102"}));

    // Move Up on the first row and Move Down on the last do nothing; a move leaves no row selected.
    m_list->selected = 0;
    Send(ID_MOVE_PAGE_UP);
    EXPECT_EQ(m_list->rows[0].first, "Untitled 1");
    m_list->selected = 2;
    Send(ID_MOVE_PAGE_DOWN);
    EXPECT_EQ(m_list->rows[2].first, "Untitled 3");
    Send(ID_MOVE_PAGE_UP);
    EXPECT_EQ(m_list->rows[1].first, "Untitled 3");
    EXPECT_EQ(g_project.pages[1].name, "Untitled 3");
    EXPECT_EQ(m_list->selected, -1);
    EXPECT_EQ(m_list->rows[0].second, 0); // the home page keeps its mark

    // Home Page on the home page asks before removing it; No keeps it.
    m_list->selected = 0;
    m_prompts.Answer(IDNO);
    Send(ID_HOME_PAGE);
    EXPECT_EQ(m_prompts.Asked().back().caption, "Remove Home Page from Site?");
    EXPECT_EQ(g_project.home, "ID100");
    m_list->selected = 0; // the click action opened the page window
    m_prompts.Answer(IDYES);
    Send(ID_HOME_PAGE);
    EXPECT_EQ(g_project.home, "");
    EXPECT_EQ(m_list->rows[0].second, 1);
    // Without a home page another page becomes it at once.
    m_list->selected = 2;
    size_t asked = m_prompts.Asked().size();
    Send(ID_HOME_PAGE);
    EXPECT_EQ(m_prompts.Asked().size(), asked);
    EXPECT_EQ(g_project.home, g_project.pages[2].id);

    // Rename through the dialog ("Rename Page", answered here with a typed name); the page list validates,
    // the links gallery follows.
    {
        CDialogAnswerer answers(IDOK);
        std::string shown, typed = "Contact";
        answers.m_inspect = [&](wxDialog* dialog) {
            auto* rename = dynamic_cast<CRenamePageDialog*>(dialog);
            ASSERT_NE(rename, nullptr);
            shown = rename->GetDlgItemText(IDC_RENAME_NEW_NAME).c_str();
            rename->m_strNewName = typed.c_str();
        };
        m_list->selected = 2;
        m_gallery->calls.clear();
        Send(ID_RENAME_PAGE);
        ASSERT_EQ(answers.m_seen.size(), 1u);
        EXPECT_EQ(shown, "Untitled 2");
        EXPECT_EQ(m_list->validated, (std::vector<std::string>{"Contact"}));
        EXPECT_EQ(m_list->rows[2].first, "Contact");
        EXPECT_EQ(g_project.pages[2].name, "Contact");
        EXPECT_EQ(m_gallery->calls, (std::vector<std::string>{"site~ Untitled 2 Contact"}));
        // A name the page list refuses changes nothing.
        m_list->refuse = true;
        typed = "Other";
        Send(ID_RENAME_PAGE);
        EXPECT_EQ(g_project.pages[2].name, "Contact");
        m_list->refuse = false;
    }

    // Include in Links flips the page's flag and sets its entry's to the same; the tick follows the entry.
    m_list->selected = 2;
    ASSERT_NE(g_project.pages[2].doc, nullptr);
    BOOL before = g_project.pages[2].doc->IsInVuraVeredLinks();
    for (int flip = 1; flip <= 2; ++flip) {
        m_list->selected = 2;
        Send(ID_INCLUDE_IN_LINKS);
        BOOL now = flip % 2 ? !before : before;
        EXPECT_EQ(g_project.pages[2].doc->IsInVuraVeredLinks(), now);
        EXPECT_EQ(g_project.pages[2].inLinks, now);
        EXPECT_TRUE(g_project.pages[2].modified);
        EXPECT_EQ(Routed(ID_INCLUDE_IN_LINKS).checked, now != FALSE);
    }

    // Delete Page (the list's menu) asks with dialog IDD_DELETE_PAGE; Cancel keeps the page, OK deletes it.
    {
        CDialogAnswerer answers(IDCANCEL);
        answers.Queue(IDCANCEL);
        answers.Queue(IDOK);
        m_list->selected = 1;
        Send(ID_PAGELIST_DELETE_SELECTED);
        EXPECT_EQ(g_project.pages.size(), 3u);
        m_gallery->calls.clear();
        Send(ID_PAGELIST_DELETE_SELECTED);
        ASSERT_EQ(answers.m_seen.size(), 2u);
        EXPECT_EQ(answers.m_seen[0].title, "Delete Page");
        EXPECT_EQ(g_project.calls.back(), "delete Untitled 3 closed");
        EXPECT_EQ(g_project.pages.size(), 2u);
        EXPECT_EQ(m_list->rows.size(), 2u);
        EXPECT_EQ(m_gallery->calls, (std::vector<std::string>{"site- Untitled 3"}));
    }

    // Close All closes the open page windows.
    m_list->selected = 0;
    Send(ID_PAGELIST_PAGE_PROPERTIES);
    EXPECT_EQ(g_view.properties, 1);
    EXPECT_FALSE(m_pages->GetDocuments().empty());
    // (Outside a real project the pages would ask to be saved.)
    for (CDocument* doc : m_pages->GetDocuments())
        doc->SetModifiedFlag(FALSE);
    Send(ID_CLOSE_ALL);
    PumpEvents();
    EXPECT_TRUE(m_frame->GetChildren().empty());

    // Publishing reports the project's reason; Save and Close Project reach the project.
    g_project.publishResult = 7;
    m_prompts.Clear();
    Send(ID_SAVE_SITE_TO_DISK);
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_TRUE(m_prompts.Asked()[0].isError);
    EXPECT_EQ(m_prompts.Asked()[0].text, "The disk is full.");
    Send(ID_SAVE_PROJECT);
    EXPECT_EQ(g_project.calls.back(), "save");
    m_gallery->calls.clear();
    Send(ID_CLOSE_PROJECT);
    EXPECT_EQ(g_project.calls.back(), "close");
    EXPECT_TRUE(m_list->rows.empty());
    EXPECT_EQ(m_gallery->calls, (std::vector<std::string>{"site clear"}));
}

TEST_F(ShellCommandsTest, ViewCommandsSwitchThePreferencesAndTheBars) {
    CUserPreferences* prefs = GetUserPreferences();
    g_project.pages = {{"Home", "A1"}};
    OpenPageWindow("Contact");
    int refreshes = g_project.refreshes;
    Send(ID_HIGHLIGHT_LINKS);
    EXPECT_EQ(prefs->m_nWhatToHighlight, 2);
    EXPECT_EQ(g_project.refreshes, refreshes + 1);
    Send(ID_HIGHLIGHT_LINKS); // already set: no redraw
    EXPECT_EQ(g_project.refreshes, refreshes + 1);
    EXPECT_TRUE(Routed(ID_HIGHLIGHT_LINKS).checked);
    EXPECT_FALSE(Routed(ID_HIGHLIGHT_NONE).checked);

    Send(ID_SMALL_THUMBNAILS);
    EXPECT_EQ(prefs->m_nThumbnailSize, 0);
    EXPECT_EQ(m_gallery->calls, (std::vector<std::string>{"recalc", "fit force"}));
    EXPECT_TRUE(Routed(ID_SMALL_THUMBNAILS).checked);

    Send(ID_SOUND_ON_OFF);
    EXPECT_EQ(prefs->m_nPlaySounds, 0);
    Send(ID_VIEW_GALLERIES);
    EXPECT_FALSE(m_gallery->IsShown());
    EXPECT_FALSE(Routed(ID_VIEW_GALLERIES).checked);
    Send(ID_VIEW_PAGE_LIST);
    EXPECT_FALSE(m_list->IsShown());

    // The gallery's own commands go to the current tab.
    m_gallery->calls.clear();
    m_gallery->currentKind = 6;
    Send(ID_MY_STUFF_GRAPHIC);
    Send(ID_MY_LINKS_LINK); // not enabled with the My Stuff tab
    m_gallery->currentKind = 5;
    Send(ID_MY_LINKS_LINK);
    Send(ID_DOWNLOAD_LINK);
    EXPECT_EQ(m_gallery->calls, (std::vector<std::string>{"tab " + std::to_string(ID_MY_STUFF_GRAPHIC),
                                                          "add link -1", "add download -1"}));
}

TEST_F(ShellCommandsTest, OpenPageAddsAPageFilesObjectsAsANewPage) {
    g_project.pages = {{"Home", "A1"}};
    OpenPageWindow("Contact");
    // Write a real page file to open.
    fs::path file = m_root / "MYPAGE.lvx";
    {
        CTolvekDoc page;
        page.OnNewDocument();
        ASSERT_TRUE(page.OnSaveDocument(file.c_str()));
    }
    m_fileChooser.next = file.c_str();
    Send(ID_OPEN_PAGE);
    ASSERT_EQ(m_fileChooser.asked.size(), 1u);
    EXPECT_EQ(m_fileChooser.asked[0], "Open|Vantrel Page (*.lvx)|*.lvx||");
    EXPECT_EQ(g_view.selectionCleared, 1);
    EXPECT_EQ(g_view.cutAndPasted, 1);
    ASSERT_EQ(g_project.pages.size(), 3u);
    EXPECT_EQ(g_project.pages[2].name, "Mypage");
    EXPECT_EQ(m_list->rows.back().first, "Mypage");

    // Load Browser/Wizard offers every file and only opens it.
    fs::path other = m_root / "other.lvx";
    fs::copy_file(file, other);
    m_fileChooser.next = other.c_str();
    Send(ID_OPEN_PAGE_NO_ADD);
    EXPECT_EQ(m_fileChooser.asked.back(), "Open|Vantrel Page (*.lvx)|*.lvx|All Files (*.)|*.*||");
    EXPECT_EQ(g_project.pages.size(), 3u);
    EXPECT_EQ(g_view.selectionCleared, 2);
    EXPECT_EQ(g_view.cutAndPasted, 1);
    // Open Page of the file of the page that is active already adds nothing.
    Send(ID_OPEN_PAGE);
    EXPECT_EQ(g_project.pages.size(), 3u);
    EXPECT_EQ(g_view.cutAndPasted, 1);
    // Cancel in the file dialog does nothing.
    m_fileChooser.next = "";
    Send(ID_OPEN_PAGE);
    EXPECT_EQ(g_project.pages.size(), 3u);
}

TEST_F(ShellCommandsTest, TheVersionDialogNamesTheProductItsBuildAndItsMaker) {
    CDialogAnswerer answers(IDOK);
    std::string version, details;
    answers.m_inspect = [&](wxDialog* dialog) {
        auto* d = dynamic_cast<CDialog*>(dialog);
        ASSERT_NE(d, nullptr);
        version = d->GetDlgItemText(IDC_VERSION_TEXT).c_str();
        details = d->GetDlgItemText(IDC_VERSION_DETAILS).c_str();
    };
    Send(ID_APP_ABOUT);
    ASSERT_EQ(answers.m_seen.size(), 1u);
    EXPECT_EQ(answers.m_seen[0].title, "Vantrel Version Info");
    EXPECT_EQ(version, "Vantrel Version 4.0 build 63, Service Pack 3");
    EXPECT_EQ(details, "Vantrel 4.0\n(C) 2024 Orlinsk\nOrlinsk");
}

TEST_F(ShellCommandsTest, TheShellsDialogsShowOverTheMainWindowAndOtherPartsRunThroughTheirHooks) {
    {
        CDialogAnswerer answers(IDCANCEL);
        std::vector<wxWindow*> parents;
        answers.m_inspect = [&](wxDialog* dialog) { parents.push_back(dialog->GetParent()); };
        Send(ID_PROGRAM_PREFERENCES);
        Send(ID_TIP_OF_THE_DAY);
        ASSERT_EQ(answers.m_seen.size(), 2u);
        EXPECT_EQ(answers.m_seen[0].title, "Vantrel Preferences");
        EXPECT_EQ(answers.m_seen[1].title, "Tip of the Day");
        EXPECT_EQ(parents, (std::vector<wxWindow*>{m_frame, m_frame}));
    }
    std::vector<std::string> ran;
    GetShellHooks().buildTemplateThumbnails = [&] { ran.push_back("thumbnails"); };
    Send(ID_DEBUG_THUMBNAIL_TEMPLATES);
    EXPECT_EQ(ran, (std::vector<std::string>{"thumbnails"}));

    // Web Site Properties redraws the pages only when the highlighting of text pictures changed meaning.
    g_project.pages = {{"Home", "A1"}};
    GetUserPreferences()->m_nWhatToHighlight = 4;
    int answer = IDOK;
    GetShellHooks().runSitePropertiesSheet = [&](wxWindow*, ISiteProject&) { return answer; };
    Send(ID_SITE_PROPERTIES);
    EXPECT_EQ(g_project.refreshes, 0);
    answer = IDCANCEL;
    Send(ID_PAGELIST_PROPERTIES);
    EXPECT_EQ(g_project.refreshes, 0);

    // Print set-up needs a window to print from; it shows the desktop's page set-up dialog (a native
    // dialog: it is only counted and cancelled).
    struct CountingHook : wxModalDialogHook {
        int entered = 0;
        CountingHook() { Register(); }
        ~CountingHook() override { Unregister(); }
        int Enter(wxDialog*) override { return ++entered, wxID_CANCEL; }
        void Exit(wxDialog*) override {}
    } hook;
    Send(ID_FILE_PRINT_SETUP);
    EXPECT_EQ(hook.entered, 0);
    OpenPageWindow("Contact");
    Send(ID_FILE_PRINT_SETUP);
    EXPECT_EQ(hook.entered, 1);
}
