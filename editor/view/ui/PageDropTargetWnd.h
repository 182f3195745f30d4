#pragma once
// The page window's drop target on the toolkit: it tells the page's drop target what a drag over the
// window offers (by the formats the drag lists), with the Ctrl and Alt keys, and on the drop hands it
// the dropped data: the editor's own record, files as an address list, a picture or text.

#include <memory>

class CTolvekView;
class wxDropTarget;

// A new drop target for the view's window, which the window owns once it is set.
wxDropTarget* CreatePageDropTarget(CTolvekView& view);
