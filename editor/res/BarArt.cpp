// Pictures of the docked bars: the page list's row pictures (home page, page, header, navigation
// and footer frame pages, 16 pixels each) and the small close button's up and down states. The close
// button's face is left clear, so it takes the bar's colour.
#include "editor/res/BitmapIds.h"
#include "platform/ui/BitmapResources.h"

namespace {
// One strip holds five cells of 16 by 16, and each group after the first is shifted by 16 times
// its position: the footer page, at index 4, starts at x = 64. A sixth picture would go at 80 and
// need the width of 96 in the registrar's argument, the svg width and the viewBox alike. The blue
// bar's place tells the frame pages apart: top, left or bottom. The raw string needs its svg
// delimiter because translate(16,0) is followed by a double quote, which would end a plain raw
// literal.
const CBitmapRegistrar
    s_pageImages(IDB_PAGE_IMAGES, 80, 16,
                 R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="16" viewBox="0 0 80 16">
<g>
<path d="M3.5 1.5 H10 L13.5 5 V14.5 H3.5 Z" fill="#ffffff" stroke="#5a6b7d"/>
<path d="M10 1.5 V5 H13.5" fill="#dde6ef" stroke="#5a6b7d"/>
<path d="M4.5 9.5 L8.5 5.5 L12.5 9.5 Z" fill="#c8501e"/>
<rect x="5.5" y="9.5" width="6" height="4" fill="#e8702a"/>
<rect x="7.5" y="11" width="2" height="2.5" fill="#ffffff"/>
</g>
<g transform="translate(16,0)">
<path d="M3.5 1.5 H10 L13.5 5 V14.5 H3.5 Z" fill="#ffffff" stroke="#5a6b7d"/>
<path d="M10 1.5 V5 H13.5" fill="#dde6ef" stroke="#5a6b7d"/>
<path d="M5.5 7.5 H11.5 M5.5 9.5 H11.5 M5.5 11.5 H10" stroke="#7d97ad" fill="none"/>
</g>
<g transform="translate(32,0)">
<path d="M3.5 1.5 H10 L13.5 5 V14.5 H3.5 Z" fill="#ffffff" stroke="#5a6b7d"/>
<path d="M10 1.5 V5 H13.5" fill="#dde6ef" stroke="#5a6b7d"/>
<rect x="4" y="2" width="6" height="3" fill="#1f78b4"/>
<path d="M5.5 8.5 H11.5 M5.5 10.5 H11.5 M5.5 12.5 H10" stroke="#7d97ad" fill="none"/>
</g>
<g transform="translate(48,0)">
<path d="M3.5 1.5 H10 L13.5 5 V14.5 H3.5 Z" fill="#ffffff" stroke="#5a6b7d"/>
<path d="M10 1.5 V5 H13.5" fill="#dde6ef" stroke="#5a6b7d"/>
<rect x="4" y="2" width="3" height="12" fill="#1f78b4"/>
<path d="M8.5 7.5 H12 M8.5 9.5 H12 M8.5 11.5 H11" stroke="#7d97ad" fill="none"/>
</g>
<g transform="translate(64,0)">
<path d="M3.5 1.5 H10 L13.5 5 V14.5 H3.5 Z" fill="#ffffff" stroke="#5a6b7d"/>
<path d="M10 1.5 V5 H13.5" fill="#dde6ef" stroke="#5a6b7d"/>
<rect x="4" y="11" width="9" height="3" fill="#1f78b4"/>
<path d="M5.5 6.5 H11.5 M5.5 8.5 H10" stroke="#7d97ad" fill="none"/>
</g>
</svg>)svg");

const CBitmapRegistrar
    s_closeUp(IDB_LITTLE_CLOSE_UP, 12, 12,
              R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12">
<path d="M0.5 11.5 V0.5 H11.5" fill="none" stroke="#ffffff"/>
<path d="M0.5 11.5 H11.5 V0.5" fill="none" stroke="#808080"/>
<path d="M3.5 3.5 L8.5 8.5 M8.5 3.5 L3.5 8.5" stroke="#202020" stroke-width="1.6" fill="none"/>
</svg>)svg");

// The two edge colours change places to look sunken, and the cross moves one pixel right and down,
// from 3.5 to 4.5. The size stays the same as the raised picture's, so the two line up when
// exchanged.
const CBitmapRegistrar
    s_closeDown(IDB_LITTLE_CLOSE_DOWN, 12, 12,
                R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12">
<path d="M0.5 11.5 V0.5 H11.5" fill="none" stroke="#808080"/>
<path d="M0.5 11.5 H11.5 V0.5" fill="none" stroke="#ffffff"/>
<path d="M4.5 4.5 L9.5 9.5 M9.5 4.5 L4.5 9.5" stroke="#202020" stroke-width="1.6" fill="none"/>
</svg>)svg");
} // namespace
