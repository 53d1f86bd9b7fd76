// Included by exactly one file of each program that opens the display: the
// leak checker then ignores what the system's font and desktop libraries keep
// allocated until the process ends (fontconfig's pattern caches, the
// accessibility bus). Allocations of our own code never pass through them.
#pragma once

extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:g_malloc\n";
}
