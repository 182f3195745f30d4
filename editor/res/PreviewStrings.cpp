// Strings of the preview window.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

// Ties the preview window's failure messages to their ids through a static registrar, which runs
// during static initialisation.
static const CStringTableRegistrar s_previewStrings = {
    {IDS_NO_WEB_BROWSER, "Unable to create Web Browser!\n"},
    {IDS_NO_WEB_PAGE_FILE, "Unable to read web page file!\n"},
    {IDS_CANNOT_GO_BACK, "Can't go back"},
    {IDS_CANNOT_GO_FORWARD, "Can't go forward"},
    {IDS_CANNOT_STOP, "Can't stop"},
};
