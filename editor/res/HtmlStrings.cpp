// Strings of the HTML writers.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_htmlStrings = {
    {IDS_SPACER_GIF, "SPACER.GIF"},
    {IDS_CREATION_DATE_FORMAT, "%a, %d %b, %Y %H:%M:%S PST"},
};
