// The editor's resource ids: no family holds an id twice, none takes an id of the framework or of the
// toolkit, ids that share a table or a window stay apart, and every id names a resource that exists.
// The tables below are made from the id headers' own lists, so an id added there is checked here.
#include "editor/res/BarIds.h"
#include "editor/res/BitmapIds.h"
#include "editor/res/CommandIds.h"
#include "editor/res/DialogIds.h"
#include "editor/res/MenuIds.h"
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/BitmapResources.h"
#include "platform/ui/Resources.h"
#include "platform/ui/StandardIds.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
struct CId {
    std::string name;
    long long value;
};
using CIdList = std::vector<CId>;

#define ID_ENTRY(name, value) CId{#name, static_cast<long long>(name)},
const CIdList kCommands = {VANTREL_COMMAND_IDS(ID_ENTRY)};
const CIdList kStrings = {VANTREL_STRING_IDS(ID_ENTRY)};
const CIdList kMenus = {VANTREL_MENU_IDS(ID_ENTRY)};
const CIdList kToolBars = {VANTREL_TOOLBAR_IDS(ID_ENTRY)};
const CIdList kBars = {VANTREL_BAR_IDS(ID_ENTRY)};
const CIdList kBarControls = {VANTREL_BAR_CONTROL_IDS(ID_ENTRY)};
const CIdList kBitmaps = {VANTREL_BITMAP_IDS(ID_ENTRY)};
const CIdList kDialogs = {VANTREL_DIALOG_IDS(ID_ENTRY, VANTREL_ID_SKIP)};
const CIdList kStandard = {VANTREL_STANDARD_IDS(ID_ENTRY)};
#undef ID_ENTRY

#define NAME_ENTRY(name, text) std::pair<std::string, std::string>{#name, text},
const std::vector<std::pair<std::string, std::string>> kBitmapNames = {VANTREL_BITMAP_NAMES(NAME_ENTRY)};
#undef NAME_ENTRY

// A dialog with the controls listed after it.
struct CDialogIds {
    CId dialog;
    CIdList controls;
};
std::vector<CDialogIds> DialogsWithControls() {
    std::vector<CDialogIds> dialogs;
#define DIALOG_ENTRY(name, value) dialogs.push_back({{#name, name}, {}});
#define CONTROL_ENTRY(name, value) dialogs.back().controls.push_back({#name, name});
    VANTREL_DIALOG_IDS(DIALOG_ENTRY, CONTROL_ENTRY)
#undef DIALOG_ENTRY
#undef CONTROL_ENTRY
    return dialogs;
}

CIdList Join(std::initializer_list<const CIdList*> lists) {
    CIdList all;
    for (const CIdList* list : lists)
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

// The framework's ids that stand for windows and commands (its strings and its dialog are not).
CIdList StandardWindowIds() {
    CIdList ids;
    for (const CId& id : kStandard)
        if (id.name.rfind("ID_", 0) == 0 || id.name.rfind("AFX_IDW_", 0) == 0 ||
            id.name.rfind("AFX_IDM_", 0) == 0)
            ids.push_back(id);
    return ids;
}

// "A and B are both 123" for every value two names share.
std::vector<std::string> SharedValues(const CIdList& ids) {
    std::map<long long, std::string> seen;
    std::vector<std::string> clashes;
    for (const CId& id : ids) {
        auto [it, fresh] = seen.emplace(id.value, id.name);
        if (!fresh)
            clashes.push_back(it->second + " and " + id.name + " are both " + std::to_string(id.value));
    }
    return clashes;
}

// The ids of `ids` that one of `others` has as well.
std::vector<std::string> Overlap(const CIdList& ids, const CIdList& others) {
    std::map<long long, std::string> taken;
    for (const CId& other : others)
        taken.emplace(other.value, other.name);
    std::vector<std::string> clashes;
    for (const CId& id : ids)
        if (auto it = taken.find(id.value); it != taken.end())
            clashes.push_back(id.name + " takes " + it->second + "'s " + std::to_string(id.value));
    return clashes;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// The menu's commands, its popups' included.
void CollectMenuCommands(const std::vector<CMenuItemDef>& items, std::set<long long>& commands) {
    for (const CMenuItemDef& item : items) {
        if (item.IsPopup())
            CollectMenuCommands(item.m_popup, commands);
        else if (!item.IsSeparator())
            commands.insert(item.m_id);
    }
}
} // namespace

TEST(ResourceIds, NoFamilyHoldsAnIdTwice) {
    std::vector<CDialogIds> dialogs = DialogsWithControls();
    struct Family {
        const char* what;
        CIdList ids;
    } families[] = {
        {"commands", kCommands},
        {"strings", kStrings},
        // Menus and toolbars are both found by resource id.
        {"menus and toolbars", Join({&kMenus, &kToolBars})},
        {"bar windows", kBars},
        {"bar controls", kBarControls},
        {"numbered pictures", kBitmaps},
        {"dialogs", kDialogs},
    };
    for (const Family& family : families)
        EXPECT_TRUE(SharedValues(family.ids).empty())
            << family.what << ":" << Lines(SharedValues(family.ids));
    for (const CDialogIds& dialog : dialogs)
        EXPECT_TRUE(SharedValues(dialog.controls).empty())
            << dialog.dialog.name << Lines(SharedValues(dialog.controls));

    std::map<std::string, std::string> names;
    for (const auto& [name, text] : kBitmapNames) {
        EXPECT_TRUE(names.emplace(text, name).second)
            << name << " and " << names[text] << " are both " << text;
        for (const CId& numbered : kBitmaps)
            EXPECT_NE(text, BitmapResources::NameOf(static_cast<UINT>(numbered.value))) << name;
    }
}

TEST(ResourceIds, IdsThatShareATableOrAWindowStayApart) {
    const CIdList standardWindows = StandardWindowIds();
    struct Shared {
        const char* where;
        CIdList ids;
        CIdList others;
    } cases[] = {
        // The framework's ids are its own in every family.
        {"commands vs. the framework", kCommands, kStandard},
        {"strings vs. the framework", kStrings, kStandard},
        {"menus and toolbars vs. the framework", Join({&kMenus, &kToolBars}), kStandard},
        {"bar windows vs. the framework", kBars, kStandard},
        {"bar controls vs. the framework", kBarControls, kStandard},
        {"dialogs vs. the framework", kDialogs, kStandard},
        {"pictures vs. the framework", kBitmaps, kStandard},
        // The string table also files the commands' prompts, the windows' document strings and the bar
        // controls' status texts under their own ids.
        {"strings vs. prompts, document strings and status texts", kStrings,
         Join({&kCommands, &kMenus, &kBarControls})},
        // A frame tells its bars, their controls and the commands apart by window id alone.
        {"bar windows vs. commands", kBars, Join({&kCommands, &standardWindows})},
        {"bar controls vs. commands and bars", kBarControls, Join({&kCommands, &standardWindows, &kBars})},
    };
    for (const Shared& c : cases)
        EXPECT_TRUE(Overlap(c.ids, c.others).empty()) << c.where << ":" << Lines(Overlap(c.ids, c.others));

    // A control with the id of a message box answer would end its dialog with that answer.
    for (const CDialogIds& dialog : DialogsWithControls())
        for (const CId& control : dialog.controls)
            EXPECT_FALSE(control.value >= IDOK && control.value <= IDNO) << control.name;
}

TEST(ResourceIds, WindowIdsStayClearOfTheToolkitsOwn) {
    CIdList windows = Join({&kCommands, &kBars, &kBarControls});
    const CIdList standardWindows = StandardWindowIds();
    windows.insert(windows.end(), standardWindows.begin(), standardWindows.end());
    for (const CDialogIds& dialog : DialogsWithControls())
        windows.insert(windows.end(), dialog.controls.begin(), dialog.controls.end());

    std::map<int, CId> byWxId;
    for (const CId& id : windows) {
        const UINT value = static_cast<UINT>(id.value);
        // Accelerator tables keep a command in 16 bits.
        EXPECT_LE(id.value, 0xFFFF) << id.name;
        const int wxId = CommandToWxId(value);
        EXPECT_GT(wxId, 0) << id.name;
        EXPECT_LT(wxId, 0x7FFF) << id.name;
        EXPECT_FALSE(wxId >= wxID_LOWEST && wxId <= wxID_HIGHEST)
            << id.name << " becomes toolkit id " << wxId;
        EXPECT_EQ(WxIdToCommand(wxId), value) << id.name << " does not come back from toolkit id " << wxId;
        // Two ids must not meet in one toolkit id; names of one id (a bar and its toggle command) may.
        auto [it, fresh] = byWxId.emplace(wxId, id);
        EXPECT_TRUE(fresh || it->second.value == id.value)
            << id.name << " and " << it->second.name << " both become toolkit id " << wxId;
    }
}

TEST(ResourceIds, EveryIdNamesAResourceThatExists) {
    for (const CId& id : kStrings)
        EXPECT_NE(StringTable::Find(static_cast<UINT>(id.value)), nullptr) << id.name;
    // A window's id names its menu, its document strings, or both.
    for (const CId& id : kMenus)
        EXPECT_TRUE(Resources::FindMenu(static_cast<UINT>(id.value)) ||
                    StringTable::Find(static_cast<UINT>(id.value)))
            << id.name;
    for (const CId& id : kToolBars)
        EXPECT_NE(Resources::FindToolBar(static_cast<UINT>(id.value)), nullptr) << id.name;
    for (const CId& id : kBitmaps)
        EXPECT_NE(BitmapResources::Find(BitmapResources::NameOf(static_cast<UINT>(id.value))), nullptr)
            << id.name;
    for (const auto& [name, text] : kBitmapNames)
        EXPECT_NE(BitmapResources::Find(text), nullptr) << name;

    // Each dialog's template holds exactly the controls listed under it, each once.
    for (const CDialogIds& dialog : DialogsWithControls()) {
        const CDialogTemplate* tpl = Resources::FindDialog(static_cast<UINT>(dialog.dialog.value));
        ASSERT_NE(tpl, nullptr) << dialog.dialog.name;
        std::multiset<long long> inTemplate;
        for (const CDlgItemDef& item : tpl->m_items)
            if (item.m_id != -1 && item.m_id != IDOK && item.m_id != IDCANCEL)
                inTemplate.insert(item.m_id);
        std::multiset<long long> listed;
        for (const CId& control : dialog.controls)
            listed.insert(control.value);
        EXPECT_EQ(inTemplate, listed) << dialog.dialog.name;
    }
}

TEST(ResourceIds, MenusKeysAndToolbarsUseOnlyKnownCommands) {
    std::set<long long> known;
    for (const CId& id : Join({&kCommands, &kStandard}))
        known.insert(id.value);
    auto check = [&](const std::set<long long>& used, const std::string& where) {
        for (long long id : used)
            EXPECT_TRUE(known.count(id)) << where << " uses " << id << ", which no id header names";
    };
    for (const CId& menu : kMenus) {
        std::set<long long> used;
        if (const auto* items = Resources::FindMenu(static_cast<UINT>(menu.value)))
            CollectMenuCommands(*items, used);
        if (const auto* keys = Resources::FindAccelerators(static_cast<UINT>(menu.value)))
            for (const CAccelDef& key : *keys)
                used.insert(key.m_cmd);
        check(used, menu.name);
    }
    for (const CId& toolBar : kToolBars) {
        std::set<long long> used;
        for (UINT button : Resources::FindToolBar(static_cast<UINT>(toolBar.value))->m_buttons)
            if (button != 0) {
                used.insert(button);
                EXPECT_NE(Resources::FindToolIcon(button), nullptr) << toolBar.name << " button " << button;
            }
        check(used, toolBar.name);
    }
}
