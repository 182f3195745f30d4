#pragma once
// Where the parts of a docked side bar lie for each dock side, and the arithmetic of laying the bar out,
// sizing it by its splitter and moving it by its gripper. Unless a function says otherwise, coordinates
// are the bar's client coordinates and `client` is the bar's client size. A side is one of the
// CBRS_ALIGN_ values: 0x1000 left, 0x2000 top, 0x4000 right, 0x8000 bottom.

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

enum : DWORD {
    kDockLeft = 0x1000,
    kDockTop = 0x2000,
    kDockRight = 0x4000,
    kDockBottom = 0x8000,
};

// TRUE for one of the four sides.
BOOL IsDockSide(DWORD side);
// Left and right bars span the frame's height and are sized in width; top and bottom bars the reverse.
BOOL IsVerticalDockSide(DWORD side);

// The space around the content: gripper and close button on one edge, the splitter on the edge facing
// the frame's centre. Returned as the four thicknesses (left, top, right, bottom).
CRect GetDockBorders(DWORD side);
void ShrinkByDockBorders(DWORD side, CRect& rect);
void GrowByDockBorders(DWORD side, CRect& rect);
CSize GrowByDockBorders(DWORD side, CSize size);

CRect GetSplitterStrip(DWORD side, CSize client);
// The part of the splitter strip that reacts to the pointer.
CRect GetSplitterHitStrip(DWORD side, CSize client);
CRect GetGripperRect(DWORD side, CSize client);
// The small close button, 12 x 12 pixels.
CRect GetCloseButtonRect(DWORD side, CSize client);

// One layout of a bar in the frame's free rectangle `offered` (frame client coordinates): `inner` is the
// offered rectangle less the borders, reduced to where the content would lie. The bar takes the side of
// `offered` that holds `requested` content; `offered` loses the bar's strip. Answers the bar's rectangle.
CRect CutDockedBarRect(DWORD side, CRect& offered, const CRect& inner, CSize requested);
// The same free rectangle as at the last layout: the bar keeps its rectangle and `offered` loses its strip.
void TakeKeptBarStrip(DWORD side, CRect& offered, const CRect& barRect);

// Sizing by the splitter. The ghost starts as the hit strip less one pixel on both sides across it.
CRect CalcSizingGhost(DWORD side, const CRect& hitStrip);
// The range the pointer may travel while sizing: the bar keeps its minimum outer size (`minOuter`) and the
// document area (`mdi`) may shrink to nothing. `press` is where the button went down, `bar` the bar's
// client size.
CRect CalcTrackLimits(DWORD side, CPoint press, CSize bar, CSize minOuter, CSize mdi, const CRect& hitStrip);
CPoint ClampToTrackLimits(CPoint point, const CRect& limits);
// The travel along the axis across the splitter (x for left and right bars, y for top and bottom).
int SizingAxisTravel(DWORD side, CPoint from, CPoint to);
// The content size after the splitter travelled so far.
CSize ApplySizingTravel(DWORD side, CSize content, int travel);

// Moving by the gripper. `point` and `barRect` are in the frame's client coordinates; `frameClient` is the
// frame's client size. A point outside the client area or over the bar itself keeps the current side;
// otherwise the side is the one the point lies towards from the centre (ties go left or right).
DWORD CalcDropSide(CPoint point, CSize frameClient, const CRect& barRect, DWORD currentSide);
// The frame shown while moving: the bar itself for its current side, else a strip along that edge of the
// client area as thick as the bar's smallest size there; clipped to the client area.
CRect CalcDockingFrame(DWORD side, DWORD currentSide, const CRect& barRect, CSize frameClient, CSize minSize);
