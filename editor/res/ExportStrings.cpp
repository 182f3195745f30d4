// Strings of the page export and of the page objects' default behaviour.
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_exportStrings = {
    {92, "Creating directory: "},
    {103, "Object is Locked"},
    {106, "This object has been locked to prevent resizing.\nWould you like to remove the lock?"},
    {109, "Object Is Locked"},
    {113, "This object has been locked to prevent moving.\nWould you like to remove the lock?"},
    {196, "$thissitename$"},
    {307, "$shtmlpageurl$"},
    {309, "$dhtmlpageurl$"},
    {315, "Vantrel, Version 4.0 SP3 for Windows"},
    {324, "$dhtmlcss$"},
    {330, "unable to link HTML file symbols."},
    {331, "unable to insert cascading style sheets."},
    {332, "unable to build image table--out of memory."},
    {333, "unable to build image table--couldn't create output file(s)."},
    {335, "unable to build image table."},
    {348, "Merging overlapping objects..."},
    {350, "Building image table..."},
    {351, "Building audio table..."},
    {353, "Generating HTML 4.0 version of this page..."},
    {354, "Building page header."},
    {355, "Building page body."},
    {356, "Resolving page links."},
    {360, "$thisfolderurl$"},

    // The export's own reports.
    {48001, "No page was written: the web site is set to use neither HTML 4.0 nor HTML tables."},
    {48002, "The page was written, but these objects overlap others and could not be placed in its "
            "layout table: "},
    {48003, "The page was written, but these objects lie left of or above the page, or further than 65535 "
            "pixels from its corner, where its layout table cannot place them: "},
};
