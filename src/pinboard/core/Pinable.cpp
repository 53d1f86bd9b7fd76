/*
 * Fills only the member of the given kind and compares two records kind by kind.
 */
#include "pinboard/core/Pinable.h"

Pinable::Pinable(const std::shared_ptr<Text>& text)
    : text(text)
{
}

Pinable::Pinable(const std::shared_ptr<Code>& code)
    : code(code)
{
}

Pinable::Pinable(const std::shared_ptr<Group>& group)
    : group(group)
{
}

Pinable::Pinable(const DocRange& docRange)
    : docRange(docRange)
{
}

Pinable::Pinable(const TableCell& tableCell)
    : tableCell(tableCell)
{
}

bool Pinable::operator==(const Pinable& other) const
{
    // Two unset pointers compare equal, so each kind must first be set here; without that test a
    // code's record would equal a group's through their empty texts.
    if (text && text == other.text)
        return true;
    if (code && code == other.code)
        return true;
    if (group && group == other.group)
        return true;
    if (hasDocRange() && other.hasDocRange() && docRange == other.docRange)
        return true;
    return hasTableCell() && other.hasTableCell() && tableCell == other.tableCell;
}
