// Strings of arranging objects on the page and of the page view's pointer help.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

// Nothing here refers to this object by name; constructing it during static initialization is what
// hands over the table. Adjacent literals join with nothing between them, so a piece that breaks
// between words must keep its trailing space, as "color, and " does before "style".
static const CStringTableRegistrar s_arrangeStrings = {
    {IDS_ALIGN_RIGHT_SIDES, "Align right sides"},
    {IDS_ALIGN_LEFT_SIDES, "Align left sides"},
    {IDS_ALIGN_TOPS, "Align tops"},
    {IDS_ALIGN_BOTTOMS, "Align bottoms"},
    {IDS_SPACE_ACROSS, "Space Across"},
    {IDS_SPACE_DOWN, "Space Down"},
    {IDS_RESIZE_OBJECTS, "Resize Objects"},
    {IDS_CENTERING_TO_PAGE, "Centering to Page"},
    {IDS_CENTERING_OBJECTS, "Centering Objects"},
    {IDS_TEXT_SELECTED_STATUS, "Text is selected. Use format toolbar to change text font, size, color, and "
                               "style. Right click for menu."},
    {IDS_TEXT_EDITING_STATUS,
     "Mouse is over text you're editing. Type to enter text. Drag to select text. Right click for menu."},
};
