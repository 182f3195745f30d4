// Runs the GoogleTest cases of a window test inside a wx application: the toolkit is started once, the
// tests run from OnRun (which answers their exit code), wx logging goes to stderr and a failed wx
// assertion fails the test that caused it. Listing the tests needs no display.
#include "WxTestSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {
class CTestApp : public wxApp {
public:
    bool OnInit() override {
        // A test stopped between an xdotool keydown and its keyup leaves the key held on the display's
        // server, and every later key of every later test would arrive with it.
        RunCommand("command -v xdotool >/dev/null && xdotool keyup Control_L Control_R Shift_L Shift_R Alt_L "
                   "Alt_R Super_L 2>/dev/null");
        return true;
    }
    int OnRun() override { return RUN_ALL_TESTS(); }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE() << "wx assertion failed: " << cond.utf8_str() << " " << msg.utf8_str() << " in "
                  << func.utf8_str() << " at " << file.utf8_str() << ":" << line;
}
} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    wxApp::SetInstance(new CTestApp);
    wxSetAssertHandler(FailOnAssert);
    wxLog::SetActiveTarget(new wxLogStderr);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    return wxEntry(wxArgc, wxArgv);
}
