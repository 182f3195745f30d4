#pragma once
// A toolbar loaded from a toolbar resource: one button per command id, its picture the command's
// registered icon and its tooltip the text after the first newline of the command's string. Buttons
// follow the update handlers of their commands.

#include "platform/core/Types.h"

#include <wx/toolbar.h>

class CToolBar : public wxToolBar {
public:
    CToolBar() = default;

    BOOL CreateEx(wxWindow* parent, UINT id);
    // FALSE when the resource or the picture of one of its buttons is missing.
    BOOL LoadToolBar(UINT resourceId);
};
