#pragma once
// What start-up checks on this platform: wxWidgets 3.2 or later, WebKitGTK (the engine of the preview
// and the text editor), GTK 3.22 or later, and the display.

#include "editor/shell/StartupChecks.h"

class CStartupEnvironment : public IStartupEnvironment {
public:
    BOOL IsToolkitVersionOK() override;
    // Loaded and asked for its version once per run.
    BOOL IsWebEngineOK() override;
    BOOL IsPlatformVersionOK() override;
    BOOL IsPaletteDisplay() override;
    CSize GetScreenSize() override;
};

// The web engine check as the rest of the editor asks it (previews, links that open in a browser).
BOOL IsBrowserVersionOK();
