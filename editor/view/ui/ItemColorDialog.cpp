/*
 * Asks for a colour with the standard wxWidgets dialog, converting between COLORREF and wxColour
 * on the way in and out. Install registers one static instance unless another is already set.
 */
#include "editor/view/ui/ItemColorDialog.h"

#include <wx/cmndata.h>
#include <wx/colordlg.h>
#include <wx/colour.h>

BOOL CItemColorDialog::AskColor(COLORREF initial, COLORREF& chosen) {
    wxColourData data;
    data.SetColour(wxColour(GetRValue(initial), GetGValue(initial), GetBValue(initial)));
    wxColourDialog dialog(nullptr, &data);
    if (dialog.ShowModal() != wxID_OK)
        return FALSE;
    const wxColour colour = dialog.GetColourData().GetColour();
    // On cancel or an invalid colour, chosen is left untouched.
    if (!colour.IsOk())
        return FALSE;
    chosen = RGB(colour.Red(), colour.Green(), colour.Blue());
    return TRUE;
}

void CItemColorDialog::Install() {
    static CItemColorDialog dialog;
    if (!GetItemColorDialog())
        SetItemColorDialog(&dialog);
}
