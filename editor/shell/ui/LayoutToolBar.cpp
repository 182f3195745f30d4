#include "LayoutToolBar.h"

int CLayoutToolBar::OnCreate() {
    return LoadToolBar(IDR_TOOLBAR) ? 0 : -1;
}
