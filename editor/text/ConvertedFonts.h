#pragma once
// Whether a text uses faces that the site publishes as pictures: a "Yellow" face (class 2) while the
// project converts those, or a "Red" one (class 3) while it converts those. Faces the font list does not
// know never count.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CFontList;

// Looks at every FONT-FAMILY style value and every face attribute of the HTML.
BOOL UsesConvertedFonts(const CString& html, BOOL convertYellow, BOOL convertRed, const CFontList& fonts);
