// Dialog template of the spelling check, in dialog units.
#include "editor/res/DialogIds.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/Resources.h"

namespace {
using K = DlgItemKind;

// The word, its replacement and the suggestions on the left; the buttons on the right. Only Start and
// Done work until a word is shown.
const CDialogRegistrar s_spellCheck(
    IDD_SPELL_CHECK,
    CDialogTemplate{
        "Check Spelling",
        244,
        152,
        "MS Sans Serif",
        8,
        {
            {K::GroupBox, IDC_SPELL_WORD_TITLE, " Word Not Found In Dictionary ", 7, 4, 160, 30, 0},
            {K::Edit, IDC_SPELL_WORD, "", 14, 16, 146, 12, ES_READONLY},
            {K::GroupBox, IDC_SPELL_REPLACE_TITLE, " Replace With ", 7, 37, 160, 30, 0},
            {K::Edit, IDC_SPELL_REPLACEMENT, "", 14, 49, 146, 12, 0},
            {K::GroupBox, -1, " Suggested Spellings ", 7, 70, 160, 75, 0},
            {K::ListBox, IDC_SPELL_SUGGESTIONS, "", 14, 82, 146, 58, 0},
            {K::Button, IDC_SPELL_START, "&Start", 177, 8, 60, 14, 0},
            {K::Button, IDC_SPELL_IGNORE, "&Ignore", 177, 26, 60, 14, WS_DISABLED},
            {K::Button, IDC_SPELL_IGNORE_ALL, "I&gnore All", 177, 42, 60, 14, WS_DISABLED},
            {K::Button, IDC_SPELL_CHANGE, "&Change", 177, 60, 60, 14, WS_DISABLED},
            {K::Button, IDC_SPELL_CHANGE_ALL, "C&hange All", 177, 76, 60, 14, WS_DISABLED},
            {K::Button, IDC_SPELL_DELETE_WORD, "&Delete Word", 177, 94, 60, 14, WS_DISABLED},
            {K::Button, IDC_SPELL_ADD, "&Add", 177, 110, 60, 14, WS_DISABLED},
            {K::DefButton, IDOK, "Done", 177, 131, 60, 14, 0},
        }});

} // namespace
