#pragma once
// A machine for start-up tests: every check passes on a 1280 x 1024 screen unless a test changes what it
// looks at, and the machine settings a set-up run leaves (the user's name and the program's key).

#include "editor/shell/ui/StartupEnvironment.h"

class CFakeEnvironment : public IStartupEnvironment {
public:
    BOOL toolkit = TRUE, web = TRUE, platform = TRUE, palette = FALSE;
    CSize screen{1280, 1024};
    BOOL IsToolkitVersionOK() override { return toolkit; }
    BOOL IsWebEngineOK() override { return web; }
    BOOL IsPlatformVersionOK() override { return platform; }
    BOOL IsPaletteDisplay() override { return palette; }
    CSize GetScreenSize() override { return screen; }
};

inline const char* const kMachineSettings =
    "REGEDIT4\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\RAW\\Setup\\KV40]\r\n"
    "\"Full Name\"=\"Pat Example\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orlinsk\\RAW\\Vantrel 4.0]\r\n\r\n";
