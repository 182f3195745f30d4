// Strings of the docked bars: the status texts of the gallery bar and the page list, the page list's
// captions and name messages, and the titles and descriptions of the standard gallery tabs.
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_barStrings = {
    {89, "Browsers"},
    {104, "Click and drag the bar to move the the gallery to the top, left, right or bottom edge."},
    {117, "Click and drag the bar to move the the page list to the top, left, right or bottom edge."},
    {131, "Untitled"},
    {134, "Click and drag the bar to resize the gallery."},
    {135, "Click and drag the bar to resize the page list."},
    {136, "Press this to hide the Galleries."},
    {137, "Press this to hide the Page List."},
    {172, "Site Properties"},
    {173, "Delete Page"},
    {174, "Add Page"},
    {197,
     "The name you entered is already used by another page. Each page must have a unique name. Enter a name "
     "for this page that is unique."},
    {276, "Duplicate Page"},
    {1066, "You can't use periods, single quotes, or double quotes in page names. These are reserved "
           "characters for "
           "Vantrel's use only.\n\nPlease try again."},
    {1583,
     "You cannot name your page \"index\" or \"index.html\". Give it a name that describes your site or the "
     "page.\n\nVantrel will name the resulting files correctly, including the index.html page."},
    {20100, "Page names become file names, so they can't contain slashes or backslashes, and can't be "
            "blank.\n\nPlease "
            "try again."},

    // Status texts of the page list's controls, under their control ids.
    {1009, "Click on page to display it, right click to get the PageList menu."},
    {1034, "Press this to add a page to the current web site"},
    {1119, "Press this to edit the web site's properties"},
    {1193, "Press this to delete the active page from the web site"},

    // The standard gallery tabs: descriptions, then titles.
    {390, "This gallery contains text fonts."},
    {392, "This gallery contains special effects you can apply to objects on your page."},
    {393, "This gallery contains Multimedia you can add to your page or its objects."},
    {395, "This gallery contains hyperlinks you can add to your page."},
    {397, "This gallery contains your stuff. Objects and graphics that you've saved for later use.."},
    {399, "Text"},
    {401, "Special FX"},
    {403, "MultiMedia"},
    {405, "My Stuff"},
    {407, "Links"},
};
