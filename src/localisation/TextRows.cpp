/*
 * Copies a language builder's static rows into a new lookup table.
 */
#include "localisation/TextRows.h"

TextTable buildTextTable(std::span<const TextRow> rows)
{
    TextTable table;
    for (const TextRow& row : rows) {
        table[row.key] = row.text;
    }
    return table;
}
