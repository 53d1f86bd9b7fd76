/*
 * Hands every caller the same mutable object.
 */
#include "app/StartupHooks.h"

StartupHooks& startupHooks()
{
    // Built on the first call.
    static StartupHooks hooks;
    return hooks;
}
