/*
 * Loads the layout toolbar's buttons, turning success into 0 and failure into -1.
 */
#include "LayoutToolBar.h"

#include "editor/res/BarIds.h"

int CLayoutToolBar::OnCreate() {
    return LoadToolBar(IDR_LAYOUT_TOOLBAR) ? 0 : -1;
}
