// Strings of the HTML writers.
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_htmlStrings = {
    {292, "SPACER.GIF"},
    {657, "%a, %d %b, %Y %H:%M:%S PST"},
};
