#pragma once
// What to install when no character map program can be started, named for the system the editor runs
// on: the package, and the command of the system's package manager that installs it.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

// The install hint for a system described by the text of its os-release file ("ID" and "ID_LIKE" name
// the distribution and its relatives); a general hint when it names none this editor knows.
CString GetCharacterMapInstallHint(const char* osRelease);
// The text of the system's os-release file, empty when there is none.
CString ReadOsRelease();
// The message of a failed start of the character map for this system, and whether the desktop's software
// centre can be opened to look for the package.
CString GetCharacterMapMessage(const char* osRelease, BOOL softwareCentre);
