// Strings of the application shell: start-up, main frame, preferences, per-user set-up, and the
// framework's own texts (window titles, document kinds, status bar, prompts of the shell's commands).
#include "editor/res/CommandIds.h"
#include "editor/res/MenuIds.h"
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/ui/StandardIds.h"

// Supplies the shell's texts as pairs of id and string, handed to one registrar object during
// static initialization, so other code reaches them by id alone. Newlines inside a string separate
// fields and must keep their count. The preview template, for example, leaves its title, filter
// name and extension empty but keeps their newlines, so "Vantrel.Preview" stays the sixth field. A
// command's prompt splits the same way: "Print the active page" is the status text and "Print" the
// tooltip. Placeholders fix the arguments a caller passes: one string for the missing art file,
// two unsigned ints for page progress, the count done before the total.
static const CStringTableRegistrar s_shellStrings = {
    {IDS_STARTUP_FAILED,
     "A fatal error occurred starting Vantrel. Files may be missing: please reinstall the application and "
     "try again."},
    {IDS_BACKGROUND_TILE, "BackTile.BMP"},
    {IDS_RECENT_FILE_SECTION, "Recent File List"},
    {IDS_RECENT_FILE_ENTRY, "File%d"},
    {IDR_MAINFRAME, "Vantrel"},
    // Document templates: title, document name, new-document name, filter name, filter extension, type
    // id, type name.
    {IDR_PAGE_TYPE, "\nPage\nPage\nVantrel Page (*.lvx)\n.lvx\nVantrel.Page\nVantrel Page"},
    {IDR_PREVIEW_TYPE, "\nPreview\nPreview\n\n\nVantrel.Preview\nVantrel Preview"},
    {IDR_PROJECT_TYPE, "\nProject\nProject\nVantrel Project (*.rnx)\n.rnx\nVantrel.Project\nVantrel Project"},
    {IDS_NEEDS_BROWSER,
     "Vantrel requires the installation of Internet Explorer 5.5 or greater. You may install Internet "
     "Explorer from the Microsoft website at http://www.microsoft.com/windows/ie/"},
    {IDS_ART_FILE_MISSING,
     "Vantrel couldn't find the file:\n\n%s\n\nThis file is associated with the graphic you dropped. Make "
     "sure that your CD is in the drive or that the 'ART' folder has not been moved since you last "
     "installed Vantrel."},
    {IDS_PALETTE_DISPLAY_WARNING,
     "Warning!\n\nVantrel does not support running in 256 colors. Do you want to run Vantrel anyway?"},
    {IDS_SMALL_SCREEN_WARNING,
     "Warning!\n\nVantrel does not support running with a screen resolution of less that 800x600. Do you "
     "want to run Vantrel anyway?"},
    {IDS_ERROR_OCCURRED, "An Error Occurred."},
    {IDS_FORMAT_TOOLBAR_TITLE, "Text Format Toolbar"},
    {IDS_LAYOUT_TOOLBAR_TITLE, "Page Layout Toolbar"},
    {IDS_PRODUCT_NAME, "Vantrel 4.0"},
    {IDS_MAIN_TOOLBAR_TITLE, "Main Toolbar"},
    {IDS_CONTENT_PACK_KEY, "Software\\Orlinsk\\Vantrel Content Packs\\Content KV4 Min\\Content"},

    // The framework's texts.
    {AFX_IDS_APP_TITLE, "Vantrel 4.0"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {AFX_IDS_OPENFILE, "Open"},

    // Prompts of the shell's commands: the status-bar text, then the tooltip.
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPage Setup"},
    {ID_FILE_PRINT, "Print the active page\nPrint"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nVersion Info"},
    {ID_APP_EXIT, "Quit the application; prompts to save the project\nExit"},
    {ID_HELP_FINDER, "List Help topics that are available for Vantrel\nHelp Topics"},
    {ID_HELP, "Display help for the current task or command\nHelp"},
    {ID_VIEW_TOOLBAR, "Show or hide the main toolbar\nToggle Main Toolbar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle Status Bar"},
    {ID_NEW_PROJECT, "Create a new web site project\nNew Project"},
    {ID_OPEN_PROJECT, "Open an existing web site project\nOpen Project"},
    {ID_CLOSE_PROJECT, "Close the web site project\nClose Project"},
    {ID_SAVE_PROJECT, "Save the web site project\nSave Project"},
    {ID_SAVE_PROJECT_AS, "Save the web site project under a new name\nSave Project As"},
    {ID_CLOSE_WINDOW, "Close the active window\nClose"},
    {ID_VIEW_GALLERIES, "Show or hide the galleries\nGalleries"},
    {ID_VIEW_PAGE_LIST, "Show or hide the page list\nPage List"},
    {ID_VIEW_FORMAT_TOOLBAR, "Show or hide the text format toolbar\nFormat Toolbar"},
    {ID_VIEW_LAYOUT_TOOLBAR, "Show or hide the page layout toolbar\nLayout Toolbar"},
    {ID_SMALL_THUMBNAILS, "Show small or large pictures in the galleries\nSmall Thumbnails"},
    {ID_HIGHLIGHT_MULTIMEDIA, "Highlight Objects with MultiMedia"},
    {ID_SOUND_ON_OFF, "Sound On/Off"},
    {ID_CLOSE_ALL, "Close all open pages\nClose All"},
    {ID_CLEAR_UNDO_LISTS, "Clear the undo lists of all open pages\nClear Undo Lists"},
    {ID_PREVIEW_SITE, "Preview the whole web site\nPreview Web Site"},
    {ID_SAVE_SITE_TO_INTERNET, "Save the web site to the internet\nSave Web Site to Internet"},
    {ID_SAVE_SITE_TO_DISK, "Save the web site to a folder on your hard drive\nSave Web Site to Hard Drive"},
    {ID_SITE_PROPERTIES, "Change the properties of the web site\nWeb Site Properties"},
    {ID_TIP_OF_THE_DAY, "Show a tip about Vantrel\nTip of the Day"},
    {IDS_PAGE_FILE_PROGRESS_TITLE, "Vantrel"},
    {IDS_PAGE_SAVE_PROGRESS, "Saving the page: %u of %u objects"},
    {IDS_PAGE_LOAD_PROGRESS, "Opening the page: %u of %u objects"},
};
