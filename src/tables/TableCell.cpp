/*
 * Builds the value that stands for one table cell and decides when two such values mean the same
 * cell. Each constructor wraps its row object in a RowItem with at most one of three pointers set,
 * and item comparisons and has-tests go by object identity, not by id. A default-made cell has
 * neither row nor column, which the has-tests allow for.
 */
#include "tables/TableCell.h"

#include "data/Code.h"
#include "data/Group.h"
#include "data/Text.h"

TableCell::RowItem::RowItem(std::shared_ptr<Text> text)
    : text(std::move(text))
{
}

TableCell::RowItem::RowItem(std::shared_ptr<Code> code)
    : code(std::move(code))
{
}

TableCell::RowItem::RowItem(std::shared_ptr<Group> group)
    : group(std::move(group))
{
}

std::shared_ptr<Memoable> TableCell::RowItem::getItem() const
{
    if (text)
        return text;
    if (code)
        return code;
    return group;
}

bool TableCell::RowItem::operator==(const RowItem& other) const
{
    // A row with a text never equals a row with a code, since their text pointers differ already.
    return text == other.text && code == other.code && group == other.group;
}

TableCell::ColItem::ColItem(std::shared_ptr<Code> code)
    : code(std::move(code))
{
}

TableCell::TableCell(int calculation, std::shared_ptr<Text> row, std::shared_ptr<Code> column, FilterData filter)
    : calculation(calculation)
    , filter(std::move(filter))
    , row(std::make_shared<RowItem>(std::move(row)))
    , column(std::make_shared<ColItem>(std::move(column)))
{
}

TableCell::TableCell(int calculation, std::shared_ptr<Code> row, std::shared_ptr<Code> column, FilterData filter)
    : calculation(calculation)
    , filter(std::move(filter))
    , row(std::make_shared<RowItem>(std::move(row)))
    , column(std::make_shared<ColItem>(std::move(column)))
{
}

TableCell::TableCell(int calculation, std::shared_ptr<Group> row, std::shared_ptr<Code> column, FilterData filter)
    : calculation(calculation)
    , filter(std::move(filter))
    , row(std::make_shared<RowItem>(std::move(row)))
    , column(std::make_shared<ColItem>(std::move(column)))
{
}

bool TableCell::hasCode(const Code* code) const
{
    // The closing test of the argument matters: a text row answers null for its code, which would
    // otherwise match a null argument.
    return (row && row->getCode().get() == code && code) || (column && column->getCode().get() == code && code);
}

bool TableCell::hasText(const Text* text) const
{
    return row && text && row->getText().get() == text;
}

bool TableCell::hasGroup(const Group* group) const
{
    return row && group && row->getGroup().get() == group;
}

bool TableCell::operator==(const TableCell& other) const
{
    // Compared through the pointers, since cells built separately own different RowItem objects
    // even over the same text.
    return *row == *other.row && *column == *other.column && calculation == other.calculation &&
           filter == other.filter;
}
