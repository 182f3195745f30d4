#pragma once
// The editor's preferences: drawing, the opening dialog, clearing the recent projects, reopening pages,
// resampling, and the colours and underlines of links (optionally applied to every page of the project).
// OK stores them in the preferences and saves them at once.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CProgramPreferencesDialog : public CDialog {
public:
    explicit CProgramPreferencesDialog(wxWindow* parent = nullptr);

    int m_bDrawOffscreen = 0;
    int m_bShowOpeningDlg = 0;
    int m_bClearRecent = 0;
    int m_bHoverUnderline = 0;
    int m_bUnvisitedUnderline = 0;
    int m_bVisitedUnderline = 0;
    int m_bApplyToAll = 0;
    int m_bReopenPages = 0;
    int m_bResample = 0;
    int m_bAddAnchorItem = 0;
    COLORREF m_crVisited = 0;
    COLORREF m_crUnvisited = 0;
    COLORREF m_crHover = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // Runs the colour dialog for one of the three link colours; TRUE when a colour was chosen.
    virtual BOOL ChooseColor(COLORREF& color);
    // When a page view is active and its page belongs to a project, the project gives all its pages the
    // link colours and underlines of the preferences.
    virtual void ApplyLinkStyleToAllPages();

private:
    void OnSelectColor(wxCommandEvent& event);
    void OnUnderline(wxCommandEvent& event);
    void PaintSwatch(wxWindow* swatch, COLORREF color);
    wxDECLARE_EVENT_TABLE();
};
