#pragma once
// The main window's command table: project, page list, web site, view, gallery, help and debug
// commands with their update rules. It stands in the main window's route right after the window's own
// table; its handlers call the project, the page list, the galleries, the page views and the
// application.

#include "editor/shell/CommandRules.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/ui/CmdTarget.h"

class CMainFrame;
class CMDIChildWnd;
class CTolvekDoc;
class CViewWnd;
class IGalleryTabsAccess;
class ILinksGallery;
class IPageListRows;
class IPageViewCommands;
class ISiteProject;
class IToggleBar;

class CMainFrameCommands : public CCmdTarget {
public:
    explicit CMainFrameCommands(CMainFrame& frame);

    // The state the update rules read, as it is now.
    CCommandState GatherState() const;

    // Services of the main window that the commands share with other parts.
    void OnNewProject();
    void OnOpenProject();
    void AddPageToProject(CTolvekDoc* page);
    BOOL NewProjectFromTemplate(const char* pagePath);
    void AddNewPages(int count);
    void RefreshPageList();
    void AddSitePageLink(const char* pageName);
    // Rows and site links go when the project closes.
    void ForgetProjectPages();
    // The page list's notifications: a click, a right click at a screen point, a finished in-place rename
    // (TRUE when the row may keep the edited text).
    void OnPageListClick();
    void OnPageListRightClick(const CPoint& screenPoint);
    BOOL OnPageListEndLabelEdit(int row, const char* newName, const char* oldName);

    // The bars and services behind the frame's slots; null while they do not exist.
    IPageListRows* GetPageList() const;
    IGalleryTabsAccess* GetGalleryTabs() const;
    ILinksGallery* GetLinksGallery() const;
    IToggleBar* GetGalleryToggle() const;
    IToggleBar* GetPageListToggle() const;

private:
    ISiteProject& Project() const;
    IPageViewCommands* ActivePageView() const;
    // The child frame that shows the page document, or null.
    CMDIChildWnd* FindPageFrame(CTolvekDoc* page) const;
    // Opens the page of the row and makes its window the active one.
    void ActivateRowPage(int row);
    void DeletePageNamed(const CString& name, BOOL mayBeClosed);
    void SetHighlight(int value);
    void OpenWebLink(UINT id);
    void RunWebSiteCommand(int (ISiteProject::*command)());
    void ShowProjectError();

    void OnUpdate(CCmdUI& ui);
    void OnCloseProject(wxCommandEvent& event);
    void OnNewProjectCommand(wxCommandEvent& event);
    void OnOpenProjectCommand(wxCommandEvent& event);
    void OnSaveProject(wxCommandEvent& event);
    void OnSaveProjectAs(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnViewGalleries(wxCommandEvent& event);
    void OnViewPageList(wxCommandEvent& event);
    void OnViewFormatToolBar(wxCommandEvent& event);
    void OnViewLayoutToolBar(wxCommandEvent& event);
    void OnUpdateToolBarToggle(CCmdUI& ui);
    void OnSmallThumbnails(wxCommandEvent& event);
    void OnHighlight(wxCommandEvent& event);
    void OnSoundOnOff(wxCommandEvent& event);
    void OnClearUndoLists(wxCommandEvent& event);
    void OnCloseAll(wxCommandEvent& event);
    void OnMyStuffGraphic(wxCommandEvent& event);
    void OnMyLinksLink(wxCommandEvent& event);
    void OnDownloadLink(wxCommandEvent& event);
    void OnSoundFile(wxCommandEvent& event);
    void OnWebContent(wxCommandEvent& event);
    void OnWebClipArt(wxCommandEvent& event);
    void OnAddNewPage(wxCommandEvent& event);
    void OnDuplicatePage(wxCommandEvent& event);
    void OnDeleteActivePage(wxCommandEvent& event);
    void OnDeleteSelectedPage(wxCommandEvent& event);
    void OnHomePage(wxCommandEvent& event);
    void OnPreviewSelectedPage(wxCommandEvent& event);
    void OnTrialHostPage(wxCommandEvent& event);
    void OnSaveSelectedPageToInternet(wxCommandEvent& event);
    void OnAddPageToTemplates(wxCommandEvent& event);
    void OnCloseSelectedPage(wxCommandEvent& event);
    void OnRenamePage(wxCommandEvent& event);
    void OnIncludeInLinks(wxCommandEvent& event);
    void OnMovePageUp(wxCommandEvent& event);
    void OnMovePageDown(wxCommandEvent& event);
    void OnSelectedPageProperties(wxCommandEvent& event);
    void OnSaveSiteToInternet(wxCommandEvent& event);
    void OnTrialHostSite(wxCommandEvent& event);
    void OnSaveSiteToDisk(wxCommandEvent& event);
    void OnSiteProperties(wxCommandEvent& event);
    void OnWebLink(wxCommandEvent& event);
    void OnHelpFile(wxCommandEvent& event);
    void OnThumbnailTemplates(wxCommandEvent& event);
    void OnNothing(wxCommandEvent& event);

    CMainFrame& m_frame;
    wxDECLARE_EVENT_TABLE();
};
