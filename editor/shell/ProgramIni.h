#pragma once
// The program's own settings file "Vantrel.ini" beside the program: whether menus keep their Debug popup,
// and the active and inactive dialog colours.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <vector>

// The path of the file, computed on first use and kept.
CString GetProgramIniPath();
// TRUE when [Debug] menu is not 0.
BOOL KeepDebugMenu();
// The active or inactive dialog colour, read once.
COLORREF GetDialogColor(BOOL active);
// What in the file cannot be read as the program reads it (lines that are no section, key or comment;
// values that should be numbers): one text per problem, empty when the file is sound or missing.
std::vector<CString> CheckProgramIni(const char* path);
// Forgets the cached path and colours (tests that move the program folder).
void ResetProgramIni();
