#pragma once
// Where things live. The Windows folders the editor asks for map to these:
//   program folder          the folder of the running executable (SetProgramFolder overrides it)
//   CSIDL_APPDATA           $XDG_DATA_HOME, default ~/.local/share
//   CSIDL_COMMON_APPDATA    the first folder of $XDG_DATA_DIRS, default /usr/local/share
//   CSIDL_PERSONAL          `xdg-user-dir DOCUMENTS`, or ~/Documents when it names no folder of its own
//   CSIDL_PROFILE           $HOME
//   settings                $XDG_CONFIG_HOME/orlinsk, default ~/.config/orlinsk
//   temporary folder        $TMPDIR, default /tmp
// An XDG variable that is empty or not an absolute path counts as unset. Folders carry no trailing '/'.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_APPDATA = 0x001A;
constexpr int CSIDL_COMMON_APPDATA = 0x0023;
constexpr int CSIDL_PROFILE = 0x0028;

// The folder of the running executable; empty when it cannot be read.
CString GetProgramFolder();
// Replaces the program folder for this process (tests); null or empty restores the real one.
void SetProgramFolder(const char* folder);

CString GetHomeFolder();
CString GetUserConfigFolder(); // $XDG_CONFIG_HOME
CString GetUserDataFolder();   // $XDG_DATA_HOME
CString GetCommonDataFolder(); // first of $XDG_DATA_DIRS
CString GetDocumentsFolder();
// The folder that holds user.reg.
CString GetSettingsFolder();
// The temporary folder, with a trailing '/'.
CString GetSystemTempFolder();
// The shell folder of one of the CSIDL values above; empty for any other value or when it cannot be
// found. Nothing is created.
CString GetShellFolder(int csidl);

// Creates the folder and its missing parents (mode 0755 less the umask); TRUE when it exists afterwards.
BOOL CreateFolders(const char* folder);
