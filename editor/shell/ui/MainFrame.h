#pragma once
// The editor's main window: the site project it holds for its whole life, the bars around the page
// windows, the title, the window placement kept in the preferences, and the services other parts reach
// through the main window.

#include "editor/model/paths/SiteProject.h"
#include "editor/shell/DockedBarState.h"
#include "editor/shell/ui/MainFrameLinks.h"
#include "editor/shell/ui/PageFileProgressDialog.h"
#include "editor/shell/ui/TiledBackgroundWnd.h"
#include "platform/ui/MDIFrameWnd.h"

#include <memory>

class CControlBar;
class CFrameStatusBar;
class CMainFrameCommands;
class CTolvekDoc;
class CProgressCtrl;
class CVantrelApp;
class CViewWnd;

// Asks the main window to refresh its title; the int carries the sender's reason (not consulted).
wxDECLARE_EVENT(EVT_UPDATE_TITLE, wxCommandEvent);

class CMainFrame : public CMDIFrameWnd, public IBarStateFrame {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // From the first showing on, sizes and moves are kept in the preferences.
    bool Show(bool show = true) override;
    int OnCreate() override;
    void OnClose() override;

    ISiteProject& GetWebSiteDoc() { return *m_pProject; }
    // The links gallery as the rest of the editor reaches it through the main window; installed for the
    // page model while the window lives.
    ILinksGallery& GetLinkServices() { return m_links; }
    // A project is open exactly while it holds at least one page.
    BOOL HasProjectPages() const;
    void OpenProject(const char* path);
    // Closes the project (asking to save); with the flag the opening dialog may follow, and its Quit
    // closes the main window. Answers whether the project is closed.
    BOOL CloseProject(BOOL offerOpeningDialog);

    // A progress bar over the status bar's message pane; the caller deletes it.
    CProgressCtrl* CreateStatusProgress(int lower, int upper, int step);

    CViewWnd* GetPreviewView() const { return m_pPreviewView; }
    void SetPreviewView(CViewWnd* view) { m_pPreviewView = view; }

    // Queues a title refresh; a burst of them gives one change of the title.
    void PostUpdateTitle(int reason);
    // Refreshes the title at once.
    void OnUpdateTitle(int reason);
    // The palette matters only on palette displays, which this platform does not drive.
    void RealizeAppPalette(BOOL background);

    CFrameStatusBar* GetStatusBarWnd() const { return m_pStatusBar; }
    CTiledBackgroundWnd& GetBackground() { return m_background; }

    // The command table after the window's own (MainFrameCommands.h), and the services it shares.
    bool OnCmdMsg(wxEvent& event) override;
    bool HasHandlerOnRoute(int wxId) const override;
    CMainFrameCommands& GetCommands() { return *m_pCommands; }
    void OnNewProject();
    void OnOpenProject();
    void AddPageToProject(CTolvekDoc* page);
    // A new project whose first page is a copy of the page file (the opening dialog's template choice);
    // FALSE when none could be made.
    BOOL NewProjectFromTemplate(const char* pagePath);
    void AddNewPages(int count);
    void RefreshPageList();
    CControlBar* GetMainToolBar() const { return m_pMainToolBar; }
    CControlBar* GetFormatToolBar() const { return m_pFormatToolBar; }
    CControlBar* GetLayoutToolBar() const { return m_pLayoutToolBar; }
    CControlBar* GetGalleryBar() const { return m_pGalleryBar; }
    CControlBar* GetPageListBar() const { return m_pPageListBar; }

    // IBarStateFrame
    void LoadToolBarState(const char* name) override;
    void SaveToolBarState(const char* name) override;
    const IDockedBarState* FirstInZOrder(const IDockedBarState* a, const IDockedBarState* b) const override;

protected:
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnMaximize(wxMaximizeEvent& event);
    void OnUpdateTitleEvent(wxCommandEvent& event);
    void OnClientSetCursor(wxSetCursorEvent& event);

private:
    void StorePlacement();
    IDockedBarState* GalleryBarState() const;
    IDockedBarState* PageListBarState() const;

    CVantrelApp* m_pApp;
    std::unique_ptr<ISiteProject> m_pProject;
    CFrameStatusBar* m_pStatusBar = nullptr;
    // The bars other parts of the editor build; empty slots until they exist.
    CControlBar* m_pMainToolBar = nullptr;
    CControlBar* m_pFormatToolBar = nullptr;
    CControlBar* m_pGalleryBar = nullptr;
    CControlBar* m_pPageListBar = nullptr;
    CControlBar* m_pLayoutToolBar = nullptr;
    CTiledBackgroundWnd m_background;
    CViewWnd* m_pPreviewView = nullptr;
    int m_nQueuedTitles = 0;
    bool m_bTrackPlacement = false;
    std::unique_ptr<CMainFrameCommands> m_pCommands;
    CMainFrameLinks m_links;
    // Long page saves and loads show their progress over this window.
    CPageFileProgressDialog m_pageFileProgress{this};
    wxDECLARE_EVENT_TABLE();
};

// The application's main window, when it is the editor's main frame.
CMainFrame* GetMainFrame();
