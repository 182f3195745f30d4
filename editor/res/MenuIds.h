#pragma once
// Resource ids of the editor's windows: each names a menu and its key table, and the document template
// of the same id names its document strings under it; the main window's also names its title string.

#include "platform/core/IdList.h"
#include "platform/core/Types.h"

#define VANTREL_MENU_IDS(MENU)                                                                               \
    MENU(IDR_MAINFRAME, 142)    /* the main window with no page open */                                      \
    MENU(IDR_PAGE_TYPE, 143)    /* page windows */                                                           \
    MENU(IDR_PREVIEW_TYPE, 145) /* the preview window */                                                     \
    MENU(IDR_PROJECT_TYPE, 188) /* the project's document strings only */                                    \
    MENU(IDR_PAGE_LIST_MENU, 511)

enum : UINT { VANTREL_MENU_IDS(VANTREL_ID_ENUMERATOR) };
