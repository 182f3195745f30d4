/*
 * The table is created on the first call, so static registrars in other files can fill it whatever
 * their start-up order.
 */
#include "ShellHooks.h"

CShellHooks& GetShellHooks() {
    static CShellHooks hooks;
    return hooks;
}
