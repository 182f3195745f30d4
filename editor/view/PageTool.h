#pragma once
// The mouse tools of the page view. The view hands every button and move message to the tool of the
// current shape number; while one of eight keys is held, the tool of that key takes the message instead.
// Tools are static objects that register themselves; one gesture runs at a time, so the gesture state is
// shared by all tools and views.

#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class CTolvekViewBase;

class CPageTool {
public:
    explicit CPageTool(int shape);
    // A tool that goes away leaves the registry.
    virtual ~CPageTool();
    CPageTool(const CPageTool&) = delete;
    CPageTool& operator=(const CPageTool&) = delete;

    int GetShape() const { return m_nShape; }

    // Points are the view's client coordinates; flags are the message's MK_ flags.
    virtual void OnLButtonDown(CTolvekViewBase* view, UINT flags, CPoint point);
    virtual void OnLButtonDblClk(CTolvekViewBase* view, UINT flags, CPoint point);
    // 1 when the button came up where it went down.
    virtual int OnLButtonUp(CTolvekViewBase* view, UINT flags, CPoint point);
    virtual void OnMouseMove(CTolvekViewBase* view, UINT flags, CPoint point);
    // The button of the crop gesture.
    virtual void OnAltButtonDown(CTolvekViewBase* view, UINT flags, CPoint point);
    virtual int OnAltButtonUp(CTolvekViewBase* view, UINT flags, CPoint point);

    // The tool for the shape number after the key overrides (the one made last), or null.
    static CPageTool* FindTool(int shape);
    // The shape of the first held override key (Alt, F4, F, B, L, R, E, G), else the shape itself.
    static int ApplyKeyOverride(int shape);
    // Every registered tool, in the order they were made.
    static CPtrList& GetToolList();

    static int s_currentShape;
    static UINT s_downFlags;
    static CPoint s_downPoint;
    static CPoint s_lastPoint;

private:
    int m_nShape;
};
