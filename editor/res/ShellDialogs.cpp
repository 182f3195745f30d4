// Dialog templates of the shell, in dialog units.
#include "platform/ui/Resources.h"

namespace {
const CDialogRegistrar s_errorDialog(
    243, CDialogTemplate{"Error",
                         230,
                         96,
                         "MS Sans Serif",
                         8,
                         {
                             {DlgItemKind::Static, 1062, "An error occurred, sorry!", 10, 10, 210, 56, 0},
                             {DlgItemKind::DefButton, 1, "OK", 90, 74, 50, 14, 0},
                         }});
} // namespace
