/*
 * Checks the cell store below the tables, plain and symmetric, ordered and hashed, through a thin
 * subclass that opens its filing calls. Small fixed cases come first, then seeded random runs
 * compared with a std::map, and a comparison of two stores filled in different ways. The last
 * tests use real table classes: the passage lists behind the cells, and the function that makes a
 * table from its kind number. Query results pass through one helper that turns cells into sorted
 * key pairs, so the order of an answer does not matter.
 */
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "MiniProject.h"
#include "tables/FrequencyTables.h"
#include "tables/IntersectionData.h"
#include "tables/RelationalData.h"
#include "tables/TableData.h"

namespace {

// A bare store whose two modes are set before the first cell goes in. The using lines make the
// filing calls public for the tests.
class Store : public RelationalData<BaseTypeDataEntry> {
public:
    explicit Store(bool symmetric, bool hashed = false)
    {
        setSymmetric(symmetric);
        setHashed(hashed);
    }
    // The store takes over the cell; the pointer returned is the one later lookups are compared
    // with.
    BaseTypeDataEntry* put(int column, int row, int value)
    {
        auto cell = std::make_unique<BaseTypeDataEntry>();
        cell->integerValue = value;
        return insertCell(column, row, std::move(cell));
    }
    using RelationalData::fileNewCell;
    using RelationalData::reserveGrid;
};

// Reads the keys the cells themselves bear, so a symmetric store's answer shows the pairs as
// stored, not as asked for.
std::vector<std::pair<int, int>> keysOf(const std::vector<BaseTypeDataEntry*>& cells)
{
    std::vector<std::pair<int, int>> keys;
    for (const auto* cell : cells)
        keys.emplace_back(cell->column, cell->row);
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(CellStore, LooksUpPlainAndSymmetricPairs)
{
    // What a cell put at (3,1) must look like in each mode: the key it bears, whether (1,3) finds
    // it too, and the keys the query for row -1 gives.
    struct Case {
        bool symmetric;
        std::pair<int, int> storedAs;
        bool foundReversed;
        std::vector<std::pair<int, int>> totalsRow;
    };
    // A symmetric store keeps the smaller number first: (3,1) is stored as (1,3), and the total
    // put at (0,-1) as (-1,0).
    const Case cases[] = {
        {false, {3, 1}, false, {{0, -1}, {1, -1}}},
        {true, {1, 3}, true, {{-1, 0}, {-1, 1}}},
    };
    for (const bool hashed : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.symmetric ? "symmetric" : "plain") << (hashed ? ", hashed" : ""));
        Store store(c.symmetric, hashed);
        EXPECT_EQ(store.getCell(0, 0), nullptr);
        BaseTypeDataEntry* x = store.put(3, 1, 7);
        EXPECT_EQ(store.getCell(3, 1), x);
        EXPECT_EQ(std::make_pair(x->column, x->row), c.storedAs);
        EXPECT_EQ(store.getCell(1, 3) == x, c.foundReversed);
        EXPECT_EQ(store.getCell(1, 3) == nullptr, !c.foundReversed);
        // An entry is answered only at its own point.
        EXPECT_EQ(store.getCell(3, 2), nullptr);
        EXPECT_EQ(store.getCell(2, 1), nullptr);
        // Totals: the row query for -1 yields the column totals, never the
        // global cell.
        store.put(0, -1, 1);
        store.put(1, -1, 2);
        BaseTypeDataEntry* global = store.put(-1, -1, 3);
        EXPECT_EQ(store.getCell(-1, -1), global);
        EXPECT_EQ(keysOf(store.getRowCells(-1)), c.totalsRow);
        // The four are the cell at (3,1), two column totals and the global cell. Removing a point
        // that holds nothing must leave the count alone.
        EXPECT_EQ(store.getCellCount(), 4u);
        store.removeCell(5, 5);
        EXPECT_EQ(store.getCellCount(), 4u);
        store.removeCell(0, -1);
        EXPECT_EQ(store.getCell(0, -1), nullptr);
        EXPECT_EQ(store.getCellCount(), 3u);
        store.clearCells();
        EXPECT_EQ(store.getCellCount(), 0u);
        EXPECT_EQ(store.getCell(-1, -1), nullptr);
        // An emptied store answers 0 for its largest keys, not the 3 it held before.
        EXPECT_EQ(store.getLargestColumnKey(), 0);
        EXPECT_EQ(store.getLargestRowKey(), 0);
    }
}

TEST(CellStore, SymmetricRowQueryFindsEveryCellOfACode)
{
    for (const bool hashed : {false, true}) {
        SCOPED_TRACE(hashed);
        Store store(true, hashed);
        store.put(0, 2, 1);
        store.put(2, 2, 1);
        store.put(3, 2, 1);
        store.put(4, 1, 1);
        store.put(-1, 2, 9);
        // (3,2) is stored as (2,3) and still belongs to row 2. (4,1) has no 2 in it, and the row's
        // own total at (-1,2) is left out.
        EXPECT_EQ(keysOf(store.getRowCells(2)), (std::vector<std::pair<int, int>>{{0, 2}, {2, 2}, {2, 3}}));
    }
}

// Ordered and hashed alike; the hashed store grows and shrinks its table many
// times over the run, and a cell stays where it was filed meanwhile.
TEST(CellStore, AgreesWithAMapOverARandomRun)
{
    for (const bool hashed : {false, true})
    for (const bool symmetric : {false, true}) {
        SCOPED_TRACE(testing::Message() << (symmetric ? "symmetric" : "plain") << (hashed ? ", hashed" : ""));
        Store store(symmetric, hashed);
        // Key 100 lies outside the random range of -1 to 60, so the run never touches this cell.
        // The pointer must still be the answer after 10000 steps.
        BaseTypeDataEntry* pinned = store.put(100, 100, -7);
        std::map<std::pair<int, int>, int> expected;
        // The seed is set anew for each mode, so all four go through the same draws.
        std::mt19937 random(42);
        std::uniform_int_distribution<int> key(-1, 60);
        std::uniform_int_distribution<int> action(0, 3);
        for (int step = 0; step < 10000; ++step) {
            int column = key(random);
            // The map knows nothing of symmetry, so its keys are put in the store's order here,
            // smaller number first.
            int row = key(random);
            if (symmetric && row < column)
                std::swap(column, row);
            const auto point = std::make_pair(column, row);
            // About one step in four removes, often a point that is empty; the others change the
            // cell found or add a new one.
            if (action(random) == 0) {
                store.removeCell(column, row);
                expected.erase(point);
            } else if (auto* cell = store.getCell(column, row)) {
                ASSERT_TRUE(expected.count(point));
                EXPECT_EQ(cell->integerValue, expected[point]);
                cell->integerValue = step;
                expected[point] = step;
            } else {
                ASSERT_FALSE(expected.count(point));
                store.put(column, row, step);
                expected[point] = step;
            }
        }
        EXPECT_EQ(store.getCell(100, 100), pinned);
        EXPECT_EQ(pinned->integerValue, -7);
        // The pinned cell is not in the map, so it has to go before the counts are compared.
        store.removeCell(100, 100);
        ASSERT_EQ(store.getCellCount(), expected.size());
        for (const auto& [point, value] : expected) {
            // A symmetric store is asked with the pair reversed, so the lookup has to put it in
            // order as well.
            const auto* cell =
                symmetric ? store.getCell(point.second, point.first) : store.getCell(point.first, point.second);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->integerValue, value);
        }
        // Every row query against a scan of the map.
        for (int row = -1; row <= 60; ++row) {
            std::vector<std::pair<int, int>> scan;
            for (const auto& [point, value] : expected) {
                // In a symmetric store row 5 takes (2,5) by the first branch and (5,9) by the
                // second; (5,5) matches only the first and is listed once. Row totals and the
                // global cell match neither.
                if (point.second == row && point.first >= 0)
                    scan.push_back(point);
                else if (symmetric && point.first == row && point.second > row)
                    scan.push_back(point);
            }
            std::sort(scan.begin(), scan.end());
            EXPECT_EQ(keysOf(store.getRowCells(row)), scan) << "row " << row;
        }
        if (symmetric)
            continue;
        for (int column = -1; column <= 60; ++column) {
            std::vector<std::pair<int, int>> scan;
            for (const auto& [point, value] : expected) {
                // A column's own total in row -1 is left out. The map runs in key order, so the
                // scan is already sorted like the answer.
                if (point.first == column && point.second >= 0)
                    scan.push_back(point);
            }
            EXPECT_EQ(keysOf(store.getColumnCells(column)), scan) << "column " << column;
        }
    }
}

// A calculation files the new cells of an empty store without looking in
// the grid first: within the reserved grid, beyond it (the grid grows) and in
// a hashed store, each lands where filing it one by one would put it.
TEST(CellStore, NewCellsFiledInOnePassLandWhereTheyBelong)
{
    for (const bool hashed : {false, true})
    for (const bool symmetric : {false, true}) {
        SCOPED_TRACE(testing::Message() << (symmetric ? "symmetric" : "plain") << (hashed ? ", hashed" : ""));
        Store filed(symmetric, hashed);
        Store reference(symmetric, hashed);
        // The points below reach column 23 and row 44, so some lie inside the reserved 20 by 30
        // and others beyond it in either direction.
        filed.reserveGrid(20, 30);
        reference.reserveGrid(20, 30);
        std::vector<std::pair<int, int>> points;
        // A symmetric store is handed some pairs the other way round.
        for (int row = -1; row < 45; row += 3)
            for (int column = -1; column < 25; column += 2)
                if (!symmetric)
                    points.emplace_back(column, row);
                else if (column <= row)
                    points.push_back((column + row) % 4 == 0 ? std::make_pair(row, column) : std::make_pair(column, row));
        int value = 0;
        for (const auto& [column, row] : points) {
            // Each point gets a number of its own, so a cell filed in another's place shows up as
            // a wrong value.
            filed.fileNewCell(column, row)->integerValue = ++value;
            reference.put(column, row, value);
        }
        ASSERT_EQ(filed.getCellCount(), points.size());
        EXPECT_EQ(filed.getLargestColumnKey(), reference.getLargestColumnKey());
        EXPECT_EQ(filed.getLargestRowKey(), reference.getLargestRowKey());
        // The scan goes one row and more than one column past the last point and covers the gaps
        // between points, so a cell filed where none belongs is found too.
        for (int row = -1; row < 46; ++row) {
            for (int column = -1; column < 26; ++column) {
                const auto* cell = filed.getCell(column, row);
                const auto* expected = reference.getCell(column, row);
                ASSERT_EQ(cell == nullptr, expected == nullptr) << column << "," << row;
                if (cell) {
                    EXPECT_EQ(cell->integerValue, expected->integerValue) << column << "," << row;
                    EXPECT_EQ(std::make_pair(cell->column, cell->row), std::make_pair(expected->column, expected->row));
                }
            }
            EXPECT_EQ(keysOf(filed.getRowCells(row)), keysOf(reference.getRowCells(row))) << "row " << row;
        }
    }
}

// Adds nothing to the fixture but a suite name of its own.
class Factory : public qvtest::TablesTest {};

// The cells' passage lists share one list, rewritten in place, moved to its
// end when they grow, and packed again once most of it is left over: over a
// long seeded run (far more rewrites than the list holds) every cell still
// lists exactly what it was last given, and a removed cell lists nothing.
TEST_F(Factory, PassageListsStayExactOverManyRewrites)
{
    FrequenceAbsoluteData table;
    std::map<std::pair<int, int>, std::vector<int>> expected;
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        // 20000 steps over 1600 points rewrite each about twelve times, with lists of 0 to 11 ids
        // that grow and shrink at random.
        const int column = static_cast<int>(random() % 40);
        const int row = static_cast<int>(random() % 40);
        std::vector<int> ids(random() % 12);
        for (int& id : ids)
            id = static_cast<int>(random() % 100000);
        table.setCountCell(column, row, static_cast<int>(ids.size()), ids);
        // A count of 0 with no ids must remove the cell, not leave an empty one behind; the count
        // comparison below relies on it.
        if (ids.empty())
            expected.erase({column, row});
        else
            expected[{column, row}] = ids;
        // The full comparison runs after every thousandth step, first at step 999 and last at
        // 19999.
        if (step % 1000 != 999)
            continue;
        ASSERT_EQ(table.getCellCount(), expected.size()) << "step " << step;
        for (const auto& [point, listed] : expected) {
            const BaseTypeDataEntry* cell = table.getCell(point.first, point.second);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->integerValue, static_cast<int>(listed.size()));
            const auto held = table.getPassageIds(*cell);
            ASSERT_EQ(std::vector<int>(held.begin(), held.end()), listed) << point.first << "," << point.second;
        }
    }
}

TEST_F(Factory, MakesTheFiveKinds)
{
    // 0 and 6 lie just outside the valid kinds 1 to 5 and yield null.
    EXPECT_EQ(createTableData(0), nullptr);
    EXPECT_EQ(createTableData(6), nullptr);
    for (int kind = 1; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        const auto table = createTableData(kind);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(static_cast<int>(table->getCalculation()), kind);
        // Kind 5 alone has layout 2 and is symmetric and hashed; the other four share layout 1 and
        // are neither.
        EXPECT_EQ(table->getTableLayout(), kind == 5 ? 2 : 1);
        EXPECT_EQ(table->isSymmetric(), kind == 5);
        EXPECT_EQ(table->isHashed(), kind == 5);
        EXPECT_FALSE(table->isActive());
        EXPECT_TRUE(table->isListening());
        EXPECT_EQ(table->getCell(0, 0), nullptr);
        // A new table has no cells, and a missing cell is labelled with a dash.
        EXPECT_EQ(table->getLabel(0, 0), "-");
    }
}

} // namespace
