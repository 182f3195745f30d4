#pragma once
// A user's first start: a private copy of the machine-wide settings in the user's own settings, and the
// user's data folders, created and seeded from the program folder. It runs once for each user: the
// copied "Full Name" of the set-up key marks the user as set up.

#include "platform/core/Types.h"

class CUserSetup {
public:
    CUserSetup() = default;
    virtual ~CUserSetup() = default;

    BOOL IsUserSetUp();
    // CopyMachineSettings, then CreateUserFolders; always 1.
    BOOL SetUpUser();
    // The registry part: one change of the user's settings, so a start that dies half-way leaves the user
    // not set up rather than half set up; then the preferences that pointed at another user's data.
    BOOL CopyMachineSettings();
    void MakeCategoryPathsAbsolute();
    void MakeCategoryPathAbsolute(const char* category);
    BOOL CreateUserFolders();
};
