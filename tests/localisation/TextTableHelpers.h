// Text tables as ordered maps: comparable, and printed key by key when a
// comparison fails; rows whose exact text callers rely on.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <span>

#include "localisation/TextTables.h"
#include "utils/StringConversion.h"

inline std::map<wxString, wxString> sortedTable(const TextTable& table)
{
    std::map<wxString, wxString> sorted;
    for (const auto& [key, text] : table)
        sorted.emplace(key, text);
    return sorted;
}

// The text of a key, empty where the table lacks it.
inline wxString textOf(const TextTable& table, const wxString& key)
{
    const auto found = table.find(key);
    return found == table.end() ? wxString() : found->second;
}

// A row whose text must stand exactly as written.
struct QuotedText {
    TextTable (*build)();
    const char* key;
    const wchar_t* text;
};

inline void expectQuotedTexts(std::span<const QuotedText> rows)
{
    for (const QuotedText& row : rows) {
        SCOPED_TRACE(row.key);
        // Compared as UTF-8 bytes: a look-alike character must not pass.
        EXPECT_EQ(utf8FromWx(textOf(row.build(), row.key)), utf8FromWString(row.text));
    }
}
