#pragma once
// The main window's status bar: the message pane and the CAP, NUM and SCRL indicators.

#include "platform/ui/StatusBar.h"

class CFrameStatusBar : public CStatusBar {
public:
    CFrameStatusBar() = default;
};
