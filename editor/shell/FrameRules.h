#pragma once
// Rules of the main window that need no window: its title and whether a stored placement still fits the
// screen.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

// "Vantrel", and " - " with the site's title while a project is open.
CString ComposeMainFrameTitle(BOOL projectOpen, const CString& siteTitle);
// TRUE when the stored rectangle has a positive width and height and both its top-left and its
// bottom-right corner lie inside the screen (a corner on the right or bottom edge lies outside).
BOOL IsPlacementOnScreen(const CRect& stored, CSize screen);
