#pragma once
// The gallery bar's tab control: one tab per gallery page, in several rows when they do not fit in one,
// the selected page shown in the display area below the tabs. Each tab owns its page. The control tells
// its parent when the selection is about to change and when it changed (the parent hides and shows the
// pages), and sets the main window's status text to the description of the tab or page under the pointer.

#include "GalleryTabs.h"

#include "editor/model/page/ContentType.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <wx/control.h>
#include <wx/font.h>

#include <vector>

class CBrowser;

// Sent to the parent, with the control's id: the selection is about to change, and it changed.
wxDECLARE_EVENT(EVT_GALLERY_TAB_SELCHANGING, wxCommandEvent);
wxDECLARE_EVENT(EVT_GALLERY_TAB_SELCHANGE, wxCommandEvent);

class CMyTabCtrl : public wxControl, public CGalleryTabs {
public:
    CMyTabCtrl() = default;
    ~CMyTabCtrl() override;

    BOOL Create(wxWindow* parent, const CRect& rect, UINT id);

    // The current page lays itself out for the side.
    void SetOrientation(DWORD side);
    DWORD GetOrientation() const { return m_dwOrientation; }
    // Appends a tab for the page (the tab owns it); then the page initialises its contents.
    void InsertBrowserTab(CBrowser* page);
    void DestroyAllTabs();
    // The content packs' tabs, then the five standard tabs; FALSE when building failed part way.
    BOOL CreateAllTabs();
    // The page of tab i; -1 is the selected tab. Null when there is none.
    CBrowser* GetBrowser(int i) const;
    int CountTabsOfKind(int kind) const;
    int GetItemCount() const { return static_cast<int>(m_tabs.size()); }
    CString GetItemText(int i) const;
    int GetCurSel() const { return m_nSelected; }
    // Selects the tab as a click on it would, telling the parent before and after.
    void SelectTab(int i);
    // The display area of a control rectangle, or the control rectangle of a display area.
    void AdjustRect(BOOL larger, CRect& rect) const;
    // The tab header under a point of the control, -1 for none.
    int HitTest(CPoint point) const;
    CRect GetItemRect(int i) const;
    // The background colour of a tab's page (-1: the selected one), active or inactive.
    COLORREF GetTabColor(int i, BOOL active);
    CSize GetMinSize(DWORD side) const;
    CSize GetDefaultSize(DWORD side) const;

    // CGalleryTabs
    void RecalcTabSizes() override;
    void MoveToFit(BOOL force) override;
    CBrowser* GetTabOfKind(int kind, int n) override;
    CBrowser* GetCurrentBrowser() override;
    ILinksGallery* GetLinksGallery() override;
    int MarkCurrentTab() override;

private:
    struct Tab {
        CString m_text;
        CBrowser* m_pPage = nullptr;
    };
    static int SideIndex(DWORD side);
    std::vector<int> TabWidths() const;
    int RowHeight() const;
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    // The status text for a point over a window of the control or of its page.
    void ShowStatusText(wxWindow* window, const wxPoint& screenPoint);
    void Notify(const wxEventType& type);

    wxFont m_font;
    CSize m_minSize[4];
    CSize m_defaultSize[4];
    DWORD m_dwOrientation = 0;
    std::vector<Tab> m_tabs;
    int m_nSelected = -1;
    wxPoint m_lastPointer{-1, -1};
};
