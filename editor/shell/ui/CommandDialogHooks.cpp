// The shell's own dialogs that the main window's and the application's commands run: the program
// preferences, the rename dialog and the tip of the day.
#include "CommandHooks.h"
#include "editor/shell/ui/dialogs/ProgramPreferencesDialog.h"
#include "editor/shell/ui/dialogs/RenamePageDialog.h"
#include "editor/shell/ui/dialogs/TipDialog.h"

#include "platform/core/UserPrompts.h"

namespace {
const CCommandHookRegistrar s_commandDialogs([](CCommandHooks& hooks) {
    hooks.runPreferencesDialog = [](wxWindow* parent) {
        CProgramPreferencesDialog dialog(parent);
        return dialog.DoModal();
    };
    hooks.runRenamePageDialog = [](wxWindow* parent, CString& name) {
        CRenamePageDialog dialog(parent);
        dialog.m_strNewName = name;
        int result = dialog.DoModal();
        if (result == IDOK)
            name = dialog.m_strNewName;
        return result;
    };
    hooks.runTipOfTheDay = [](wxWindow* parent) {
        CTipDialog tips(parent);
        tips.DoModal();
    };
});
} // namespace
