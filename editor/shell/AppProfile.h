#pragma once
// The editor's one application profile (HKEY_CURRENT_USER "Software\Orlinsk\Vantrel 4.0"), shared by the
// application object and the headless parts that keep settings there.

#include "platform/store/Profile.h"

CAppProfile& GetAppProfile();
