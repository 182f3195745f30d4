// Strings of text editing: what each web-safety class of fonts means.
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_textStrings = {
    {427, "This font is from the Web Safe group of fonts."},
    {428, "This font is from the reasonably Web Safe group of fonts."},
    {429, "This font is from the cautionary group of fonts. Some visitors to your web page may not see this "
          "exact font."},
    {430, "Use of this font will turn the text object into a graphic on your web page."},
};
