// Strings of text editing.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

// Long messages are split into adjacent literals that the compiler joins without adding anything,
// so the space at the end of a piece is part of the message: without it "side handles" would read
// "sidehandles". IDS_TEXT_PUBLISH_ERROR takes the object's name first and the reason second. The
// add, insert and paste names come in pairs, one object or several, so a change of wording has to
// be made in both. IDS_ADD_FROM_GALLERY is also registered with the page editor's strings;
// initialization order between source files is unspecified, so both texts must stay the same.
static const CStringTableRegistrar s_textStrings = {
    {IDS_SELECTED_TEXT_STATUS,
     "Mouse is over selected text object. Double click to edit. Change width with side "
     "handles. Right click for menu."},
    {IDS_TEXT_STATUS,
     "Mouse is over a Text Object. Click to select, double click to edit text. Right click for "
     "menu."},
    {IDS_TEXT_PUBLISH_ERROR, "The text object \"%s\" could not be published: %s"},
    {IDS_FONT_WEB_SAFE, "This font is from the Web Safe group of fonts."},
    {IDS_FONT_REASONABLY_WEB_SAFE, "This font is from the reasonably Web Safe group of fonts."},
    {IDS_FONT_CAUTIONARY,
     "This font is from the cautionary group of fonts. Some visitors to your web page may "
     "not see this exact font."},
    {IDS_FONT_AS_GRAPHIC, "Use of this font will turn the text object into a graphic on your web page."},
    {IDS_ADD_TEXT_OBJECT, "Add text object"},
    {IDS_ADD_TEXT_OBJECTS, "Add text objects"},
    {IDS_INSERT_TEXT_OBJECT, "Insert text object"},
    {IDS_INSERT_TEXT_OBJECTS, "Insert text objects"},
    {IDS_PASTE_TEXT_OBJECT, "Paste text object"},
    {IDS_PASTE_TEXT_OBJECTS, "Paste text objects"},
    {IDS_TEXT_FILE_UNREADABLE,
     "Vantrel couldn't read the text file you selected.\n\nIt may not be the correct type of file. Check it "
     "in your word processor and save it as an RTF file or as a TXT file.\n\nThen try it again."},
    {IDS_TEXT_FILE_NO_MEMORY,
     "Vantrel couldn't read the text file.\n\nThere wasn't enough memory to read it. Try closing some "
     "windows or other programs.\n\nThen try again."},
    {IDS_ADD_FROM_GALLERY, "Add From Gallery"},
    {IDS_TEXT_TOO_WIDE,
     "The contents of the clipboard cannot create a new Text Object.\n\nPlease Save the text to a file and "
     "choose 'Text From File' from the 'Insert' menu."},
    {IDS_ALPHABET_NO_LETTERS, "The graphical alphabet has no picture for this message."},
};
