#pragma once
// What the preferences need of the main frame and of its two docked bars to save and restore where the
// bars stand. The frame and the bars implement it.

#include "platform/core/Types.h"

class IDockedBarState {
public:
    virtual ~IDockedBarState() = default;
    virtual DWORD GetDockSide() const = 0;
    // Docks the bar at the side (forced: even when it is there already); answers the previous side.
    virtual DWORD SetDockSide(DWORD side, BOOL force) = 0;
    // Only sets the side, for a bar that is docked later.
    virtual void StoreDockSide(DWORD side) = 0;
    virtual BOOL IsBarVisible() const = 0;
    // A hidden bar takes its saved size as the size it asks for when it is shown again.
    virtual void RequestSavedSize() = 0;
    // Moves the bar to the top of the z-order among its siblings.
    virtual void RaiseToTop() = 0;
};

class IBarStateFrame {
public:
    virtual ~IBarStateFrame() = default;
    // The toolbars' and the status bar's state under the name.
    virtual void LoadToolBarState(const char* name) = 0;
    virtual void SaveToolBarState(const char* name) = 0;
    // Of the two bars, the one met first walking the bars' siblings from the top of the z-order down;
    // null when neither is met.
    virtual const IDockedBarState* FirstInZOrder(const IDockedBarState* a,
                                                 const IDockedBarState* b) const = 0;
};
