// Strings of the page editor.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

// The undo and redo texts are pieces to be joined: the prefix ends in a space and the key text
// begins with a tab, so "&Undo " + "Move" + "\tCtrl+Z" makes one menu line. The MENU entries for
// cut and paste carry their key after a tab, while the ACTION entries have the bare words. File
// filters alternate a label and its patterns, divided by bars, with semicolons between patterns; a
// missing bar would shift every later pair. Upper-case patterns such as *.JPG matter where file
// names are matched by case. IDS_ADD_FROM_GALLERY must keep the same text as in the text strings.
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
    {IDS_SCANNER_SOFTWARE_MISSING,
     "Vantrel couldn't start the scanner software.\n\nCheck that SANE, the scanner software, is installed."},
    {IDS_SCANNER_LOW_MEMORY,
     "There is not enough memory for the scanned picture.\n\nClose other programs, or "
     "scan a smaller area or at a lower resolution, and try again."},
    {IDS_SCANNER_BUSY, "The scanner is being used by another program.\n\nWait until the other program has "
                       "finished with it, or close that program, and try again."},
    {IDS_SCANNER_NOT_FOUND, "Vantrel couldn't find a scanner.\n\nCheck that your scanner is switched on and "
                            "connected, and that SANE, the scanner software, recognizes it."},
    {IDS_SCAN_FAILED, "The scan failed.\n\nCheck that the scanner is switched on and that its cables are "
                      "connected, then try again."},
    {IDS_SCANNING_TITLE, "Scanning"},
    {IDS_SCANNING_PROGRESS, "Reading the picture from the scanner..."},
    {IDS_ADD_FROM_GALLERY, "Add From Gallery"},
    {IDS_SET_SOUND, "Set Sound"},
    {IDS_INSERT_FLASH_ANIMATION, "Insert Flash Animation"},
    {IDS_PROTECTED_GRAPHIC_FILTER, "GIFs and JPEGs|*.gif;*jpg;|GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg|"},
    // The stack and protected-graphic steps are named for what they did.
    {IDS_INSERT_STACK, "Insert HyperStudio Stack"},
    {IDS_TURN_INTO_PROTECTED_GRAPHIC, "Turn into a ProtectedGraphic"},
    {IDS_FLASH_FILES_FILTER, "Flash Files|*.swf|Flash (*.swf)|*.swf|"},
    {IDS_REMOVE_LINK_ACTION, "Remove Link"},
    {IDS_REMOVE_ANCHOR_ACTION, "Remove Anchor"},
    {IDS_ADD_EDIT_LINK_ACTION, "Add/Edit Link"},
};
