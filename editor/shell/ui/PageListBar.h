#pragma once
// The docked bar that lists the project's pages, docked on the right unless the user moved it: a list
// with one row per page (its picture marks the home page and the frame-set pages) and four buttons. It
// does not act on pages itself: its buttons send the main window's page commands, and its notifications
// go to the main window's page-list handlers, which fill and change the rows through IPageListRows. At
// every idle time the row of the page being edited is the selected one.

#include "TKDockedBar.h"

#include "editor/res/CommandIds.h"
#include "editor/shell/BarServices.h"
#include "editor/shell/PageListRules.h"

#include <map>

class wxButton;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class CTolvekDoc;

class CPageListBar : public CTKDockedBar, public IPageListRows {
public:
    CPageListBar();
    ~CPageListBar() override;

    BOOL Create(CFrameWnd* frame, UINT id) override;

    // CTKDockedBar
    UINT GetToggleCommandId() const override { return ID_VIEW_PAGE_LIST; }
    DWORD SetDockSide(DWORD side, BOOL force) override;
    CSize GetDefaultSize(DWORD side) override;
    CSize GetMinimumSize(DWORD side) override;
    // The content in the bar's own coordinates; the screen is not asked, so it also answers before the
    // main window shows.
    CSize GetContentSize() override;
    void GetContentRect(CRect& rect) override;

    // IPageListRows
    int GetSelectedRow() const override;
    int GetRowCount() const override;
    CString GetRowText(int row) const override;
    void SetRowText(int row, const char* name) override;
    void InsertRow(int index, const char* name, int image) override;
    BOOL AppendRow(const char* name, int image) override;
    void DeleteRow(int row) override;
    void DeleteAllRows() override;
    void DeleteRowByName(const char* name) override;
    void UpdatePageIcons(const ISiteProject& project) override;
    CString MakeUniqueName(const char* base, int start) override;
    BOOL ValidatePageName(int row, const char* newName, const char* oldName) override;
    void RedrawRows() override;

    // TRUE when no row other than exceptRow (-1: none) bears the name, compared without case.
    BOOL IsNameUnique(const char* name, int exceptRow) const;
    // The row, the edited text (empty when the edit was cancelled) and the row's text of a finished
    // in-place edit; answers whether the row may take the edited text.
    BOOL ValidateLabelEdit(const wxListEvent& edit, int& row, CString& newName, CString& oldName);
    // Stores the text of a finished in-place edit into its row.
    void SetEditedRowText(const wxListEvent& edit);
    int GetRowImage(int row) const;

    // Places the buttons and the list for the current side.
    void LayoutControls();
    wxListCtrl* GetList() const { return m_pList; }
    wxButton* GetButton(UINT id) const;
    CSize GetButtonSize() const { return CSize(m_nButtonWidth, m_nButtonHeight); }

protected:
    void OnBarSize(int cx, int cy) override;
    // Follows the active page and sets what the buttons may do.
    void OnIdleUpdate() override;
    UINT GetCloseHintId() const override;

private:
    void OnButton(wxCommandEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnEndLabelEdit(wxListEvent& event);
    void OnListContextMenu(wxContextMenuEvent& event);
    void OnChildMotion(wxMouseEvent& event);
    // The page list's context menu at the pointer, owned by the main window.
    void ShowContextMenu();
    CTolvekDoc* GetActivePageDocument() const;
    // The control id of a button or of the list (also of the list's own windows); 0 for others.
    UINT GetControlId(wxWindow* window) const;
    CRect GetClientContentRect() const;

    int m_nButtonWidth = 0;
    int m_nButtonHeight = 0;
    wxButton* m_pPageListButton = nullptr;
    wxButton* m_pAddButton = nullptr;
    wxButton* m_pDeleteButton = nullptr;
    wxButton* m_pDuplicateButton = nullptr;
    wxListCtrl* m_pList = nullptr;
    wxImageList* m_pImages = nullptr;
    bool m_bFollowing = false;
    std::map<wxWindow*, UINT> m_buttonIds;
};
