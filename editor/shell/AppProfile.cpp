/*
 * Builds the shared profile on the first call and returns that object afterwards.
 */
#include "AppProfile.h"

CAppProfile& GetAppProfile() {
    static CAppProfile profile;
    return profile;
}
