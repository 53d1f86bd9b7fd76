// The data behind every analysis table: the cell store, the items that give
// the table its columns and rows, the calculation kind and layout, the
// aggregation, listening and active flags, and the change signal (action
// CHANGED, fired at the end of every update that found work to do).
//
// Users drive a table through calculate (with a filter's selection), keep the
// shown one active and read each cell's label and tool tip; between
// calculations each kind follows the model's notices by itself, once per
// command: deleting a code with thousands of codings is one update.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "commands/CommandEvent.h"
#include "data/ProjectRegistry.h"
#include "tables/Calculation.h"
#include "tables/RelationalData.h"
#include "tables/TableCellProviders.h"

class FilterData;
class Passage;

class TableData : public RelationalData<BaseTypeDataEntry>,
                  public TableCellLabelProvider,
                  public TableCellToolTipProvider,
                  public ProjectRegistryObserver,
                  public CommandObserver {
public:
    // Table layouts.
    static constexpr int NO_TABLE = 0;
    static constexpr int TEXTS_BY_CODES = 1;
    static constexpr int CODES_BY_CODES = 2;

    using KeyMap = std::map<int, int>;
    using Passages = std::vector<std::shared_ptr<Passage>>;

    TableData();

    // ---- Reading.
    Calculation getCalculation() const { return calculation; }
    int getTableLayout() const { return tableLayout; }
    // Item id to position, and position to item id.
    const KeyMap& getColumnKeys() const { return columnKeys; }
    const KeyMap& getRowKeys() const { return rowKeys; }
    const KeyMap& getColumnIds() const { return columnIds; }
    const KeyMap& getRowIds() const { return rowIds; }
    // The last calculation had a selection that makes a table.
    bool isValid() const { return valid; }
    bool hasColumns() const { return !columnIds.empty(); }
    bool hasRows() const { return !rowIds.empty(); }
    // The item id at a position; 0 when the table has no such position.
    int getColumnId(int position) const;
    int getRowId(int position) const;
    // The passages a cell counts; empty for totals and pairs without a cell.
    virtual Passages getCellPassages(int column, int row) const = 0;
    // The ids of the passages the cell counts, in the order it lists them;
    // valid until the table next changes.
    std::span<const int32_t> getPassageIds(const BaseTypeDataEntry& cell) const
    {
        return {passageIds.data() + cell.passageStart, cell.passageCount};
    }

    // ---- Flags.
    bool isAggregated() const { return aggregated; }
    // Recomputes nothing: the caller calculates again.
    void setAggregated(bool value) { aggregated = value; }
    bool isListening() const { return listening; }
    void setListening(bool value) { listening = value; }
    bool isActive() const { return active; }
    // Switching a table active brings it up to date at once.
    void setActive(bool value);

    // ---- Calculation.
    // Clears the table, lets the kind take the selection, and computes every
    // cell when the selection makes a valid table. Fires no signal.
    void calculate(const FilterData& filterData);
    // Counts every cell and total of a calculation: each kind in this one
    // place of its own.
    virtual void computeAll() = 0;
    // Clears the store and the four key maps.
    virtual void clear(bool discardCells);
    // Runs update when the table is active, unless a command of the current
    // project is still running or a context is set: then the marks gather and
    // the end of the command (or the context) brings one update.
    void recalculateIfActive();

    // ---- Project notices: a table ignores the model while the current
    // project is being replaced, and listens again once one is loaded.
    void projectWillBeRemoved(Project* project) override;
    void projectLoaded(Project* project) override;
    using ProjectRegistryObserver::projectLoaded;
    // The end of a command, an undone or a redone one of the current project.
    void commandEvent(CommandEvent* event) override;

protected:
    virtual bool prepare(const FilterData& filterData) = 0;
    virtual void update() = 0;

    // Fires the change signal.
    void notifyChanged();

    // Sets an integer total, removing it when the value is not above 0.
    void setTotalCell(int column, int row, int value);
    // The same for a cell that counts these passages.
    void setIntegerCell(int column, int row, int value, std::span<const int> ids);
    // The cell counts these passages from now on.
    void setPassageIds(BaseTypeDataEntry& cell, std::span<const int> ids);
    // The cell counts the ids the caller appends to the list from now on, up
    // to endPassageIds for the cell; no other cell's ids set meanwhile.
    std::vector<int32_t>& appendPassageIds(BaseTypeDataEntry& cell);
    void endPassageIds(BaseTypeDataEntry& cell)
    {
        cell.passageCount = static_cast<uint32_t>(passageIds.size() - cell.passageStart);
    }
    // Removes the cell, and the ids it counted with it.
    void dropCell(int column, int row);

    void setCalculation(Calculation value) { calculation = value; }
    void setTableLayout(int value) { tableLayout = value; }
    void addColumn(int itemId, int position);
    void addRow(int itemId, int position);
    // The position of an item id, or -1.
    int columnPosition(int itemId) const;
    int rowPosition(int itemId) const;

private:
    // Puts the ids of the living cells side by side again once most of the
    // list is left over from cells that counted others since.
    void compactPassageIds();

    // The passages of every cell, each cell's as one run.
    std::vector<int32_t> passageIds;
    // How many of them no cell counts any more.
    std::size_t unusedPassageIds = 0;
    Calculation calculation = Calculation::NONE;
    int tableLayout = NO_TABLE;
    KeyMap columnKeys;
    KeyMap rowKeys;
    KeyMap columnIds;
    KeyMap rowIds;
    bool aggregated = false;
    bool listening = true;
    bool active = false;
    bool valid = false;
};

// A new table of the calculation kind (1 to 5), owned by the caller; null for
// any other kind.
std::unique_ptr<TableData> createTableData(int kind);
