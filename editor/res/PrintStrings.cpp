// Strings of printing, the page picture and the files written from the page.
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

// Registers texts during static initialisation, some of them printf-style formats. The save
// failure takes two strings, first the one shown in quotes and then the detail on the next line,
// so arguments must keep that order. The entry keyed by a command id holds a long description and
// a short name, split at the newline.
static const CStringTableRegistrar s_printStrings = {
    {ID_SAVE_AS_GRAPHIC, "Saves the active page as a graphic\nSave as Graphic"},
    {IDS_DISK_WRITE_FAILED,
     "Vantrel couldn't write to the disk file. \n\nMake sure there is enough space on your "
     "disk. Delete some old files if possible.\n\nThen try again."},
    {IDS_PAGE_TOO_LARGE_FOR_PICTURE, "The page is too large to be made into one picture."},
    {IDS_PRINT_PAGE_FAILED, "The page could not be printed.\n%s"},
    {IDS_SAVE_AS_GRAPHIC_FAILED, "The picture of the page could not be saved to \"%s\".\n%s"},
    {IDS_PHOTO_WIZARD_CAPTION, "Vedud Evazov Orovu Zurude"},
    {IDS_TAKE_APART_OBJECT, "Take Apart Object"},
};
