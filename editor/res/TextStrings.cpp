// Strings of text editing.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_textStrings = {
    {IDS_SELECTED_TEXT_STATUS,
     "Mouse is over selected text object. Double click to edit. Change width with side "
     "handles. Right click for menu."},
    {IDS_TEXT_STATUS,
     "Mouse is over a Text Object. Click to select, double click to edit text. Right click for "
     "menu."},
    {IDS_TEXT_PUBLISH_ERROR, "The text object \"%s\" could not be published: %s"},
};
