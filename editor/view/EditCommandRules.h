#pragma once
// The page view's Edit commands without their window: what each one does and when it is enabled, with
// the menu text it shows. While a text object is edited in place, Cut, Copy, Paste, Clear and Select All
// work on its text; Remove Link, Remove Anchor and Change Link/Anchor keep working on the objects.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CTolvekViewBase;

struct EditCommandState {
    BOOL enabled = FALSE;
    // The menu text, when the command sets one.
    BOOL hasText = FALSE;
    CString text;
};

// TRUE for the commands below.
BOOL IsEditCommand(UINT id);
EditCommandState GetEditCommandState(CTolvekViewBase& view, UINT id);
// Runs the command; a command whose condition does not hold does nothing.
void RunEditCommand(CTolvekViewBase& view, UINT id);
