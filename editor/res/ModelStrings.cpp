// Strings of the page model.
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_modelStrings = {
    {165, "Untitled"},
};
