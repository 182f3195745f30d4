// Strings of the docked bars: the status texts of the gallery bar and the page list, the page list's
// captions and name messages, and the titles and descriptions of the standard gallery tabs.
#include "editor/res/BarIds.h"
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

// The keys come from three headers: string ids, command ids and the control id IDC_PAGE_LIST. They
// share this one table, so their numbers must stay distinct across the headers; 1009, the page
// list's, should not be given to another text. The page name messages only state the naming rules,
// so a change to what names are accepted has to be made here as well. Adjacent literals join
// without a separator: "characters for " keeps its final space so that "Vantrel's" does not run
// into it. A pair of \n leaves an empty line between paragraphs.
static const CStringTableRegistrar s_barStrings = {
    {IDS_BROWSERS_FOLDER, "Browsers"},
    {IDS_GALLERY_MOVE_HINT,
     "Click and drag the bar to move the the gallery to the top, left, right or bottom edge."},
    {IDS_PAGELIST_MOVE_HINT,
     "Click and drag the bar to move the the page list to the top, left, right or bottom edge."},
    {IDS_UNTITLED_PAGE, "Untitled"},
    {IDS_GALLERY_SIZE_HINT, "Click and drag the bar to resize the gallery."},
    {IDS_PAGELIST_SIZE_HINT, "Click and drag the bar to resize the page list."},
    {IDS_GALLERY_CLOSE_HINT, "Press this to hide the Galleries."},
    {IDS_PAGELIST_CLOSE_HINT, "Press this to hide the Page List."},
    {IDS_SITE_PROPERTIES, "Site Properties"},
    {IDS_DELETE_PAGE, "Delete Page"},
    {IDS_ADD_PAGE, "Add Page"},
    {IDS_PAGE_NAME_IN_USE,
     "The name you entered is already used by another page. Each page must have a unique name. Enter a name "
     "for this page that is unique."},
    {IDS_DUPLICATE_PAGE, "Duplicate Page"},
    {IDS_PAGE_NAME_RESERVED_CHARS,
     "You can't use periods, single quotes, or double quotes in page names. These are reserved "
     "characters for "
     "Vantrel's use only.\n\nPlease try again."},
    {IDS_PAGE_NAME_INDEX,
     "You cannot name your page \"index\" or \"index.html\". Give it a name that describes your site or the "
     "page.\n\nVantrel will name the resulting files correctly, including the index.html page."},
    {IDS_PAGE_NAME_NOT_A_FILE_NAME,
     "Page names become file names, so they can't contain slashes or backslashes, and can't be "
     "blank.\n\nPlease "
     "try again."},

    // Status texts of the page list's controls, under their control ids.
    {IDC_PAGE_LIST, "Click on page to display it, right click to get the PageList menu."},
    {ID_PAGELIST_ADD, "Press this to add a page to the current web site"},
    {ID_PAGELIST_PROPERTIES, "Press this to edit the web site's properties"},
    {ID_PAGELIST_DELETE_ACTIVE, "Press this to delete the active page from the web site"},

    // The standard gallery tabs: descriptions, then titles.
    {IDS_TEXT_TAB_DESCRIPTION, "This gallery contains text fonts."},
    {IDS_EFFECTS_TAB_DESCRIPTION,
     "This gallery contains special effects you can apply to objects on your page."},
    {IDS_MULTIMEDIA_TAB_DESCRIPTION,
     "This gallery contains Multimedia you can add to your page or its objects."},
    {IDS_LINKS_TAB_DESCRIPTION, "This gallery contains hyperlinks you can add to your page."},
    {IDS_MY_STUFF_TAB_DESCRIPTION,
     "This gallery contains your stuff. Objects and graphics that you've saved for later use.."},
    {IDS_TEXT_TAB_TITLE, "Text"},
    {IDS_EFFECTS_TAB_TITLE, "Special FX"},
    {IDS_MULTIMEDIA_TAB_TITLE, "MultiMedia"},
    {IDS_MY_STUFF_TAB_TITLE, "My Stuff"},
    {IDS_LINKS_TAB_TITLE, "Links"},
};
