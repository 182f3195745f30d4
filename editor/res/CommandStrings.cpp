// Strings of the main window's and the application's commands and of the toolbars: messages, and the
// status-bar prompt and tooltip of each button ("prompt\ntip").
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_commandStrings = {
    {44, "Vantrel couldn't create the web site and open the Web Browser.\n\nClose some applications or some "
         "Vantrel windows.\n\nThen try to Preview again."},
    {138, "Unable To Launch Character Map"},
    {139, "\n\nClick \"OK\" to look for it in the software centre."},
    // %s: what to install on this system (CharacterMapHint.h).
    {140, "Unable to launch a character map!\n\nInstall %s, then choose Special Characters again."},
    {305, "Web Site Properties"},
    {588, "4.0"},
    {701, "This feature is available for Administrators only."},
    {702, "Sorry..."},

    // Main toolbar.
    {57635, "Cut the selection and put it on the Clipboard\nCut"},
    {57634, "Copy the selection and put it on the Clipboard\nCopy"},
    {57637, "Insert Clipboard contents\nPaste"},
    {57643, "Undo the last action\nUndo"},
    {57644, "Redo the previously undone action\nRedo"},
    {32809, "Send the selected objects behind all other objects\nSend to Back"},
    {32808, "Bring the selected objects in front of all other objects\nBring to Front"},
    {32813, "Move the selected objects one step backward\nMove Backward"},
    {32812, "Move the selected objects one step forward\nMove Forward"},

    // Text format toolbar and its commands without buttons.
    {32803, "Make the selected text bold\nBold"},
    {32804, "Make the selected text italic\nItalic"},
    {32805, "Underline the selected text\nUnderline"},
    {32806, "Change the color of the selected text\nText Color"},
    {675, "Insert special characters from the character map\nSpecial Characters"},
    {32861, "Align the paragraph on the left\nLeft Justify"},
    {32862, "Center the paragraph\nCenter Justify"},
    {32863, "Align the paragraph on the right\nRight Justify"},
    {33064, "Align the paragraph on both sides\nFull Justify"},
    {660, "Decrease the indentation of the paragraph\nDecrease Indentation"},
    {661, "Increase the indentation of the paragraph\nIncrease Indent"},
    {32864, "Indent the first line of the paragraph\nFirst Line Indent"},
    {32865, "Indent every line of the paragraph but the first\nHanging Indent"},
    {32866, "Indent every line of the paragraph\nParagraph Indent"},
    {33065, "Make the paragraph a heading\nSet Heading"},
    {672, "Make the heading one step larger\nIncrease Heading"},
    {673, "Make the heading one step smaller\nDecrease Heading"},
    {659, "Start or end a bulleted list\nBullets"},
    {33066, "Make the selected text a link\nHyperlink"},
    {1194, "Change the size of the selected text\nFont Size"},
    {1195, "Change the font of the selected text\nFont"},

    // Page layout toolbar.
    {32871, "Align the left sides of the selected objects\nAlign Left"},
    {32872, "Align the right sides of the selected objects\nAlign Right"},
    {32873, "Align the tops of the selected objects\nAlign Tops"},
    {32874, "Align the bottoms of the selected objects\nAlign Bottoms"},
    {32911, "Center the selected objects horizontally\nCenter Selected Objects Horizontally"},
    {33085, "Center the selected objects vertically\nCenter Selected Objects Vertically"},
    {32912, "Center the selected objects on the page\nCenter to Page"},
    {32820, "Space the selected objects evenly across\nSpace Across"},
    {32821, "Space the selected objects evenly down\nSpace Down"},
    {32989, "Give the selected objects the same width\nEqual Width"},
    {32990, "Give the selected objects the same height\nEqual Height"},
    {32789, "Give the selected objects the same size\nEqual Size"},
    {33022, "Turns the Grid on or off"},

    // The preview window's toolbar.
    {32785, "Go to another web address\nGo to..."},
    {32817, "Go back one page\nBack"},
    {32816, "Go forward one page\nForward"},
    {32818, "Show the page again\nRefresh"},
    {32819, "Stop loading the page\nStop"},
    {33082, "Close the preview window\nClose Preview Window"},

    // Commands of the main window and the application.
    {32988, "Preview the active page\nPreview This Page"},
    {32998, "Add a page file to the project\nOpen Page"},
    {33053, "Change the program's preferences\nProgram Preferences"},
    {32855, "Add a new page to the project\nNew Page"},
    {32985, "Add a copy of the page to the project\nDuplicate Page"},
    {32856, "Delete the active page from the project\nDelete Page"},
    {33057, "Publish the web site as a trial\nTrial Host Web Site"},
    {32828, "Add graphics to the My Stuff gallery\nMy Stuff Gallery Graphic"},
    {32854, "Add a link to the My Links gallery\nMy Links Gallery Link"},
    {33008, "Add a link to a file that visitors can download\nDownloadable File Link"},
    {32995, "What is new in this version of Vantrel\nWhat's New"},
    {32996, "The Vantrel documentation\nDocumentation"},
    {33070, "About Vantrel\nAbout Vantrel"},
    {32795, "Getting started pages and videos\nGetting Started"},
};
