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
    MENU(IDR_PAGE_LIST_MENU, 511)                                                                            \
    /* the page view's right-click menus */                                                                  \
    MENU(IDR_CONTEXT_MIXED_MULTI, 261)    /* text and other objects selected */                              \
    MENU(IDR_CONTEXT_NO_SELECTION, 263)   /* nothing selected or hit */                                      \
    MENU(IDR_CONTEXT_NOT_TEXT, 266)       /* one object that is no text */                                   \
    MENU(IDR_CONTEXT_TEXT, 269)           /* one text object */                                              \
    MENU(IDR_CONTEXT_NOT_TEXT_MULTI, 272) /* several objects, none a text */                                 \
    MENU(IDR_CONTEXT_TEXT_MULTI, 275)     /* several text objects */

enum : UINT { VANTREL_MENU_IDS(VANTREL_ID_ENUMERATOR) };
