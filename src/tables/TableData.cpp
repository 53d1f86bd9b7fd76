/*
 * Keeps a table's keys, cells and passage ids in step and decides when it is brought up to date. A
 * calculation clears everything, lets the kind prepare its selection and then fills the cells;
 * later the end of a command leads to an update if the table is listening and active. The ids of
 * all cells share one list, in which the list's size less the unused count is what the cells still
 * count.
 */
#include "tables/TableData.h"

#include "commands/CommandStack.h"
#include "tables/FrequencyTables.h"
#include "tables/IntersectionData.h"

TableData::TableData()
{
    ProjectRegistry::addObserver(this, true);
    CommandStack::addCommandObserver(this, false);
}

int TableData::getColumnId(int position) const
{
    const auto found = columnIds.find(position);
    return found == columnIds.end() ? 0 : found->second;
}

int TableData::getRowId(int position) const
{
    const auto found = rowIds.find(position);
    return found == rowIds.end() ? 0 : found->second;
}

// The -1 for an unknown id is also the key of totals, so a caller has to test it before addressing
// a cell.
int TableData::columnPosition(int itemId) const
{
    const auto found = columnKeys.find(itemId);
    return found == columnKeys.end() ? -1 : found->second;
}

int TableData::rowPosition(int itemId) const
{
    const auto found = rowKeys.find(itemId);
    return found == rowKeys.end() ? -1 : found->second;
}

void TableData::addColumn(int itemId, int position)
{
    columnKeys[itemId] = position;
    columnIds[position] = itemId;
}

void TableData::addRow(int itemId, int position)
{
    rowKeys[itemId] = position;
    rowIds[position] = itemId;
}

void TableData::setActive(bool value)
{
    active = value;
    // Runs even while a command is busy or the table is not listening, unlike recalculateIfActive.
    if (active)
        update();
}

void TableData::recalculateIfActive()
{
    if (active && !CommandStack::isBusy(ProjectRegistry::getCurrentProject()))
        update();
}

void TableData::commandEvent(CommandEvent* event)
{
    const int kind = event->getKind();
    if (listening && (kind == CommandEvent::EXECUTED || kind == CommandEvent::UNDONE || kind == CommandEvent::REDONE))
        recalculateIfActive();
}

void TableData::calculate(const FilterData& filterData)
{
    clear(true);
    valid = prepare(filterData);
    if (valid)
        computeAll();
}

void TableData::clear(bool)
{
    clearCells();
    // Goes together with the cells, which hold only offsets into this list.
    passageIds.clear();
    unusedPassageIds = 0;
    columnKeys.clear();
    rowKeys.clear();
    columnIds.clear();
    rowIds.clear();
}

void TableData::notifyChanged()
{
    RelationalDataActionObserveable::notify(RelationalDataAction::CHANGED);
}

void TableData::setTotalCell(int column, int row, int value)
{
    setIntegerCell(column, row, value, {});
}

void TableData::setIntegerCell(int column, int row, int value, std::span<const int> ids)
{
    // No cell is kept for zero, so a missing cell reads as a count of none.
    if (value <= 0) {
        dropCell(column, row);
        return;
    }
    BaseTypeDataEntry* cell = cellAt(column, row);
    cell->type = BaseTypeDataEntry::INTEGER;
    cell->integerValue = value;
    // The cell may be an old one filled again, so the values of the other types are reset too.
    cell->realValue = 0.0;
    cell->booleanValue = false;
    setPassageIds(*cell, ids);
}

void TableData::dropCell(int column, int row)
{
    if (const BaseTypeDataEntry* cell = getCell(column, row)) {
        // Read before removeCell gives the slot back; the ids themselves stay in the list until it
        // is compacted.
        unusedPassageIds += cell->passageCount;
        removeCell(column, row);
    }
}

void TableData::setPassageIds(BaseTypeDataEntry& cell, std::span<const int> ids)
{
    if (ids.size() <= cell.passageCount) {
        // In its own run: the callers hand copies, never a view of the list.
        std::copy(ids.begin(), ids.end(), passageIds.begin() + cell.passageStart);
        // The run keeps its start and only its tail falls free: going from 5 ids to 3 adds 2 to
        // the unused count.
        unusedPassageIds += cell.passageCount - ids.size();
        cell.passageCount = static_cast<uint32_t>(ids.size());
        return;
    }
    // The end is taken only after appendPassageIds has returned, as C++17 orders it; compaction in
    // there may swap the list's storage.
    appendPassageIds(cell).insert(passageIds.end(), ids.begin(), ids.end());
    endPassageIds(cell);
}

std::vector<int32_t>& TableData::appendPassageIds(BaseTypeDataEntry& cell)
{
    unusedPassageIds += cell.passageCount;
    // With 10000 ids in the list, 5001 unused ones trigger compaction and 5000 do not; the floor
    // of 4096 spares small lists the copying.
    if (unusedPassageIds > 4096 && unusedPassageIds * 2 > passageIds.size()) {
        // Emptied first so that compaction leaves the old run behind; a copied run would stay in
        // the list without being counted as unused.
        cell.passageCount = 0;
        compactPassageIds();
    }
    cell.passageStart = static_cast<uint32_t>(passageIds.size());
    cell.passageCount = 0;
    return passageIds;
}

void TableData::compactPassageIds()
{
    std::vector<int32_t> kept;
    kept.reserve(passageIds.size() - unusedPassageIds);
    forEachCell([&](BaseTypeDataEntry* cell) {
        const auto start = passageIds.begin() + cell->passageStart;
        // The old start is already taken above, since this overwrites it. Runs may change their
        // order in the list, but the ids within a run do not.
        cell->passageStart = static_cast<uint32_t>(kept.size());
        kept.insert(kept.end(), start, start + cell->passageCount);
    });
    passageIds.swap(kept);
    unusedPassageIds = 0;
}

void TableData::projectWillBeRemoved(Project* project)
{
    // Only the current project's replacement pauses the table: discarding a
    // scratch project (a fusion source, an import's copy) must not switch it
    // off for good.
    if (project && project == ProjectRegistry::getCurrentProject().get())
        listening = false;
}

void TableData::projectLoaded(Project*)
{
    // Only lifts the pause; cells change at the next calculation or update.
    listening = true;
}

std::unique_ptr<TableData> createTableData(int kind)
{
    switch (kind) {
    case 1: return std::make_unique<FrequenceAbsoluteData>();
    case 2: return std::make_unique<PercentagesPerTextData>();
    case 3: return std::make_unique<PercentagesPerCodeData>();
    case 4: return std::make_unique<OccurencePerTextData>();
    case 5: return std::make_unique<IntersectionData>();
    default: return nullptr;
    }
}
