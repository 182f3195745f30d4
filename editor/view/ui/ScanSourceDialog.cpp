/*
 * Fills a list with one line per scan source and exchanges the selected row with m_nChoice. Rows
 * are appended in the order of the dialog's own copy of the sources, so a row number is also an
 * index into the caller's vector.
 */
#include "editor/view/ui/ScanSourceDialog.h"

#include "editor/res/DialogIds.h"
#include "platform/ui/DataExchange.h"

#include <wx/listbox.h>

CScanSourceDialog::CScanSourceDialog(const std::vector<scanning::ScanSource>& sources, wxWindow* parent)
    : CDialog(IDD_SCAN_SOURCE, parent), m_sources(sources) {}

CString CScanSourceDialog::DescribeSource(const scanning::ScanSource& source) {
    // Maker "M", model "S1" and name "usb:1" give "M S1 (usb:1)".
    CString text = source.vendor;
    if (!source.model.IsEmpty())
        text += text.IsEmpty() ? source.model : " " + source.model;
    // Two scanners of one model differ only by the name SANE opens them by.
    if (text.IsEmpty())
        return source.name;
    return text + " (" + source.name + ")";
}

BOOL CScanSourceDialog::OnInitDialog() {
    if (auto* list = wxDynamicCast(GetDlgItem(IDC_SCAN_SOURCE_LIST), wxListBox))
        for (const scanning::ScanSource& source : m_sources)
            list->Append(wxString::FromUTF8(DescribeSource(source).c_str()));
    return CDialog::OnInitDialog();
}

void CScanSourceDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_LBIndex(dx, IDC_SCAN_SOURCE_LIST, m_nChoice);
}
