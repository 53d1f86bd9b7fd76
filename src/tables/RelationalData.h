// The sparse cell store of the analysis tables: cells filed under a pair of
// int keys (column key, row key), -1 marking a total and (-1, -1) the global
// cell. A symmetric store files every pair as (smaller, larger), so (a, b)
// and (b, a) name one cell.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "components/TableSignals.h"
#include "tables/CellHash.h"
#include "tables/CellSlots.h"

// One cell: which value it holds, the value, and where the ids of the
// passages it counts lie in its table's list of passage ids (none for
// totals): the cell itself owns no memory.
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
    uint32_t passageStart = 0;
    uint32_t passageCount = 0;
};

// The store owns its cells, in slots that never move. A plain store files
// them in a grid of slot numbers over its keys, from -1 to the largest: a
// cell is found, filed and removed at one place, and a row or column is read
// in key order without any index to keep. A hashed store files them in one
// hash of their pairs instead, for large stores read cell by cell, where
// most pairs of the grid would stay empty; a row or column query reads
// every cell.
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
        const std::uint32_t slot = slotAt(column, row);
        return slot == NONE ? nullptr : &slots.at(slot);
    }

    // Files the cell under the pair and writes the stored keys into it. A cell
    // already filed there is filled anew where it is: a pair holds at most
    // one cell.
    Entry* insertCell(int column, int row, std::unique_ptr<Entry> cell)
    {
        Entry* filed = cellAt(column, row);
        const int storedColumn = filed->column;
        const int storedRow = filed->row;
        *filed = std::move(*cell);
        filed->column = storedColumn;
        filed->row = storedRow;
        return filed;
    }

    void removeCell(int column, int row)
    {
        order(column, row);
        if (hashed) {
            hashedCells.erase(column, row);
            return;
        }
        const std::size_t at = gridIndex(column, row);
        if (at == OUTSIDE || grid[at] == NONE)
            return;
        slots.release(grid[at]);
        grid[at] = NONE;
        --count;
    }

    // The cells of the row over the columns 0 to the largest column; in a
    // symmetric store also those of the column `row` above that row. Row -1
    // yields exactly the column totals, never the global cell.
    std::vector<Entry*> getRowCells(int row) const
    {
        if (hashed)
            return hashedRowCells(row);
        std::vector<Entry*> cells;
        for (int column = 0; column <= largestColumn; ++column) {
            if (const std::uint32_t slot = slotAt(column, row); slot != NONE)
                cells.push_back(&slots.at(slot));
        }
        if (symmetric) {
            for (int other = row + 1; other <= largestRow; ++other) {
                if (const std::uint32_t slot = slotAt(row, other); slot != NONE)
                    cells.push_back(&slots.at(slot));
            }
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
        for (int row = 0; row <= largestRow; ++row) {
            if (const std::uint32_t slot = slotAt(column, row); slot != NONE)
                cells.push_back(&slots.at(slot));
        }
        return cells;
    }

    // Calls visit with every cell, in no particular order.
    template <class Visit>
    void forEachCell(Visit visit) const
    {
        if (hashed) {
            hashedCells.forEach(visit);
            return;
        }
        slots.forEach(visit);
    }

    std::size_t getCellCount() const { return hashed ? hashedCells.size() : count; }
    int getLargestColumnKey() const { return largestColumn; }
    int getLargestRowKey() const { return largestRow; }

    // Releases every cell and resets both largest keys to 0.
    void clearCells()
    {
        hashedCells.clear();
        slots.clear();
        grid.clear();
        gridColumns = 0;
        gridRows = 0;
        count = 0;
        largestColumn = 0;
        largestRow = 0;
    }

protected:
    void setSymmetric(bool value) { symmetric = value; }
    // Chosen before the first cell is filed.
    void setHashed(bool value) { hashed = value; }
    // Room in a plain store's grid for the keys -1 to columns - 1 and -1 to
    // rows - 1, so filing a whole table never grows it.
    void reserveGrid(int columns, int rows)
    {
        if (!hashed)
            growGrid(columns, rows);
    }

    // The cell at the pair, filed with the entry's defaults and its keys
    // when there is none.
    Entry* cellAt(int column, int row)
    {
        order(column, row);
        if (!hashed) {
            std::size_t at = gridIndex(column, row);
            if (at == OUTSIDE) {
                growGrid(std::max({column + 1, 2 * (gridColumns - 1), 16}), std::max({row + 1, 2 * (gridRows - 1), 16}));
                at = gridIndex(column, row);
            }
            if (grid[at] != NONE)
                return &slots.at(grid[at]);
            grid[at] = slots.take();
            ++count;
            Entry* cell = &slots.at(grid[at]);
            cell->column = column;
            cell->row = row;
            largestColumn = std::max(largestColumn, column);
            largestRow = std::max(largestRow, row);
            return cell;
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

    // The same for a pair known to hold no cell yet, filed without reading
    // the grid there first: a store filled from empty in one pass (a whole
    // calculation) then writes its grid without waiting on a read of it for
    // every cell.
    Entry* fileNewCell(int column, int row)
    {
        order(column, row);
        const std::size_t at = hashed ? OUTSIDE : gridIndex(column, row);
        if (at == OUTSIDE)
            return cellAt(column, row);
        assert(grid[at] == NONE);
        const std::uint32_t slot = slots.take();
        grid[at] = slot;
        ++count;
        Entry* cell = &slots.at(slot);
        cell->column = column;
        cell->row = row;
        largestColumn = std::max(largestColumn, column);
        largestRow = std::max(largestRow, row);
        return cell;
    }

private:
    static constexpr std::uint32_t NONE = CellSlots<Entry>::NONE;
    static constexpr std::size_t OUTSIDE = static_cast<std::size_t>(-1);

    // Where the (ordered) pair lies in the grid, or OUTSIDE.
    std::size_t gridIndex(int column, int row) const
    {
        if (column < -1 || row < -1 || column + 1 >= gridColumns || row + 1 >= gridRows)
            return OUTSIDE;
        return static_cast<std::size_t>(row + 1) * static_cast<std::size_t>(gridColumns)
               + static_cast<std::size_t>(column + 1);
    }

    std::uint32_t slotAt(int column, int row) const
    {
        const std::size_t at = gridIndex(column, row);
        return at == OUTSIDE ? NONE : grid[at];
    }

    // At least the keys up to columns - 1 and rows - 1, the cells filed so far
    // kept at their pairs.
    void growGrid(int columns, int rows)
    {
        const int width = std::max(columns + 1, gridColumns);
        const int height = std::max(rows + 1, gridRows);
        if (width == gridColumns && height == gridRows)
            return;
        std::vector<std::uint32_t> grown(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), NONE);
        for (int r = 0; r < gridRows; ++r)
            std::copy_n(grid.begin() + static_cast<std::ptrdiff_t>(r) * gridColumns, gridColumns,
                        grown.begin() + static_cast<std::ptrdiff_t>(r) * width);
        grid.swap(grown);
        gridColumns = width;
        gridRows = height;
    }

    // What the grid would answer, in its order.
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

    CellSlots<Entry> slots;
    // Slot numbers of the plain store, a row of gridColumns after another.
    std::vector<std::uint32_t> grid;
    int gridColumns = 0;
    int gridRows = 0;
    std::size_t count = 0;
    CellHash<Entry> hashedCells;
    int largestRow = 0;
    int largestColumn = 0;
    bool symmetric = false;
    bool hashed = false;
};
