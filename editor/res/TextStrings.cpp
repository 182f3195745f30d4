// Strings of text editing.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_textStrings = {
    {IDS_FONT_WEB_SAFE, "This font is from the Web Safe group of fonts."},
    {IDS_FONT_REASONABLY_WEB_SAFE, "This font is from the reasonably Web Safe group of fonts."},
    {IDS_FONT_CAUTIONARY,
     "This font is from the cautionary group of fonts. Some visitors to your web page may "
     "not see this exact font."},
    {IDS_FONT_AS_GRAPHIC, "Use of this font will turn the text object into a graphic on your web page."},
};
