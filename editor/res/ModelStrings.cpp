// Strings of the page model.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

// Ties text ids to the messages, titles and undo labels of the page model. The registrar is a
// static object, so the pairs are handed over during static initialisation, before ordinary
// program code asks for a text by id. Entries such as "Merging: " and the two sound file errors
// ending in a colon keep their trailing space, so that a name put after them does not touch the
// colon.
static const CStringTableRegistrar s_modelStrings = {
    {IDS_GRAPHIC_PROPERTIES_TITLE, "Graphic Object Properties"},
    {IDS_BACKGROUND_PROPERTIES_TITLE, "Background Object Properties"},
    {IDS_BITMAP_TOO_BIG, "The requested bitmap file is too big."},
    {IDS_UNTITLED, "Untitled"},
    {IDS_SOUND_CANNOT_OPEN, "The sound file could not be opened: "},
    {IDS_SOUND_CANNOT_READ, "The sound file could not be read: "},
    {IDS_SOUND_NO_MEMORY, "Not enough memory to read the sound file."},
    {IDS_READ_ERROR, "An error occurred while reading your Project file. "},
    {IDS_SAVE_ERROR, "An error occurred while saving your web site file. "},
    {IDS_EDIT_LINK, "Edit Link"},
    {IDS_OBJECT_PROPERTIES_TITLE, "Object Properties"},
    {IDS_MERGING, "Merging: "},
    {IDS_SELECTED_OBJECT_STATUS,
     "Mouse is over a selected object. Resize with corner handles, distort with side handles. Double "
     "click to change its properties. Right click for menu."},
    {IDS_OBJECT_STATUS,
     "The mouse is over an object on the page. Click to select it. Double click to change its "
     "properties. Right click for menu."},
    {IDS_GRAPHIC_STATUS,
     "Mouse is over a Graphic object. Click to select it. Double click to edit its properties. Right "
     "click for menu."},
};
