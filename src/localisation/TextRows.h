// The builders keep their texts as static rows, one per key, so a table reads
// like the list a translator works from.
#pragma once

#include "localisation/TextTables.h"

#include <span>

struct TextRow {
    const wchar_t* key;
    const wchar_t* text;
};

// Fills a new table from the rows in their order; a key listed twice keeps
// the text of its later row.
TextTable buildTextTable(std::span<const TextRow> rows);
