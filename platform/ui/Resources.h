#pragma once
// Menus, accelerator tables, toolbars and dialog templates by resource id, held as plain data. The
// editor's resource files register them when the program starts, as they register their string-table
// blocks; the window layer builds real menus and dialogs from them. This header includes no toolkit, so
// resource files stay headless.

#include "platform/core/Types.h"

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// Menu item flags. MF_CHECKABLE marks an item whose update handler may tick it.
enum : UINT { MF_STRING = 0x0, MF_GRAYED = 0x1, MF_CHECKABLE = 0x8, MF_POPUP = 0x10, MF_SEPARATOR = 0x800 };

struct CMenuItemDef {
    UINT m_id = 0;
    std::string m_text;
    UINT m_flags = MF_STRING;
    std::vector<CMenuItemDef> m_popup;

    bool IsSeparator() const { return (m_flags & MF_SEPARATOR) != 0; }
    bool IsPopup() const { return (m_flags & MF_POPUP) != 0; }
};

inline CMenuItemDef MenuItem(UINT id, const char* text, UINT flags = MF_STRING) {
    return CMenuItemDef{id, text, flags, {}};
}
inline CMenuItemDef MenuSeparator() {
    return CMenuItemDef{0, "", MF_SEPARATOR, {}};
}
inline CMenuItemDef MenuPopup(const char* text, std::initializer_list<CMenuItemDef> items) {
    return CMenuItemDef{0, text, MF_POPUP, items};
}

// Accelerator flags and the virtual-key codes the accelerator resources use.
enum : BYTE { FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };
enum : WORD {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_F2,
    VK_F3,
    VK_F4,
    VK_F5,
    VK_F6,
    VK_F7,
    VK_F8,
    VK_F9,
    VK_F10,
    VK_F11,
    VK_F12,
    VK_OEM_PLUS = 0xBB,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_4 = 0xDB, // [
    VK_OEM_6 = 0xDD, // ]
};

struct CAccelDef {
    BYTE m_fVirt = FVIRTKEY;
    WORD m_key = 0; // a virtual-key code, or for letters and digits the character itself
    WORD m_cmd = 0;
};

// Toolbar resources: button command ids in order, 0 for a separator.
struct CToolBarDef {
    int m_buttonWidth = 20;
    int m_buttonHeight = 20;
    std::vector<UINT> m_buttons;
};

// Dialog templates: sizes and positions in dialog units, controls with their numeric ids.
enum class DlgItemKind {
    Static,       // left-aligned text
    CenterStatic, // centred text
    Edit,
    MultiLineEdit,
    Button,
    DefButton,
    CheckBox,
    RadioButton, // the first radio button of a group carries WS_GROUP in its style
    GroupBox,
    ListBox,
    ComboBox,     // editable
    DropDownList, // list only
    Progress,
    Trackbar,
    Spin,            // up-down arrows; the dialog pairs them with their edit
    OwnerDrawButton, // a push button that its dialog (or a class attached to it) draws
    Frame,           // a framed rectangle that its dialog paints (a colour swatch)
};

enum : DWORD { WS_GROUP = 0x00020000, WS_DISABLED = 0x08000000, ES_PASSWORD = 0x0020, ES_READONLY = 0x0800 };

struct CDlgItemDef {
    DlgItemKind m_kind = DlgItemKind::Static;
    int m_id = -1; // -1: a control nothing refers to
    std::string m_text;
    short m_x = 0, m_y = 0, m_cx = 0, m_cy = 0;
    DWORD m_style = 0;
};

struct CDialogTemplate {
    std::string m_caption;
    short m_cx = 0, m_cy = 0;
    std::string m_fontName;
    int m_pointSize = 8;
    std::vector<CDlgItemDef> m_items;
};

// The registry of all of them. Function-local tables, so registrars in other files may run first.
class Resources {
public:
    static void RegisterMenu(UINT id, std::initializer_list<CMenuItemDef> topLevel) {
        Menus()[id] = std::vector<CMenuItemDef>(topLevel);
    }
    static const std::vector<CMenuItemDef>* FindMenu(UINT id) { return Find(Menus(), id); }

    static void RegisterAccelerators(UINT id, std::initializer_list<CAccelDef> entries) {
        Accelerators()[id] = std::vector<CAccelDef>(entries);
    }
    static const std::vector<CAccelDef>* FindAccelerators(UINT id) { return Find(Accelerators(), id); }

    static void RegisterToolBar(UINT id, CToolBarDef def) { ToolBars()[id] = std::move(def); }
    static const CToolBarDef* FindToolBar(UINT id) { return Find(ToolBars(), id); }

    // The picture of a toolbar button, as SVG text.
    static void RegisterToolIcon(UINT commandId, std::string svg) { ToolIcons()[commandId] = std::move(svg); }
    static const std::string* FindToolIcon(UINT commandId) { return Find(ToolIcons(), commandId); }

    static void RegisterDialog(UINT id, CDialogTemplate def) { Dialogs()[id] = std::move(def); }
    static const CDialogTemplate* FindDialog(UINT id) { return Find(Dialogs(), id); }

private:
    template <class T> static const T* Find(const std::map<UINT, T>& map, UINT id) {
        auto it = map.find(id);
        return it == map.end() ? nullptr : &it->second;
    }
    static std::map<UINT, std::vector<CMenuItemDef>>& Menus() {
        static std::map<UINT, std::vector<CMenuItemDef>> table;
        return table;
    }
    static std::map<UINT, std::vector<CAccelDef>>& Accelerators() {
        static std::map<UINT, std::vector<CAccelDef>> table;
        return table;
    }
    static std::map<UINT, CToolBarDef>& ToolBars() {
        static std::map<UINT, CToolBarDef> table;
        return table;
    }
    static std::map<UINT, std::string>& ToolIcons() {
        static std::map<UINT, std::string> table;
        return table;
    }
    static std::map<UINT, CDialogTemplate>& Dialogs() {
        static std::map<UINT, CDialogTemplate> table;
        return table;
    }
};

// One static instance per resource file registers its menus, accelerators, toolbars and dialogs.
struct CMenuRegistrar {
    CMenuRegistrar(UINT id, std::initializer_list<CMenuItemDef> topLevel) {
        Resources::RegisterMenu(id, topLevel);
    }
};
struct CAcceleratorRegistrar {
    CAcceleratorRegistrar(UINT id, std::initializer_list<CAccelDef> entries) {
        Resources::RegisterAccelerators(id, entries);
    }
};
struct CToolBarRegistrar {
    CToolBarRegistrar(UINT id, CToolBarDef def) { Resources::RegisterToolBar(id, std::move(def)); }
};
struct CDialogRegistrar {
    CDialogRegistrar(UINT id, CDialogTemplate def) { Resources::RegisterDialog(id, std::move(def)); }
};
