#pragma once
// The main window's bars: the toolbar resources (button lists and pictures), the bars' window ids, and
// the controls the docked bars hold. Saved bar state records bars by window id. The page list's buttons
// are commands (CommandIds.h), and so are the format toolbar's two boxes.

#include "platform/core/IdList.h"
#include "platform/core/Types.h"

#define VANTREL_TOOLBAR_IDS(TOOLBAR)                                                                         \
    TOOLBAR(IDR_MAIN_TOOLBAR, 326)                                                                           \
    TOOLBAR(IDR_FORMAT_TOOLBAR, 443)                                                                         \
    TOOLBAR(IDR_LAYOUT_TOOLBAR, 531)                                                                         \
    TOOLBAR(IDR_PREVIEW_TOOLBAR, 328)

enum : UINT { VANTREL_TOOLBAR_IDS(VANTREL_ID_ENUMERATOR) };

// The main toolbar is the framework's AFX_IDW_TOOLBAR.
#define VANTREL_BAR_IDS(BAR)                                                                                 \
    /* the toolbar a frame has beside the standard one: the main window's text format toolbar, the */        \
    /* preview window's own toolbar */                                                                       \
    BAR(IDW_SECOND_TOOLBAR, 0xE8FF)                                                                          \
    BAR(IDW_LAYOUT_TOOLBAR, IDR_LAYOUT_TOOLBAR) /* the bar takes its resource's id */                        \
    BAR(IDW_GALLERY_BAR, 0xE8FE)                                                                             \
    BAR(IDW_PAGE_LIST_BAR, 0xE8FD)

enum : UINT { VANTREL_BAR_IDS(VANTREL_ID_ENUMERATOR) };

#define VANTREL_BAR_CONTROL_IDS(CONTROL)                                                                     \
    CONTROL(IDC_GALLERY_TABS, 1001)                                                                          \
    CONTROL(IDC_PAGE_LIST, 1009)

enum : int { VANTREL_BAR_CONTROL_IDS(VANTREL_ID_ENUMERATOR) };
