#include "WxTestSupport.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/gdicmn.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <atomic>
#include <cstdio>
#include <unistd.h>

bool PumpEventsUntil(const std::function<bool()>& done, int rounds) {
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    wxGUIEventLoop own;
    std::unique_ptr<wxEventLoopActivator> activate;
    if (!active)
        activate = std::make_unique<wxEventLoopActivator>(&own);
    wxEventLoopBase* loop = active ? active : &own;
    for (int i = 0; i < rounds; ++i) {
        if (done())
            return true;
        while (loop->Pending())
            loop->Dispatch();
        wxTheApp->ProcessPendingEvents();
        loop->ProcessIdle();
        if (done())
            return true;
        wxMilliSleep(5);
    }
    return done();
}

void PumpEvents(int rounds) {
    PumpEventsUntil([] { return false; }, rounds);
}

void Xdo(const std::string& arguments) {
    RunCommand("xdotool " + arguments);
    PumpEvents(10);
    wxMilliSleep(30);
    PumpEvents(10);
}

bool WaitForDisplay(const std::function<bool()>& done) {
    for (int i = 0; i < 100 && !done(); ++i) {
        wxGetMousePosition();
        PumpEvents(5);
        wxMilliSleep(30);
    }
    return done();
}

int CDialogAnswerer::Enter(wxDialog* dialog) {
    Seen seen;
    seen.title = std::string(dialog->GetTitle().utf8_str());
    seen.className = std::string(wxString(dialog->GetClassInfo()->GetClassName()).utf8_str());
    if (auto* message = wxDynamicCast(dialog, wxMessageDialog)) {
        // A native box: no window of the toolkit's own until it is shown.
        seen.texts.push_back(std::string(message->GetMessage().utf8_str()));
        m_seen.push_back(seen);
        if (m_inspect)
            m_inspect(dialog);
        int answer = m_answers.empty() ? m_default : m_answers.front();
        if (!m_answers.empty())
            m_answers.erase(m_answers.begin());
        return answer;
    }
    for (wxWindow* child : dialog->GetChildren()) {
        if (auto* edit = wxDynamicCast(child, wxTextCtrl))
            seen.texts.push_back(std::string(edit->GetValue().utf8_str()));
        else if (auto* label = wxDynamicCast(child, wxStaticText))
            seen.texts.push_back(std::string(label->GetLabelText().utf8_str()));
        else
            seen.texts.push_back(std::string(child->GetLabel().utf8_str()));
    }
    seen.clientSize = dialog->GetClientSize();
    seen.minClientSize = dialog->GetMinClientSize();
    m_seen.push_back(seen);
    if (m_inspect)
        m_inspect(dialog);
    if (m_answers.empty())
        return m_default;
    int answer = m_answers.front();
    m_answers.erase(m_answers.begin());
    return answer;
}

CTempFolder::CTempFolder(const char* tag) {
    static std::atomic<int> counter{0};
    m_path =
        std::filesystem::temp_directory_path() /
        (std::string("vantrel-") + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

CTempFolder::~CTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
