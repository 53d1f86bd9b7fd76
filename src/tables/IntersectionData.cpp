/*
 * Counts how often the codings of two selected codes overlap, in a table with the same codes as
 * columns and as rows. prepare() gives the codes their positions and collects the ids of the
 * documents in scope; computeAll() then sweeps the codings of each document and keeps the pairs it
 * found, per document, in contributions. Model notices only mark single documents or the whole
 * table as stale. update() counts the marked documents again and applies the difference from the
 * kept pairs, or falls back to a full calculation. getCellPassages() sweeps the codings once more
 * to find the overlapping ranges behind a cell.
 */
#include "tables/IntersectionData.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "filters/data/FilterData.h"
#include "tables/FrequencyTables.h"

using namespace table_texts;

namespace {

// A pair of positions as one key, the smaller first.
std::uint64_t keyOfPositions(int a, int b)
{
    // Both orders of a pair give one key: (5, 2) and (2, 5) become low 2 in the upper half and
    // high 5 in the lower. Positions must not be negative, as -1 would turn into a huge unsigned
    // value.
    const auto low = static_cast<std::uint32_t>(std::min(a, b));
    const auto high = static_cast<std::uint32_t>(std::max(a, b));
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

// The inverse of keyOfPositions: first is the smaller position, used as the column, second the
// larger, used as the row.
std::pair<int, int> positionsOfKey(std::uint64_t key)
{
    return {static_cast<int>(key >> 32), static_cast<int>(key & 0xFFFFFFFFu)};
}

// One end of a coding in a sweep; ends sort before starts at one position,
// so codings that only meet never overlap.
struct SweepEvent {
    int position;
    bool start;
    // Holds whatever the sweep tells codes apart by: the code's position in the table when
    // countDocument runs without aggregation, else the code's id.
    int codeId;

    bool operator<(const SweepEvent& other) const
    {
        if (position != other.position)
            return position < other.position;
        // At equal positions an end is less than a start, so for codings 0-10 and 10-20 the first
        // is closed before the second opens and no pair arises.
        return !start && other.start;
    }
};

void addCodingEvents(const Coding& coding, int codeId, std::vector<SweepEvent>& events)
{
    events.push_back({coding.getStart(), true, codeId});
    events.push_back({coding.getEnd(), false, codeId});
}

void addScopeId(std::vector<int>& ids, const std::shared_ptr<Memo>& memo)
{
    if (memo)
        ids.push_back(memo->getId());
}

// Codings can lie in the text itself, in its memo and in the memos of its comments, so all of
// these ids belong to the scope. The text must not be null.
void addTextScope(std::vector<int>& ids, const std::shared_ptr<Text>& text)
{
    ids.push_back(text->getId());
    addScopeId(ids, text->getMemo());
    for (const auto& comment : PassageRegistry::getComments(text))
        addScopeId(ids, comment->getMemo());
}

} // namespace

IntersectionData::IntersectionData()
    : filterSelection(std::make_unique<FilterData>())
{
    // The pair (a, b) is the same as (b, a), so each is stored once, with the smaller position as
    // column; the symmetric setting goes with that.
    setCalculation(Calculation::INTERSECTION);
    setTableLayout(CODES_BY_CODES);
    setSymmetric(true);
    // Hundreds of thousands of pairs, each looked up alone: no ordered index.
    setHashed(true);
    CodeRegistry::addObserver(this, true);
    GroupRegistry::addObserver(this, true);
    PassageRegistry::addObserver(this, true);
}

IntersectionData::~IntersectionData() = default;

// Drops what belongs to one calculation, the kept pairs and the marks included. The filter
// selection stays, as update() calculates from it again, and scopeIds stays until
// collectScopeIds() replaces it.
void IntersectionData::clear(bool discardCells)
{
    TableData::clear(discardCells);
    codes.clear();
    positionOfCode.clear();
    contributions.clear();
    touchedDocuments.clear();
    wholeTable = false;
}

bool IntersectionData::prepare(const FilterData& filterData)
{
    // update() passes the table's own selection back in through calculate(), and then there is
    // nothing to copy.
    if (&filterData != filterSelection.get())
        *filterSelection = filterData;
    if (filterSelection->isCodeListEmpty())
        return false;
    buildCodeKeys(*filterSelection);
    // Without aggregation a pair needs two different codes, so a single one can have no cell. With
    // aggregation one code is enough: overlapping codings of two of its descendants count in its
    // diagonal cell.
    if (filterSelection->getCodes(false).size() == 1 && !isAggregated())
        return false;
    collectScopeIds(*filterSelection);
    return true;
}

// Columns, rows, codes and positionOfCode must agree on one position per code, because a key built
// from two positions serves directly as column and row.
void IntersectionData::buildCodeKeys(const FilterData& filterData)
{
    const auto& selected = filterData.getCodes(false);
    positionOfCode.reserve(selected.size());
    for (const auto& weak : selected) {
        auto code = weak.lock();
        if (!code)
            continue;
        // The position is taken from the codes kept so far, not from the index in the selection,
        // so an expired entry leaves no gap.
        const int position = static_cast<int>(codes.size());
        addColumn(code->getId(), position);
        addRow(code->getId(), position);
        positionOfCode[code->getId()] = position;
        codes.push_back(std::move(code));
    }
}

// The code's position in the table, or -1 when it is not among the table's codes. Callers test for
// a negative result before they build keys.
int IntersectionData::codePosition(int codeId) const
{
    const auto found = positionOfCode.find(codeId);
    return found == positionOfCode.end() ? -1 : found->second;
}

// Gathers texts chosen directly, the memos and texts of chosen groups, and the memos of chosen
// codes.
void IntersectionData::collectScopeIds(const FilterData& filterData)
{
    std::vector<int> ids;
    for (const auto& text : filterData.getAllTexts()) {
        if (text)
            addTextScope(ids, text);
    }
    for (const auto& weak : filterData.getGroups()) {
        const auto group = weak.lock();
        if (!group)
            continue;
        addScopeId(ids, group->getMemo());
        for (const auto& text : GroupRegistry::getTextsOfGroup(group))
            addTextScope(ids, text);
    }
    for (const auto& weak : filterData.getCodes(false)) {
        if (const auto code = weak.lock())
            addScopeId(ids, code->getMemo());
    }
    // A text may be chosen itself and also belong to one or more chosen groups; without the
    // removal of duplicates its codings would count several times. The order is needed too, as
    // other methods look ids up with binary_search.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    scopeIds = std::move(ids);
}

// Adds onto the cells, so they have to be empty at the start. Totals are gathered by position and
// written once at the end.
void IntersectionData::computeAll()
{
    std::vector<int> totals(codes.size(), 0);
    beginSweep();
    for (const int id : scopeIds) {
        // An id whose item is gone, or is no document, is passed over.
        auto* document = dynamic_cast<Document*>(DataItem::findById(id));
        if (!document)
            continue;
        if (const auto shared = DocumentRegistry::getSharedDocument(document)) {
            // Kept after the pass: recountTouchedDocuments() needs the pairs a document gave
            // before in order to take them out again.
            auto& pairs = contributions[id];
            countDocument(shared, pairs);
            // A pair counted again at once is one run: the pairs of a
            // code's ancestors under aggregation often are.
            for (auto run = pairs.begin(); run != pairs.end();) {
                const auto runEnd = std::find_if(run, pairs.end(), [&](std::uint64_t key) { return key != *run; });
                const int count = static_cast<int>(runEnd - run);
                const auto [low, high] = positionsOfKey(*run);
                // Pairs are not sorted here, so one key may form several runs; each run adds to
                // the same cell, and the result is the same.
                BaseTypeDataEntry* cell = cellAt(low, high);
                cell->type = BaseTypeDataEntry::INTEGER;
                cell->integerValue += count;
                totals[static_cast<std::size_t>(low)] += count;
                // A diagonal cell feeds its one code's total once, other cells feed two totals.
                // With (0, 1) at 3 and (1, 1) at 2, the totals are 3 and 5.
                if (high != low)
                    totals[static_cast<std::size_t>(high)] += count;
                run = runEnd;
            }
        }
    }
    int sum = 0;
    for (std::size_t position = 0; position < totals.size(); ++position) {
        if (totals[position] > 0)
            setTotalCell(-1, static_cast<int>(position), totals[position]);
        // The global total is the sum of the codes' totals, so a pair of two different codes is in
        // it twice. The update path keeps to the same rule.
        sum += totals[position];
    }
    setGlobalTotal(sum);
}

// An empty table has no global total cell at all, rather than one holding 0.
void IntersectionData::setGlobalTotal(int sum)
{
    if (getRowKeys().empty() || sum <= 0)
        removeCell(-1, -1);
    else
        setTotalCell(-1, -1, sum);
}

// Returns false when the marked documents cannot be counted alone, and then update() calculates
// everything. All documents are looked up before the first change, so a false result leaves cells
// and contributions as they were.
bool IntersectionData::recountTouchedDocuments()
{
    // A document outside the scope it was calculated for (a memo made since)
    // may widen the scope: only a whole calculation collects it.
    std::vector<std::shared_ptr<Document>> documents;
    for (const int id : touchedDocuments) {
        // Passages in a memo newer than scopeIds are still marked, since isRelevantPassage()
        // accepts them by the memo's owner; this is where they lead to a full calculation.
        if (!std::binary_search(scopeIds.begin(), scopeIds.end(), id))
            return false;
        auto* document = dynamic_cast<Document*>(DataItem::findById(id));
        const auto shared = document ? DocumentRegistry::getSharedDocument(document) : nullptr;
        if (!shared)
            return false;
        documents.push_back(shared);
    }
    // The pairs' net change: where a code's codings went, only its pairs
    // change, and the cells and totals they feed alone are written. Old and
    // new pairs sorted compare in one walk.
    std::unordered_map<std::uint64_t, int> changes;
    beginSweep();
    for (const auto& document : documents) {
        auto& pairs = contributions[document->getId()];
        Contribution old = std::move(pairs);
        // A vector that was moved from is valid but its content is unspecified, so it is emptied
        // explicitly.
        pairs.clear();
        countDocument(document, pairs);
        std::sort(old.begin(), old.end());
        std::sort(pairs.begin(), pairs.end());
        auto a = old.begin();
        auto b = pairs.begin();
        // Equal keys cancel one for one, so repeated keys are compared by how often they occur.
        // Old A, A, B against new A, B, C gives A -1 and C +1, and B is left alone.
        while (a != old.end() || b != pairs.end()) {
            if (b == pairs.end() || (a != old.end() && *a < *b)) {
                --changes[*a++];
            } else if (a == old.end() || *b < *a) {
                ++changes[*b++];
            } else {
                ++a;
                ++b;
            }
        }
    }
    std::map<int, int> totalChanges;
    for (const auto& [key, change] : changes) {
        // One document may lose a pair that another gains; the cell then keeps its value.
        if (change == 0)
            continue;
        const auto [low, high] = positionsOfKey(key);
        addToCell(low, high, change);
        // Follows the rule of computeAll(): when the pair (0, 1) drops by 1, the totals of 0 and 1
        // drop by 1 each and the global total by 2.
        totalChanges[low] += change;
        if (high != low)
            totalChanges[high] += change;
    }
    int sum = 0;
    // Without a global cell the table was empty, so the sum starts from 0.
    if (const BaseTypeDataEntry* global = getCell(-1, -1))
        sum = global->integerValue;
    for (const auto& [position, change] : totalChanges) {
        if (change == 0)
            continue;
        const BaseTypeDataEntry* total = getCell(-1, position);
        setTotalCell(-1, position, (total ? total->integerValue : 0) + change);
        sum += change;
    }
    setGlobalTotal(sum);
    return true;
}

// Must run while the passage still knows its document. Marks add up until update() runs, and a
// passage without a document leaves only the full calculation.
void IntersectionData::markTouched(const Passage& passage)
{
    dirty = true;
    if (const auto& document = passage.getDocument())
        touchedDocuments.insert(document->getId());
    else
        wholeTable = true;
}

void IntersectionData::markWholeTable()
{
    dirty = true;
    wholeTable = true;
}

// What counting a document works in, kept from one document to the next so
// that a calculation allocates once. Under aggregation each code's positions
// (its own and its ancestors' in the table) are looked up once per pass.
struct IntersectionData::Sweep {
    // A code with codings still open, and how many.
    struct Open {
        int codeId;
        int count;
        // Points into positionsOf, whose elements stay in place when the map grows, until
        // beginSweep() clears it. Null without aggregation. Entries of open left from an earlier
        // pass are not read, because countDocument() empties the list first.
        const std::vector<int>* positions;
    };
    std::vector<SweepEvent> events;
    std::vector<Open> open;
    Contribution counted;
    Contribution pairs;
    std::unordered_map<int, std::vector<int>> positionsOf;
};

// Has to be called before a series of countDocument() calls: it creates the buffers on first use
// and forgets the code paths looked up in an earlier pass, which may have changed since.
void IntersectionData::beginSweep()
{
    if (!sweep)
        sweep = std::make_unique<Sweep>();
    sweep->positionsOf.clear();
}

// Looks up a code's path once per pass. A code with nothing on its path in the table gets an empty
// entry, so it is not looked up again either.
const std::vector<int>& IntersectionData::aggregatedPositions(const Code& code)
{
    auto [entry, made] = sweep->positionsOf.try_emplace(code.getId());
    if (made) {
        for (const int id : code.getIdPath()) {
            if (const int position = codePosition(id); position >= 0)
                entry->second.push_back(position);
        }
    }
    return entry->second;
}

// Fills counted with one key for each overlap found, unsorted and with repeats. It counts
// stretches, not pairs of codings: with A at 0-10 and 20-25 and B at 5-30, the pair is counted at
// 5 and at 20, so twice.
void IntersectionData::countDocument(const std::shared_ptr<Document>& document, Contribution& counted)
{
    ++documentsCounted;
    // Without aggregation an event names its code's position; with it, the
    // code, whose path gives the positions it counts for.
    auto& events = sweep->events;
    events.clear();
    const auto codings = PassageRegistry::getCodings(document);
    events.reserve(2 * codings.size());
    for (const auto& coding : codings) {
        const auto& code = coding->getCode();
        if (!code)
            continue;
        if (!isAggregated()) {
            if (const int position = codePosition(code->getId()); position >= 0)
                addCodingEvents(*coding, position, events);
        } else if (!aggregatedPositions(*code).empty()) {
            addCodingEvents(*coding, code->getId(), events);
        }
    }
    // Events equal in order are starts (or ends) at one place: whichever
    // comes first, the same pairs are counted.
    std::sort(events.begin(), events.end());
    auto& keys = sweep->counted;
    keys.clear();
    // Open codings per code: the end of an inner coding leaves its code open
    // while an outer coding of that code still runs. Few are open at once.
    auto& open = sweep->open;
    open.clear();
    auto& pairs = sweep->pairs;
    for (const SweepEvent& event : events) {
        const auto found = std::find_if(open.begin(), open.end(),
                                        [&](const Sweep::Open& entry) { return entry.codeId == event.codeId; });
        if (!event.start) {
            // With A at 0-20 and 5-10, the end at 10 lowers the count from 2 to 1, and A closes
            // only at 20.
            if (found != open.end() && --found->count <= 0)
                open.erase(found);
            continue;
        }
        // The code is already open, so its pairs with the other open codes are counted; a further
        // coding only has to keep it open longer.
        if (found != open.end()) {
            ++found->count;
            continue;
        }
        if (!isAggregated()) {
            // A start pairs with what is open at that moment. Each overlap is thus found once, at
            // the later of its two starts.
            for (const Sweep::Open& entry : open)
                keys.push_back(keyOfPositions(entry.codeId, event.codeId));
            open.push_back({event.codeId, 1, nullptr});
            continue;
        }
        // A pair of codings counts once in each cell its codes' positions
        // meet in, however many ways they meet there.
        const std::vector<int>& positions = sweep->positionsOf.find(event.codeId)->second;
        for (const Sweep::Open& entry : open) {
            pairs.clear();
            for (const int hp : *entry.positions) {
                for (const int ip : positions)
                    pairs.push_back(keyOfPositions(hp, ip));
            }
            // Two sibling codes whose paths both give the positions 1 and 0 meet as (1, 1), (0,
            // 1), (0, 1) and (0, 0); sorting brings the equal keys together and three remain.
            // Duplicates are dropped per meeting only, so a later overlap counts again.
            std::sort(pairs.begin(), pairs.end());
            keys.insert(keys.end(), pairs.begin(), std::unique(pairs.begin(), pairs.end()));
        }
        open.push_back({event.codeId, 1, &positions});
    }
    // Copied rather than moved, so that the shared buffer keeps its memory for the next document.
    counted.assign(keys.begin(), keys.end());
}

// Applies a net change to one cell. A cell that falls to 0 is removed, as a full calculation would
// not create it, and a decrease without a cell does nothing.
void IntersectionData::addToCell(int column, int row, int delta)
{
    if (BaseTypeDataEntry* cell = getCell(column, row)) {
        cell->integerValue += delta;
        if (cell->integerValue <= 0)
            removeCell(column, row);
        return;
    }
    if (delta <= 0)
        return;
    BaseTypeDataEntry* cell = cellAt(column, row);
    cell->type = BaseTypeDataEntry::INTEGER;
    cell->integerValue = delta;
}

void IntersectionData::update()
{
    // An inactive table keeps its marks, so the work is done by a later update while it is active.
    if (!dirty || !isActive())
        return;
    dirty = false;
    // Codings changed in a few documents: only those are counted again.
    const bool recounted = !wholeTable && isValid() && recountTouchedDocuments();
    // Cleared only after the recount has read the marks.
    touchedDocuments.clear();
    wholeTable = false;
    if (!recounted)
        calculate(*filterSelection);
    notifyChanged();
}

// Tells whether a coding can change a cell: its code must count in the table and its document must
// lie in the scope or belong to it by owner. True may also be returned for a document not yet in
// scopeIds.
bool IntersectionData::isRelevantPassage(const Passage* passage) const
{
    if (!passage || passage->getPassageType() != Passage::CODING)
        return false;
    const auto& code = static_cast<const Coding*>(passage)->getCode();
    if (!code)
        return false;
    // Under aggregation a coding counts for the codes above its own, so one code of its path in
    // the table is enough.
    if (isAggregated()) {
        const auto path = code->getIdPath();
        if (std::none_of(path.begin(), path.end(), [&](int id) { return codePosition(id) >= 0; }))
            return false;
    } else if (codePosition(code->getId()) < 0) {
        return false;
    }
    const auto& document = passage->getDocument();
    if (!document)
        return false;
    if (std::binary_search(scopeIds.begin(), scopeIds.end(), document->getId()))
        return true;
    // A text's source ids are its own and its groups', in the scope with its
    // memos; a memo made since the calculation is known by its owner.
    for (const int id : PassageRegistry::getSourceIds(passage)) {
        if (std::binary_search(scopeIds.begin(), scopeIds.end(), id))
            return true;
    }
    const auto* memo = dynamic_cast<const Memo*>(document.get());
    if (!memo)
        return false;
    const auto owner = memo->getOwner().lock();
    // For a memo the owner decides: a code must have a position in the table, a group must be
    // among the filter's groups.
    if (const auto* ownerCode = dynamic_cast<const Code*>(owner.get()))
        return codePosition(ownerCode->getId()) >= 0;
    if (const auto ownerGroup = std::dynamic_pointer_cast<Group>(owner)) {
        const auto& groups = filterSelection->getGroups();
        return std::any_of(groups.begin(), groups.end(),
                           [&](const Group::WeakPtr& weak) { return weak.lock() == ownerGroup; });
    }
    return false;
}

void IntersectionData::passageAdded(Passage* passage)
{
    if (!isListening())
        return;
    if (isRelevantPassage(passage))
        markTouched(*passage);
    recalculateIfActive();
}

void IntersectionData::passageChanging(PassageChange change)
{
    // The old state counts too: a coding re-coded away from a selected code
    // leaves the table stale although its new code is not in the table.
    if (isListening() && isRelevantPassage(change.getPassage()))
        markTouched(*change.getPassage());
}

// Checks the new state, where passageChanging() checked the old one. A coding whose document
// changed marks both documents this way.
void IntersectionData::passageChanged(PassageChange change)
{
    if (!isListening())
        return;
    if (isRelevantPassage(change.getPassage()))
        markTouched(*change.getPassage());
    recalculateIfActive();
}

// Only marks the document. passageRemoved() does not use its passage, so relevance has to be
// settled here.
void IntersectionData::passageRemoving(Passage* passage)
{
    if (isListening() && isRelevantPassage(passage))
        markTouched(*passage);
}

void IntersectionData::passageRemoved(Passage*)
{
    if (isListening())
        recalculateIfActive();
}

void IntersectionData::groupChanged(const Group::WeakPtr& group, int kind)
{
    if (!isListening())
        return;
    if (!dirty && kind == 2) {
        const auto changed = group.lock();
        for (const auto& weak : filterSelection->getGroups()) {
            // Without the test for null, an expired group would equal an expired entry of the
            // filter.
            if (changed && weak.lock() == changed)
                markWholeTable();
        }
    }
    recalculateIfActive();
}

void IntersectionData::codeChanged(Code* code, int kind)
{
    // The place of a code among its ancestors affects the counts only under aggregation; otherwise
    // a coding counts for its own code alone.
    if (!isListening() || kind != 4 || !isAggregated() || !code)
        return;
    for (const int id : code->getIdPath()) {
        if (getColumnKeys().count(id))
            markWholeTable();
    }
    if (!dirty) {
        for (const auto& descendant : code->getDescendants()) {
            if (descendant->hasChildren() && getColumnKeys().count(descendant->getId()))
                markWholeTable();
        }
    }
    recalculateIfActive();
}

// The path is read before the code is gone, as codeRemoved() does not look at its argument.
void IntersectionData::codeRemoving(Code* code)
{
    if (!isListening() || !isAggregated() || !code)
        return;
    for (const int id : code->getIdPath()) {
        if (getColumnKeys().count(id))
            markWholeTable();
    }
}

void IntersectionData::codeRemoved(Code*)
{
    if (isListening())
        recalculateIfActive();
}

// Appends the stretches where x and y are both open, document by document in the order of
// scopeIds.
void IntersectionData::intersectionPassages(const Code& x, const Code& y, Passages& list) const
{
    // A code does not intersect itself: overlapping codings of one code add
    // no passage.
    if (x.getId() == y.getId())
        return;
    for (const int id : scopeIds) {
        auto* document = dynamic_cast<Document*>(DataItem::findById(id));
        if (!document)
            continue;
        const auto shared = DocumentRegistry::getSharedDocument(document);
        if (!shared)
            continue;
        std::vector<SweepEvent> events;
        for (const auto& coding : PassageRegistry::getCodings(shared)) {
            const auto& code = coding->getCode();
            if (code && (code->getId() == x.getId() || code->getId() == y.getId()))
                addCodingEvents(*coding, code->getId(), events);
        }
        std::stable_sort(events.begin(), events.end());
        int openX = 0;
        int openY = 0;
        int overlapStart = 0;
        for (const SweepEvent& event : events) {
            // A passage begins when the second code opens and ends when either closes. For x at
            // 0-10 and y at 5-20 it begins at 5 and ends at 10, so the range has start 5 and
            // length 5.
            const bool before = openX > 0 && openY > 0;
            int& counter = event.codeId == x.getId() ? openX : openY;
            // Counters rather than flags, so that an inner coding's end does not close an outer
            // coding of the same code.
            counter += event.start ? 1 : -1;
            const bool after = openX > 0 && openY > 0;
            if (!before && after) {
                overlapStart = event.position;
            } else if (before && !after) {
                const int length = std::max(0, event.position - overlapStart);
                list.push_back(std::make_shared<DocRange>(shared, Range(length > 0 ? overlapStart : 0, length)));
            }
        }
    }
}

TableData::Passages IntersectionData::getCellPassages(int column, int row) const
{
    Passages list;
    // Totals, at column or row -1, and pairs without a cell have no passages.
    if (column < 0 || row < 0 || !getCell(column, row))
        return list;
    const auto* a = dynamic_cast<Code*>(DataItem::findById(getColumnId(column)));
    const auto* b = dynamic_cast<Code*>(DataItem::findById(getRowId(row)));
    if (!a || !b)
        return list;
    const auto sharedA = CodeRegistry::getSharedCode(a);
    const auto sharedB = CodeRegistry::getSharedCode(b);
    if (!isAggregated()) {
        intersectionPassages(*sharedA, *sharedB, list);
        return list;
    }
    // An aggregated cell also counts the codings of descendants, so each code below the column's
    // is swept against each below the row's.
    std::vector<std::shared_ptr<Code>> left{sharedA};
    for (const auto& d : sharedA->getDescendants())
        left.push_back(d);
    std::vector<std::shared_ptr<Code>> right{sharedB};
    for (const auto& d : sharedB->getDescendants())
        right.push_back(d);
    std::set<std::pair<int, int>> done;
    for (const auto& x : left) {
        for (const auto& y : right) {
            // When the two subtrees share codes, (x, y) and (y, x) both come up. For the diagonal
            // cell of A with children B and C, the nine combinations shrink to AB, AC and BC, plus
            // three of a code with itself that add nothing.
            const std::pair<int, int> pair{std::min(x->getId(), y->getId()), std::max(x->getId(), y->getId())};
            if (done.insert(pair).second)
                intersectionPassages(*x, *y, list);
        }
    }
    return list;
}

// Empty for a position outside the table, such as the -1 of a total.
wxString IntersectionData::codeLabel(int position) const
{
    return position >= 0 && position < static_cast<int>(codes.size())
               ? wxString(codes[static_cast<std::size_t>(position)]->getShortPath(60))
               : wxString();
}

// A missing cell and a count of 0 look alike.
wxString IntersectionData::getLabel(int column, int row) const
{
    const BaseTypeDataEntry* cell = getCell(column, row);
    return cell && cell->integerValue != 0 ? integerText(cell->integerValue) : wxString("-");
}

wxString IntersectionData::getToolTip(int column, int row) const
{
    if (column == -1 && row == -1)
        return text(L"CALCULATION_INTERSECTION_GLOBAL_AGGREGATION_TOOLTIP");
    const BaseTypeDataEntry* cell = getCell(column, row);
    const wxString number = integerText(cell ? cell->integerValue : 0);
    wxString tip;
    if (column == -1 || row == -1) {
        // For a total one coordinate is -1, and the other one names the code.
        tip = replaceAll(text(L"CALCULATION_INTERSECTION_AGGREGATION_TOOLTIP"), "%code%",
                         codeLabel(column == -1 ? row : column));
    } else {
        tip = replaceAll(text(L"CALCULATION_INTERSECTION_CELL_TOOLTIP"), "%code1%", codeLabel(column));
        tip = replaceAll(tip, "%code2%", codeLabel(row));
    }
    return replaceAll(tip, "%number%", number);
}
