#pragma once
// The environment checks at the start of the program, in their order: the toolkit's version, the web
// engine, the platform's version, a palette display, a screen of at least 800 x 600. A failed check shows
// its message and ends start-up; the two display warnings let the user go on. Then the help file.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class IStartupEnvironment {
public:
    virtual ~IStartupEnvironment() = default;
    // The window toolkit is recent enough.
    virtual BOOL IsToolkitVersionOK() = 0;
    // The web engine that shows previews and edits text is installed.
    virtual BOOL IsWebEngineOK() = 0;
    // The desktop platform under the toolkit is recent enough.
    virtual BOOL IsPlatformVersionOK() = 0;
    // The screen shows at most 256 colours through a palette.
    virtual BOOL IsPaletteDisplay() = 0;
    virtual CSize GetScreenSize() = 0;
};

// Steps 1 to 5; FALSE when start-up stops (after the message).
BOOL RunStartupChecks(IStartupEnvironment& env);

// The first help file of the program folder that exists ("CKV2.CHM", "KV2.CHM", "KVX2.CHM", then the
// HTML help's front page "Help/index.htm"); empty when there is none.
CString FindHelpFile();

// TRUE when the dotted version is at least the wanted one (missing parts count as 0).
BOOL IsVersionAtLeast(const char* version, int major, int minor, int micro);
