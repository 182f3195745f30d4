/*
 * Keeps two process-wide flags behind plain get and set functions; sounds start on and page
 * merging starts off.
 */
#include "AppSwitches.h"

namespace {
BOOL g_interfaceSounds = 1;
BOOL g_pageMerge = 0;
} // namespace

BOOL GetInterfaceSoundSwitch() {
    return g_interfaceSounds;
}
void SetInterfaceSoundSwitch(BOOL on) {
    g_interfaceSounds = on;
}
BOOL GetPageMergeSwitch() {
    return g_pageMerge;
}
void SetPageMergeSwitch(BOOL on) {
    g_pageMerge = on;
}
