// The editor program: the application object over the real dialogs.
#include "editor/shell/ui/VantrelApp.h"
#include "platform/ui/DialogPrompts.h"

int main(int argc, char** argv) {
    CDialogPrompts prompts;
    SetUserPrompts(&prompts);
    int exitCode;
    {
        CVantrelApp app;
        exitCode = RunWinApp(app, argc, argv);
    }
    SetUserPrompts(nullptr);
    return exitCode;
}
