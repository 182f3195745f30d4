#pragma once
// A special effect dropped on a page view: the effect code works on the view's page and selection, and
// everything it changes becomes one "Special Effect" step of the page's history.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class CTolvekViewBase;

// TRUE when the page changed (and one step was recorded).
BOOL ApplyDroppedEffect(CTolvekViewBase& view, const CString& keyword, const CString& argument, CPoint point);
