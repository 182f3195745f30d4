#pragma once
// Small geometry and byte helpers shared by the page model and the editor.

#include "platform/core/Geometry.h"

// Replaces a by the largest rectangle of a's proportions that fits in b, at b's top-left corner or,
// with centre set, centred along the axis that has room to spare. a may grow as well as shrink.
void FitRectKeepAspect(CRect& a, const CRect& b, BOOL centre);

// Where the n-th of several objects added at once goes: diagonal runs of five, 20 pixels apart, each run
// starting 20 pixels lower than the one before.
CPoint GetCascadeOffset(CPoint base, int n);

// 1 when the first count bytes are equal (a count of 0 gives 1), else 0.
int BytesEqual(const BYTE* a, const BYTE* b, DWORD count);
