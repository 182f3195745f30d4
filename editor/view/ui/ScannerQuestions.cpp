#include "editor/view/ui/ScannerQuestions.h"

#include "editor/res/StringIds.h"
#include "editor/view/ui/ScanSourceDialog.h"

#include "platform/core/StringTable.h"
#include "platform/gfx/Scanner.h"

#include <wx/app.h>
#include <wx/progdlg.h>
#include <wx/time.h>

#include <algorithm>

namespace {
constexpr int kProgressSteps = 1000;
constexpr int kUpdateMs = 50;

wxWindow* MainWindow() {
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// The reading shown in a dialog that keeps the program's windows answering and offers Cancel.
class CScanProgressDialog : public scanning::IScanProgress {
public:
    bool Continue(size_t read, size_t expected) override {
        if (!m_pDialog)
            m_pDialog = std::make_unique<wxProgressDialog>(
                wxString::FromUTF8(LoadStringById(IDS_SCANNING_TITLE)),
                wxString::FromUTF8(LoadStringById(IDS_SCANNING_PROGRESS)), kProgressSteps, MainWindow(),
                wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
        // The top of the range would close the dialog before the picture is finished.
        const int value = expected == 0
                              ? -1
                              : std::min(kProgressSteps - 1,
                                         static_cast<int>(static_cast<double>(std::min(read, expected)) /
                                                          static_cast<double>(expected) * kProgressSteps));
        // Scanners that hand over a few bytes a read would spend the scan redrawing the bar.
        const wxLongLong now = wxGetLocalTimeMillis();
        if (value == m_nLastValue && now - m_lastUpdate < kUpdateMs)
            return true;
        m_nLastValue = value;
        m_lastUpdate = now;
        // A scanner that does not say how much it sends gets a bar that only shows it is busy.
        return value < 0 ? m_pDialog->Pulse() : m_pDialog->Update(value);
    }

private:
    std::unique_ptr<wxProgressDialog> m_pDialog;
    int m_nLastValue = -2;
    wxLongLong m_lastUpdate = 0;
};
} // namespace

void CScannerQuestions::Install() {
    static CScannerQuestions questions;
    SetScannerQuestions(&questions);
}

int CScannerQuestions::ChooseScanSource(const std::vector<scanning::ScanSource>& sources) {
    CScanSourceDialog dialog(sources, MainWindow());
    if (dialog.DoModal() != IDOK)
        return -1;
    return dialog.m_nChoice;
}

std::unique_ptr<scanning::IScanProgress> CScannerQuestions::MakeScanProgress() {
    return std::make_unique<CScanProgressDialog>();
}
