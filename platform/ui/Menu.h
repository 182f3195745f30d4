#pragma once
// Real menus and accelerator tables built from the registered resources (Resources.h), and the status
// and tooltip texts of commands from the string table ("prompt\ntip").

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <wx/accel.h>
#include <wx/menu.h>

// The menu bar of a menu resource; null when no menu of that id is registered.
wxMenuBar* CreateMenuBar(UINT id);
// A popup of a menu resource (its index-th top-level item); null when there is none.
wxMenu* CreatePopupMenu(UINT id, int index);
// TRUE and the table when accelerators of that id are registered.
bool CreateAcceleratorTable(UINT id, wxAcceleratorTable& table);
// The toolkit key code of a virtual-key code of the accelerator resources; 0 when it has none.
int KeyCodeFromVirtualKey(WORD vk);

// The status-bar prompt of a command: its string up to the first '\n'.
CString GetCommandPrompt(UINT id);
// The tooltip of a command: its string after the first '\n', the whole string when it has none.
CString GetCommandTip(UINT id);

// Asks the update handlers of every item of the menu and its submenus, through the source handler.
void UpdateMenuTree(wxMenu* menu, wxEvtHandler* source);

inline wxString ToWx(const char* text) {
    return wxString::FromUTF8(text ? text : "");
}
inline CString FromWx(const wxString& text) {
    return CString(std::string(text.utf8_str()));
}
