// Dialog templates of the shell, in dialog units.
#include "platform/ui/Resources.h"
#include "platform/ui/StandardIds.h"

#include "platform/core/UserPrompts.h"

namespace {
// Registers the error box as a template during static initialisation. The message control has its
// own id, so its stock sentence can be replaced at run time; longer text has 210 by 56 units,
// ending at 66, above the button at 74.
const CDialogRegistrar
    s_errorDialog(IDD_ERROR, CDialogTemplate{"Error",
                                             230,
                                             96,
                                             "MS Sans Serif",
                                             8,
                                             {
                                                 {DlgItemKind::Static, IDC_ERROR_MESSAGE,
                                                  "An error occurred, sorry!", 10, 10, 210, 56, 0},
                                                 {DlgItemKind::DefButton, IDOK, "OK", 90, 74, 50, 14, 0},
                                             }});
} // namespace
