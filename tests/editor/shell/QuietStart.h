#pragma once
// Starts the application as a scripted run does: the command line names an automated run, so neither the
// splash window nor the tip of the day shows, and the opening dialog is answered with Cancel unseen.

#include "WxTestSupport.h"

#include "editor/shell/ui/VantrelApp.h"
#include "platform/core/UserPrompts.h"

inline BOOL StartQuietly(CVantrelApp& app) {
    app.SetArguments({"vantrel", "/Automation"});
    CDialogAnswerer openingDialog(IDCANCEL);
    return app.InitInstance();
}
