/*
 * Turns registered menu and accelerator definitions into wxWidgets objects, and keeps finished
 * menus up to date by asking handlers about their items. Both menu builders look up a definition
 * and fill wxMenu objects through the recursive AppendItems, which also attaches the status
 * prompts. Command ids pass through CommandToWxId for menu items and accelerators alike, so that
 * both raise the same command. UpdateMenuTree works later on the built menus and needs no
 * definitions.
 */
#include "Menu.h"

#include "Resources.h"
#include "StandardIds.h"

#include "platform/core/StringTable.h"

namespace {
// Follows the definition's order and calls itself for popups, so nesting may go to any depth. A
// submenu is filled before it is attached to its parent.
void AppendItems(wxMenu* menu, const std::vector<CMenuItemDef>& items) {
    for (const CMenuItemDef& item : items) {
        if (item.IsSeparator()) {
            menu->AppendSeparator();
        } else if (item.IsPopup()) {
            auto* sub = new wxMenu;
            AppendItems(sub, item.m_popup);
            menu->AppendSubMenu(sub, ToWx(item.m_text.c_str()));
        } else {
            // The kind is fixed at creation: an item without MF_CHECKABLE can never show a tick,
            // and UpdateMenuTree skips ticks for it.
            wxItemKind kind = (item.m_flags & MF_CHECKABLE) ? wxITEM_CHECK : wxITEM_NORMAL;
            wxMenuItem* made = menu->Append(CommandToWxId(item.m_id), ToWx(item.m_text.c_str()),
                                            ToWx(GetCommandPrompt(item.m_id)), kind);
            if (item.m_flags & MF_GRAYED)
                made->Enable(false);
        }
    }
}
} // namespace

wxMenuBar* CreateMenuBar(UINT id) {
    const std::vector<CMenuItemDef>* def = Resources::FindMenu(id);
    if (!def)
        return nullptr;
    auto* bar = new wxMenuBar;
    for (const CMenuItemDef& top : *def) {
        // A wxMenuBar holds menus only, so a plain command or separator at the top level is left
        // out.
        if (!top.IsPopup())
            continue;
        auto* menu = new wxMenu;
        AppendItems(menu, top.m_popup);
        bar->Append(menu, ToWx(top.m_text.c_str()));
    }
    return bar;
}

// The index counts the definition's entries, including those CreateMenuBar leaves out: with popup,
// command, popup, the second popup is index 2 here but position 1 in the bar. The caller gets a
// new menu that belongs to no bar.
wxMenu* CreatePopupMenu(UINT id, int index) {
    const std::vector<CMenuItemDef>* def = Resources::FindMenu(id);
    if (!def || index < 0 || index >= static_cast<int>(def->size()))
        return nullptr;
    const CMenuItemDef& top = (*def)[static_cast<size_t>(index)];
    if (!top.IsPopup())
        return nullptr;
    auto* menu = new wxMenu;
    AppendItems(menu, top.m_popup);
    return menu;
}

int KeyCodeFromVirtualKey(WORD vk) {
    // Letters and digits have the same codes in both sets.
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return vk;
    // Both ranges are consecutive, so the distance carries over: VK_F5 is 4 past VK_F1 and becomes
    // WXK_F1 + 4, that is WXK_F5.
    if (vk >= VK_F1 && vk <= VK_F12)
        return WXK_F1 + (vk - VK_F1);
    switch (vk) {
    case VK_BACK:
        return WXK_BACK;
    case VK_TAB:
        return WXK_TAB;
    case VK_RETURN:
        return WXK_RETURN;
    case VK_ESCAPE:
        return WXK_ESCAPE;
    case VK_SPACE:
        return WXK_SPACE;
    case VK_PRIOR:
        return WXK_PAGEUP;
    case VK_NEXT:
        return WXK_PAGEDOWN;
    case VK_END:
        return WXK_END;
    case VK_HOME:
        return WXK_HOME;
    case VK_LEFT:
        return WXK_LEFT;
    case VK_UP:
        return WXK_UP;
    case VK_RIGHT:
        return WXK_RIGHT;
    case VK_DOWN:
        return WXK_DOWN;
    case VK_INSERT:
        return WXK_INSERT;
    case VK_DELETE:
        return WXK_DELETE;
    // The OEM keys map to their unshifted character on a US keyboard; Shift travels as a separate
    // flag.
    case VK_OEM_PLUS:
        return '=';
    case VK_OEM_MINUS:
        return '-';
    case VK_OEM_4:
        return '[';
    case VK_OEM_6:
        return ']';
    default:
        return 0;
    }
}

bool CreateAcceleratorTable(UINT id, wxAcceleratorTable& table) {
    const std::vector<CAccelDef>* def = Resources::FindAccelerators(id);
    if (!def)
        return false;
    std::vector<wxAcceleratorEntry> entries;
    for (const CAccelDef& a : *def) {
        // Without FVIRTKEY the definition holds a character, which is used as it is. A key with no
        // counterpart is dropped and the rest of the table still works.
        int key = (a.m_fVirt & FVIRTKEY) ? KeyCodeFromVirtualKey(a.m_key) : a.m_key;
        if (key == 0)
            continue;
        int flags = wxACCEL_NORMAL;
        if (a.m_fVirt & FCONTROL)
            flags |= wxACCEL_CTRL;
        if (a.m_fVirt & FALT)
            flags |= wxACCEL_ALT;
        if (a.m_fVirt & FSHIFT)
            flags |= wxACCEL_SHIFT;
        entries.emplace_back(flags, key, CommandToWxId(a.m_cmd));
    }
    // Replaces the caller's table even when no entry survived; an unknown id returns earlier and
    // leaves it untouched.
    table = wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
    return true;
}

CString GetCommandPrompt(UINT id) {
    CString text = LoadStringById(id);
    // For "Open a file\nOpen" the newline is at 11, so the prompt is the first 11 characters and
    // GetCommandTip starts at 12 with "Open". Without a newline both return the whole string.
    int newline = text.Find('\n');
    return newline >= 0 ? text.Left(newline) : text;
}

CString GetCommandTip(UINT id) {
    CString text = LoadStringById(id);
    int newline = text.Find('\n');
    return newline >= 0 ? text.Mid(newline + 1) : text;
}

void UpdateMenuTree(wxMenu* menu, wxEvtHandler* source) {
    if (!menu || !source)
        return;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        // A submenu's own entry is not asked about; its items are.
        if (item->IsSubMenu()) {
            UpdateMenuTree(item->GetSubMenu(), source);
            continue;
        }
        wxUpdateUIEvent event(item->GetId());
        event.SetEventObject(menu);
        // An item nobody answers for keeps its present state. Below, just what the handler set is
        // applied, and then only if it differs, which spares needless redrawing.
        if (!source->ProcessEvent(event))
            continue;
        if (event.GetSetText() && event.GetText() != item->GetItemLabel())
            item->SetItemLabel(event.GetText());
        // Only items made to carry a tick can show one.
        if (event.GetSetChecked() && item->IsCheckable() && item->IsChecked() != event.GetChecked())
            item->Check(event.GetChecked());
        if (event.GetSetEnabled() && item->IsEnabled() != event.GetEnabled())
            item->Enable(event.GetEnabled());
    }
}
