// Strings of the application shell: start-up, main frame, preferences, per-user set-up, and the
// framework's own texts (window titles, document kinds, status bar, prompts of the shell's commands).
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_shellStrings = {
    {21,
     "A fatal error occurred starting Vantrel. Files may be missing: please reinstall the application and "
     "try again."},
    {63, "BackTile.BMP"},
    {85, "Recent File List"},
    {90, "File%d"},
    {142, "Vantrel"},
    // Document templates: title, document name, new-document name, filter name, filter extension, type
    // id, type name.
    {143, "\nPage\nPage\nVantrel Page (*.lvx)\n.lvx\nVantrel.Page\nVantrel Page"},
    {145, "\nPreview\nPreview\n\n\nVantrel.Preview\nVantrel Preview"},
    {188, "\nProject\nProject\nVantrel Project (*.rnx)\n.rnx\nVantrel.Project\nVantrel Project"},
    {184, "Vantrel requires the installation of Internet Explorer 5.5 or greater. You may install Internet "
          "Explorer from the Microsoft website at http://www.microsoft.com/windows/ie/"},
    {193,
     "Vantrel couldn't find the file:\n\n%s\n\nThis file is associated with the graphic you dropped. Make "
     "sure that your CD is in the drive or that the 'ART' folder has not been moved since you last "
     "installed Vantrel."},
    {217, "Warning!\n\nVantrel does not support running in 256 colors. Do you want to run Vantrel anyway?"},
    {218,
     "Warning!\n\nVantrel does not support running with a screen resolution of less that 800x600. Do you "
     "want to run Vantrel anyway?"},
    {253, "An Error Occurred."},
    {630, "Text Format Toolbar"},
    {631, "Page Layout Toolbar"},
    {632, "Vantrel 4.0"},
    {633, "Main Toolbar"},
    {20063, "Software\\Orlinsk\\Vantrel Content Packs\\Content KV4 Min\\Content"},

    // The framework's texts.
    {57344, "Vantrel 4.0"},
    {57345, "Ready"},
    {59137, "CAP"},
    {59138, "NUM"},
    {59139, "SCRL"},
    {61440, "Open"},

    // Prompts of the shell's commands: the status-bar text, then the tooltip.
    {57606, "Change the printer and printing options\nPage Setup"},
    {57607, "Print the active page\nPrint"},
    {57664, "Display program information, version number and copyright\nVersion Info"},
    {57665, "Quit the application; prompts to save the project\nExit"},
    {57667, "List Help topics that are available for Vantrel\nHelp Topics"},
    {57670, "Display help for the current task or command\nHelp"},
    {59392, "Show or hide the main toolbar\nToggle Main Toolbar"},
    {59393, "Show or hide the status bar\nToggle Status Bar"},
    {32843, "Create a new web site project\nNew Project"},
    {32844, "Open an existing web site project\nOpen Project"},
    {32825, "Close the web site project\nClose Project"},
    {32846, "Save the web site project\nSave Project"},
    {32847, "Save the web site project under a new name\nSave Project As"},
    {32845, "Close the active window\nClose"},
    {32811, "Show or hide the galleries\nGalleries"},
    {32875, "Show or hide the page list\nPage List"},
    {32876, "Show or hide the text format toolbar\nFormat Toolbar"},
    {33025, "Show or hide the page layout toolbar\nLayout Toolbar"},
    {32802, "Show small or large pictures in the galleries\nSmall Thumbnails"},
    {32792, "Highlight Objects with MultiMedia"},
    {32791, "Sound On/Off"},
    {33024, "Close all open pages\nClose All"},
    {32986, "Clear the undo lists of all open pages\nClear Undo Lists"},
    {32783, "Preview the whole web site\nPreview Web Site"},
    {32807, "Save the web site to the internet\nSave Web Site to Internet"},
    {32896, "Save the web site to a folder on your hard drive\nSave Web Site to Hard Drive"},
    {32857, "Change the properties of the web site\nWeb Site Properties"},
    {251, "Show a tip about Vantrel\nTip of the Day"},
};
