#include "editor/shell/ui/dialogs/ResizeGraphicsDialog.h"

#include "platform/ui/DataExchange.h"

CResizeGraphicsDialog::CResizeGraphicsDialog(wxWindow* parent) : CDialog(IDD, parent) {}

void CResizeGraphicsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_DO_NOT_RESIZE, m_nChoice);
}
