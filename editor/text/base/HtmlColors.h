#pragma once
// Colours as HTML names them: the sixteen basic colours of HTML 4 by name, anything else as "#rrggbb".
// Page colours and the colours of converted rich text are written through the same rule.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

// One of the sixteen basic colours (0 black ... 15 white); other indexes give CLR_INVALID.
COLORREF GetBasicHtmlColor(int index);
// The lightest grey the display does not show as pure white; it is named "white" too.
COLORREF GetNearWhiteColor();
// The basic colour's name, "white" for near white, else "#rrggbb" in lower case.
CString GetHtmlColorName(COLORREF color);
