// Strings of the page editor's picture effects.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_effectStrings = {
    {IDS_SPECIAL_EFFECT, "Special Effect"},
};
