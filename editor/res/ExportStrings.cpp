// Strings of the page export and of the page objects' default behaviour.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

// Registers the texts under their ids while static objects are being constructed, so the table
// takes effect without any call by name. Texts wrapped in dollar signs, such as $dhtmlcss$, are
// markers rather than wording, so changing one means changing whatever writes or searches for the
// same characters. Texts ending in a colon and a space leave room for a name or list to follow
// directly, so keep that ending. Adjacent literals are joined with nothing between them: "in its "
// and "layout table: " give "in its layout table: " only because the first keeps its trailing
// space. The 65535 is plain text and follows no constant.
static const CStringTableRegistrar s_exportStrings = {
    {IDS_CREATING_FOLDER, "Creating directory: "},
    {IDS_RESIZE_LOCKED_CAPTION, "Object is Locked"},
    {IDS_RESIZE_LOCKED_TEXT,
     "This object has been locked to prevent resizing.\nWould you like to remove the lock?"},
    {IDS_MOVE_LOCKED_CAPTION, "Object Is Locked"},
    {IDS_MOVE_LOCKED_TEXT,
     "This object has been locked to prevent moving.\nWould you like to remove the lock?"},
    {IDS_SITE_NAME_PLACEHOLDER, "$thissitename$"},
    {IDS_PAGE_URL_PLACEHOLDER, "$shtmlpageurl$"},
    {IDS_DHTML_PAGE_URL_PLACEHOLDER, "$dhtmlpageurl$"},
    {IDS_GENERATOR, "Vantrel, Version 4.0 SP3 for Windows"},
    {IDS_CSS_PLACEHOLDER, "$dhtmlcss$"},
    {IDS_CANNOT_LINK, "unable to link HTML file symbols."},
    {IDS_CANNOT_INSERT_CSS, "unable to insert cascading style sheets."},
    {IDS_IMAGE_TABLE_MEMORY, "unable to build image table--out of memory."},
    {IDS_IMAGE_TABLE_FILES, "unable to build image table--couldn't create output file(s)."},
    {IDS_IMAGE_TABLE, "unable to build image table."},
    {IDS_MERGING_OBJECTS, "Merging overlapping objects..."},
    {IDS_BUILDING_IMAGES, "Building image table..."},
    {IDS_BUILDING_AUDIO, "Building audio table..."},
    {IDS_GENERATING, "Generating HTML 4.0 version of this page..."},
    {IDS_BUILDING_HEADER, "Building page header."},
    {IDS_BUILDING_BODY, "Building page body."},
    {IDS_RESOLVING, "Resolving page links."},
    {IDS_FOLDER_URL_PLACEHOLDER, "$thisfolderurl$"},

    // The export's own reports.
    {IDS_NO_LAYOUT, "No page was written: the web site is set to use neither HTML 4.0 nor HTML tables."},
    {IDS_OBJECTS_LEFT_OUT,
     "The page was written, but these objects overlap others and could not be placed in its "
     "layout table: "},
    {IDS_OBJECTS_OUT_OF_RANGE,
     "The page was written, but these objects lie left of or above the page, or further than 65535 "
     "pixels from its corner, where its layout table cannot place them: "},
};
