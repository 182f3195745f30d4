// Strings of the main window's and the application's commands and of the toolbars: messages, and the
// status-bar prompt and tooltip of each button ("prompt\ntip").
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/ui/StandardIds.h"

// The table registers itself during static initialization, so other static initializers must not
// rely on its strings. Message ids and command ids share it, and the key decides how a newline
// reads: in a message it breaks a line, in a command's text it parts prompt from tip, so ID_STOP
// gives "Stop loading the page" and "Stop". ID_SNAP_TO_GRID has no newline and thus only a prompt.
// IDS_CHARMAP_MISSING needs exactly one string argument when formatted.
// IDS_CHARMAP_SOFTWARE_CENTRE opens with two newlines because it continues another message.
// Adjacent literals join without a space, so keep the one before the break.
static const CStringTableRegistrar s_commandStrings = {
    {IDS_PREVIEW_FAILED,
     "Vantrel couldn't create the web site and open the Web Browser.\n\nClose some applications or some "
     "Vantrel windows.\n\nThen try to Preview again."},
    {IDS_CHARMAP_CAPTION, "Unable To Launch Character Map"},
    {IDS_CHARMAP_SOFTWARE_CENTRE, "\n\nClick \"OK\" to look for it in the software centre."},
    // %s: what to install on this system (CharacterMapHint.h).
    {IDS_CHARMAP_MISSING,
     "Unable to launch a character map!\n\nInstall %s, then choose Special Characters again."},
    {IDS_SITE_PROPERTIES_CAPTION, "Web Site Properties"},
    {IDS_VERSION_NUMBER, "4.0"},
    {IDS_LIMITED_USER_TEXT, "This feature is available for Administrators only."},
    {IDS_LIMITED_USER_CAPTION, "Sorry..."},

    // Main toolbar.
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
    {ID_SEND_TO_BACK, "Send the selected objects behind all other objects\nSend to Back"},
    {ID_BRING_TO_FRONT, "Bring the selected objects in front of all other objects\nBring to Front"},
    {ID_MOVE_BACKWARD, "Move the selected objects one step backward\nMove Backward"},
    {ID_MOVE_FORWARD, "Move the selected objects one step forward\nMove Forward"},

    // Text format toolbar and its commands without buttons.
    {ID_FORMAT_BOLD, "Make the selected text bold\nBold"},
    {ID_FORMAT_ITALIC, "Make the selected text italic\nItalic"},
    {ID_FORMAT_UNDERLINE, "Underline the selected text\nUnderline"},
    {ID_FORMAT_TEXT_COLOR, "Change the color of the selected text\nText Color"},
    {ID_FORMAT_SPECIAL_CHARACTERS, "Insert special characters from the character map\nSpecial Characters"},
    {ID_FORMAT_ALIGN_LEFT, "Align the paragraph on the left\nLeft Justify"},
    {ID_FORMAT_ALIGN_CENTER, "Center the paragraph\nCenter Justify"},
    {ID_FORMAT_ALIGN_RIGHT, "Align the paragraph on the right\nRight Justify"},
    {ID_FORMAT_ALIGN_FULL, "Align the paragraph on both sides\nFull Justify"},
    {ID_FORMAT_DECREASE_INDENT, "Decrease the indentation of the paragraph\nDecrease Indentation"},
    {ID_FORMAT_INCREASE_INDENT, "Increase the indentation of the paragraph\nIncrease Indent"},
    {ID_FORMAT_FIRST_LINE_INDENT, "Indent the first line of the paragraph\nFirst Line Indent"},
    {ID_FORMAT_HANGING_INDENT, "Indent every line of the paragraph but the first\nHanging Indent"},
    {ID_FORMAT_PARAGRAPH_INDENT, "Indent every line of the paragraph\nParagraph Indent"},
    {ID_FORMAT_HEADING, "Make the paragraph a heading\nSet Heading"},
    {ID_FORMAT_HEADING_UP, "Make the heading one step larger\nIncrease Heading"},
    {ID_FORMAT_HEADING_DOWN, "Make the heading one step smaller\nDecrease Heading"},
    {ID_FORMAT_BULLETS, "Start or end a bulleted list\nBullets"},
    {ID_FORMAT_HYPERLINK, "Make the selected text a link\nHyperlink"},
    {ID_FORMAT_FONT_SIZE, "Change the size of the selected text\nFont Size"},
    {ID_FORMAT_FONT_NAME, "Change the font of the selected text\nFont"},

    // Page layout toolbar.
    {ID_ALIGN_LEFT, "Lines up the left sides of the selected objects\nAlign Left"},
    {ID_ALIGN_RIGHT, "Lines up the right sides of the selected objects\nAlign Right"},
    {ID_ALIGN_TOPS, "Lines up the tops of the selected objects\nAlign Tops"},
    {ID_ALIGN_BOTTOMS, "Lines up the bottoms of the selected objects\nAlign Bottoms"},
    {ID_CENTER_HORIZONTALLY, "Centers selected objects horizontally relative to each other\nCenter Selected "
                             "Objects Horizontally"},
    {ID_CENTER_VERTICALLY,
     "Centers selected objects vertically  relative to each other\nCenter Selected Objects Vertically"},
    {ID_CENTER_ON_PAGE, "Centers selected objects relative to the page\nCenter to Page"},
    {ID_SPACE_ACROSS,
     "Spaces the selected objects evenly across the page (use <CTRL> key for no space)\nSpace Across"},
    {ID_SPACE_DOWN,
     "Spaces the selected objects evenly down the page (use <CTRL> key for no space)\nSpace Down"},
    {ID_EQUAL_WIDTH, "Makes the width of all selected objects the same\nEqual Width"},
    {ID_EQUAL_HEIGHT, "Makes the heightof all selected objects the same\nEqual Height"},
    {ID_EQUAL_SIZE, "Makes the size of all selected objects the same\nEqual Size"},
    {ID_PUSH_OBJECTS_DOWN,
     "Pushes all objects below top of selected object down the page\nPush Objects Down"},
    {ID_PULL_OBJECTS_UP, "Pulls all objects below top of selected object upthe page\nPull Objects Up"},
    {ID_ARRANGE_ON_PAGE,
     "Arranges selected objects in a rectangle on the page, resizing if required\nArrange on Page"},
    {ID_SNAP_TO_GRID, "Turns the Grid on or off"},

    // The preview window's toolbar.
    {ID_GO_TO, "Go to another web address\nGo to..."},
    {ID_BACK, "Go back one page\nBack"},
    {ID_FORWARD, "Go forward one page\nForward"},
    {ID_REFRESH, "Show the page again\nRefresh"},
    {ID_STOP, "Stop loading the page\nStop"},
    {ID_CLOSE_PREVIEW_WINDOW, "Close the preview window\nClose Preview Window"},
    {ID_BACK_TO_PREVIEW, "Show the previewed page again\nBack to Preview"},

    // Commands of the main window and the application.
    {ID_PREVIEW_PAGE, "Preview the active page\nPreview This Page"},
    {ID_OPEN_PAGE, "Add a page file to the project\nOpen Page"},
    {ID_PROGRAM_PREFERENCES, "Change the program's preferences\nProgram Preferences"},
    {ID_NEW_PAGE, "Add a new page to the project\nNew Page"},
    {ID_DUPLICATE_PAGE, "Add a copy of the page to the project\nDuplicate Page"},
    {ID_DELETE_PAGE, "Delete the active page from the project\nDelete Page"},
    {ID_TRIAL_HOST_SITE, "Publish the web site as a trial\nTrial Host Web Site"},
    {ID_MY_STUFF_GRAPHIC, "Add graphics to the My Stuff gallery\nMy Stuff Gallery Graphic"},
    {ID_MY_LINKS_LINK, "Add a link to the My Links gallery\nMy Links Gallery Link"},
    {ID_DOWNLOAD_LINK, "Add a link to a file that visitors can download\nDownloadable File Link"},
    {ID_WHATS_NEW, "What is new in this version of Vantrel\nWhat's New"},
    {ID_DOCUMENTATION, "The Vantrel documentation\nDocumentation"},
    {ID_ABOUT_PAGE, "About Vantrel\nAbout Vantrel"},
    {ID_WEB_GETTING_STARTED, "Getting started pages and videos\nGetting Started"},
};
