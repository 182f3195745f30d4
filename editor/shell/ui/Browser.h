#pragma once
// One gallery page, as the gallery bar's tab control drives it: the tab's descriptor with its sizes
// (CBrowserTab) and the page window with its operations (CBrowser). The tab control owns every page and
// deletes it through its virtual destructor. The galleries make the pages through CreateBrowserPage; until
// they fill in the shell hooks' maker, every tab holds an empty page that shows the tab's description.

#include "editor/shell/BrowserTabInfo.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <wx/panel.h>

class ILinksGallery;

class CBrowserTab : public CBrowserTabInfo {
public:
    explicit CBrowserTab(const CBrowserTabInfo& info) : CBrowserTabInfo(info) {}

    const CBrowserTabInfo& GetInfo() const { return *this; }
    // The page's smallest and default size when the bar is docked to the side; unchanged by default.
    virtual void GetTabSizes(DWORD side, CSize& minSize, CSize& defaultSize);
    // Lays the contents out after the page was moved.
    virtual void LayoutContents();
};

class CBrowser : public wxPanel, public CBrowserTab {
public:
    // Keeps the parent (the tab control); the window is made when the page first needs one.
    CBrowser(const CBrowserTabInfo& info, wxWindow* parent);
    ~CBrowser() override;

    wxWindow* GetParentWnd() const { return m_pParentWnd; }
    // Makes the page's window as a hidden child of the parent when it has none; FALSE when that failed.
    BOOL CreatePageWindow();

    // Lays the page out for a bar docked to the side.
    virtual BOOL SetOrientation(DWORD side);
    // The page's tab was left or selected.
    virtual BOOL HideTabContents();
    virtual BOOL ShowTabContents();
    // Once right after the page's tab was added, and once before the page is deleted.
    virtual BOOL InitializeContents();
    virtual BOOL TerminateContents();
    virtual void SetCurrent(BOOL current);
    // The links gallery of a links page; null for other pages.
    virtual ILinksGallery* GetLinkList();
    // A status text for the screen point over the window; FALSE when the page has none.
    virtual BOOL GetStatusTextAt(wxWindow* window, int x, int y, CString& text);
    // Lays the contents out again after the tab sizes were recomputed.
    virtual void RelayoutContents();
    // The page's background: the program's active or inactive dialog colour.
    virtual COLORREF GetBackColor(BOOL active);
    // Adds a page file to this page's templates gallery; FALSE for a page that has none.
    virtual BOOL AddPageTemplate(const char* pagePath, const char* fileName, const char* templateName);

    DWORD GetOrientation() const { return m_dwOrientation; }
    // The page keeps its own state: no update request under its id (its controls still get theirs).
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;

protected:
    // The page's window was just made.
    virtual void OnCreatePageWindow();

    wxWindow* m_pParentWnd;
    DWORD m_dwOrientation = 0;
};

// Makes a new page for the descriptor as a child of the tab control (the galleries' page through the
// shell hooks, else an empty page); null when it cannot be made.
CBrowser* CreateBrowserPage(const CBrowserTabInfo& info, wxWindow* parent);
