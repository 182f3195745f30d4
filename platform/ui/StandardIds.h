#pragma once
// The framework's standard command, control-bar and string ids, and those of its error dialog. Saved bar
// state and the menus refer to these numbers, so they keep the values the stored data was written with.

#include "platform/core/IdList.h"
#include "platform/core/Types.h"

// Every standard id, as STANDARD_ID(name, value): the enum below, and the resource checks that keep the
// editor's own ids clear of these.
#define VANTREL_STANDARD_IDS(STANDARD_ID)                                                                    \
    /* strings */                                                                                            \
    STANDARD_ID(AFX_IDS_APP_TITLE, 57344)                                                                    \
    STANDARD_ID(AFX_IDS_IDLEMESSAGE, 57345)                                                                  \
    STANDARD_ID(AFX_IDS_OPENFILE, 61440)                                                                     \
                                                                                                             \
    /* file commands */                                                                                      \
    STANDARD_ID(ID_FILE_NEW, 57600)                                                                          \
    STANDARD_ID(ID_FILE_OPEN, 57601)                                                                         \
    STANDARD_ID(ID_FILE_CLOSE, 57602)                                                                        \
    STANDARD_ID(ID_FILE_SAVE, 57603)                                                                         \
    STANDARD_ID(ID_FILE_SAVE_AS, 57604)                                                                      \
    STANDARD_ID(ID_FILE_PAGE_SETUP, 57605)                                                                   \
    STANDARD_ID(ID_FILE_PRINT_SETUP, 57606)                                                                  \
    STANDARD_ID(ID_FILE_PRINT, 57607)                                                                        \
    STANDARD_ID(ID_FILE_PRINT_PREVIEW, 57609)                                                                \
    STANDARD_ID(ID_FILE_MRU_FILE1, 57616)                                                                    \
                                                                                                             \
    /* edit commands */                                                                                      \
    STANDARD_ID(ID_EDIT_CLEAR, 57632)                                                                        \
    STANDARD_ID(ID_EDIT_COPY, 57634)                                                                         \
    STANDARD_ID(ID_EDIT_CUT, 57635)                                                                          \
    STANDARD_ID(ID_EDIT_FIND, 57636)                                                                         \
    STANDARD_ID(ID_EDIT_PASTE, 57637)                                                                        \
    STANDARD_ID(ID_EDIT_SELECT_ALL, 57642)                                                                   \
    STANDARD_ID(ID_EDIT_UNDO, 57643)                                                                         \
    STANDARD_ID(ID_EDIT_REDO, 57644)                                                                         \
                                                                                                             \
    /* window commands */                                                                                    \
    STANDARD_ID(ID_WINDOW_NEW, 57648)                                                                        \
    STANDARD_ID(ID_WINDOW_ARRANGE, 57649)                                                                    \
    STANDARD_ID(ID_WINDOW_CASCADE, 57650)                                                                    \
    STANDARD_ID(ID_WINDOW_TILE_HORZ, 57651)                                                                  \
    STANDARD_ID(ID_WINDOW_TILE_VERT, 57652)                                                                  \
                                                                                                             \
    /* application and help commands */                                                                      \
    STANDARD_ID(ID_APP_ABOUT, 57664)                                                                         \
    STANDARD_ID(ID_APP_EXIT, 57665)                                                                          \
    STANDARD_ID(ID_HELP_INDEX, 57666)                                                                        \
    STANDARD_ID(ID_HELP_FINDER, 57667)                                                                       \
    STANDARD_ID(ID_HELP_USING, 57668)                                                                        \
    STANDARD_ID(ID_CONTEXT_HELP, 57669)                                                                      \
    STANDARD_ID(ID_HELP, 57670)                                                                              \
    STANDARD_ID(ID_DEFAULT_HELP, 57671)                                                                      \
                                                                                                             \
    /* format commands */                                                                                    \
    STANDARD_ID(ID_FORMAT_FONT, 57696)                                                                       \
                                                                                                             \
    /* status bar indicators */                                                                              \
    STANDARD_ID(ID_INDICATOR_EXT, 59136)                                                                     \
    STANDARD_ID(ID_INDICATOR_CAPS, 59137)                                                                    \
    STANDARD_ID(ID_INDICATOR_NUM, 59138)                                                                     \
    STANDARD_ID(ID_INDICATOR_SCRL, 59139)                                                                    \
                                                                                                             \
    /* control bars; a bar's show-or-hide command is the bar's own id */                                     \
    STANDARD_ID(AFX_IDW_TOOLBAR, 59392)                                                                      \
    STANDARD_ID(AFX_IDW_STATUS_BAR, 59393)                                                                   \
    /* the sides a bar docks to, as the saved bar state names them */                                        \
    STANDARD_ID(AFX_IDW_DOCKBAR_TOP, 0xE81B)                                                                 \
    STANDARD_ID(AFX_IDW_DOCKBAR_LEFT, 0xE81C)                                                                \
    STANDARD_ID(AFX_IDW_DOCKBAR_RIGHT, 0xE81D)                                                               \
    STANDARD_ID(AFX_IDW_DOCKBAR_BOTTOM, 0xE81E)                                                              \
    STANDARD_ID(ID_VIEW_TOOLBAR, AFX_IDW_TOOLBAR)                                                            \
    STANDARD_ID(ID_VIEW_STATUS_BAR, AFX_IDW_STATUS_BAR)                                                      \
    STANDARD_ID(AFX_IDW_PANE_FIRST, 59648)                                                                   \
                                                                                                             \
    /* the window list of the Window menu */                                                                 \
    STANDARD_ID(AFX_IDM_FIRST_MDICHILD, 0xFF00)                                                              \
                                                                                                             \
    /* the error dialog and its message */                                                                   \
    STANDARD_ID(IDD_ERROR, 243)                                                                              \
    STANDARD_ID(IDC_ERROR_MESSAGE, 1062)

enum : UINT { VANTREL_STANDARD_IDS(VANTREL_ID_ENUMERATOR) };

// The status bar's place holder for its first (message) pane; not an id.
enum : UINT { ID_SEPARATOR = 0 };

// The toolkit takes window and menu ids below 0x7FFF only. Command ids above that move into blocks below
// it that no resource uses: 0x8000-0x9FFF (the editor's commands) to 0x4000-0x5FFF, 0xE000-0xEFFF (the
// framework's) to 0x6000-0x6FFF, 0xFF00-0xFFFF (the window list) to 0x7E00-0x7EFF. Ids below 0x4000 stay.
constexpr int CommandToWxId(UINT id) {
    if (id >= 0x8000 && id < 0xA000)
        return static_cast<int>(id - 0x8000 + 0x4000);
    if (id >= 0xE000 && id < 0xF000)
        return static_cast<int>(id - 0xE000 + 0x6000);
    if (id >= 0xFF00 && id <= 0xFFFF)
        return static_cast<int>(id - 0xFF00 + 0x7E00);
    return static_cast<int>(id);
}
constexpr UINT WxIdToCommand(int id) {
    if (id >= 0x4000 && id < 0x6000)
        return static_cast<UINT>(id - 0x4000 + 0x8000);
    if (id >= 0x6000 && id < 0x7000)
        return static_cast<UINT>(id - 0x6000 + 0xE000);
    if (id >= 0x7E00 && id < 0x7F00)
        return static_cast<UINT>(id - 0x7E00 + 0xFF00);
    return static_cast<UINT>(id);
}

// Control-bar styles: the alignment bits double as the dock side of a bar.
enum : DWORD {
    CBRS_ALIGN_LEFT = 0x1000,
    CBRS_ALIGN_TOP = 0x2000,
    CBRS_ALIGN_RIGHT = 0x4000,
    CBRS_ALIGN_BOTTOM = 0x8000,
    CBRS_ALIGN_ANY = 0xF000,
    CBRS_LEFT = CBRS_ALIGN_LEFT,
    CBRS_TOP = CBRS_ALIGN_TOP,
    CBRS_RIGHT = CBRS_ALIGN_RIGHT,
    CBRS_BOTTOM = CBRS_ALIGN_BOTTOM,
    CBRS_TOOLTIPS = 0x0010,
    CBRS_FLYBY = 0x0020,
    CBRS_FLOAT_MULTI = 0x0040,
    CBRS_SIZE_DYNAMIC = 0x0400,
};
