// Strings of text editing.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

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
};
