#pragma once
// How the main window reaches the galleries: the page of a content kind, the current page, the links
// gallery, and refitting the pages after the thumbnail size changed. The gallery bar answers by asking its
// tab control, which answers itself.

#include "platform/core/Types.h"

class CBrowser;
class ILinksGallery;

class CGalleryTabs {
public:
    virtual ~CGalleryTabs() = default;
    // Recomputes the pages' smallest and default sizes for every side from all tabs.
    virtual void RecalcTabSizes() = 0;
    // Fits the tab control into the bar and the current page into the tab area.
    virtual void MoveToFit(BOOL force) = 0;
    // The page of the n-th (from 0) tab of that content kind, or null.
    virtual CBrowser* GetTabOfKind(int kind, int n) = 0;
    // The page of the selected tab, or null.
    virtual CBrowser* GetCurrentBrowser() = 0;
    // The links gallery of the first tab of kind 5, or null.
    virtual ILinksGallery* GetLinksGallery() = 0;
    // Tells every page whether it is the current one; answers the number of tabs.
    virtual int MarkCurrentTab() = 0;
};
