#pragma once
// The docked bar that holds the galleries: a tab control with one tab per gallery page, docked on the left
// unless the user moved it. The main window reaches the galleries through its tab interface.

#include "GalleryTabs.h"
#include "TKDockedBar.h"

#include "editor/res/CommandIds.h"
#include "editor/shell/BarServices.h"

class CMyTabCtrl;

class CGalleryBar : public CTKDockedBar, public CGalleryTabs, public IGalleryTabsAccess {
public:
    CGalleryBar();
    ~CGalleryBar() override;

    BOOL Create(CFrameWnd* frame, UINT id) override;
    CMyTabCtrl* GetTabCtrl() const { return m_pTabs; }

    // CTKDockedBar
    UINT GetToggleCommandId() const override { return ID_VIEW_GALLERIES; }
    DWORD SetDockSide(DWORD side, BOOL force) override;
    CSize GetDefaultSize(DWORD side) override;
    CSize GetMinimumSize(DWORD side) override;
    CSize GetContentSize() override;
    void CalcContentRect(CRect& inner) override;
    void AdjustContentRect(BOOL larger, CRect& rect) override;
    void GetContentRect(CRect& rect) override;

    // CGalleryTabs and IGalleryTabsAccess
    void RecalcTabSizes() override;
    void MoveToFit(BOOL force) override;
    CBrowser* GetTabOfKind(int kind, int n) override;
    CBrowser* GetCurrentBrowser() override;
    ILinksGallery* GetLinksGallery() override;
    int MarkCurrentTab() override;
    int GetCurrentFirstTabKind() const override;
    void SendCommandToCurrentTab(UINT command) override;
    BOOL AddPageTemplate(const char* pagePath, const char* fileName, const char* templateName) override;

protected:
    void OnBarSize(int cx, int cy) override;
    UINT GetCloseHintId() const override;

private:
    void OnSelChanging(wxCommandEvent& event);
    void OnSelChange(wxCommandEvent& event);

    CMyTabCtrl* m_pTabs = nullptr;
    wxDECLARE_EVENT_TABLE();
};
