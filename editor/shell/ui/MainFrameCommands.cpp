/*
 * Carries out the main window's commands and keeps three things in step: the project's pages, the
 * rows of the page list and the site links in the gallery. The bars are looked up through the
 * frame at each use and may be missing, so handlers test for null and go on without them. A row
 * number is also the page's index in the project. Commands on the selected page mostly call
 * OnPageListClick first, which makes that page's view the active one, and then work on the active
 * view. Enabling and check marks come from a snapshot of the state taken by GatherState. The
 * CMainFrame methods at the end forward here.
 */
#include "MainFrameCommands.h"

#include "ActivePageView.h"
#include "AppCommands.h"
#include "FileChooser.h"
#include "MainFrame.h"
#include "ShellHooks.h"
#include "VantrelApp.h"

#include "editor/model/page/LinksGallery.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/Paths.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/res/BarIds.h"
#include "editor/res/CommandIds.h"
#include "editor/res/DialogIds.h"
#include "editor/res/MenuIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/BarServices.h"
#include "editor/shell/PageViewCommands.h"
#include "editor/shell/UserPreferences.h"
#include "editor/shell/WebLinks.h"
#include "editor/shell/ui/dialogs/RenamePageDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/store/Folders.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StandardIds.h"
#include "platform/ui/ViewWnd.h"

#include <wx/menu.h>
#include <wx/wupdlock.h>

#include <memory>

namespace {
// A page name may become a file name: it must stay one name inside its folder.
bool IsSafeFileName(const CString& name) {
    // Separators of both kinds are refused on every platform: "Contact" passes, while "a/b" or
    // ".." would lead JoinPath to another folder.
    return !name.IsEmpty() && name != "." && name != ".." && name.Find('/') < 0 && name.Find('\\') < 0;
}

// Tells a bar that does not exist from one that is merely hidden, since the update rules receive
// both cases.
BarState BarStateOf(CControlBar* bar) {
    if (!bar)
        return BarState::Missing;
    return bar->IsShown() ? BarState::Shown : BarState::Hidden;
}

// Mypage from MYPAGE.lvx: the file name without its extension, lower case with a capital first letter.
CString PageNameFromFile(const CString& fileName) {
    CString name = fileName;
    StripToFileName(name);
    StripExtension(name);
    name.MakeLower();
    // Only the plain letters a to z are raised by this arithmetic; a name that begins with a digit
    // or another character stays as it is.
    if (!name.IsEmpty() && name[0] >= 'a' && name[0] <= 'z')
        name.SetAt(0, static_cast<char>(name[0] - 'a' + 'A'));
    return name;
}

// A page name no page bears: the page list decides; without it the project's own names do, by the same
// rule (the base, or "Untitled" and a space and a number).
CString MakeUniquePageName(const ISiteProject& project, IPageListRows* list, const char* base, int start) {
    if (list)
        return list->MakeUniqueName(base, start);
    // A null base and an empty one both mean "Untitled".
    CString stem = base && *base ? CString(base) : CString("Untitled");
    CString name = stem;
    // With base "Home" and start 0 the first try is "Home" itself, then "Home 1", "Home 2"; with
    // no base and start 3 it is "Untitled 3", then "Untitled 4". At most a thousand names are
    // tried.
    for (int n = start == 0 ? 0 : start; n < start + 1000; ++n) {
        if (n > 0 || start != 0)
            name.Format("%s %d", stem.c_str(), n);
        if (project.FindPage(name) < 0)
            break;
    }
    return name;
}
} // namespace

#define FRAME_COMMAND(id, fn) ON_COMMAND(id, CMainFrameCommands::fn)

// Several ids share one handler here; OnHighlight and OnWebLink tell them apart by the id in the
// event, so a new entry for either also needs its case or its link.
wxBEGIN_EVENT_TABLE(CMainFrameCommands, CCmdTarget)
    // File
    FRAME_COMMAND(ID_NEW_PROJECT, OnNewProjectCommand)
    FRAME_COMMAND(ID_OPEN_PROJECT, OnOpenProjectCommand)
    FRAME_COMMAND(ID_CLOSE_PROJECT, OnCloseProject)
    FRAME_COMMAND(ID_SAVE_PROJECT, OnSaveProject)
    FRAME_COMMAND(ID_SAVE_PROJECT_AS, OnSaveProjectAs)
    FRAME_COMMAND(ID_FILE_PRINT, OnPrint)
    // View
    FRAME_COMMAND(ID_VIEW_GALLERIES, OnViewGalleries)
    FRAME_COMMAND(ID_VIEW_PAGE_LIST, OnViewPageList)
    FRAME_COMMAND(ID_VIEW_FORMAT_TOOLBAR, OnViewFormatToolBar)
    FRAME_COMMAND(ID_VIEW_LAYOUT_TOOLBAR, OnViewLayoutToolBar)
    FRAME_COMMAND(ID_SMALL_THUMBNAILS, OnSmallThumbnails)
    FRAME_COMMAND(ID_HIGHLIGHT_NONE, OnHighlight)
    FRAME_COMMAND(ID_HIGHLIGHT_MULTIMEDIA, OnHighlight)
    FRAME_COMMAND(ID_HIGHLIGHT_LINKS, OnHighlight)
    FRAME_COMMAND(ID_HIGHLIGHT_OVERLAP, OnHighlight)
    FRAME_COMMAND(ID_HIGHLIGHT_TEXT_GRAPHICS, OnHighlight)
    FRAME_COMMAND(ID_SOUND_ON_OFF, OnSoundOnOff)
    // Edit, Window
    FRAME_COMMAND(ID_CLEAR_UNDO_LISTS, OnClearUndoLists)
    FRAME_COMMAND(ID_CLOSE_ALL, OnCloseAll)
    // Insert
    FRAME_COMMAND(ID_MY_STUFF_GRAPHIC, OnMyStuffGraphic)
    FRAME_COMMAND(ID_MY_LINKS_LINK, OnMyLinksLink)
    FRAME_COMMAND(ID_DOWNLOAD_LINK, OnDownloadLink)
    FRAME_COMMAND(ID_SOUND_FILE, OnSoundFile)
    FRAME_COMMAND(ID_WEB_CONTENT, OnWebContent)
    FRAME_COMMAND(ID_WEB_CLIPART, OnWebClipArt)
    // Page and page list
    FRAME_COMMAND(ID_NEW_PAGE, OnAddNewPage)
    FRAME_COMMAND(ID_PAGELIST_ADD, OnAddNewPage)
    FRAME_COMMAND(ID_DUPLICATE_PAGE, OnDuplicatePage)
    FRAME_COMMAND(ID_DELETE_PAGE, OnDeleteActivePage)
    FRAME_COMMAND(ID_PAGELIST_DELETE_ACTIVE, OnDeleteActivePage)
    FRAME_COMMAND(ID_PAGELIST_DELETE_SELECTED, OnDeleteSelectedPage)
    FRAME_COMMAND(ID_HOME_PAGE, OnHomePage)
    FRAME_COMMAND(ID_PAGELIST_PREVIEW_PAGE, OnPreviewSelectedPage)
    FRAME_COMMAND(ID_TRIAL_HOST_PAGE, OnTrialHostPage)
    FRAME_COMMAND(ID_PAGELIST_SAVE_TO_INTERNET, OnSaveSelectedPageToInternet)
    FRAME_COMMAND(ID_ADD_PAGE_TO_TEMPLATES, OnAddPageToTemplates)
    FRAME_COMMAND(ID_PAGELIST_CLOSE_PAGE, OnCloseSelectedPage)
    FRAME_COMMAND(ID_RENAME_PAGE, OnRenamePage)
    FRAME_COMMAND(ID_INCLUDE_IN_LINKS, OnIncludeInLinks)
    FRAME_COMMAND(ID_MOVE_PAGE_UP, OnMovePageUp)
    FRAME_COMMAND(ID_MOVE_PAGE_DOWN, OnMovePageDown)
    FRAME_COMMAND(ID_PAGELIST_PAGE_PROPERTIES, OnSelectedPageProperties)
    // WebSite
    FRAME_COMMAND(ID_SAVE_SITE_TO_INTERNET, OnSaveSiteToInternet)
    FRAME_COMMAND(ID_TRIAL_HOST_SITE, OnTrialHostSite)
    FRAME_COMMAND(ID_SAVE_SITE_TO_DISK, OnSaveSiteToDisk)
    FRAME_COMMAND(ID_SITE_PROPERTIES, OnSiteProperties)
    FRAME_COMMAND(ID_PAGELIST_PROPERTIES, OnSiteProperties)
    // Help and web links
    FRAME_COMMAND(ID_WHATS_NEW, OnWebLink)
    FRAME_COMMAND(ID_DOCUMENTATION, OnWebLink)
    FRAME_COMMAND(ID_ABOUT_PAGE, OnWebLink)
    ON_COMMAND_RANGE(ID_WEB_GETTING_STARTED, ID_WEB_TUTORIALS, CMainFrameCommands::OnWebLink)
    FRAME_COMMAND(ID_WEB_TEMPLATES, OnWebLink)
    FRAME_COMMAND(ID_WEB_FAQS, OnWebLink)
    FRAME_COMMAND(ID_WEB_FORUM, OnWebLink)
    FRAME_COMMAND(ID_WEB_ARTICLES, OnWebLink)
    FRAME_COMMAND(ID_WEB_NEWSLETTERS, OnWebLink)
    FRAME_COMMAND(ID_SHOPPING_CART, OnWebLink)
    FRAME_COMMAND(ID_HELP_FINDER, OnHelpFile)
    FRAME_COMMAND(ID_HELP_CONTENTS, OnHelpFile)
    // Debug
    FRAME_COMMAND(ID_DEBUG_BUILD_BROWSER, OnNothing)
    ON_COMMAND_RANGE(ID_DEBUG_BROWSERS_FIRST, ID_DEBUG_BROWSERS_LAST, CMainFrameCommands::OnNothing)
    FRAME_COMMAND(ID_DEBUG_THUMBNAIL_TEMPLATES, OnThumbnailTemplates)
    FRAME_COMMAND(ID_DEBUG_SCAN_TEMPLATES, OnNothing)
    FRAME_COMMAND(ID_DEBUG_BUILD_ARTWORK, OnNothing)
    FRAME_COMMAND(ID_DEBUG_NOTHING, OnNothing)
wxEND_EVENT_TABLE()

CMainFrameCommands::CMainFrameCommands(CMainFrame& frame) : m_frame(frame) {
    // The update rules of every command above, and of print set-up, which the application carries out.
    int count = 0;
    // Binding follows this list and not the event table above, so a command added to the table
    // needs its id in the list too before OnUpdate is asked about it.
    const UINT* ids = GetFrameCommandIds(count);
    for (int i = 0; i < count; ++i)
        Bind(wxEVT_UPDATE_UI, &CMainFrameCommands::OnUpdate, this, CommandToWxId(ids[i]));
}

ISiteProject& CMainFrameCommands::Project() const {
    return m_frame.GetWebSiteDoc();
}

IPageViewCommands* CMainFrameCommands::ActivePageView() const {
    // Null both when no view is active and when the active view is of another kind, such as a
    // preview.
    return dynamic_cast<IPageViewCommands*>(m_frame.GetActiveView());
}

// Looked up at each call instead of being kept, so no stale pointer can remain; null when the bar
// is missing or does not offer the interface.
IPageListRows* CMainFrameCommands::GetPageList() const {
    return dynamic_cast<IPageListRows*>(m_frame.GetControlBar(IDW_PAGE_LIST_BAR));
}

IGalleryTabsAccess* CMainFrameCommands::GetGalleryTabs() const {
    return dynamic_cast<IGalleryTabsAccess*>(m_frame.GetControlBar(IDW_GALLERY_BAR));
}

// The frame's links object calls this as well. Null means there is no gallery bar or it has no
// links gallery.
ILinksGallery* CMainFrameCommands::GetLinksGallery() const {
    IGalleryTabsAccess* tabs = GetGalleryTabs();
    return tabs ? tabs->GetLinksGallery() : nullptr;
}

IToggleBar* CMainFrameCommands::GetGalleryToggle() const {
    return dynamic_cast<IToggleBar*>(m_frame.GetControlBar(IDW_GALLERY_BAR));
}

IToggleBar* CMainFrameCommands::GetPageListToggle() const {
    return dynamic_cast<IToggleBar*>(m_frame.GetControlBar(IDW_PAGE_LIST_BAR));
}

// Taken afresh for each command whose update is asked, so it must stay quick and change nothing.
// What a missing bar cannot tell keeps the default of CCommandState.
CCommandState CMainFrameCommands::GatherState() const {
    CCommandState s;
    s.projectOpen = m_frame.HasProjectPages();
    CViewWnd* view = m_frame.GetActiveView();
    IPageViewCommands* page = dynamic_cast<IPageViewCommands*>(view);
    s.anyViewActive = view != nullptr;
    s.pageViewActive = page != nullptr;
    s.pageViewPrinting = page && page->IsPrinting();
    s.pageViewHasDocument = page && page->GetPageDocument();
    if (IPageListRows* list = GetPageList()) {
        int row = list->GetSelectedRow();
        s.rowSelected = row >= 0;
        // Three answers: 1 for a page included in the links, 0 for one that is not, -1 when no row
        // is selected. The row is used directly as the project's page index.
        s.selectedRowInLinks = row >= 0 ? (Project().IsIncludedInLinks(row) ? 1 : 0) : -1;
    }
    if (IGalleryTabsAccess* tabs = GetGalleryTabs())
        s.currentFirstTabKind = tabs->GetCurrentFirstTabKind();
    if (IToggleBar* gallery = GetGalleryToggle())
        s.galleryVisible = gallery->IsBarVisible();
    if (IToggleBar* pageList = GetPageListToggle())
        s.pageListVisible = pageList->IsBarVisible();
    s.formatToolBar = BarStateOf(m_frame.GetControlBar(IDW_SECOND_TOOLBAR));
    s.layoutToolBar = BarStateOf(m_frame.GetControlBar(IDW_LAYOUT_TOOLBAR));
    CUserPreferences* prefs = GetUserPreferences();
    s.thumbnailSize = prefs->m_nThumbnailSize;
    s.whatToHighlight = prefs->m_nWhatToHighlight;
    s.playSounds = prefs->m_nPlaySounds;
    return s;
}

void CMainFrameCommands::OnUpdate(CCmdUI& ui) {
    UINT id = GetCommandId(ui);
    CCommandUpdate update = GetFrameCommandUpdate(id, GatherState());
    // A command without a rule of its own is enabled because it is handled here.
    ui.Enable(update.answered ? update.enabled : true);
    if (update.setCheck)
        ui.Check(update.checked);
}

// Services.

void CMainFrameCommands::OnNewProject() {
    // A refused new document ends the command before any page, row or link is added.
    if (!Project().OnNewDocument())
        return;
    AddNewPages(1);
    // AddNewPages may have made nothing, and the home page is set from the id of page 0, so a page
    // must exist first.
    if (Project().GetPageCount() > 0) {
        Project().SetHomePage(Project().GetPageId(0));
        if (IPageListRows* list = GetPageList())
            list->UpdatePageIcons(Project());
    }
    m_frame.PostUpdateTitle(1);
}

void CMainFrameCommands::OnOpenProject() {
    CString filterName, extension;
    CString filter = "Vantrel Project (*.rnx)|*.rnx||";
    // The built-in filter stays unless the template gives both strings. A name "Sites" and an
    // extension ".rnx" become "Sites|*.rnx||", where the double bar ends the list.
    if (CVantrelApp* app = GetVantrelApp();
        app && app->m_pProjectTemplate &&
        app->m_pProjectTemplate->GetDocString(filterName, CDocTemplate::filterName) &&
        app->m_pProjectTemplate->GetDocString(extension, CDocTemplate::filterExt))
        filter = filterName + "|*" + extension + "||";
    CString folder;
    GetUserPreferences()->GetLastDir(folder);
    CString path;
    // A cancelled choice leaves both the project and the remembered folder as they were.
    if (!ChooseFileToOpen(&m_frame, LoadStringById(AFX_IDS_OPENFILE), filter, nullptr, folder, path))
        return;
    m_frame.OpenProject(path);
    GetUserPreferences()->SetLastDir(path, TRUE);
}

void CMainFrameCommands::AddPageToProject(CTolvekDoc* page) {
    if (!page)
        return;
    CString name = PageNameFromFile(page->GetPageName());
    // The name is settled before the project takes the page, because the row and the site link
    // below are made from the same text.
    name = MakeUniquePageName(Project(), GetPageList(), name, 0);
    page->SetPathName(name, FALSE);
    // The page needs an id of its own before it joins, since the home page and the site links
    // refer to pages by id.
    page->NewPageId();
    // A refused page gets no row and no link, and it is not deleted here: the caller still has to
    // deal with it, as OnDuplicatePage does.
    if (!Project().AddPage(page, TRUE))
        return;
    if (IPageListRows* list = GetPageList())
        list->AppendRow(name, 1);
    // Must follow AddPage, because the link's id is found by looking the name up in the project.
    AddSitePageLink(name);
}

BOOL CMainFrameCommands::NewProjectFromTemplate(const char* pagePath) {
    if (!FileExists(pagePath)) {
        CString text;
        text.Format(LoadStringById(IDS_ART_FILE_MISSING), pagePath ? pagePath : "");
        GetUserPrompts().ShowError(text);
        return FALSE;
    }
    CVantrelApp* app = GetVantrelApp();
    CMultiDocTemplate* pages = app ? app->m_pPageTemplate : nullptr;
    // The page file is opened before a new project is begun, so a file that cannot be opened
    // leaves the present project alone. A document of another type counts as a failure too.
    auto* page = pages ? dynamic_cast<CTolvekDoc*>(pages->OpenDocumentFile(pagePath, TRUE)) : nullptr;
    if (!page)
        return FALSE;
    // A page the project does not take goes, with its window.
    if (!Project().OnNewDocument()) {
        pages->CloseDocument(page);
        return FALSE;
    }
    // The page gives up the template's path for a free name, counting from "Untitled 1", so it no
    // longer goes by the file it was copied from.
    page->SetPathName(MakeUniquePageName(Project(), GetPageList(), nullptr, 1), FALSE);
    CString name = page->GetTitle();
    if (!Project().AddPage(page, TRUE)) {
        pages->CloseDocument(page);
        return FALSE;
    }
    IPageListRows* list = GetPageList();
    if (list)
        list->AppendRow(name, 1);
    // The project has just been begun, so the page at index 0 is the one added above.
    Project().SetHomePage(Project().GetPageId(0));
    if (list)
        list->UpdatePageIcons(Project());
    AddSitePageLink(name);
    Project().ApplySettingsToAllPages();
    // Cleared after the naming, adding and settings above, so that whatever they marked does not
    // make an untouched new page count as changed.
    page->SetModifiedFlag(FALSE);
    m_frame.OnUpdateTitle(1);
    return TRUE;
}

void CMainFrameCommands::AddNewPages(int count) {
    IPageListRows* list = GetPageList();
    for (int i = 1; i <= count; ++i) {
        int number = Project().NextPageNumber();
        // When the next number is 4, the page becomes "Untitled 4", or "Untitled 5" if that name
        // is taken.
        CString name = MakeUniquePageName(Project(), list, nullptr, number);
        // The row comes first and the page second. The first failure of either ends the loop, and
        // pages made in earlier rounds stay.
        if (list && !list->AppendRow(name, 1))
            break;
        if (!Project().CreateNewPage(name)) {
            // No row may stand for a page that was not made.
            if (list)
                list->DeleteRowByName(name);
            break;
        }
        AddSitePageLink(name);
    }
}

void CMainFrameCommands::RefreshPageList() {
    IPageListRows* list = GetPageList();
    // The rows are emptied first, so refreshing twice does not double them.
    if (list)
        list->DeleteAllRows();
    CString home = Project().GetHomePage();
    for (int i = 0; i < Project().GetPageCount(); ++i) {
        CString name = Project().GetPageName(i);
        // The last value is 0 for the home page and 1 for another. Inserting at i keeps row
        // numbers equal to page indexes, which the selected-row commands rely on.
        if (list)
            list->InsertRow(i, name, Project().GetPageId(i) == home ? 0 : 1);
        AddSitePageLink(name);
    }
}

// The page must already be in the project: an unknown name has no id, so nothing is added for it.
void CMainFrameCommands::AddSitePageLink(const char* pageName) {
    ILinksGallery* links = GetLinksGallery();
    int index = Project().FindPage(pageName);
    if (links && index >= 0)
        links->AddSitePage(pageName, Project().GetPageId(index));
}

void CMainFrameCommands::ForgetProjectPages() {
    if (IPageListRows* list = GetPageList())
        list->DeleteAllRows();
    if (ILinksGallery* links = GetLinksGallery())
        links->ClearSitePages();
}

// Compares document pointers, not titles, so a renamed page is still found. Null for a null page
// and for one without a window.
CMDIChildWnd* CMainFrameCommands::FindPageFrame(CTolvekDoc* page) const {
    if (!page)
        return nullptr;
    for (CMDIChildWnd* child : m_frame.GetChildren()) {
        if (child->GetActiveDocument() == page)
            return child;
    }
    return nullptr;
}

void CMainFrameCommands::ActivateRowPage(int row) {
    // The page is opened before its document is asked for, since a page that is not open may have
    // none to show.
    if (row < 0 || !Project().OpenPage(row))
        return;
    if (CMDIChildWnd* child = FindPageFrame(Project().GetPageDocument(row)))
        m_frame.MDIActivate(child);
}

// Other commands call this first, so that the active view is the page of the selected row. Without
// a selection nothing is activated and the view that was active stays so.
void CMainFrameCommands::OnPageListClick() {
    if (IPageListRows* list = GetPageList())
        ActivateRowPage(list->GetSelectedRow());
}

void CMainFrameCommands::OnPageListRightClick(const CPoint& screenPoint) {
    // The pointer owns the menu until the method ends; PopupMenu returns only after the menu is
    // dismissed, so the menu outlives its use.
    std::unique_ptr<wxMenu> menu(CreatePopupMenu(IDR_PAGE_LIST_MENU, 0));
    if (!menu)
        return;
    // PopupMenu wants client coordinates, while the list passes a screen point.
    m_frame.PopupMenu(menu.get(), m_frame.ScreenToClient(wxPoint(screenPoint.x, screenPoint.y)));
}

// Answers whether the edited label may stand. The row's text is not written here, unlike in
// OnRenamePage, because the list itself is in the middle of the edit.
BOOL CMainFrameCommands::OnPageListEndLabelEdit(int row, const char* newName, const char* oldName) {
    IPageListRows* list = GetPageList();
    if (!list || !list->ValidatePageName(row, newName, oldName))
        return FALSE;
    if (!Project().RenamePage(oldName, newName))
        return FALSE;
    m_frame.OnUpdateTitle(2);
    // Looked up under the new name, which the project knows only after RenamePage has succeeded.
    int index = Project().FindPage(newName);
    if (ILinksGallery* links = GetLinksGallery(); links && index >= 0)
        links->RenameSitePage(oldName, newName, Project().GetPageId(index));
    return TRUE;
}

// File.

void CMainFrameCommands::OnNewProjectCommand(wxCommandEvent&) {
    OnNewProject();
}

void CMainFrameCommands::OnOpenProjectCommand(wxCommandEvent&) {
    OnOpenProject();
}

void CMainFrameCommands::OnCloseProject(wxCommandEvent&) {
    m_frame.CloseProject(TRUE);
}

void CMainFrameCommands::OnSaveProject(wxCommandEvent&) {
    if (!m_frame.HasProjectPages())
        return;
    if (CVantrelApp* app = GetVantrelApp())
        app->GetAppCommands().ClosePreviewDocument();
    Project().OnFileSave();
}

void CMainFrameCommands::OnSaveProjectAs(wxCommandEvent&) {
    if (m_frame.HasProjectPages())
        Project().OnFileSaveAs();
}

void CMainFrameCommands::OnPrint(wxCommandEvent&) {
    CViewWnd* view = m_frame.GetActiveView();
    // A page view prints its page and a preview prints what it shows; with another kind of view,
    // or none, nothing happens.
    if (auto* page = dynamic_cast<IPageViewCommands*>(view))
        page->OnPrintPage();
    else if (auto* preview = dynamic_cast<IPreviewViewCommands*>(view))
        preview->PrintPage();
}

// View.

void CMainFrameCommands::OnViewGalleries(wxCommandEvent&) {
    if (IToggleBar* bar = GetGalleryToggle())
        bar->ToggleBar();
}

void CMainFrameCommands::OnViewPageList(wxCommandEvent&) {
    if (IToggleBar* bar = GetPageListToggle())
        bar->ToggleBar();
}

void CMainFrameCommands::OnViewFormatToolBar(wxCommandEvent&) {
    if (CControlBar* bar = m_frame.GetControlBar(IDW_SECOND_TOOLBAR))
        m_frame.ShowControlBar(bar, !bar->IsShown(), FALSE);
}

void CMainFrameCommands::OnViewLayoutToolBar(wxCommandEvent&) {
    if (CControlBar* bar = m_frame.GetControlBar(IDW_LAYOUT_TOOLBAR))
        m_frame.ShowControlBar(bar, !bar->IsShown(), FALSE);
}

void CMainFrameCommands::OnSmallThumbnails(wxCommandEvent&) {
    CUserPreferences* prefs = GetUserPreferences();
    // A value of 1 becomes 0 and anything else becomes 1.
    prefs->m_nThumbnailSize = prefs->m_nThumbnailSize == 1 ? 0 : 1;
    IGalleryTabsAccess* tabs = GetGalleryTabs();
    // The order matters: the tab sizes are recomputed first, the frame then lays out its bars, and
    // the tabs are finally fitted into the bar as it now stands.
    if (tabs)
        tabs->RecalcTabSizes();
    m_frame.RecalcLayout(FALSE);
    if (tabs)
        tabs->MoveToFit(TRUE);
}

void CMainFrameCommands::SetHighlight(int value) {
    CUserPreferences* prefs = GetUserPreferences();
    // Choosing the mode already in force returns here, which spares the open pages a needless
    // refresh.
    if (prefs->m_nWhatToHighlight == value)
        return;
    prefs->m_nWhatToHighlight = value;
    Project().RefreshOpenPages();
}

void CMainFrameCommands::OnHighlight(wxCommandEvent& event) {
    // These numbers are stored in the preferences and compared elsewhere, as OnSiteProperties does
    // with 4, so an existing mode must keep its number.
    switch (GetCommandId(event)) {
    case ID_HIGHLIGHT_NONE:
        SetHighlight(0);
        break;
    case ID_HIGHLIGHT_MULTIMEDIA:
        SetHighlight(1);
        break;
    case ID_HIGHLIGHT_LINKS:
        SetHighlight(2);
        break;
    case ID_HIGHLIGHT_OVERLAP:
        SetHighlight(3);
        break;
    case ID_HIGHLIGHT_TEXT_GRAPHICS:
        SetHighlight(4);
        break;
    default:
        break;
    }
}

void CMainFrameCommands::OnSoundOnOff(wxCommandEvent&) {
    // The interface sounds that would mark the switch are silent in this editor.
    CUserPreferences* prefs = GetUserPreferences();
    prefs->m_nPlaySounds = prefs->m_nPlaySounds ? 0 : 1;
}

// Edit, Window.

void CMainFrameCommands::OnClearUndoLists(wxCommandEvent&) {
    // Pages that have no document at the moment are passed over.
    for (int i = 0; i < Project().GetPageCount(); ++i) {
        if (CTolvekDoc* page = Project().GetPageDocument(i))
            page->ResetUndoHistory();
    }
}

void CMainFrameCommands::OnCloseAll(wxCommandEvent&) {
    // The count is taken once and limits the loop. A window that refuses to close stays active,
    // and without the limit it would be asked for ever; with three pages there are at most three
    // attempts.
    int count = Project().GetPageCount();
    for (int i = 0; i < count; ++i) {
        CMDIChildWnd* child = m_frame.MDIGetActive();
        if (!child)
            break;
        child->Close();
    }
}

// Insert.

void CMainFrameCommands::OnMyStuffGraphic(wxCommandEvent&) {
    if (IGalleryTabsAccess* tabs = GetGalleryTabs())
        tabs->SendCommandToCurrentTab(ID_MY_STUFF_GRAPHIC);
}

void CMainFrameCommands::OnMyLinksLink(wxCommandEvent&) {
    if (ILinksGallery* links = GetLinksGallery())
        links->AddLinkDialog(-1);
}

void CMainFrameCommands::OnDownloadLink(wxCommandEvent&) {
    if (ILinksGallery* links = GetLinksGallery())
        links->AddDownloadLinkDialog(-1);
}

void CMainFrameCommands::OnSoundFile(wxCommandEvent&) {}

void CMainFrameCommands::OnWebContent(wxCommandEvent&) {
    // A limited user gets the message and no page is opened.
    if (IsLimitedUser()) {
        GetUserPrompts().MessageBox(LoadStringById(IDS_LIMITED_USER_TEXT),
                                    LoadStringById(IDS_LIMITED_USER_CAPTION), MB_OK);
        return;
    }
    OpenWebLink(ID_WEB_CONTENT);
}

void CMainFrameCommands::OnWebClipArt(wxCommandEvent&) {
    if (CVantrelApp* app = GetVantrelApp())
        app->OpenUrl(GetClipArtAddress(), TRUE, FALSE);
}

// Page and page list.

void CMainFrameCommands::OnAddNewPage(wxCommandEvent&) {
    // Starting a new project already makes its first page, so either branch asks for one page.
    if (m_frame.HasProjectPages())
        AddNewPages(1);
    else
        OnNewProject();
}

void CMainFrameCommands::OnDuplicatePage(wxCommandEvent&) {
    OnPageListClick();
    IPageViewCommands* page = ActivePageView();
    CTolvekDoc* doc = page ? page->GetPageDocument() : nullptr;
    if (!doc)
        return;
    // Holds back the frame's repainting until the method ends, whichever way it returns.
    wxWindowUpdateLocker lock(&m_frame);
    CTolvekDoc* clone = nullptr;
    try {
        // Clone can fail in two ways: an exception, which is shown to the user, or a null answer,
        // which ends the command silently.
        clone = doc->Clone(FALSE);
    } catch (const CException& e) {
        GetUserPrompts().ShowError(e.GetErrorText());
        return;
    }
    if (!clone)
        return;
    int number = Project().NextPageNumber();
    // AddPageToProject derives the final name from this one; "Untitled 5" passes through its
    // change of case unaltered.
    clone->SetPageName(MakeUniquePageName(Project(), GetPageList(), nullptr, number));
    int before = Project().GetPageCount();
    AddPageToProject(clone);
    // AddPageToProject answers nothing, so success is read from the project: the count has grown
    // or the id is known. Both signs must be missing before the copy is deleted, or a page the
    // project holds would be destroyed.
    if (Project().GetPageCount() == before && Project().FindPageByID(clone->GetPageId()) < 0) {
        // The project did not take the copy: nobody else holds it.
        delete clone;
        return;
    }
    // Asks the copy for its name again, since AddPageToProject may have given it another one.
    int index = Project().FindPage(clone->GetPageName());
    if (index >= 0 && Project().OpenPage(index)) {
        if (CMDIChildWnd* child = FindPageFrame(Project().GetPageDocument(index)))
            m_frame.MDIActivate(child);
    }
}

void CMainFrameCommands::DeletePageNamed(const CString& name, BOOL mayBeClosed) {
    // Project, row and link are all addressed by name, because a page index no longer fits once
    // the project has removed the page.
    Project().DeletePage(name, mayBeClosed);
    if (IPageListRows* list = GetPageList())
        list->DeleteRowByName(name);
    if (ILinksGallery* links = GetLinksGallery())
        links->RemoveSitePage(name);
}

void CMainFrameCommands::OnDeleteActivePage(wxCommandEvent&) {
    if (!ActivePageView())
        return;
    CMDIChildWnd* child = m_frame.MDIGetActive();
    if (!child)
        return;
    CDialog dialog(IDD_DELETE_PAGE, &m_frame);
    if (dialog.DoModal() != IDOK)
        return;
    // The window's title serves as the page name. The page is open here, so FALSE is passed, while
    // deleting by row passes TRUE.
    DeletePageNamed(child->GetTitle(), FALSE);
}

void CMainFrameCommands::OnDeleteSelectedPage(wxCommandEvent&) {
    CDialog dialog(IDD_DELETE_PAGE, &m_frame);
    if (dialog.DoModal() != IDOK)
        return;
    IPageListRows* list = GetPageList();
    // Read after the dialog has closed, so the row deleted is the one selected at that moment.
    int row = list ? list->GetSelectedRow() : -1;
    if (row < 0)
        return;
    CString name = Project().GetPageName(row);
    // The selected page need not be open, hence TRUE; an empty name means the project has no page
    // for this row.
    if (!name.IsEmpty())
        DeletePageNamed(name, TRUE);
}

void CMainFrameCommands::OnHomePage(wxCommandEvent&) {
    OnPageListClick();
    IPageListRows* list = GetPageList();
    int row = list ? list->GetSelectedRow() : -1;
    if (row < 0 || Project().GetPageName(row).IsEmpty())
        return;
    CString id = Project().GetPageId(row);
    CString home = Project().GetHomePage();
    bool changed = false;
    // Works as a switch: another page becomes the home page, and the present home page is removed
    // from that role. Replacing or removing asks first; a site that has no home page takes the new
    // one without a question.
    if (id != home) {
        if (home.IsEmpty() || GetUserPrompts().MessageBox(
                                  "You have chosen to make this page your new home page.\n\nDo you really "
                                  "want this page to be your home page?",
                                  "Change Home Page to this Page?", MB_YESNO) != IDNO) {
            Project().SetHomePage(id);
            changed = true;
        }
    } else if (GetUserPrompts().MessageBox(
                   "You have chosen to have a site without a home page.\n\nThis can "
                   "cause your site to malfunction, unless you know you want this, click "
                   "No.",
                   "Remove Home Page from Site?", MB_YESNO) != IDNO) {
        Project().SetHomePage(nullptr);
        changed = true;
    }
    // A declined question leaves the icons alone. The list cannot be null here, because a row was
    // found in it.
    if (changed)
        list->UpdatePageIcons(Project());
}

void CMainFrameCommands::OnPreviewSelectedPage(wxCommandEvent&) {
    OnPageListClick();
    if (CVantrelApp* app = GetVantrelApp())
        app->GetAppCommands().PreviewPage();
}

void CMainFrameCommands::OnTrialHostPage(wxCommandEvent&) {
    OnPageListClick();
    IPageListRows* list = GetPageList();
    int row = list ? list->GetSelectedRow() : -1;
    if (row < 0)
        return;
    IPageViewCommands* page = ActivePageView();
    if (!page || !page->GetPageDocument())
        return;
    Project().OnTrialHostThisPage(GetSiteOutputFolder(TRUE), page->GetPageDocument());
}

void CMainFrameCommands::OnSaveSelectedPageToInternet(wxCommandEvent&) {
    OnPageListClick();
    if (IPageViewCommands* page = ActivePageView())
        page->OnSavePageToInternet();
}

void CMainFrameCommands::OnAddPageToTemplates(wxCommandEvent&) {
    IPageViewCommands* page = ActivePageView();
    CTolvekDoc* doc = page ? page->GetPageDocument() : nullptr;
    if (!doc)
        return;
    if (IsLimitedUser()) {
        GetUserPrompts().MessageBox(LoadStringById(IDS_LIMITED_USER_TEXT),
                                    LoadStringById(IDS_LIMITED_USER_CAPTION), MB_OK);
        return;
    }
    if (doc->GetObjectList().IsEmpty()) {
        GetUserPrompts().ShowError(
            "A page added as a template must have objects on it. This page has no objects.");
        return;
    }
    IPageListRows* list = GetPageList();
    int row = list ? list->GetSelectedRow() : -1;
    if (row < 0)
        return;
    CString name = list->GetRowText(row);
    if (!IsSafeFileName(name)) {
        CString text;
        text.Format("The page name \"%s\" cannot be the name of a template file.", name.c_str());
        GetUserPrompts().ShowError(text);
        return;
    }
    // A page called "Contact" is written to Contact.lvx in the upload folder, a passing copy from
    // which the gallery makes its template.
    CString path = JoinPath(GetPath(PATH_UPLOAD), name + ".lvx");
    // Saving under another path can change the document's name and its two modified marks. They
    // are noted here and put back below, so that making a template does not count as saving the
    // page.
    BOOL ownModified = doc->IsPageModified();
    BOOL projectModified = doc->GetModifiedState();
    CString pageName = doc->GetPageName();
    BOOL saved = doc->OnSaveDocument(path);
    // The document is touched again only while a page view is still active after the save.
    if (ActivePageView()) {
        doc->SetPageName(pageName);
        doc->SetPageModified(ownModified);
        doc->SetModifiedFlag(projectModified);
    }
    if (saved) {
        CString fileName = path;
        StripToFileName(fileName);
        if (IGalleryTabsAccess* tabs = GetGalleryTabs())
            tabs->AddPageTemplate(path, fileName, name);
    }
    // Removed whether or not the save succeeded, so the gallery must have taken what it needs by
    // the time AddPageTemplate returns.
    DeleteFileForced(path);
}

void CMainFrameCommands::OnCloseSelectedPage(wxCommandEvent&) {
    OnPageListClick();
    if (CMDIChildWnd* child = m_frame.MDIGetActive())
        child->Close();
}

void CMainFrameCommands::OnRenamePage(wxCommandEvent&) {
    OnPageListClick();
    IPageListRows* list = GetPageList();
    int row = list ? list->GetSelectedRow() : -1;
    if (row < 0)
        return;
    CString oldName = list->GetRowText(row);
    CRenamePageDialog dialog(&m_frame);
    dialog.m_strNewName = oldName;
    if (dialog.DoModal() != IDOK)
        return;
    CString newName = dialog.m_strNewName;
    // The list checks the name first and the project renames second; a refusal by either leaves
    // row, title and link under the old name.
    if (!list->ValidatePageName(row, newName, oldName))
        return;
    if (!Project().RenamePage(oldName, newName))
        return;
    // Written by hand because the new name came from a dialog; after an edit in the list itself
    // the row already shows it.
    list->SetRowText(row, newName);
    m_frame.OnUpdateTitle(2);
    int index = Project().FindPage(newName);
    if (ILinksGallery* links = GetLinksGallery(); links && index >= 0)
        links->RenameSitePage(oldName, newName, Project().GetPageId(index));
}

void CMainFrameCommands::OnIncludeInLinks(wxCommandEvent&) {
    OnPageListClick();
    IPageViewCommands* page = ActivePageView();
    CTolvekDoc* doc = page ? page->GetPageDocument() : nullptr;
    IPageListRows* list = GetPageList();
    int row = list ? list->GetSelectedRow() : -1;
    if (!doc || row < 0)
        return;
    // The choice is held twice, in the document and in the project's entry for the row. Both are
    // set to the same value and both marked modified, because GatherState reads the project's copy
    // while this line reads the document's.
    BOOL included = doc->IsInVuraVeredLinks() ? FALSE : TRUE;
    doc->SetInVuraVeredLinks(included);
    Project().SetIncludedInLinks(row, included);
    doc->SetModifiedFlag(TRUE);
    Project().SetEntryModified(row, TRUE);
}

void CMainFrameCommands::OnMovePageUp(wxCommandEvent&) {
    IPageListRows* list = GetPageList();
    int row = list ? list->GetSelectedRow() : -1;
    // Covers both no selection (-1) and the top row (0), which has nowhere to go.
    if (row <= 0)
        return;
    CString text = list->GetRowText(row);
    CString home = Project().GetHomePage();
    // The row is taken out and put in one place higher: in A, B, C with row 2 selected, A, B
    // remains and C goes in at 1, giving A, C, B. The project makes the same move so that rows and
    // indexes still agree.
    list->DeleteRow(row);
    list->InsertRow(row - 1, text, 1);
    Project().MovePageUp(row);
    // The home page noted before the move is set again, so the change of order cannot alter it.
    Project().SetHomePage(home);
    // The moved row was inserted with the icon of an ordinary page; this gives the home page its
    // own icon back.
    list->UpdatePageIcons(Project());
    list->RedrawRows();
}

void CMainFrameCommands::OnMovePageDown(wxCommandEvent&) {
    IPageListRows* list = GetPageList();
    int row = list ? list->GetSelectedRow() : -1;
    // The last row cannot go lower; in a list of three, row 2 stops here.
    if (row < 0 || row >= list->GetRowCount() - 1)
        return;
    CString text = list->GetRowText(row);
    CString home = Project().GetHomePage();
    list->DeleteRow(row);
    // After the deletion the rows below have moved up by one, so row + 1 lands just past the
    // former neighbour: A, B, C with row 0 becomes B, C and then B, A, C.
    list->InsertRow(row + 1, text, 1);
    Project().MovePageDown(row);
    Project().SetHomePage(home);
    list->UpdatePageIcons(Project());
    list->RedrawRows();
}

void CMainFrameCommands::OnSelectedPageProperties(wxCommandEvent&) {
    OnPageListClick();
    if (IPageViewCommands* page = ActivePageView())
        page->OnPageProperties();
}

// WebSite.

void CMainFrameCommands::ShowProjectError() {
    GetUserPrompts().ShowError(Project().GetErrorText());
}

void CMainFrameCommands::RunWebSiteCommand(int (ISiteProject::*command)()) {
    if (!m_frame.HasProjectPages())
        return;
    // The site commands answer 0 for success; with any other value the project holds the text that
    // is shown.
    if ((Project().*command)() != 0)
        ShowProjectError();
}

void CMainFrameCommands::OnSaveSiteToInternet(wxCommandEvent&) {
    RunWebSiteCommand(&ISiteProject::OnSaveWebSiteToInternet);
}

void CMainFrameCommands::OnTrialHostSite(wxCommandEvent&) {
    RunWebSiteCommand(&ISiteProject::OnTrialHostWebSite);
}

void CMainFrameCommands::OnSaveSiteToDisk(wxCommandEvent&) {
    RunWebSiteCommand(&ISiteProject::OnSaveWebSiteToHardDrive);
}

void CMainFrameCommands::OnSiteProperties(wxCommandEvent&) {
    // The sheet is supplied through a hook; while none is installed the command does nothing.
    const auto& run = GetShellHooks().runSitePropertiesSheet;
    if (!run)
        return;
    // Evaluated once before and once after the sheet, so it has to read the live values each time.
    auto tablesHighlighted = [this] {
        return GetUserPreferences()->m_nWhatToHighlight == 4 && Project().GetUseTableLayout();
    };
    bool before = tablesHighlighted();
    // With highlight mode 4, switching table layout on turns the answer from false to true and the
    // open pages are refreshed. In mode 2 it is false both times and nothing is redrawn.
    if (run(&m_frame, Project()) == IDOK && tablesHighlighted() != before)
        Project().RefreshOpenPages();
}

// Help, web links, debug.

void CMainFrameCommands::OpenWebLink(UINT id) {
    const CWebLink* link = FindWebLink(id);
    CVantrelApp* app = GetVantrelApp();
    // An id without a link, or a missing application object, ends here with nothing opened.
    if (!link || !app)
        return;
    CString target = ResolveWebLink(*link, GetProgramPath(), GetWebHost());
    CDocument* doc = app->OpenUrl(target, FALSE, FALSE);
    // A link without a title leaves the document the title it has.
    if (doc && link->title) {
        doc->SetTitle(link->title);
        // Setting the document's title does not by itself serve the window captions here, so each
        // window showing this document is told to refresh its own.
        for (CMDIChildWnd* child : m_frame.GetChildren()) {
            if (child->GetActiveDocument() == doc)
                child->OnUpdateFrameTitle();
        }
    }
}

void CMainFrameCommands::OnWebLink(wxCommandEvent& event) {
    OpenWebLink(GetCommandId(event));
}

void CMainFrameCommands::OnHelpFile(wxCommandEvent&) {
    if (CVantrelApp* app = GetVantrelApp())
        app->GetAppCommands().OpenHelpFile();
}

void CMainFrameCommands::OnThumbnailTemplates(wxCommandEvent&) {
    // Does nothing until a builder has been installed in the shell hooks.
    if (const auto& build = GetShellHooks().buildTemplateThumbnails)
        build();
}

// Keeps its ids handled: they are accepted here without effect and travel no further along the
// command route.
void CMainFrameCommands::OnNothing(wxCommandEvent&) {}

// The main window's side.

bool CMainFrame::OnCmdMsg(wxEvent& event) {
    // The second call is made only when the frame's own route did not handle the event, so one
    // command is never carried out twice.
    return CMDIFrameWnd::OnCmdMsg(event) || m_pCommands->OnCmdMsg(event);
}

// Asks the same two places as OnCmdMsg; a stop added to one belongs in the other, or what is
// reported as handled would differ from what is.
bool CMainFrame::HasHandlerOnRoute(int wxId) const {
    return CMDIFrameWnd::HasHandlerOnRoute(wxId) || m_pCommands->HasHandlerFor(wxId);
}

// This and the methods below only pass the call on, so that other parts can use these services
// through the main window without knowing the command class.
void CMainFrame::OnNewProject() {
    m_pCommands->OnNewProject();
}

void CMainFrame::OnOpenProject() {
    m_pCommands->OnOpenProject();
}

void CMainFrame::AddPageToProject(CTolvekDoc* page) {
    m_pCommands->AddPageToProject(page);
}

BOOL CMainFrame::NewProjectFromTemplate(const char* pagePath) {
    return m_pCommands->NewProjectFromTemplate(pagePath);
}

void CMainFrame::AddNewPages(int count) {
    m_pCommands->AddNewPages(count);
}

void CMainFrame::RefreshPageList() {
    m_pCommands->RefreshPageList();
}
