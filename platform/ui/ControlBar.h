#pragma once
// A control bar: a child window of a frame that takes a strip of the frame's client area (toolbars,
// docked bars). The frame hands the bars its free rectangle in z-order, front bar first; each bar takes
// its part and the rest goes to the client window in the middle.

#include "StandardIds.h"

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <wx/panel.h>

class CFrameWnd;

class CControlBar : public wxPanel {
public:
    CControlBar() = default;
    ~CControlBar() override;

    // Creates the bar window as a child of the frame and adds it to the frame's layout.
    BOOL CreateBar(CFrameWnd* frame, DWORD style, UINT id);
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }
    // The side the bar stands on: one of the CBRS_ALIGN_ bits, 0 when it has none.
    DWORD GetAlignment() const { return m_dwStyle & CBRS_ALIGN_ANY; }
    void EnableDocking(DWORD sides) { m_dwDockStyle = sides & CBRS_ALIGN_ANY; }
    DWORD GetDockingSides() const { return m_dwDockStyle; }
    BOOL IsVisible() const { return IsShown() ? TRUE : FALSE; }

    // Takes the bar's part of the remaining rectangle (frame client coordinates), moves the bar there
    // and shrinks the rectangle. A hidden bar takes nothing.
    virtual void OnSizeParent(CRect& remaining);
    // The bar's size across its side: its height on the top or bottom, its width on the left or right.
    virtual int GetThickness() const;

protected:
    // Called by the frame when it is destroyed before the bar.
    friend class CFrameWnd;
    void DetachFromFrame() { m_pDockSite = nullptr; }

    CFrameWnd* m_pDockSite = nullptr;
    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
};
