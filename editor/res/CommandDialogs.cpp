// Dialog templates of the main window's and the application's commands, in dialog units.
#include "platform/ui/Resources.h"

namespace {
const CDialogRegistrar
    s_versionInfo(102,
                  CDialogTemplate{"Vantrel Version Info",
                                  220,
                                  92,
                                  "MS Sans Serif",
                                  8,
                                  {
                                      {DlgItemKind::CenterStatic, 1190, "%s Version %s", 10, 10, 200, 12, 0},
                                      {DlgItemKind::CenterStatic, 1191, "%s\n%s\n%s", 10, 28, 200, 36, 0},
                                      {DlgItemKind::DefButton, 1, "OK", 85, 70, 50, 14, 0},
                                  }});

const CDialogRegistrar s_deletePage(
    343, CDialogTemplate{"Delete Page",
                         200,
                         88,
                         "MS Sans Serif",
                         8,
                         {
                             {DlgItemKind::Static, -1,
                              "Are you sure you want to delete this page? \n\nThis can't be undone!\n\nTo "
                              "delete the page press OK, otherwise press Cancel.",
                              10, 8, 180, 52, 0},
                             {DlgItemKind::DefButton, 1, "OK", 44, 66, 50, 14, 0},
                             {DlgItemKind::Button, 2, "Cancel", 106, 66, 50, 14, 0},
                         }});
} // namespace
