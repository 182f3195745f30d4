#pragma once
// The page layout toolbar: alignment, centring, spacing and equal-size buttons and the grid switch. The
// page views answer its commands.

#include "FrameToolBar.h"

class CLayoutToolBar : public CFrameToolBar {
public:
    // Loads its buttons; -1 when they cannot be had.
    int OnCreate();
};
