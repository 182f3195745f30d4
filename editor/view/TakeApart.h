#pragma once
// Take Object Apart: a rollover or an animation selected alone gives way to its parts (its state
// pictures or frames as picture objects), as one undo step; the parts are selected afterwards.

#include "platform/core/Types.h"

class CTolvekViewBase;

// TRUE when exactly one object is selected and it can be taken apart.
BOOL CanTakeObjectApart(CTolvekViewBase& view);
// FALSE when nothing changed (nothing to take apart, no parts, or a step that failed and was taken
// back, which the user is told).
BOOL TakeObjectApart(CTolvekViewBase& view);
