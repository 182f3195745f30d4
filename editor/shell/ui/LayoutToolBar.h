#pragma once
// The page layout toolbar: alignment, centring, spacing and equal-size buttons and the grid switch. The
// page views answer its commands.

#include "FrameToolBar.h"

class CLayoutToolBar : public CFrameToolBar {
public:
    // Loads its buttons; 0 when done, -1 when they cannot be had (as a frame's OnCreate; CreateEx and
    // LoadToolBar answer TRUE for success).
    int OnCreate();
};
