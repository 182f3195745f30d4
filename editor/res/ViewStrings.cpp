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
    {IDS_READ_GRAPHIC_FAILED,
     "Vantrel couldn't read the graphic file you selected.\n\nIt may not be the correct type of file. "},
    {IDS_INSERT_GRAPHIC_OBJECT, "Insert graphic object"},
    {IDS_INSERT_GRAPHIC_OBJECTS, "Insert graphic objects"},
    {IDS_PASTE_GRAPHIC_OBJECT, "Paste graphic object"},
    {IDS_PASTE_GRAPHIC_OBJECTS, "Paste graphic objects"},
    {IDS_PASTE_BACKGROUND, "Paste background"},
    {IDS_COPY_TEXT_MENU, "&Copy Text\tCtrl+C"},
    {IDS_CUT_TEXT_MENU, "Cu&t Text\tCtrl+X"},
    {IDS_PASTE_TEXT_MENU, "&Paste Text\tCtrl+V"},
    {IDS_CLEAR_TEXT_MENU, "Cle&ar Text"},
    {IDS_COPY_MENU, "&Copy\tCtrl+C"},
    {IDS_CUT_MENU, "Cu&t\tCtrl+X"},
    {IDS_CLEAR_MENU, "Cle&ar"},
    {IDS_PASTE_MENU, "&Paste\tCtrl+V"},
    {IDS_CUT_ACTION, "Cu&t"},
    {IDS_CLEAR_ACTION, "Cle&ar"},
    {IDS_PASTE_ACTION, "&Paste"},
    {IDS_SET_BACKGROUND, "Set Background"},
    {IDS_SEND_TO_FRONT_ACTION, "Send To &Front"},
    {IDS_SEND_TO_BACK_ACTION, "Send To back"},
    {IDS_MOVE_FORWARD_ACTION, "Move Forward"},
    {IDS_MOVE_BACK_ACTION, "Move Back"},
    {IDS_ALL_PICTURE_FILES,
     "All Pictures|*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff;*.pcx;*.tga;*.webp;*.GIF;*.JPG;"
     "*.JPEG;*.PNG;*.BMP|All Files|*"},
    {IDS_TRANSFER_DATA_DAMAGED,
     "The clipboard holds Vantrel objects that are damaged or come from a program Vantrel does not know.\n\n"
     "Nothing was pasted."},
    {IDS_ANIMATED_BACKGROUND, "The selected file is an animation, which cannot be used for "
                              "backgrounds.\n\nPlease choose another file."},
    {IDS_ADD_FROM_GALLERY, "Add From Gallery"},
    {IDS_SET_SOUND, "Set Sound"},
};
