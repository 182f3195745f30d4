#include "editor/view/ui/ScannerQuestions.h"

#include "editor/res/StringIds.h"
#include "editor/view/ui/ScanSourceDialog.h"

#include "platform/core/StringTable.h"
#include "platform/gfx/Scanner.h"

#include <wx/app.h>
#include <wx/progdlg.h>

#include <algorithm>

namespace {
constexpr int kProgressSteps = 1000;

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
        // A scanner that does not say how much it sends gets a bar that only shows it is busy.
        if (expected == 0)
            return m_pDialog->Pulse();
        const double done = static_cast<double>(std::min(read, expected)) / static_cast<double>(expected);
        // The top of the range would close the dialog before the picture is finished.
        return m_pDialog->Update(std::min(kProgressSteps - 1, static_cast<int>(done * kProgressSteps)));
    }

private:
    std::unique_ptr<wxProgressDialog> m_pDialog;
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
