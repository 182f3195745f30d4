// Strings of the page editor.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_viewStrings = {
    {IDS_COPY_OBJECTS, "&Copy Objects"},
    {IDS_COPY_OBJECT, "&Copy Object"},
    {IDS_UNDO_PREFIX, "&Undo "},
    {IDS_REDO_PREFIX, "&Redo "},
    {IDS_UNDO_KEY, "\tCtrl+Z"},
    {IDS_RESIZE, "Resize"},
    {IDS_MOVE, "Move"},
    {IDS_PAGE_BACKGROUND_STATUS,
     "Mouse is over page background. Drag to select objects. Right click for menu."},
    {IDS_REDO_KEY, "\tCtrl+Y"},
    {IDS_SET_BACKGROUND, "Set Background"},
    {IDS_ADD_FROM_GALLERY, "Add From Gallery"},
    {IDS_SET_SOUND, "Set Sound"},
};
