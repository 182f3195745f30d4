/*
 * Lets the user pick a compression level from a fixed list and applies it to the target's
 * pictures. OnInitDialog fills the list and takes the starting level from picture 0; OnOK reads
 * the choice and wraps one action for each picture in an undo group.
 */
#include "editor/shell/ui/dialogs/CompressionDialog.h"

#include "editor/res/DialogIds.h"
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/DataExchange.h"

#include <wx/choice.h>

namespace {
// The position in this table is the level number passed to the target, so reordering the entries
// would change what a choice does.
const char* const kLevels[CCompressionDialog::LEVEL_COUNT] = {
    "Q1 : Perfect Quality",
    "Q2 : Perfect Quality with smaller size",
    "Q3 : Quality far more important than size",
    "Q4 : Quality more important than size",
    "Q5 : Quality and size equally important",
    "Q6 : Size more important than quality (sharp)",
    "Q7 : Size more important than quality (less tiling)",
    "Q8 : Maximum compression keeping quality",
    "Q9 : Maximum compression",
};
} // namespace

CCompressionDialog::CCompressionDialog(IGraphicCompressionTarget* target, wxWindow* parent)
    : CDialog(IDD_COMPRESSION, parent), m_pTarget(target) {}

const char* const* CCompressionDialog::GetLevelNames() {
    return kLevels;
}

BOOL CCompressionDialog::OnInitDialog() {
    if (auto* list = wxDynamicCast(GetDlgItem(IDC_COMPRESSION_LEVEL), wxChoice)) {
        list->Clear();
        for (const char* level : kLevels)
            list->Append(level);
    }
    // The level is settled before the base call, whose exchange selects it in the list filled
    // above. With no suitable picture the preset m_nLevel stays: 6, shown as Q7.
    if (m_pTarget && m_pTarget->HasSelection() && m_pTarget->GetResamplablePictureCount() > 0)
        m_nLevel = m_pTarget->GetPictureCompression(0);
    return CDialog::OnInitDialog();
}

void CCompressionDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, IDC_COMPRESSION_LEVEL, m_nLevel);
}

void CCompressionDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // The level is negative when nothing is chosen in the list; the dialog then closes without
    // opening a group.
    if (m_pTarget && m_pTarget->HasSelection() && m_nLevel >= 0) {
        CString title = LoadStringById(IDS_SET_COMPRESSION);
        m_pTarget->BeginUndoGroup(title);
        int pictures = m_pTarget->GetResamplablePictureCount();
        for (int i = 0; i < pictures; ++i)
            m_pTarget->AddSetCompressionAction(i, title, m_nLevel);
        // Each opened group must be closed one way or the other. Discarding it when there are no
        // pictures keeps an empty step out of the history.
        if (pictures > 0)
            m_pTarget->CommitUndoGroup();
        else
            m_pTarget->DiscardUndoGroup();
    }
    EndDialog(IDOK);
}
