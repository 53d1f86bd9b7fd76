// One cell of an analysis table as a value that outlives the table: the
// calculation, the filter selection it was computed from, the row item (a
// text, a code or a group) and the column code. Copies share the items.
#pragma once

#include <memory>

#include "filters/data/FilterData.h"

class Code;
class Group;
class Memoable;
class Text;

class TableCell {
public:
    class RowItem {
    public:
        explicit RowItem(std::shared_ptr<Text> text);
        explicit RowItem(std::shared_ptr<Code> code);
        explicit RowItem(std::shared_ptr<Group> group);

        std::shared_ptr<Text> getText() const { return text; }
        std::shared_ptr<Code> getCode() const { return code; }
        std::shared_ptr<Group> getGroup() const { return group; }
        // The set reference: the text, else the code, else the group.
        std::shared_ptr<Memoable> getItem() const;

        bool operator==(const RowItem& other) const;
        bool operator==(const std::shared_ptr<RowItem>& other) const { return other && *this == *other; }

    private:
        std::shared_ptr<Text> text;
        std::shared_ptr<Code> code;
        std::shared_ptr<Group> group;
    };

    class ColItem {
    public:
        explicit ColItem(std::shared_ptr<Code> code);
        std::shared_ptr<Code> getCode() const { return code; }
        bool operator==(const ColItem& other) const { return code == other.code; }
        bool operator==(const std::shared_ptr<ColItem>& other) const { return other && *this == *other; }

    private:
        std::shared_ptr<Code> code;
    };

    TableCell() = default;
    TableCell(int calculation, std::shared_ptr<Text> row, std::shared_ptr<Code> column, FilterData filter);
    TableCell(int calculation, std::shared_ptr<Code> row, std::shared_ptr<Code> column, FilterData filter);
    TableCell(int calculation, std::shared_ptr<Group> row, std::shared_ptr<Code> column, FilterData filter);

    std::shared_ptr<RowItem> getRow() const { return row; }
    std::shared_ptr<ColItem> getColumn() const { return column; }
    int getCalculation() const { return calculation; }
    const FilterData& getFilter() const { return filter; }

    // The row's code or the column's code is that object.
    bool hasCode(const Code* code) const;
    bool hasText(const Text* text) const;
    bool hasGroup(const Group* group) const;

    // Same row and column objects, calculation and filter. Both cells must
    // have their items.
    bool operator==(const TableCell& other) const;

private:
    int calculation = 0;
    FilterData filter;
    std::shared_ptr<RowItem> row;
    std::shared_ptr<ColItem> column;
};
