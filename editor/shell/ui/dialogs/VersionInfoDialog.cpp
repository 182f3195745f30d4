/*
 * Fills the two text controls of the version box when it opens. The controls' own template text
 * serves as the pattern: OnInitDialog reads it back, has FillFields put the strings from
 * CVersionInfo into it, and writes the result over it.
 */
#include "editor/shell/ui/dialogs/VersionInfoDialog.h"

#include "editor/res/DialogIds.h"
#include "editor/shell/VersionInfo.h"

#include <cstring>

namespace {
// Formats a template of plain "%s" fields with the given texts; any other '%' stays as it is.
CString FillFields(const CString& pattern, std::initializer_list<CString> values) {
    // One pass over the pattern alone, so a "%s" inside an inserted value is not expanded again.
    // With one value "A", "%s: 50% %s" gives "A: 50% ": the lone '%' stays and the field without a
    // value vanishes. Surplus values are dropped.
    CString result;
    auto next = values.begin();
    for (int i = 0; i < pattern.GetLength(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.GetLength() && pattern[i + 1] == 's') {
            if (next != values.end())
                result += *next++;
            ++i;
            continue;
        }
        result += pattern[i];
    }
    return result;
}
} // namespace

CVersionInfoDialog::CVersionInfoDialog(wxWindow* parent) : CDialog(IDD_VERSION_INFO, parent) {}

CVersionInfoDialog::~CVersionInfoDialog() = default;

BOOL CVersionInfoDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    CVersionInfo info;
    for (int id : {IDC_VERSION_TEXT, IDC_VERSION_DETAILS}) {
        if (wxWindow* control = GetDlgItem(id)) {
            m_boldFont = control->GetFont().Bold();
            control->SetFont(m_boldFont);
        }
    }
    CString version = FillFields(GetDlgItemText(IDC_VERSION_TEXT),
                                 {info.GetString("ProductName"), info.GetVersionText(TRUE)}) +
                      ", Service Pack 3";
    SetDlgItemText(IDC_VERSION_TEXT, version);

    CString copyright = info.GetString("LegalCopyright");
    int mark = copyright.Find("(C) ");
    if (mark >= 0)
        copyright = copyright.Mid(mark);
    CString details = FillFields(GetDlgItemText(IDC_VERSION_DETAILS),
                                 {info.GetString("InternalName") + " " + info.GetVersionText(FALSE),
                                  copyright, info.GetString("CompanyName")});
    SetDlgItemText(IDC_VERSION_DETAILS, details);
    return TRUE;
}
