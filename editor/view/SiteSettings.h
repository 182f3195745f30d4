#pragma once
// The site's settings that the page view changes: the grid (which every page of the site shares) and
// the host the site is published to, with the user's choice for new sites beside it.

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class CTolvekDoc;

// Turns the site's Snap to Grid switch and repaints the page; FALSE for a page of no site. The page is
// not marked changed.
BOOL ToggleSnapToGrid(CTolvekDoc& page);
// The site's grid spacing, each side kept within 6 to 144 pixels; FALSE for a page of no site.
BOOL SetSiteGridSize(CTolvekDoc& page, CSize size);
// The hosting service, or another host reached by FTP, for the page's site and as the user's choice
// for new sites. Another host for a site that has one already changes nothing. FALSE when nothing
// changed.
BOOL UseHostingService(CTolvekDoc& page);
BOOL UseOtherHost(CTolvekDoc& page);
// TRUE when the site is published to the hosting service (host kinds 0 and 2).
BOOL UsesHostingService(const CTolvekDoc& page);
