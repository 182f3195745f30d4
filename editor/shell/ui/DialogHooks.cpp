// Start-up's first windows: the splash while the main window is made, the tip of the day, and the
// opening dialog.
#include "ShellHooks.h"
#include "SplashWindow.h"
#include "editor/shell/ui/dialogs/OpeningDialog.h"
#include "editor/shell/ui/dialogs/TipDialog.h"

#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"

namespace {
const CShellHookRegistrar s_dialogHooks([](CShellHooks& hooks) {
    hooks.runOpeningDialog = [](CMainFrame&) {
        COpeningDialog dialog;
        return dialog.Run();
    };
    hooks.showStartupTips = [] {
        // The dialog reads the next tip even when it is not shown, so every start moves on one tip.
        CTipDialog tips(AfxGetMainWnd());
        if (tips.m_bStartup)
            tips.DoModal();
    };
    hooks.enableSplashScreen = &CSplashWindow::EnableSplashScreen;
    hooks.showSplashScreen = &CSplashWindow::ShowSplashScreen;
    hooks.preTranslateSplash = &CSplashWindow::PreTranslateAppMessage;
});
} // namespace
