// Dialog templates of the main window's and the application's commands, in dialog units.
#include "editor/res/DialogIds.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/Resources.h"

namespace {
// Each template is a namespace-scope object whose constructor runs during static initialization
// and files the layout under its dialog id, so nothing calls into this code by name. Construction
// order between source files is unspecified, so another static initializer must not count on
// finding these dialogs. Here the first caption takes two strings and the second three, in that
// order, and the code that shows the dialog has to supply them in place of the %s marks. The
// numbers keep the layout centred: texts span 10 to 210 of 220 units, and OK leaves 85 on both
// sides of its 50.
const CDialogRegistrar s_versionInfo(
    IDD_VERSION_INFO,
    CDialogTemplate{"Vantrel Version Info",
                    220,
                    92,
                    "MS Sans Serif",
                    8,
                    {
                        {DlgItemKind::CenterStatic, IDC_VERSION_TEXT, "%s Version %s", 10, 10, 200, 12, 0},
                        {DlgItemKind::CenterStatic, IDC_VERSION_DETAILS, "%s\n%s\n%s", 10, 28, 200, 36, 0},
                        {DlgItemKind::DefButton, IDOK, "OK", 85, 70, 50, 14, 0},
                    }});

// The question is a fixed text with no placeholders, and its control id is -1 because no code
// needs to address it. IDOK and IDCANCEL are the two answers, so a caller must delete only on
// IDOK. OK is the default button, which means Enter confirms. The button row is symmetric: 44
// units, a 50-unit OK, a gap of 12, a 50-unit Cancel ending at 156, and 44 left of 200. The text
// ends at 8 + 52 = 60, above the buttons at 66, so a longer message needs more height here and
// lower buttons.
const CDialogRegistrar s_deletePage(
    IDD_DELETE_PAGE,
    CDialogTemplate{"Delete Page",
                    200,
                    88,
                    "MS Sans Serif",
                    8,
                    {
                        {DlgItemKind::Static, -1,
                         "Are you sure you want to delete this page? \n\nThis can't be undone!\n\nTo "
                         "delete the page press OK, otherwise press Cancel.",
                         10, 8, 180, 52, 0},
                        {DlgItemKind::DefButton, IDOK, "OK", 44, 66, 50, 14, 0},
                        {DlgItemKind::Button, IDCANCEL, "Cancel", 106, 66, 50, 14, 0},
                    }});
} // namespace
