/*
 * Builds the tables that set texts and groups of texts (rows) against codes (columns): counts,
 * shares per row, shares per column and plain occurrence. prepare turns a filter into row and
 * column positions; computeAll then counts row by row through RowCounter, while computeColumn and
 * computeRow recount single lines. Observer callbacks merely mark what a change touches, and
 * update later works off the marks. Cells keep their integer count beside any derived share, so
 * totals and shares can be worked out again at any time. Position -1 stands for the totals on
 * either axis.
 */
#include "tables/FrequencyTables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"
#include "filters/data/FilterData.h"

namespace table_texts {

wxString text(const wchar_t* key)
{
    return PreferenceManager::texts().getString(key);
}

wxString integerText(int value)
{
    return wxString::Format("%i", value);
}

// Two decimals at most, without trailing zeros: 12.5 is first "12.50" and becomes "12.5%", 40 is
// first "40.00" and becomes "40%". Zeros are stripped only after a decimal point was found, as
// otherwise "100" would shrink to "1". FromCDouble writes a point whatever the user's locale, so
// the search for '.' holds everywhere.
wxString percentText(double value)
{
    wxString number = wxString::FromCDouble(value, 2);
    if (number.Find('.') != wxNOT_FOUND) {
        while (number.EndsWith("0"))
            number.RemoveLast();
        if (number.EndsWith("."))
            number.RemoveLast();
    }
    return number + "%";
}

// wxString::Replace works in place, so the change is made to a copy and the caller's text stays as
// it was. A text without the placeholder comes back unchanged.
wxString replaceAll(const wxString& text, const wxString& placeholder, const wxString& value)
{
    wxString result = text;
    result.Replace(placeholder, value, true);
    return result;
}

} // namespace table_texts

using namespace table_texts;

namespace {

// The documents whose codings count for a text: the text, the memos of its
// comments in passage order, and its own memo.
void appendTextDocuments(const std::shared_ptr<Text>& text, std::vector<std::shared_ptr<Document>>& documents)
{
    // The order of these pushes is part of the result: passage ids within a cell follow it, and
    // documentRank numbers documents by it. Changing it here changes where placeCoding inserts a
    // coding.
    documents.push_back(text);
    for (const auto& comment : PassageRegistry::getComments(text)) {
        if (comment->hasMemo())
            documents.push_back(comment->getMemo());
    }
    if (text->hasMemo())
        documents.push_back(text->getMemo());
}

} // namespace

// ---- FrequencyBasedData ----------------------------------------------------

FrequencyBasedData::FrequencyBasedData()
{
    setTableLayout(TEXTS_BY_CODES);
}

// prepare appends to these lists and does not empty them, so they must be cleared before the table
// is prepared again. textCount goes back with them because it marks the border between text rows
// and group rows.
void FrequencyBasedData::clear(bool discardCells)
{
    TableData::clear(discardCells);
    texts.clear();
    codes.clear();
    groups.clear();
    textCount = 0;
}

// Text rows come first and group rows follow directly, so the number of texts is the border. With
// 3 texts, rows 0 to 2 are texts and row 3 is the first group. The totals row -1 gives false; a
// position past the last group is not caught here, but groupAt returns null for it.
bool FrequencyBasedData::isGroupRow(int row) const
{
    return row >= textCount;
}

// The memo column is recognised by the id of the project's all-memo code, not by its position. Its
// cells count comments instead of codings, which is why the counting and the tooltips ask for it.
// Without a project or such a code no column qualifies.
bool FrequencyBasedData::isMemoColumn(int column) const
{
    const auto project = ProjectRegistry::getCurrentProject();
    const auto allMemo = project ? project->getAllMemoCode() : nullptr;
    return allMemo && getColumnId(column) == allMemo->getId();
}

// Null for the totals column -1 and for positions out of range, so callers can pass a cell's
// column unchecked and test the result. textAt and groupAt do the same for rows.
std::shared_ptr<Code> FrequencyBasedData::codeAt(int column) const
{
    return column >= 0 && column < columnCount() ? codes[static_cast<std::size_t>(column)] : nullptr;
}

std::shared_ptr<Text> FrequencyBasedData::textAt(int row) const
{
    return row >= 0 && row < textCount ? texts[static_cast<std::size_t>(row)] : nullptr;
}

std::shared_ptr<Group> FrequencyBasedData::groupAt(int row) const
{
    // With 3 texts, row 4 gives index 1, the second group. A text row and the totals row give a
    // negative index and so null.
    const int index = row - textCount;
    return index >= 0 && index < static_cast<int>(groups.size()) ? groups[static_cast<std::size_t>(index)] : nullptr;
}

// Fills the row and column lists from the filter and gives each entry its position. Items whose
// weak pointer has expired are left out before positions are handed out, so positions stay dense
// and match the indexes of the lists. False means there is nothing to compute: no code, or neither
// a text nor a group.
bool FrequencyBasedData::prepare(const FilterData& filterData)
{
    for (const auto& weak : filterData.getTexts()) {
        if (auto text = weak.lock())
            texts.push_back(std::move(text));
    }
    for (const auto& weak : filterData.getCodes(false)) {
        if (auto code = weak.lock())
            codes.push_back(std::move(code));
    }
    for (const auto& weak : filterData.getGroups()) {
        if (auto group = weak.lock())
            groups.push_back(std::move(group));
    }
    // Must be set before the group rows are added, since their positions start here: 2 texts and 2
    // groups get rows 0, 1 and 2, 3.
    textCount = static_cast<int>(texts.size());
    for (int i = 0; i < textCount; ++i)
        addRow(texts[static_cast<std::size_t>(i)]->getId(), i);
    for (std::size_t j = 0; j < groups.size(); ++j)
        addRow(groups[j]->getId(), textCount + static_cast<int>(j));
    for (std::size_t k = 0; k < codes.size(); ++k)
        addColumn(codes[k]->getId(), static_cast<int>(k));
    return !codes.empty() && (!texts.empty() || !groups.empty());
}

// ---- FrequenceAbsoluteData ---------------------------------------------------

FrequenceAbsoluteData::FrequenceAbsoluteData()
{
    setCalculation(Calculation::ABSOLUTE_FREQUENCIES);
    GroupRegistry::addObserver(this, true);
    PassageRegistry::addObserver(this, true);
    CodeRegistry::addObserver(this, true);
}

// Stores a count with the passages behind it. A count of zero removes the cell instead of storing
// 0, so a missing cell means zero throughout: sums pass over it, countText prints 0 and getLabel
// prints a dash. After this call the cell may therefore be gone, and a pointer taken earlier must
// be fetched again.
void FrequenceAbsoluteData::setCountCell(int column, int row, int count, std::span<const int> passageIds)
{
    if (count < 1) {
        dropCell(column, row);
        return;
    }
    BaseTypeDataEntry* cell = cellAt(column, row);
    setCountValue(*cell, count);
    setPassageIds(*cell, passageIds);
}

// Sets every value field, not just the integer: the cell may have been turned into a share before,
// and would otherwise keep its old type and percentage. The occurrence table has its own version,
// which stores 1 for whatever count, so code that needs a cell's contribution to a total reads
// integerValue back after this call.
void FrequenceAbsoluteData::setCountValue(BaseTypeDataEntry& cell, int count) const
{
    cell.type = BaseTypeDataEntry::INTEGER;
    cell.integerValue = count;
    cell.realValue = 0.0;
    cell.booleanValue = false;
}

// Counts a table row by row, going once through a row's codings instead of once per cell. Codes
// get dense numbers on first sight, so per-code data sits in a plain vector. Within a row the
// codings are grouped by code and the codes by column with counting passes: count, turn counts
// into offsets, fill. The work lists are kept between rows to reuse their memory.
class FrequenceAbsoluteData::RowCounter {
public:
    explicit RowCounter(FrequenceAbsoluteData& table);

    // The row's cells and its total; the columns' totals gather meanwhile.
    void countRow(int row);
    // The columns' totals of the rows counted.
    void setColumnTotals();

private:
    // A column a code's codings count in, and the code's rank among the
    // column's codes.
    struct Counting {
        int column;
        int rank;
    };
    // A code met: its countings (a range of the list), and what the current
    // row holds of it.
    struct CodeInRow {
        std::size_t countingFrom = 0;
        std::size_t countingTo = 0;
        // The row that count and start belong to. An entry whose stamp differs from the current
        // row is stale and is reset on first use, so nothing has to be wiped between rows.
        // ColumnInRow works the same way; -1 matches no counted row.
        int row = -1;
        int count = 0;
        // Has two meanings in turn: the offset of the code's first id in byCode, then, once
        // groupByColumn has filled the list, the offset just past its last id. fileCells relies on
        // the second and finds the range as start - count to start.
        int start = 0;
    };
    // (rank of the code in the column, code number): a part of a cell of the
    // current row.
    struct Part {
        int rank;
        std::size_t code;
    };
    struct ColumnInRow {
        int row = -1;
        int count = 0;
        int start = 0;
    };

    static constexpr std::size_t NO_NUMBER = static_cast<std::size_t>(-1);
    // Ids from 0 to 4194303 index numberById directly; negative and larger ones go to
    // numberOfLarge, so that one huge id does not make the vector huge.
    static constexpr int LARGEST_LISTED_ID = 1 << 22;
    static constexpr std::size_t SEEN_SLOTS = 4096;

    // Each code met gets a number, with the columns its codings count in
    // (and its rank among the codes of each), found once per code.
    std::size_t numberFor(int codeId);
    // The numbers by the code's address as well, in a small table that
    // forgets on a collision: reading a code's id loads the code object,
    // which for most codings is a cache miss of its own.
    std::size_t numberOfCode(const Code* code);
    // The row's codings as (code number, id) in document order, the codes
    // they have, and the ids of the row's comments for the memo column.
    void gatherCodings(int row);
    // The codings' ids grouped by code in the same order, and the parts
    // counted by column.
    void groupByColumn(int row);
    // Each cell of the row filed with its ids, and the totals.
    void fileCells(int row);

    FrequenceAbsoluteData& table;
    // From an empty store (a calculation) each cell of a row is new.
    const bool fresh;
    // Position of the memo column, or -1 when the table has none. Codings are kept out of it and
    // the comments are filed in it instead.
    const int memoColumn;
    std::vector<int> columnTotals;
    // By code id, as ids are small numbers; a large one goes to the map.
    std::vector<std::size_t> numberById;
    std::unordered_map<int, std::size_t> numberOfLarge;
    std::vector<CodeInRow> codes;
    std::vector<Counting> countings;
    // A code's address with its number. Unused slots hold null, which matches no code because
    // gatherCodings skips codings without one before it looks here.
    std::vector<std::pair<const Code*, std::size_t>> seen;
    std::vector<std::pair<std::size_t, int>> rowCodings;
    std::vector<std::size_t> touched;
    std::vector<int> byCode;
    // The parts of the current row's cells, by column.
    std::vector<ColumnInRow> columnsInRow;
    std::vector<int> touchedColumns;
    std::vector<Part> parts;
    std::vector<std::shared_ptr<Document>> documents;
    std::vector<int> comments;
};

namespace {

// Finds the same column as isMemoColumn, but as a position and once for the whole count, instead
// of asking the project for every cell.
int memoColumnOf(const TableData& table)
{
    const auto project = ProjectRegistry::getCurrentProject();
    const auto allMemo = project ? project->getAllMemoCode() : nullptr;
    if (!allMemo)
        return -1;
    const auto found = table.getColumnKeys().find(allMemo->getId());
    return found == table.getColumnKeys().end() ? -1 : found->second;
}

} // namespace

// Whether the store was empty is settled here, before the first cell is filed; asking later would
// see the counter's own cells. The per-column lists are sized from the table now, so rows and
// columns must be complete before a counter is made and must not change while it lives.
FrequenceAbsoluteData::RowCounter::RowCounter(FrequenceAbsoluteData& table)
    : table(table), fresh(table.getCellCount() == 0), memoColumn(memoColumnOf(table)),
      columnTotals(static_cast<std::size_t>(table.columnCount()), 0), seen(SEEN_SLOTS, {nullptr, 0}),
      columnsInRow(static_cast<std::size_t>(table.columnCount()))
{
    table.reserveGrid(table.columnCount(), table.rowCount());
}

std::size_t FrequenceAbsoluteData::RowCounter::numberFor(int codeId)
{
    std::size_t* number = nullptr;
    if (codeId >= 0 && codeId < LARGEST_LISTED_ID) {
        const auto at = static_cast<std::size_t>(codeId);
        // Grows to at least twice the size, so rising ids do not cause a copy each time. Starting
        // empty, id 5 makes 6 entries and id 8 then makes 12. New entries hold NO_NUMBER, which
        // marks a code not met yet.
        if (at >= numberById.size())
            numberById.resize(std::max(at + 1, numberById.size() * 2), NO_NUMBER);
        number = &numberById[at];
    } else {
        number = &numberOfLarge.try_emplace(codeId, NO_NUMBER).first->second;
    }
    // The number is the index the code is about to get in codes, so it has to be taken before the
    // push_back below. An id that leads to no Code still gets a number, with an empty range of
    // countings: its codings are gathered but end up in no cell, and the lookup is not repeated.
    if (*number == NO_NUMBER) {
        *number = codes.size();
        CodeInRow code;
        code.countingFrom = countings.size();
        if (const auto* known = dynamic_cast<const Code*>(DataItem::findById(codeId))) {
            for (const int column : table.countingColumns(*known)) {
                // The memo column's count comes from comments, so a coding with the all-memo code
                // must not add to it here.
                if (column != memoColumn)
                    countings.push_back({column, table.codeRank(column, codeId)});
            }
        }
        code.countingTo = countings.size();
        codes.push_back(code);
    }
    return *number;
}

std::size_t FrequenceAbsoluteData::RowCounter::numberOfCode(const Code* code)
{
    // Addresses of Code objects are multiples of their alignment, so dividing by it lets
    // neighbouring objects use neighbouring slots instead of leaving slots empty. On a collision
    // the newer code takes the slot; the older one simply goes through numberFor again and gets
    // the same number. Comparing the full address keeps a collision from giving a wrong number.
    auto& slot = seen[(reinterpret_cast<std::uintptr_t>(code) / alignof(Code)) % SEEN_SLOTS];
    if (slot.first != code)
        slot = {code, numberFor(code->getId())};
    return slot.second;
}

// The three steps must run in this order: each reads the lists the one before it left for the
// current row, and the first empties those of the previous row.
void FrequenceAbsoluteData::RowCounter::countRow(int row)
{
    gatherCodings(row);
    groupByColumn(row);
    fileCells(row);
}

void FrequenceAbsoluteData::RowCounter::gatherCodings(int row)
{
    rowCodings.clear();
    touched.clear();
    comments.clear();
    documents.clear();
    const auto rowTexts = table.rowDocuments(row, documents);
    for (const auto& document : documents) {
        for (const auto& coding : PassageRegistry::getCodings(document)) {
            if (!coding->getCode())
                continue;
            // The number is fetched before the reference is taken, because a code met for the
            // first time is appended to codes and may move the whole vector.
            const std::size_t number = numberOfCode(coding->getCode().get());
            CodeInRow& code = codes[number];
            if (code.row != row) {
                code.row = row;
                code.count = 0;
                touched.push_back(number);
            }
            ++code.count;
            rowCodings.emplace_back(number, coding->getId());
        }
    }
    // Comments are needed for the memo column alone. They come from the row's texts, so a group
    // row collects the comments of all its texts, while the memos in documents add codings, not
    // comments.
    if (memoColumn >= 0) {
        for (const auto& text : rowTexts) {
            for (const auto& comment : PassageRegistry::getComments(text))
                comments.push_back(comment->getId());
        }
    }
}

// Two counting sorts without comparisons. The first brings the coding ids of one code together,
// the second brings the codes of one column together. A column's count here is the number of codes
// with codings in this row, not the number of codings.
void FrequenceAbsoluteData::RowCounter::groupByColumn(int row)
{
    // The lists' elements by plain pointers: none of these lists grows here,
    // and a pointer held in a local is not read again after each push.
    CodeInRow* const codeData = codes.data();
    const Counting* const countingData = countings.data();
    ColumnInRow* const columnData = columnsInRow.data();
    int offset = 0;
    int partCount = 0;
    touchedColumns.clear();
    for (const std::size_t number : touched) {
        CodeInRow& code = codeData[number];
        code.start = offset;
        offset += code.count;
        for (std::size_t i = code.countingFrom; i < code.countingTo; ++i) {
            ColumnInRow& column = columnData[static_cast<std::size_t>(countingData[i].column)];
            if (column.row != row) {
                column.row = row;
                column.count = 0;
                touchedColumns.push_back(countingData[i].column);
            }
            ++column.count;
            ++partCount;
        }
    }
    // Codings (A,7), (B,9), (A,12) give A the start 0 and B the start 2; filling makes byCode 7,
    // 12, 9 and leaves the starts at 2 and 3, the ends of the two ranges. As rowCodings is read
    // front to back, the ids of one code keep document order.
    byCode.resize(rowCodings.size());
    int* const byCodeData = byCode.data();
    for (const auto& [number, id] : rowCodings)
        byCodeData[static_cast<std::size_t>(codeData[number].start++)] = id;
    offset = 0;
    // The same step for columns. If a parent column counts two codes present in the row and a leaf
    // column counts one of them, the parent's parts take places 0 and 1 and the leaf's part place
    // 2, so partCount is 3.
    for (const int column : touchedColumns) {
        ColumnInRow& entry = columnData[static_cast<std::size_t>(column)];
        entry.start = offset;
        offset += entry.count;
    }
    parts.resize(static_cast<std::size_t>(partCount));
    Part* const partData = parts.data();
    for (const std::size_t number : touched) {
        const CodeInRow& code = codeData[number];
        for (std::size_t i = code.countingFrom; i < code.countingTo; ++i)
            partData[static_cast<std::size_t>(columnData[static_cast<std::size_t>(countingData[i].column)].start++)] = {
                countingData[i].rank, number};
    }
}

void FrequenceAbsoluteData::RowCounter::fileCells(int row)
{
    // As above: the lists keep still while the cells are filed.
    const CodeInRow* const codeData = codes.data();
    const ColumnInRow* const columnData = columnsInRow.data();
    Part* const partData = parts.data();
    const int* const byCodeData = byCode.data();
    int* const totals = columnTotals.data();
    int rowTotal = 0;
    for (const int column : touchedColumns) {
        const ColumnInRow& entry = columnData[static_cast<std::size_t>(column)];
        // start now stands at the end of the column's parts; a cell lists
        // its codes in the column's order.
        Part* const first = partData + (entry.start - entry.count);
        Part* const last = partData + entry.start;
        // Codes were met in the order of the text, but computeCell and placeCoding list a cell's
        // ids in the order of countedCodeIds. Sorting by rank gives the same list here, so a later
        // update can insert into it.
        if (entry.count > 1)
            std::sort(first, last, [](const Part& a, const Part& b) { return a.rank < b.rank; });
        // In a store that was empty at the start no cell of this pair can exist yet, because each
        // row is counted once and lists a touched column once; the cell is filed as new without a
        // search. Otherwise an existing cell may have to be found.
        BaseTypeDataEntry* cell = fresh ? table.fileNewCell(column, row) : table.cellAt(column, row);
        auto& ids = table.appendPassageIds(*cell);
        for (const Part* part = first; part != last; ++part) {
            const CodeInRow& code = codeData[part->code];
            // start now stands at the end of the code's ids.
            ids.insert(ids.end(), byCodeData + (code.start - code.count), byCodeData + code.start);
        }
        table.endPassageIds(*cell);
        // The count is read from the cell after its id list was ended. The totals below then use
        // integerValue, not this count, because setCountValue decides what a cell contributes:
        // three codings add 3 in a frequency table and 1 in the occurrence table.
        table.setCountValue(*cell, static_cast<int>(cell->passageCount));
        rowTotal += cell->integerValue;
        totals[static_cast<std::size_t>(column)] += cell->integerValue;
    }
    // The check for comments matters twice: setCountCell would drop the cell at a count of zero,
    // and getCell below would then have nothing to point to.
    if (memoColumn >= 0 && !comments.empty()) {
        table.setCountCell(memoColumn, row, static_cast<int>(comments.size()), comments);
        const int value = table.getCell(memoColumn, row)->integerValue;
        rowTotal += value;
        totals[static_cast<std::size_t>(memoColumn)] += value;
    }
    table.setTotalCell(-1, row, rowTotal);
}

void FrequenceAbsoluteData::RowCounter::setColumnTotals()
{
    for (int column = 0; column < table.columnCount(); ++column)
        table.setTotalCell(column, -1, columnTotals[static_cast<std::size_t>(column)]);
}

// A full calculation. The code ranks are dropped first, as they may stem from an earlier state of
// the code tree. The column totals must be stored before aggregateTotal, which sums them; in the
// percentage tables that last call also turns the counts into shares.
void FrequenceAbsoluteData::computeAll()
{
    rowCache.clear();
    allRowsCollected = false;
    codeRanks.clear();
    RowCounter counter(*this);
    for (int row = 0; row < rowCount(); ++row)
        counter.countRow(row);
    counter.setColumnTotals();
    aggregateTotal();
}

// Appends the row's documents to the given list, which callers pass in empty, and returns the
// row's texts. A text row has one text; a group row has the texts of the group, followed by the
// group's own memo. Codings come from all the documents, comments from the returned texts, so both
// results are needed.
std::vector<std::shared_ptr<Text>> FrequenceAbsoluteData::rowDocuments(int row,
                                                                     std::vector<std::shared_ptr<Document>>& documents) const
{
    std::vector<std::shared_ptr<Text>> rowTexts;
    if (const auto text = textAt(row))
        rowTexts.push_back(text);
    else if (const auto group = groupAt(row))
        rowTexts = GroupRegistry::getTextsOfGroup(group);
    for (const auto& text : rowTexts)
        appendTextDocuments(text, documents);
    if (const auto group = groupAt(row); group && group->hasMemo())
        documents.push_back(group->getMemo());
    return rowTexts;
}

// One row's codings by code id and its comments, collected once and then served from rowCache. The
// cache does not notice changes to the project: update empties it before and after its work,
// computeAll before and aggregateTotal at the end.
const FrequenceAbsoluteData::RowPassages& FrequenceAbsoluteData::rowPassages(int row)
{
    const auto cached = rowCache.find(row);
    if (cached != rowCache.end())
        return cached->second;
    // Counts rows really collected; a row served from the cache returns above and does not add to
    // it.
    ++rowsCollected;
    RowPassages& entry = rowCache[row];
    std::vector<std::shared_ptr<Document>> documents;
    const auto rowTexts = rowDocuments(row, documents);
    for (const auto& document : documents) {
        for (const auto& coding : PassageRegistry::getCodings(document)) {
            if (coding->getCode())
                entry.codingsByCode[coding->getCode()->getId()].push_back(coding->getId());
        }
    }
    for (const auto& text : rowTexts) {
        for (const auto& comment : PassageRegistry::getComments(text))
            entry.comments.push_back(comment->getId());
    }
    return entry;
}

// Turns the rows' passages round into an index from code id to the rows that have it, so
// computeColumn visits those rows instead of all. Each row is read through rowPassages, which
// fills rowCache on the way. The flag makes further calls free until it is reset.
void FrequenceAbsoluteData::collectAllRows()
{
    if (allRowsCollected)
        return;
    allRowsCollected = true;
    rowsByCode.clear();
    rowsWithComments.clear();
    for (int row = 0; row < rowCount(); ++row) {
        const RowPassages& passages = rowPassages(row);
        for (const auto& [codeId, ids] : passages.codingsByCode)
            rowsByCode[codeId].push_back(row);
        if (!passages.comments.empty())
            rowsWithComments.push_back(row);
    }
}

// The code's own id first, then, with aggregation, those of its descendants. This order is what
// codeRank numbers, and so the order of ids in a cell. Empty for a column without a code.
std::vector<int> FrequenceAbsoluteData::countedCodeIds(int column) const
{
    std::vector<int> ids;
    const auto code = codeAt(column);
    if (!code)
        return ids;
    ids.push_back(code->getId());
    if (isAggregated()) {
        for (const auto& descendant : code->getDescendants())
            ids.push_back(descendant->getId());
    }
    return ids;
}

// Recounts one cell from the row's collected passages. Ids are joined code by code in the order of
// codeIds and within a code in document order, the order that fileCells produces and placeCoding
// keeps. When nothing is found the count is 0 and an existing cell is removed.
void FrequenceAbsoluteData::computeCell(int column, int row, bool memoColumn, const std::vector<int>& codeIds)
{
    const RowPassages& passages = rowPassages(row);
    if (memoColumn) {
        setCountCell(column, row, static_cast<int>(passages.comments.size()), passages.comments);
        return;
    }
    std::vector<int> ids;
    for (const int codeId : codeIds) {
        const auto found = passages.codingsByCode.find(codeId);
        if (found != passages.codingsByCode.end())
            ids.insert(ids.end(), found->second.begin(), found->second.end());
    }
    setCountCell(column, row, static_cast<int>(ids.size()), ids);
}

void FrequenceAbsoluteData::computeColumn(int columnId, bool)
{
    const int column = columnPosition(columnId);
    const auto code = codeAt(column);
    if (column < 0 || !code)
        return;
    // An ordinary column being updated finds its rows from the codings of its codes, so rows
    // without such a coding need not be collected. A full calculation uses the index of all rows,
    // and the memo column needs rowsWithComments in either case.
    if (!updating || isMemoColumn(column))
        collectAllRows();
    // The rows that count for the column, and those holding a cell that may
    // have to go.
    std::vector<int> rows;
    // Rows that have a cell now are recounted even if no coding leads to them any more; otherwise
    // a cell whose last coding has gone would keep its old count.
    for (const BaseTypeDataEntry* cell : getColumnCells(column))
        rows.push_back(cell->row);
    const bool memoColumn = isMemoColumn(column);
    const std::vector<int> codeIds = countedCodeIds(column);
    if (updating && !memoColumn) {
        std::vector<std::shared_ptr<Code>> counted{code};
        if (isAggregated()) {
            for (const auto& descendant : code->getDescendants())
                counted.push_back(descendant);
        }
        for (const auto& countedCode : counted) {
            for (const auto& coding : PassageRegistry::getCodingsWithCode(countedCode)) {
                // One coding can count in several rows, for example its text's and those of groups
                // holding that text. Ids without a row in this table give a negative position and
                // are passed over.
                for (const int id : PassageRegistry::getSourceIds(coding.get())) {
                    if (const int row = rowPosition(id); row >= 0)
                        rows.push_back(row);
                }
            }
        }
    } else if (memoColumn) {
        rows.insert(rows.end(), rowsWithComments.begin(), rowsWithComments.end());
    } else {
        for (const int codeId : codeIds) {
            const auto found = rowsByCode.find(codeId);
            if (found != rowsByCode.end())
                rows.insert(rows.end(), found->second.begin(), found->second.end());
        }
    }
    // The same row can be named by its present cell, by several codings and by several codes;
    // sorting and removing duplicates lets it be computed once.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const int row : rows)
        computeCell(column, row, memoColumn, codeIds);
    aggregateColumn(column);
}

// With aggregationOnly the cells are taken as correct and just the row's total is summed again.
// The column totals are left alone either way, so the caller has to bring them up to date.
void FrequenceAbsoluteData::computeRow(int rowId, bool aggregationOnly)
{
    const int row = rowPosition(rowId);
    if (row < 0)
        return;
    if (!aggregationOnly) {
        for (int column = 0; column < columnCount(); ++column)
            computeCell(column, row, isMemoColumn(column), countedCodeIds(column));
    }
    aggregateRow(row);
}

void FrequenceAbsoluteData::aggregateColumn(int column)
{
    int sum = 0;
    for (const BaseTypeDataEntry* cell : getColumnCells(column))
        sum += cell->integerValue;
    setTotalCell(column, -1, sum);
}

void FrequenceAbsoluteData::aggregateRow(int row)
{
    int sum = 0;
    for (const BaseTypeDataEntry* cell : getRowCells(row))
        sum += cell->integerValue;
    setTotalCell(-1, row, sum);
}

void FrequenceAbsoluteData::aggregateTotal()
{
    // The last step of every calculation and update: what the rows were
    // collected from may change before the next one.
    rowCache.clear();
    allRowsCollected = false;
    // The cells of row -1 are the column totals, so these must be current before the global total
    // is summed: columns of 4, 0 and 3 give 7.
    int sum = 0;
    for (const BaseTypeDataEntry* cell : getRowCells(-1))
        sum += cell->integerValue;
    setTotalCell(-1, -1, sum);
}

// The place of a document in the row's order, or -1 when it does not belong to the row. A text
// with one commented memo and a memo of its own ranks 0, 1 and 2. The ranks are worked out on the
// first question for a row and kept until update clears them.
int FrequenceAbsoluteData::documentRank(int row, const Document* document)
{
    auto found = documentRanks.find(row);
    if (found == documentRanks.end()) {
        std::vector<std::shared_ptr<Document>> documents;
        rowDocuments(row, documents);
        auto& ranks = documentRanks[row];
        // A document listed twice keeps its first rank, and since the size does not grow then, the
        // ranks have no gap.
        for (const auto& each : documents)
            ranks.emplace(each.get(), static_cast<int>(ranks.size()));
        found = documentRanks.find(row);
    }
    const auto rank = found->second.find(document);
    return rank == found->second.end() ? -1 : rank->second;
}

// The place of a code among those the column counts, or -1 when the column does not count it. With
// aggregation the column's own code ranks 0 and its descendants follow; without it, rank 0 is the
// one rank there is.
int FrequenceAbsoluteData::codeRank(int column, int codeId)
{
    auto found = codeRanks.find(column);
    if (found == codeRanks.end()) {
        auto& ranks = codeRanks[column];
        for (const int id : countedCodeIds(column))
            ranks.emplace(id, static_cast<int>(ranks.size()));
        found = codeRanks.find(column);
    }
    const auto rank = found->second.find(codeId);
    return rank == found->second.end() ? -1 : rank->second;
}

// Brings one coding of one cell up to date without recounting the cell: removes it, inserts it or
// moves it. Whether it belongs is judged from the present state, so the same call serves added,
// removed and recoded codings. False means the place could not be determined; the work is done on
// a copy of the ids, so the cell is then untouched and the caller recounts it.
bool FrequenceAbsoluteData::placeCoding(int column, int row, int codingId, BaseTypeDataEntry*& cell)
{
    const auto* coding = dynamic_cast<const Coding*>(DataItem::findById(codingId));
    // A coding that was removed, or is no longer registered, keeps both ranks at -1. It then
    // counts as not belonging and is taken out of the list below.
    const bool registered = coding && PassageRegistry::getSharedPassage(coding);
    int codeAt = -1;
    int documentAt = -1;
    if (registered && coding->getCode()) {
        codeAt = codeRank(column, coding->getCode()->getId());
        documentAt = documentRank(row, coding->getDocument().get());
    }
    const bool counts = codeAt >= 0 && documentAt >= 0;
    std::vector<int32_t> ids;
    if (cell) {
        const auto listed = getPassageIds(*cell);
        ids.assign(listed.begin(), listed.end());
    }
    const auto listed = std::find(ids.begin(), ids.end(), codingId);
    if (listed == ids.end() && !counts)
        return true;
    // A coding that stays may have moved (another code of the column).
    if (listed != ids.end())
        ids.erase(listed);
    if (counts) {
        // Before the first listed coding that comes after it: by code, by
        // document, then in passage order.
        auto place = ids.end();
        // Listed codings with code ranks 0 and 2 and a new one of rank 1: the first is passed, the
        // second comes later, so the new id goes between them. Document rank decides between equal
        // codes and passage order within one document. If no later coding is found, place stays at
        // the end and the id is appended.
        for (auto it = ids.begin(); it != ids.end(); ++it) {
            const auto* other = dynamic_cast<const Coding*>(DataItem::findById(*it));
            if (!other || !other->getCode() || !PassageRegistry::getSharedPassage(other))
                return false;
            const int otherCode = codeRank(column, other->getCode()->getId());
            const int otherDocument = documentRank(row, other->getDocument().get());
            if (otherCode != codeAt) {
                if (otherCode > codeAt) {
                    place = it;
                    break;
                }
                continue;
            }
            if (otherDocument != documentAt) {
                if (otherDocument > documentAt) {
                    place = it;
                    break;
                }
                continue;
            }
            const bool before = PassageRegistry::comparePassages(coding, other);
            // Codings equal in passage order keep the order they came in,
            // which only the document's list knows.
            if (!before && !PassageRegistry::comparePassages(other, coding))
                return false;
            if (before) {
                place = it;
                break;
            }
        }
        ids.insert(place, codingId);
    }
    // If the last id was taken out the cell is dropped, so the caller's pointer is fetched again
    // and may come back null.
    setCountCell(column, row, static_cast<int>(ids.size()), ids);
    cell = getCell(column, row);
    return true;
}

// Works off the marks at the smallest cost: single codings are placed, marked cells recounted, and
// their totals moved by the difference; whole columns and group rows are recomputed after that.
// Finally the affected shares are derived again, the marks cleared and the change announced.
// Without marks nothing happens and nobody is notified.
void FrequenceAbsoluteData::update()
{
    if (markedCodes.empty() && markedGroups.empty() && markedCells.empty() && markedCodings.empty())
        return;
    // Ranks and collected rows may describe the project as it was before the change, and a stale
    // rank would put a coding in the wrong place.
    rowCache.clear();
    allRowsCollected = false;
    documentRanks.clear();
    codeRanks.clear();
    std::set<int> rows;
    std::set<int> columns;
    // Cells a coding or comment came into or left: their counts change, and
    // the totals they feed by as much.
    std::map<std::pair<int, int>, int> before;
    const auto valueOf = [this](int column, int row) {
        const BaseTypeDataEntry* cell = getCell(column, row);
        return cell ? cell->integerValue : 0;
    };
    // The old values have to be noted before any cell is touched, as the totals are corrected by
    // new minus old. emplace keeps the first entry, so a cell marked for several codings is noted
    // once.
    for (const auto& [column, row, id] : markedCodings)
        before.emplace(std::pair{column, row}, valueOf(column, row));
    for (const auto& pair : markedCells)
        before.emplace(pair, valueOf(pair.first, pair.second));
    std::set<std::pair<int, int>> recount = markedCells;
    for (const auto& [column, row, id] : markedCodings) {
        // A recount rebuilds the whole cell from the present state, marked codings included, so
        // placing one first would be wasted work.
        if (recount.count({column, row}))
            continue;
        BaseTypeDataEntry* cell = getCell(column, row);
        if (!placeCoding(column, row, id, cell))
            recount.insert({column, row});
    }
    for (const auto& [column, row] : recount)
        computeCell(column, row, isMemoColumn(column), countedCodeIds(column));
    std::map<int, int> rowChanges;
    std::map<int, int> columnChanges;
    int globalChange = 0;
    // A cell going from 2 to 3 adds 1 to its row, its column and the global total. In the
    // occurrence table it stays at 1 and no total moves. Row and column are recorded even for a
    // change of 0, because storing a count resets the cell's share, which must then be derived
    // again.
    for (const auto& [pair, old] : before) {
        const auto [column, row] = pair;
        rows.insert(row);
        columns.insert(column);
        const int change = valueOf(column, row) - old;
        rowChanges[row] += change;
        columnChanges[column] += change;
        globalChange += change;
    }
    for (const auto& [row, change] : rowChanges) {
        if (change != 0)
            setTotalCell(-1, row, valueOf(-1, row) + change);
    }
    for (const auto& [column, change] : columnChanges) {
        if (change != 0)
            setTotalCell(column, -1, valueOf(column, -1) + change);
    }
    // With whole columns or rows marked, the global total is summed afresh further down, so adding
    // the difference here would be pointless.
    const bool whole = !markedCodes.empty() || !markedGroups.empty();
    if (globalChange != 0 && !whole)
        setTotalCell(-1, -1, valueOf(-1, -1) + globalChange);

    // Whole columns and rows: a whole column may change any row's total, a
    // whole row any column's.
    updating = true;
    for (const int id : markedCodes) {
        computeColumn(id, false);
        columns.insert(columnPosition(id));
    }
    updating = false;
    for (const int id : markedGroups) {
        computeRow(id, false);
        rows.insert(rowPosition(id));
    }
    const bool allRows = !markedCodes.empty();
    const bool allColumns = !markedGroups.empty();
    if (allRows) {
        for (int row = 0; row < rowCount(); ++row)
            aggregateRow(row);
    }
    if (allColumns) {
        for (int column = 0; column < columnCount(); ++column)
            aggregateColumn(column);
    }
    // The qualified name keeps the call to the plain sum. The percentage tables' own
    // aggregateTotal would convert the whole table here, while deriveValues below does so for just
    // the lines that changed.
    if (whole)
        FrequenceAbsoluteData::aggregateTotal();
    rowCache.clear();
    // A null set stands for every line. A marked code may have changed any row's total, and with
    // it the share of every cell in that row; a marked group does the same to the columns.
    deriveValues(allRows ? nullptr : &rows, allColumns ? nullptr : &columns);
    markedCodes.clear();
    markedGroups.clear();
    markedCells.clear();
    markedCodings.clear();
    notifyChanged();
}

// The positions of the columns a coding with this code counts in, the reverse of countedCodeIds:
// without aggregation at most its own, with it each code on its id path that is shown. The two
// must agree, since the code's rank in each of these columns is looked up afterwards.
std::vector<int> FrequenceAbsoluteData::countingColumns(const Code& code) const
{
    std::vector<int> columns;
    if (!isAggregated()) {
        if (const int column = columnPosition(code.getId()); column >= 0)
            columns.push_back(column);
        return columns;
    }
    for (const int id : code.getIdPath()) {
        if (const int column = columnPosition(id); column >= 0)
            columns.push_back(column);
    }
    return columns;
}

// Marks the cells of the given columns in each row the passage counts in. A coding is noted with
// its id, so update can place it alone; with recount, or for a comment, the cell is noted for a
// full count. Rows not in the table are skipped.
void FrequenceAbsoluteData::markCells(const std::vector<int>& columns, const Passage& passage, bool recount)
{
    if (columns.empty())
        return;
    const bool coding = !recount && passage.getPassageType() == Passage::CODING;
    for (const int id : PassageRegistry::getSourceIds(&passage)) {
        const int row = rowPosition(id);
        if (row < 0)
            continue;
        for (const int column : columns) {
            if (coding)
                markedCodings.insert({column, row, static_cast<const Coding&>(passage).getId()});
            else
                markedCells.insert({column, row});
        }
    }
}

// Marks ids and not positions, as update looks up the column when it gets to the mark.
void FrequenceAbsoluteData::markCodeIds(const Code& code)
{
    for (const int column : countingColumns(code))
        markedCodes.insert(getColumnId(column));
}

// Routes a passage to its columns: a coding to those counting its code, a comment to the memo
// column if the table shows it. Comments go in as recounts because placeCoding handles codings
// alone. A coding without a code marks nothing.
void FrequenceAbsoluteData::markPassageDirty(Passage* passage, bool recount)
{
    if (!passage)
        return;
    if (passage->getPassageType() == Passage::CODING) {
        const auto* coding = static_cast<Coding*>(passage);
        if (coding->getCode())
            markCells(countingColumns(*coding->getCode()), *passage, recount);
    } else if (passage->getPassageType() == Passage::COMMENT) {
        const auto project = ProjectRegistry::getCurrentProject();
        const auto allMemo = project ? project->getAllMemoCode() : nullptr;
        const int column = allMemo ? columnPosition(allMemo->getId()) : -1;
        if (column >= 0)
            markCells({column}, *passage, true);
    }
}

void FrequenceAbsoluteData::markGroupDirty(const std::shared_ptr<Group>& group)
{
    if (group && rowPosition(group->getId()) >= 0)
        markedGroups.insert(group->getId());
}

void FrequenceAbsoluteData::passageAdded(Passage* passage)
{
    if (!isListening())
        return;
    markPassageDirty(passage);
    recalculateIfActive();
}

// Marking happens while the passage can still be asked for its code and rows, but recalculating
// now would count it once more. That waits for passageRemoved.
void FrequenceAbsoluteData::passageRemoving(Passage* passage)
{
    if (isListening())
        markPassageDirty(passage);
}

void FrequenceAbsoluteData::passageRemoved(Passage*)
{
    if (isListening())
        recalculateIfActive();
}

void FrequenceAbsoluteData::passageChanging(PassageChange change)
{
    // The cells of the old code and document lose the coding.
    if (isListening() && ((change.getWhat() & (PassageChange::CODE | PassageChange::DOCUMENT)) || trackAllPassageChanges))
        markPassageDirty(change.getPassage());
}

// Together with passageChanging this covers both ends of a move. When a coding goes from code A to
// code B, the earlier call marks the cells of A and this one those of B; the update then takes the
// id out of the first and puts it into the second.
void FrequenceAbsoluteData::passageChanged(PassageChange change)
{
    if (!isListening())
        return;
    if ((change.getWhat() & (PassageChange::CODE | PassageChange::DOCUMENT)) || trackAllPassageChanges) {
        markPassageDirty(change.getPassage());
        recalculateIfActive();
    } else if (change.getWhat() & PassageChange::RANGE) {
        // A new range may move the coding among the others of its cells.
        markPassageDirty(change.getPassage(), true);
        recalculateIfActive();
    }
}

void FrequenceAbsoluteData::memberAdded(const Group::WeakPtr& group, const Groupable::WeakPtr&)
{
    if (!isListening())
        return;
    markGroupDirty(group.lock());
    recalculateIfActive();
}

void FrequenceAbsoluteData::memberRemoved(const Group::WeakPtr& group, const Groupable::WeakPtr&)
{
    if (!isListening())
        return;
    markGroupDirty(group.lock());
    recalculateIfActive();
}

// Without aggregation a column counts its own code alone, so this kind of change cannot alter any
// count. With it, the columns on the code's path are marked, and those of descendants that have
// children; a descendant without children counts nothing but itself and keeps its number.
void FrequenceAbsoluteData::codeChanged(Code* code, int kind)
{
    if (!isListening() || kind != 4 || !isAggregated() || !code)
        return;
    markCodeIds(*code);
    for (const auto& descendant : code->getDescendants()) {
        if (descendant->hasChildren() && columnPosition(descendant->getId()) >= 0)
            markedCodes.insert(descendant->getId());
    }
    recalculateIfActive();
}

// The columns on the code's path are looked up before it goes; codeRemoved then starts the
// recalculation. Without aggregation nothing is marked here.
void FrequenceAbsoluteData::codeRemoving(Code* code)
{
    if (isListening() && isAggregated() && code)
        markCodeIds(*code);
}

void FrequenceAbsoluteData::codeRemoved(Code*)
{
    if (isListening())
        recalculateIfActive();
}

TableData::Passages FrequenceAbsoluteData::getCellPassages(int column, int row) const
{
    Passages passages;
    // Totals get an empty list. For other cells, stored ids that no longer lead to a registered
    // passage are skipped, so the result can be shorter than the cell's count.
    if (column < 0 || row < 0)
        return passages;
    const BaseTypeDataEntry* cell = getCell(column, row);
    if (!cell)
        return passages;
    for (const int id : getPassageIds(*cell)) {
        const auto* passage = dynamic_cast<const Passage*>(DataItem::findById(id));
        if (!passage)
            continue;
        if (auto shared = PassageRegistry::getSharedPassage(passage))
            passages.push_back(std::move(shared));
    }
    return passages;
}

wxString FrequenceAbsoluteData::getTextName(int row) const
{
    const auto text = textAt(row);
    return text ? wxString(text->getTitle()) : wxString();
}

wxString FrequenceAbsoluteData::getGroupName(int row) const
{
    const auto group = groupAt(row);
    return group ? wxString(group->getName()) : wxString();
}

wxString FrequenceAbsoluteData::getCodeLabel(int column) const
{
    const auto code = codeAt(column);
    return code ? wxString(code->getShortPath(60)) : wxString();
}

wxString FrequenceAbsoluteData::replaceTextPlaceholder(const wxString& text, int row) const
{
    return replaceAll(text, "%text%", getTextName(row));
}

wxString FrequenceAbsoluteData::replaceCodePlaceholder(const wxString& text, int column) const
{
    return replaceAll(text, "%code%", getCodeLabel(column));
}

wxString FrequenceAbsoluteData::replaceGroupPlaceholder(const wxString& text, int row) const
{
    return replaceAll(text, "%group%", getGroupName(row));
}

wxString FrequenceAbsoluteData::replaceNumberPlaceholder(const wxString& text, const wxString& number)
{
    return replaceAll(text, "%number%", number);
}

// Fills whichever placeholders the text has, so one call serves cells and totals of both row
// kinds. For a text row the group name is empty and for a group row the text name, which does no
// harm as long as the text chosen for that row lacks the other placeholder.
wxString FrequenceAbsoluteData::fillToolTip(const wxString& text, int column, int row, const wxString& number) const
{
    wxString result = replaceCodePlaceholder(text, column);
    result = replaceGroupPlaceholder(result, row);
    result = replaceTextPlaceholder(result, row);
    return replaceNumberPlaceholder(result, number);
}

// A missing cell reads 0 here, for use inside a sentence, where getLabel shows a dash in the grid.
wxString FrequenceAbsoluteData::countText(int column, int row) const
{
    const BaseTypeDataEntry* cell = getCell(column, row);
    return integerText(cell ? cell->integerValue : 0);
}

wxString FrequenceAbsoluteData::getLabel(int column, int row) const
{
    const BaseTypeDataEntry* cell = getCell(column, row);
    return cell ? integerText(cell->integerValue) : wxString("-");
}

// The two totals axes must be ruled out before the row kind is looked at: isGroupRow is false for
// row -1, which would otherwise be described as a text. The global total comes first because it
// matches both axes, and its text is shown without a number.
wxString FrequenceAbsoluteData::getToolTip(int column, int row) const
{
    if (column == -1 && row == -1)
        return text(L"CALCULATION_FREQUENCY_ABSOLUTE_GLOBAL_AGGREGATION_TOOLTIP");
    const wxString number = countText(column, row);
    wxString tip;
    if (row == -1) {
        tip = text(isMemoColumn(column) ? L"CALCULATION_FREQUENCY_ABSOLUTE_COL_AGGREGATION_TOOLTIP_MEMOS"
                                        : L"CALCULATION_FREQUENCY_ABSOLUTE_COL_AGGREGATION_TOOLTIP");
    } else if (column == -1) {
        tip = text(isGroupRow(row) ? L"CALCULATION_FREQUENCY_ABSOLUTE_ROW_AGGREGATION_TOOLTIP_GROUP"
                                   : L"CALCULATION_FREQUENCY_ABSOLUTE_ROW_AGGREGATION_TOOLTIP_TEXT");
    } else if (isGroupRow(row)) {
        tip = isMemoColumn(column)
                  ? text(L"CALCULATION_FREQUENCY_ABSOLUTE_CELL_TOOLTIP_GROUP_MEMO")
                  : replaceCodePlaceholder(text(L"CALCULATION_FREQUENCY_ABSOLUTE_CELL_TOOLTIP_GROUP"), column);
        tip = replaceGroupPlaceholder(tip, row);
    } else {
        tip = isMemoColumn(column) ? text(L"CALCULATION_FREQUENCY_ABSOLUTE_CELL_TOOLTIP_MEMO")
                                   : replaceCodePlaceholder(text(L"CALCULATION_FREQUENCY_ABSOLUTE_CELL_TOOLTIP"), column);
        tip = replaceTextPlaceholder(tip, row);
    }
    return replaceNumberPlaceholder(tip, number);
}

// ---- Percentages -------------------------------------------------------------

namespace {

// integerValue is left as it is on purpose: it remains the count that totals, tooltips and the
// next conversion are worked out from. Converting a cell twice therefore gives the same share.
void setPercent(BaseTypeDataEntry* cell, double value)
{
    cell->type = BaseTypeDataEntry::REAL;
    cell->realValue = value;
}

// Counts of 3 and 1 with a total of 4 become 75 and 25, and the total reads 100. A total of zero
// stops before the division. The sum is read from the total cell, so the totals have to be current
// before the conversion.
void sharesOfLine(TableData& table, bool perRow, int line)
{
    BaseTypeDataEntry* total = perRow ? table.getCell(-1, line) : table.getCell(line, -1);
    if (!total)
        return;
    const int sum = total->integerValue;
    setPercent(total, 100.0);
    if (sum <= 0)
        return;
    for (BaseTypeDataEntry* cell : perRow ? table.getRowCells(line) : table.getColumnCells(line))
        setPercent(cell, cell->integerValue * 100.0 / sum);
}

// The totals across become shares of the global cell, which reads 100.
void sharesOfTotals(TableData& table, bool perRow)
{
    BaseTypeDataEntry* global = table.getCell(-1, -1);
    if (!global)
        return;
    // Per row the cells converted here are the column totals: 6 and 2 of 8 in all become 75 and
    // 25. They are shares of the whole table, not of a line.
    const int all = global->integerValue;
    setPercent(global, 100.0);
    if (all <= 0)
        return;
    for (BaseTypeDataEntry* cell : perRow ? table.getRowCells(-1) : table.getColumnCells(-1))
        setPercent(cell, cell->integerValue * 100.0 / all);
}

// Each line (a row per text, a column per code; only those given, when
// given) becomes shares of its total, which reads 100.
void convertToShares(TableData& table, bool perRow, const std::set<int>* lines = nullptr)
{
    // After an update the marked lines are enough for the cells, but the totals are converted in
    // full, since a changed global total alters the share of each of them.
    if (lines) {
        for (const int line : *lines)
            sharesOfLine(table, perRow, line);
        sharesOfTotals(table, perRow);
        return;
    }
    // Every line: one walk over the cells, each divided by its line's total,
    // rather than a walk of each line across the whole table.
    const auto& keys = perRow ? table.getRowKeys() : table.getColumnKeys();
    int lineCount = 0;
    // Positions start at 0, so the highest one plus 1 is the size needed to index sums by line.
    for (const auto& [lineId, line] : keys)
        lineCount = std::max(lineCount, line + 1);
    std::vector<int> sums(static_cast<std::size_t>(lineCount), 0);
    for (const auto& [lineId, line] : keys) {
        if (line < 0)
            continue;
        if (BaseTypeDataEntry* total = perRow ? table.getCell(-1, line) : table.getCell(line, -1)) {
            sums[static_cast<std::size_t>(line)] = total->integerValue;
            setPercent(total, 100.0);
        }
    }
    table.forEachCell([&](BaseTypeDataEntry* cell) {
        const int line = perRow ? cell->row : cell->column;
        // Totals cells are part of the walk as well; they are left out here because the line's own
        // total already reads 100 and those across are set by sharesOfTotals.
        if (cell->row < 0 || cell->column < 0 || line >= lineCount)
            return;
        // A line without a total cell keeps the sum 0 from the start, so its cells are not
        // divided.
        if (const int sum = sums[static_cast<std::size_t>(line)]; sum > 0)
            setPercent(cell, cell->integerValue * 100.0 / sum);
    });
    sharesOfTotals(table, perRow);
}

wxString percentLabel(const BaseTypeDataEntry* cell, int column, int row)
{
    if (!cell)
        return "-";
    if (column == -1 && row == -1)
        return "100%";
    // Whole percent in the grid; the tooltips give up to two decimals through percentText. A share
    // of 0.4 reads "0%", so that a small share still differs from none at all, which is a dash.
    if (cell->realValue > 0)
        return wxString::Format("%.0f%%", cell->realValue);
    return "-";
}

} // namespace

PercentagesPerTextData::PercentagesPerTextData()
{
    setCalculation(Calculation::PERCENTAGES_PER_TEXT);
}

// The base must sum the counts first, as the conversion divides by the totals it leaves behind.
// Per code the same is done with columns in place of rows.
void PercentagesPerTextData::aggregateTotal()
{
    FrequenceAbsoluteData::aggregateTotal();
    convertToShares(*this, true);
}

// Shares per text depend on the row's total alone, so the changed columns are of no interest; a
// null set converts every row.
void PercentagesPerTextData::deriveValues(const std::set<int>* rows, const std::set<int>*)
{
    convertToShares(*this, true, rows);
}

wxString PercentagesPerTextData::getLabel(int column, int row) const
{
    return percentLabel(getCell(column, row), column, row);
}

wxString PercentagesPerTextData::getToolTip(int column, int row) const
{
    if (column == -1 && row == -1)
        return text(L"CALCULATION_PERCENTAGES_PER_TEXT_GLOBAL_AGGREGATION_TOOLTIP");
    const BaseTypeDataEntry* cell = getCell(column, row);
    const wxString percent = percentText(cell ? cell->realValue : 0.0);
    // A row's total would read 100 percent for every row, so the tooltip gives its count instead.
    // Totals in row -1 are real shares and show their percentage.
    if (column == -1) {
        const wxString count = countText(column, row);
        if (isGroupRow(row))
            return replaceNumberPlaceholder(
                replaceGroupPlaceholder(text(L"CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_COL_TOOLTIP_GROUP"), row),
                count);
        return replaceNumberPlaceholder(
            replaceTextPlaceholder(text(L"CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_COL_TOOLTIP_TEXT"), row), count);
    }
    if (row == -1)
        return fillToolTip(text(L"CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_ROW_TOOLTIP"), column, row, percent);
    const wchar_t* key = isMemoColumn(column)
                             ? (isGroupRow(row) ? L"CALCULATION_PERCENTAGES_PER_TEXT_CELL_TOOLTIP_GROUP_MEMO"
                                                : L"CALCULATION_PERCENTAGES_PER_TEXT_CELL_TOOLTIP_MEMO")
                             : (isGroupRow(row) ? L"CALCULATION_PERCENTAGES_PER_TEXT_CELL_TOOLTIP_GROUP"
                                                : L"CALCULATION_PERCENTAGES_PER_TEXT_CELL_TOOLTIP");
    return fillToolTip(text(key), column, row, percent);
}

PercentagesPerCodeData::PercentagesPerCodeData()
{
    setCalculation(Calculation::PERCENTAGES_PER_CODE);
}

void PercentagesPerCodeData::aggregateTotal()
{
    FrequenceAbsoluteData::aggregateTotal();
    convertToShares(*this, false);
}

void PercentagesPerCodeData::deriveValues(const std::set<int>*, const std::set<int>* columns)
{
    convertToShares(*this, false, columns);
}

wxString PercentagesPerCodeData::getLabel(int column, int row) const
{
    return percentLabel(getCell(column, row), column, row);
}

wxString PercentagesPerCodeData::getToolTip(int column, int row) const
{
    if (column == -1 && row == -1)
        return text(L"CALCULATION_PERCENTAGES_PER_CODE_GLOBAL_AGGREGATION_TOOLTIP");
    const BaseTypeDataEntry* cell = getCell(column, row);
    const wxString percent = percentText(cell ? cell->realValue : 0.0);
    // The mirror image of the table per text: here the column totals are the ones that read 100,
    // so they give their count, while row totals show a percentage.
    if (row == -1) {
        const wxString count = countText(column, row);
        if (isMemoColumn(column))
            return replaceNumberPlaceholder(text(L"CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_ROW_TOOLTIP_MEMO"),
                                            count);
        return replaceNumberPlaceholder(
            replaceCodePlaceholder(text(L"CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_ROW_TOOLTIP"), column), count);
    }
    if (column == -1)
        return fillToolTip(text(isGroupRow(row) ? L"CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_COL_TOOLTIP_GROUP"
                                                : L"CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_COL_TOOLTIP_TEXT"),
                           column, row, percent);
    const wchar_t* key = isMemoColumn(column)
                             ? (isGroupRow(row) ? L"CALCULATION_PERCENTAGES_PER_CODE_CELL_TOOLTIP_GROUP_MEMO"
                                                : L"CALCULATION_PERCENTAGES_PER_CODE_CELL_TOOLTIP_MEMO")
                             : (isGroupRow(row) ? L"CALCULATION_PERCENTAGES_PER_CODE_CELL_TOOLTIP_GROUP"
                                                : L"CALCULATION_PERCENTAGES_PER_CODE_CELL_TOOLTIP");
    return fillToolTip(text(key), column, row, percent);
}

// ---- Occurrence ------------------------------------------------------------------

OccurencePerTextData::OccurencePerTextData()
{
    setCalculation(Calculation::OCCURRENCE_PER_TEXT);
}

// The count is ignored: setCountCell has already removed cells without passages, so a cell that
// gets here occurs. Storing 1 in integerValue makes the totals count cells: codes at 5, 0 and 2
// codings give a row total of 2. The passage ids are kept in full all the same.
void OccurencePerTextData::setCountValue(BaseTypeDataEntry& cell, int) const
{
    cell.type = BaseTypeDataEntry::BOOLEAN;
    cell.integerValue = 1;
    cell.realValue = 0.0;
    cell.booleanValue = true;
}

wxString OccurencePerTextData::getLabel(int column, int row) const
{
    const BaseTypeDataEntry* cell = getCell(column, row);
    if (!cell)
        return "-";
    // Totals are numbers of occurrences and print as such; testing booleanValue first would show
    // them as a yes or a dash.
    if (column == -1 || row == -1)
        return integerText(cell->integerValue);
    return cell->booleanValue ? text(L"YES") : wxString("-");
}

wxString OccurencePerTextData::getToolTip(int column, int row) const
{
    if (column == -1 && row == -1)
        return text(L"CALCULATION_OCCURENCE_GLOBAL_AGGREGATION_TOOLTIP");
    const wxString number = countText(column, row);
    const wchar_t* key = nullptr;
    if (column >= 0 && row >= 0) {
        // A cell without an occurrence has no tooltip at all, whereas the frequency table
        // describes it with the number 0.
        if (!getCell(column, row))
            return wxString();
        key = isGroupRow(row) ? (isMemoColumn(column) ? L"CALCULATION_OCCURENCE_CELL_TOOLTIP_GROUP_MEMO"
                                                      : L"CALCULATION_OCCURENCE_CELL_TOOLTIP_GROUP")
                              : (isMemoColumn(column) ? L"CALCULATION_OCCURENCE_CELL_TOOLTIP_MEMO"
                                                      : L"CALCULATION_OCCURENCE_CELL_TOOLTIP");
    } else if (column == -1) {
        key = isGroupRow(row) ? L"CALCULATION_OCCURENCE_AGGREGATION_COL_TOOLTIP_GROUP"
                              : L"CALCULATION_OCCURENCE_AGGREGATION_COL_TOOLTIP_TEXT";
    } else {
        key = isMemoColumn(column) ? L"CALCULATION_OCCURENCE_AGGREGATION_ROW_TOOLTIP_MEMO"
                                   : L"CALCULATION_OCCURENCE_AGGREGATION_ROW_TOOLTIP";
    }
    return fillToolTip(text(key), column, row, number);
}
