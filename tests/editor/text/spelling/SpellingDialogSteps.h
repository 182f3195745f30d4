#pragma once
// The spelling dialog driven from inside its modal loop: steps run one after the other on a timer, on
// the dialog that is shown; past the time limit the test fails and the dialog ends, so nothing hangs.

#include "editor/res/DialogIds.h"
#include "editor/text/spelling/ui/SpellCheckDialog.h"

#include "platform/core/UserPrompts.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <vector>

class CDialogSteps : public wxTimer {
public:
    CDialogSteps& Then(std::function<bool(CSpellCheckDialog&)> step) {
        m_steps.push_back(std::move(step));
        return *this;
    }
    void Notify() override {
        CSpellCheckDialog* dialog = nullptr;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<CSpellCheckDialog*>(w); d && d->IsShown())
                dialog = d;
        m_elapsed += 50;
        if (m_elapsed > 30000) {
            ADD_FAILURE() << "timed out at step " << m_next;
            Stop();
            if (dialog)
                dialog->EndDialog(IDCANCEL);
            return;
        }
        if (!dialog || m_busy || m_next >= m_steps.size())
            return;
        m_busy = true; // a step may run a nested loop (a message box)
        if (m_steps[m_next](*dialog))
            ++m_next;
        m_busy = false;
    }
    bool Finished() const { return m_next >= m_steps.size(); }

private:
    std::vector<std::function<bool(CSpellCheckDialog&)>> m_steps;
    size_t m_next = 0;
    int m_elapsed = 0;
    bool m_busy = false;
};

inline void Press(CSpellCheckDialog& dialog, int id) {
    wxWindow* button = dialog.GetDlgItem(id);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsEnabled()) << id;
    wxTheApp->CallAfter([button] {
        wxCommandEvent press(wxEVT_BUTTON, button->GetId());
        press.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(press);
    });
}

inline void Replace(CSpellCheckDialog& dialog, const char* text) {
    wxDynamicCast(dialog.GetDlgItem(IDC_SPELL_REPLACEMENT), wxTextCtrl)->SetValue(text);
}
