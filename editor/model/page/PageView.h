#pragma once
// What a page asks of the views that show it: their selection. The page view implements it next to its
// CView base; the page finds it among its views.

#include "platform/core/Types.h"

class CTolvekObj;

class IPageView {
public:
    virtual ~IPageView() = default;
    // With add 0 the selection is cleared first; a null object then ends the call.
    virtual void Select(CTolvekObj* object, BOOL add) = 0;
    // Takes the object out of the selection when it is there.
    virtual void Deselect(CTolvekObj* object) = 0;
};
