// The sparse cell store of the analysis tables: cells filed under a pair of
// int keys (column key, row key), -1 marking a total and (-1, -1) the global
// cell. A symmetric store files every pair as (smaller, larger), so (a, b)
// and (b, a) name one cell.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "components/ActionObserveables.h"
#include "tables/CellHash.h"

// One cell: which value it holds, the value, and the ids of the passages it
// counts (empty for totals).
struct BaseTypeDataEntry {
    static constexpr int BOOLEAN = 0;
    static constexpr int REAL = 1;
    static constexpr int INTEGER = 2;

    int32_t column = 0;
    int32_t row = 0;
    int32_t type = 0;
    int32_t integerValue = 0;
    double realValue = 0.0;
    bool booleanValue = false;
    std::vector<int32_t> passageIds;
};

// The store owns its cells. Two ordered indexes answer the same cells: one by
// (row, column) for a row's cells, one by (column, row) for the second box
// of a symmetric row query. A hashed store keeps neither: its cells sit in
// one hash of their pairs, which files and finds a cell at a fraction of the
// cost, and a row or column query reads every cell.
template <class Entry>
class RelationalData : public RelationalDataActionObserveable {
public:
    RelationalData() = default;
    RelationalData(const RelationalData&) = delete;
    RelationalData& operator=(const RelationalData&) = delete;

    bool isSymmetric() const { return symmetric; }
    bool isHashed() const { return hashed; }

    // The cell at exactly that pair, or null.
    Entry* getCell(int column, int row) const
    {
        order(column, row);
        if (hashed)
            return hashedCells.find(column, row);
        const auto found = byRow.find({row, column});
        return found == byRow.end() ? nullptr : found->second.get();
    }

    // Files the cell under the pair and writes the stored keys into it. A cell
    // already filed there is released (a hashed store fills it anew where it
    // is): a pair holds at most one cell.
    Entry* insertCell(int column, int row, std::unique_ptr<Entry> cell)
    {
        if (hashed) {
            Entry* filed = cellAt(column, row);
            const int storedColumn = filed->column;
            const int storedRow = filed->row;
            *filed = std::move(*cell);
            filed->column = storedColumn;
            filed->row = storedRow;
            return filed;
        }
        order(column, row);
        cell->column = column;
        cell->row = row;
        Entry* raw = cell.get();
        byRow[{row, column}] = std::move(cell);
        byColumn[{column, row}] = raw;
        largestColumn = std::max(largestColumn, column);
        largestRow = std::max(largestRow, row);
        return raw;
    }

    // Files many cells at once under the keys they carry (ordered as
    // insertCell orders them); into an empty store each goes in at the end
    // of both indexes, so a whole table is filed in linear time.
    void insertCells(std::vector<std::unique_ptr<Entry>> cells)
    {
        if (hashed)
            hashedCells.reserve(hashedCells.size() + cells.size());
        if (hashed || !byRow.empty()) {
            for (auto& cell : cells) {
                const int column = cell->column;
                const int row = cell->row;
                insertCell(column, row, std::move(cell));
            }
            return;
        }
        for (auto& cell : cells)
            order(cell->column, cell->row);
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
            return std::pair(a->row, a->column) < std::pair(b->row, b->column);
        });
        std::vector<Entry*> byColumnOrder;
        byColumnOrder.reserve(cells.size());
        for (auto& cell : cells) {
            largestColumn = std::max(largestColumn, cell->column);
            largestRow = std::max(largestRow, cell->row);
            byColumnOrder.push_back(cell.get());
            const std::pair<int, int> key{cell->row, cell->column};
            byRow.emplace_hint(byRow.end(), key, std::move(cell));
        }
        std::sort(byColumnOrder.begin(), byColumnOrder.end(), [](const Entry* a, const Entry* b) {
            return std::pair(a->column, a->row) < std::pair(b->column, b->row);
        });
        for (Entry* cell : byColumnOrder)
            byColumn.emplace_hint(byColumn.end(), std::pair{cell->column, cell->row}, cell);
    }

    void removeCell(int column, int row)
    {
        order(column, row);
        if (hashed)
            hashedCells.erase(column, row);
        else if (byRow.erase({row, column}) > 0)
            byColumn.erase({column, row});
    }

    // The cells of the row over the columns 0 to the largest column; in a
    // symmetric store also those of the column `row` above that row. Row -1
    // yields exactly the column totals, never the global cell.
    std::vector<Entry*> getRowCells(int row) const
    {
        if (hashed)
            return hashedRowCells(row);
        std::vector<Entry*> cells;
        for (auto it = byRow.lower_bound({row, 0}); it != byRow.end() && it->first.first == row &&
                                                    it->first.second <= largestColumn;
             ++it)
            cells.push_back(it->second.get());
        if (symmetric && row < largestRow) {
            for (auto it = byColumn.lower_bound({row, row + 1});
                 it != byColumn.end() && it->first.first == row && it->first.second <= largestRow; ++it)
                cells.push_back(it->second);
        }
        return cells;
    }

    // The cells of the column over the rows 0 to the largest row (the column's
    // total and the global cell not among them). Meant for stores that are not
    // symmetric.
    std::vector<Entry*> getColumnCells(int column) const
    {
        std::vector<Entry*> cells;
        if (hashed) {
            hashedCells.forEach([&](Entry* cell) {
                if (cell->column == column && cell->row >= 0)
                    cells.push_back(cell);
            });
            std::sort(cells.begin(), cells.end(), [](const Entry* a, const Entry* b) { return a->row < b->row; });
            return cells;
        }
        for (auto it = byColumn.lower_bound({column, 0});
             it != byColumn.end() && it->first.first == column && it->first.second <= largestRow; ++it)
            cells.push_back(it->second);
        return cells;
    }

    std::size_t getCellCount() const { return hashed ? hashedCells.size() : byRow.size(); }
    int getLargestColumnKey() const { return largestColumn; }
    int getLargestRowKey() const { return largestRow; }

    // Releases every cell and resets both largest keys to 0.
    void clearCells()
    {
        hashedCells.clear();
        byColumn.clear();
        byRow.clear();
        largestColumn = 0;
        largestRow = 0;
    }

protected:
    void setSymmetric(bool value) { symmetric = value; }
    // Chosen before the first cell is filed.
    void setHashed(bool value) { hashed = value; }

    // The cell at the pair, filed with the entry's defaults and its keys
    // when there is none.
    Entry* cellAt(int column, int row)
    {
        order(column, row);
        if (!hashed) {
            if (Entry* cell = getCell(column, row))
                return cell;
            return insertCell(column, row, std::make_unique<Entry>());
        }
        const auto [cell, made] = hashedCells.findOrMake(column, row);
        if (made) {
            cell->column = column;
            cell->row = row;
            largestColumn = std::max(largestColumn, column);
            largestRow = std::max(largestRow, row);
        }
        return cell;
    }

private:
    // What the two indexes would answer, in their order.
    std::vector<Entry*> hashedRowCells(int row) const
    {
        std::vector<Entry*> inRow;
        std::vector<Entry*> inColumn;
        hashedCells.forEach([&](Entry* cell) {
            if (cell->row == row && cell->column >= 0)
                inRow.push_back(cell);
            else if (symmetric && cell->column == row && cell->row > row)
                inColumn.push_back(cell);
        });
        std::sort(inRow.begin(), inRow.end(), [](const Entry* a, const Entry* b) { return a->column < b->column; });
        std::sort(inColumn.begin(), inColumn.end(), [](const Entry* a, const Entry* b) { return a->row < b->row; });
        inRow.insert(inRow.end(), inColumn.begin(), inColumn.end());
        return inRow;
    }

    void order(int& column, int& row) const
    {
        if (symmetric && row < column)
            std::swap(column, row);
    }

    std::map<std::pair<int, int>, std::unique_ptr<Entry>> byRow;
    std::map<std::pair<int, int>, Entry*> byColumn;
    CellHash<Entry> hashedCells;
    int largestRow = 0;
    int largestColumn = 0;
    bool symmetric = false;
    bool hashed = false;
};
