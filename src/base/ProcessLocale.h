// The process's standard-library locale: the user's locale, but numbers never
// get thousands separators, and a locale name that names no installed locale
// never stops the start.
#pragma once

#include <string>

struct ProcessLocaleResult {
    // The name of the locale that was asked for and could not be made ("" when
    // the user's locale was made, or when it was the one asked for by name).
    std::string refusedName;
    // The classic locale stands in for the one that could not be made.
    bool fellBack = false;
};

// Makes the locale of that name (the empty name: the user's locale from
// LANG/LC_*) global, with numeric punctuation that has no digit grouping for
// narrow and wide characters; every other property stays the locale's. When
// the name names no installed locale the classic locale is used the same way.
// The C runtime's locale is not changed. Start-up logs the fallback once the
// log exists.
ProcessLocaleResult installProcessLocale(const std::string& name = std::string());
