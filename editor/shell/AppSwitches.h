#pragma once
// Program-wide switches of the application object.

#include "platform/core/Types.h"

// Gallery preview sounds stay silent while this is 0, whatever the PlaySounds preference says.
BOOL GetInterfaceSoundSwitch();
void SetInterfaceSoundSwitch(BOOL on);
// Set only while Open Page adds a page file's objects to the project.
BOOL GetPageMergeSwitch();
void SetPageMergeSwitch(BOOL on);
