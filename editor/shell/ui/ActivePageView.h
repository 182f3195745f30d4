#pragma once
// The view of the main window's active page window.

#include "platform/core/Types.h"

class CViewWnd;
class IPageViewCommands;

// The active view of the active child of the main window; null without a main window, an active child
// or a view. With onlyPageViews, null as well when the view is not a page view (a preview, say).
CViewWnd* GetActivePageView(BOOL onlyPageViews);
// The page view's commands, when the active view is a page view.
IPageViewCommands* GetActivePageCommands();
