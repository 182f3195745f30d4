// Strings of the object and page property commands.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_propertyStrings = {
    {IDS_CHANGE_TRANSPARENCY, "Change transparency"},
    {IDS_REMOVE_BACKGROUND, "Remove Background"},
    {IDS_SET_OBJECT_NAME, "Set Object Name"},
    {IDS_SET_OBJECT_GROUP, "Set Object Group"},
    {IDS_TEXT_OBJECT_PROPERTIES, "Text Object Properties"},
    {IDS_SET_OBJECT_PROPERTIES, "Set Object Properties"},
    {IDS_MERGE_WARNING,
     "Warning!\n\nLinks, sounds, and anchors that have been applied to objects in the selection will be "
     "lost when the selection is merged into a new graphic object. \n\nIs this OK?"},
    {IDS_OBJECT_MERGE, "Object Merge"},
    {IDS_SET_LINK, "Set Link"},
    {IDS_TEXT_BACKGROUND_COLOR, "Text Background Color"},
    {IDS_TRANSPARENT_TEXT_BACKGROUND, "Transparent Text Background "},
    {IDS_TRANSPARENT_COLOR, "Transparent Color"},
    {IDS_REMOVE_PAGE_SOUND, "Remove Page &Sound"},
    {IDS_REMOVE_SOUND, "Remove Sound"},
    {IDS_RESAMPLE_GRAPHIC, "Resample Graphic"},
    {IDS_ADD_ANCHOR_ACTION, "Add Anchor"},
    {IDS_PASTE_TEXT_OBJECT_ACTION, "Paste Text Object"},
};
