/*
 * Exchanges m_nChoice with the radio group as an index counted from IDC_RESIZE_NONE, which is 0.
 */
#include "editor/shell/ui/dialogs/ResizeGraphicsDialog.h"

#include "editor/res/DialogIds.h"
#include "platform/ui/DataExchange.h"

CResizeGraphicsDialog::CResizeGraphicsDialog(wxWindow* parent) : CDialog(IDD_RESIZE_GRAPHICS, parent) {}

void CResizeGraphicsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_RESIZE_NONE, m_nChoice);
}
