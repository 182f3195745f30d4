/*
 * Edits a copy of the user preferences and writes it back only on OK. OnInitDialog loads the
 * members, DoDataExchange ties the check boxes to them, and OnSelectColor changes the three link
 * colours, which the swatches paint straight from the members. OnOK stores everything, saves it,
 * and then, if asked, has the open project apply the link style to its pages.
 */
#include "editor/shell/ui/dialogs/ProgramPreferencesDialog.h"

#include "editor/res/DialogIds.h"
#include "editor/shell/ui/ActivePageView.h"
#include "editor/shell/ui/dialogs/CustomColorDialog.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/shell/PageViewCommands.h"

#include "editor/shell/UserPreferences.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/DataExchange.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(CProgramPreferencesDialog, CDialog)
    EVT_BUTTON(IDC_PREFS_UNVISITED_BUTTON, CProgramPreferencesDialog::OnSelectColor)
    EVT_BUTTON(IDC_PREFS_VISITED_BUTTON, CProgramPreferencesDialog::OnSelectColor)
    EVT_BUTTON(IDC_PREFS_HOVER_BUTTON, CProgramPreferencesDialog::OnSelectColor)
    EVT_CHECKBOX(IDC_PREFS_UNVISITED_UNDERLINE, CProgramPreferencesDialog::OnUnderline)
    EVT_CHECKBOX(IDC_PREFS_VISITED_UNDERLINE, CProgramPreferencesDialog::OnUnderline)
    EVT_CHECKBOX(IDC_PREFS_HOVER_UNDERLINE, CProgramPreferencesDialog::OnUnderline)
wxEND_EVENT_TABLE()

CProgramPreferencesDialog::CProgramPreferencesDialog(wxWindow* parent) : CDialog(IDD_PREFERENCES, parent) {}

BOOL CProgramPreferencesDialog::OnInitDialog() {
    // The members are loaded before CDialog::OnInitDialog, which in MFC sends them to the controls
    // through DoDataExchange. Loaded later, the check boxes would show the old member values.
    const CUserPreferences& prefs = *GetUserPreferences();
    m_bDrawOffscreen = prefs.m_bDrawOffscreen;
    m_bShowOpeningDlg = prefs.m_bShowOpeningDlg;
    m_bResample = prefs.m_bResample;
    m_bReopenPages = prefs.m_bReopenPages;
    m_bAddAnchorItem = prefs.m_bDupeAddAnchor;
    m_bHoverUnderline = prefs.m_bHoverLinkUnderline;
    m_bUnvisitedUnderline = prefs.m_bUnvisitedLinkUnderline;
    m_bVisitedUnderline = prefs.m_bVisitedLinkUnderline;
    m_crVisited = prefs.m_crVisitedLink;
    m_crUnvisited = prefs.m_crLink;
    m_crHover = prefs.m_crHoverLink;
    // Requests, not settings: they start off every time.
    m_bClearRecent = 0;
    m_bApplyToAll = 0;
    CDialog::OnInitDialog();
    const std::pair<int, COLORREF*> swatches[] = {{IDC_PREFS_VISITED_SWATCH, &m_crVisited},
                                                  {IDC_PREFS_UNVISITED_SWATCH, &m_crUnvisited},
                                                  {IDC_PREFS_HOVER_SWATCH, &m_crHover}};
    for (const auto& [id, color] : swatches) {
        wxWindow* swatch = GetDlgItem(id);
        if (!swatch)
            continue;
        // The paint handler keeps a pointer to the colour member, not its value, so a plain
        // Refresh shows a newly chosen colour. The pointer is copied to a local because a
        // structured binding cannot be captured by a lambda before C++20.
        COLORREF* shown = color;
        // wxWidgets then leaves the background to the paint handler, which has to fill the whole
        // swatch itself.
        swatch->SetBackgroundStyle(wxBG_STYLE_PAINT);
        swatch->Bind(wxEVT_PAINT, [this, swatch, shown](wxPaintEvent&) { PaintSwatch(swatch, *shown); });
    }
    return TRUE;
}

// The colours are absent here because they have no control that holds a value; OnSelectColor
// writes them directly into the members.
void CProgramPreferencesDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_PREFS_DRAW_OFFSCREEN, m_bDrawOffscreen);
    DDX_Check(dx, IDC_PREFS_SHOW_OPENING, m_bShowOpeningDlg);
    DDX_Check(dx, IDC_PREFS_CLEAR_RECENT, m_bClearRecent);
    DDX_Check(dx, IDC_PREFS_HOVER_UNDERLINE, m_bHoverUnderline);
    DDX_Check(dx, IDC_PREFS_UNVISITED_UNDERLINE, m_bUnvisitedUnderline);
    DDX_Check(dx, IDC_PREFS_VISITED_UNDERLINE, m_bVisitedUnderline);
    DDX_Check(dx, IDC_PREFS_APPLY_TO_ALL, m_bApplyToAll);
    DDX_Check(dx, IDC_PREFS_REOPEN_PAGES, m_bReopenPages);
    DDX_Check(dx, IDC_PREFS_RESAMPLE, m_bResample);
    DDX_Check(dx, IDC_PREFS_ADD_ANCHOR_ITEM, m_bAddAnchorItem);
}

void CProgramPreferencesDialog::PaintSwatch(wxWindow* swatch, COLORREF color) {
    // A wxPaintDC may only be created while a paint event is handled, so this is called from the
    // bound handlers and not directly.
    wxPaintDC dc(swatch);
    dc.SetBackground(wxBrush(wxColour(GetRValue(color), GetGValue(color), GetBValue(color))));
    dc.Clear();
}

// The colour passed in is the one the dialog opens with, and it is overwritten only after IDOK; on
// FALSE the caller's value is unchanged.
BOOL CProgramPreferencesDialog::ChooseColor(COLORREF& color) {
    CCustomColorDialog dialog(color, CC_FULLOPEN, this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    color = dialog.GetColor();
    return TRUE;
}

// The project is reached through the active view and its page. With no view, no page or no project
// the request is dropped silently. No style is passed along, so OnOK calls this after the new
// preferences are stored.
void CProgramPreferencesDialog::ApplyLinkStyleToAllPages() {
    IPageViewCommands* view = GetActivePageCommands();
    CTolvekDoc* page = view ? view->GetPageDocument() : nullptr;
    if (ISiteProject* project = page ? page->GetSiteDoc() : nullptr)
        project->ApplyLinkStyleToAllPages();
}

void CProgramPreferencesDialog::OnSelectColor(wxCommandEvent& event) {
    UINT button = GetCommandId(event);
    // One handler serves three buttons, and the unvisited link is the fallback. This choice and
    // the one for the swatch must agree, or the wrong swatch would be repainted.
    COLORREF* color = button == IDC_PREFS_VISITED_BUTTON ? &m_crVisited
                      : button == IDC_PREFS_HOVER_BUTTON ? &m_crHover
                                                         : &m_crUnvisited;
    int swatchId = button == IDC_PREFS_VISITED_BUTTON ? IDC_PREFS_VISITED_SWATCH
                   : button == IDC_PREFS_HOVER_BUTTON ? IDC_PREFS_HOVER_SWATCH
                                                      : IDC_PREFS_UNVISITED_SWATCH;
    if (!ChooseColor(*color))
        return;
    if (wxWindow* swatch = GetDlgItem(swatchId))
        swatch->Refresh(true);
    // Reads the check boxes into the members; the new colour is not part of the exchange and stays
    // as chosen.
    UpdateData(TRUE);
}

void CProgramPreferencesDialog::OnUnderline(wxCommandEvent&) {
    UpdateData(TRUE);
}

void CProgramPreferencesDialog::OnOK() {
    // A failed exchange keeps the dialog open before any preference has been touched.
    if (!UpdateData(TRUE))
        return;
    CUserPreferences& prefs = *GetUserPreferences();
    prefs.m_bDrawOffscreen = m_bDrawOffscreen;
    prefs.m_bShowOpeningDlg = m_bShowOpeningDlg;
    prefs.m_bResample = m_bResample;
    // Clearing takes effect only here, so ticking the box and then cancelling keeps the recent
    // files. It comes before Save, as do the other changes to the preferences.
    if (m_bClearRecent)
        prefs.ClearRecentFiles();
    prefs.m_crVisitedLink = m_crVisited;
    prefs.m_crLink = m_crUnvisited;
    prefs.m_crHoverLink = m_crHover;
    prefs.m_bVisitedLinkUnderline = m_bVisitedUnderline;
    prefs.m_bHoverLinkUnderline = m_bHoverUnderline;
    prefs.m_bUnvisitedLinkUnderline = m_bUnvisitedUnderline;
    prefs.m_bReopenPages = m_bReopenPages;
    prefs.m_bDupeAddAnchor = m_bAddAnchorItem;
    prefs.Save();
    if (m_bApplyToAll)
        ApplyLinkStyleToAllPages();
    EndDialog(IDOK);
}
