// Text tables as ordered maps: comparable, and printed key by key when a
// comparison fails.
#pragma once

#include <map>

#include "localisation/TextTables.h"

inline std::map<wxString, wxString> sortedTable(const TextTable& table)
{
    std::map<wxString, wxString> sorted;
    for (const auto& [key, text] : table)
        sorted.emplace(key, text);
    return sorted;
}
