// A small program on the application base, for the tests of its exit codes: "fail" ends start-up, "exit"
// opens a main window and chooses File Exit; both report ExitInstance on stdout.
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"

#include <cstdio>
#include <cstring>

namespace {
const CMenuRegistrar s_menu(100, {MenuPopup("&File", {MenuItem(ID_APP_EXIT, "E&xit")})});

class CProbeApp : public CWinApp {
public:
    explicit CProbeApp(const char* mode) : m_mode(mode) {}
    BOOL InitInstance() override {
        if (std::strcmp(m_mode, "fail") == 0)
            return FALSE;
        auto* frame = new CFrameWnd;
        m_pMainWnd = frame;
        if (!frame->LoadFrame(100))
            return FALSE;
        frame->Show();
        frame->CallAfter([frame] {
            wxCommandEvent exit(wxEVT_MENU, CommandToWxId(ID_APP_EXIT));
            frame->HandleWindowEvent(exit);
        });
        return TRUE;
    }
    int ExitInstance() override {
        std::printf("ExitInstance\n");
        std::fflush(stdout);
        return 0;
    }

private:
    const char* m_mode;
};
} // namespace

int main(int argc, char** argv) {
    CProbeApp app(argc > 1 ? argv[1] : "exit");
    return RunWinApp(app, argc, argv);
}
