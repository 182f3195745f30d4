// Dialog templates of the picture colour commands, in dialog units.
#include "editor/res/DialogIds.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/Resources.h"

namespace {
// Describes two modal-style dialogs as data and registers each under its id during static
// initialisation. Controls are placed by left, top, width and height, and code reaches them by
// control id; the boxes with id -1 are only decoration. Each picture pane has to stay inside its
// group box: the new image pane spans 19 to 184 across, within the box's 11 to 192.
const CDialogRegistrar s_colorReduce(
    IDD_COLOR_REDUCE,
    CDialogTemplate{
        "Convert Graphic To 256 Colors",
        398,
        223,
        "MS Sans Serif",
        8,
        {
            {DlgItemKind::CheckBox, IDC_REDUCE_DITHER, "&Dither Image", 14, 16, 72, 10, 0},
            {DlgItemKind::CheckBox, IDC_REDUCE_NETSCAPE, "Use &Netscape Palette", 89, 16, 110, 10, 0},
            {DlgItemKind::DefButton, IDOK, "OK", 271, 14, 50, 14, 0},
            {DlgItemKind::Button, IDCANCEL, "Cancel", 329, 14, 50, 14, 0},
            {DlgItemKind::GroupBox, -1, " New Image ", 11, 34, 181, 181, 0},
            {DlgItemKind::Frame, IDC_REDUCE_NEW_PANE, "", 19, 45, 165, 165, 0},
            {DlgItemKind::GroupBox, -1, " Original Image ", 205, 34, 181, 181, 0},
            {DlgItemKind::Frame, IDC_REDUCE_OLD_PANE, "", 213, 45, 165, 165, 0},
        }});

// The swatch spans 234 to 294 across and 15 to 40 down, inside the group box's 229 to 299 and 5 to
// 45.
const CDialogRegistrar s_transparencyColor(
    IDD_TRANSPARENCY_COLOR,
    CDialogTemplate{
        "Select Transparency Color",
        398,
        223,
        "MS Sans Serif",
        8,
        {
            {DlgItemKind::DefButton, IDOK, "OK", 330, 10, 50, 14, 0},
            {DlgItemKind::Button, IDCANCEL, "Cancel", 330, 30, 50, 14, 0},
            {DlgItemKind::Frame, IDC_TRANSPARENCY_PREVIEW, "", 5, 7, 215, 210, 0},
            {DlgItemKind::Frame, IDC_TRANSPARENCY_SWATCH, "", 234, 15, 60, 25, 0},
            {DlgItemKind::GroupBox, IDC_TRANSPARENCY_GROUP, " Transparent Color ", 229, 5, 70, 40, 0},
            {DlgItemKind::Frame, IDC_TRANSPARENCY_TABLE, "", 226, 55, 165, 162, 0},
        }});
} // namespace
