/*
 * Shows the progress of a page being saved or loaded in a modal window made by the first Step and
 * updated by each later one until End destroys it.
 */
#include "editor/shell/ui/PageFileProgressDialog.h"

#include "editor/res/StringIds.h"
#include "platform/core/CString.h"
#include "platform/core/StringTable.h"

#include <wx/progdlg.h>

CPageFileProgressDialog::CPageFileProgressDialog(wxWindow* owner) : m_pOwner(owner) {}

CPageFileProgressDialog::~CPageFileProgressDialog() = default;

BOOL CPageFileProgressDialog::Step(BOOL saving, DWORD done, DWORD total) {
    CString text;
    text.Format(LoadStringById(saving ? IDS_PAGE_SAVE_PROGRESS : IDS_PAGE_LOAD_PROGRESS), done, total);
    // The range stays at least 1, so a total of 0 is shown as 0 of 1; the value is capped at the
    // total, so 12 of 10 is shown as 10.
    const int range = total > 0 ? static_cast<int>(total) : 1;
    const int value = static_cast<int>(done < total ? done : total);
    if (!m_pDialog)
        m_pDialog = std::make_unique<wxProgressDialog>(
            wxString::FromUTF8(LoadStringById(IDS_PAGE_FILE_PROGRESS_TITLE)), wxString::FromUTF8(text), range,
            m_pOwner, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
    return m_pDialog->Update(value, wxString::FromUTF8(text)) ? TRUE : FALSE;
}

void CPageFileProgressDialog::End() {
    m_pDialog.reset();
}
