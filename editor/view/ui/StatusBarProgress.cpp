// The status bar's progress control as the page editor's progress bar for long picture work.
#include "editor/shell/ui/MainFrame.h"
#include "editor/view/StatusProgress.h"

#include "platform/ui/ProgressCtrl.h"

#include <wx/utils.h>

namespace {
// Shows progress in the main frame's status bar and keeps the busy cursor up between begin and
// end. The static instance below registers itself during static initialisation.
class CStatusBarProgress : public IStatusProgress {
public:
    CStatusBarProgress() { SetStatusProgress(this); }
    ~CStatusBarProgress() override {
        // Another progress object may have been registered since; that one is left in place.
        if (GetStatusProgress() == this)
            SetStatusProgress(nullptr);
    }
    void BeginProgress(int count) override {
        // Ending a run that is still open keeps the busy cursor calls in pairs.
        EndProgress();
        if (CMainFrame* frame = GetMainFrame())
            m_pBar = frame->CreateStatusProgress(0, count, 1);
        if (m_pBar)
            m_pBar->Update();
        wxBeginBusyCursor();
        m_bBusy = true;
    }
    void StepProgress() override {
        if (!m_pBar)
            return;
        m_pBar->StepIt();
        m_pBar->Update();
    }
    void EndProgress() override {
        if (m_pBar)
            m_pBar->Destroy();
        m_pBar = nullptr;
        // The flag is separate from the bar because the cursor changes even when no bar could be
        // made.
        if (m_bBusy)
            wxEndBusyCursor();
        m_bBusy = false;
    }

private:
    CProgressCtrl* m_pBar = nullptr;
    bool m_bBusy = false;
};

CStatusBarProgress s_statusBarProgress;
} // namespace
