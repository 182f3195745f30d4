#pragma once
// What the page's drawing asks of a view that shows it. The page view implements it next to its CView
// base; the page finds it among its views (a view without it is drawn for as an inactive one).

#include "platform/core/Types.h"

class CTolvekObj;

class IPageViewDrawing {
public:
    virtual ~IPageViewDrawing() = default;
    // The view's one-shot request for a drawing without grid, handles and guides: read and cleared.
    virtual BOOL TakeCleanDrawingRequest() = 0;
    virtual BOOL IsActiveView() = 0;
    // TRUE while the view renders the page into a picture file.
    virtual BOOL IsSavingPagePicture() = 0;
    // TRUE while the view prints the page.
    virtual BOOL IsPrintingPage() = 0;
    virtual BOOL IsObjectSelected(CTolvekObj* object) = 0;
    // The width of a vertical scroll bar, which the page guides leave free at the right.
    virtual int GetVerticalScrollBarWidth() = 0;
};
