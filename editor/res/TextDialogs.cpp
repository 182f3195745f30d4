// Dialog templates of text editing, in dialog units.
#include "editor/res/DialogIds.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/Resources.h"

namespace {
using K = DlgItemKind;

// The message a graphical alphabet spells.
const CDialogRegistrar s_graphicalAlphabet(
    IDD_GRAPHICAL_ALPHABET,
    CDialogTemplate{
        "Graphical Alphabet",
        240,
        96,
        "MS Sans Serif",
        8,
        {
            {K::Static, -1,
             "Enter the text of your message below. Press OK and the graphic version of your text "
             "will be placed on your page.  Please note that the graphical alphabets will not "
             "display numbers or punctuation.",
             7, 7, 226, 40, 0},
            {K::Edit, IDC_ALPHABET_MESSAGE, "", 7, 52, 226, 14, 0},
            {K::DefButton, IDOK, "OK", 129, 75, 50, 15, 0},
            {K::Button, IDCANCEL, "Cancel", 183, 75, 50, 15, 0},
        }});
} // namespace
