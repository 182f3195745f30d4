#pragma once
// A control bar: a child window of a frame that takes a strip of the frame's client area (toolbars,
// docked bars). The frame hands the bars its free rectangle in z-order, front bar first; each bar takes
// its part and the rest goes to the client window in the middle. Bars the frame docks (DockControlBar)
// have a gripper by which the user drags them to another side or out into a small frame of their own.

#include "StandardIds.h"

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <wx/panel.h>

#include <memory>

class CDockContext;
class CFrameWnd;
class CMiniDockFrameWnd;

class CControlBar : public wxPanel {
public:
    CControlBar();
    ~CControlBar() override;

    // Creates the bar window as a child of the frame and adds it to the frame's layout.
    BOOL CreateBar(CFrameWnd* frame, DWORD style, UINT id);
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }

    DWORD GetBarStyle() const { return m_dwStyle; }
    // A change of side (or to floating) reaches OnBarStyleChange.
    void SetBarStyle(DWORD style);
    // The side the bar stands on: one of the CBRS_ALIGN_ bits, 0 when it has none (or floats).
    DWORD GetAlignment() const { return m_dwStyle & CBRS_ALIGN_ANY; }
    void EnableDocking(DWORD sides) { m_dwDockStyle = sides & CBRS_ALIGN_ANY; }
    DWORD GetDockingSides() const { return m_dwDockStyle; }
    BOOL IsVisible() const { return IsShown() ? TRUE : FALSE; }

    // Takes the bar's part of the remaining rectangle (frame client coordinates), moves the bar there
    // and shrinks the rectangle. A hidden or floating bar takes nothing.
    virtual void OnSizeParent(CRect& remaining);
    // The bar's size across its side: its height on the top or bottom, its width on the left or right.
    virtual int GetThickness() const;
    // After the bar style changed: a bar that stands across (left or right) lays its contents out
    // vertically.
    virtual void OnBarStyleChange(DWORD oldStyle, DWORD newStyle);

    // The drag handling of a bar its frame docks, or null; the small frame it floats in, or null.
    CDockContext* GetDockContext() const { return m_pDockContext.get(); }
    CMiniDockFrameWnd* GetFloatingFrame() const { return m_pFloatFrame; }
    BOOL IsFloating() const { return m_pFloatFrame ? TRUE : FALSE; }

protected:
    // Called by the frame when it is destroyed before the bar.
    friend class CFrameWnd;
    void DetachFromFrame() { m_pDockSite = nullptr; }

    CFrameWnd* m_pDockSite = nullptr;
    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    std::unique_ptr<CDockContext> m_pDockContext;
    CMiniDockFrameWnd* m_pFloatFrame = nullptr;
};
