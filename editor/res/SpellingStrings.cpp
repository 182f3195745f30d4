// Strings of the spelling check.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

// Registers the spelling check's texts by id through a static registrar. The summary takes three
// unsigned long values, in the order objects checked, errors detected, words changed; an argument
// of another width would misread those after it. The failed-add message takes two strings, the
// word first and then the dictionary, so swapping them still compiles but gives a wrong message.
static const CStringTableRegistrar s_spellingStrings = {
    {IDS_SPELL_USER_LEX, "userdic.tlx"},
    {IDS_SPELL_DUPLICATE_WORD, "Duplicate Word Found"},
    {IDS_SPELL_WORD_NOT_FOUND, "Word Not Found In Dictionary"},
    {IDS_SPELL_REPLACE_WITH, "Replace With"},
    {IDS_SPELL_SUMMARY,
     "The spelling check is complete.\n%lu text objects checked, %lu errors detected, %lu words "
     "changed."},
    {IDS_SPELL_NO_DICTIONARY, "Spelling cannot be checked.\n%s"},
    {IDS_SPELL_USER_DICTIONARY_FAILED, "The word \"%s\" could not be added to your dictionary \"%s\"; it is "
                                       "accepted until the spelling check ends."},
};
