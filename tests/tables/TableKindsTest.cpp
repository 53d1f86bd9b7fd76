/*
 * Checks the labels, tooltips and passages of the five table calculations on the small project of
 * MiniProject, without a window. A test makes a table by its kind number, sets the aggregation,
 * calculates on a filter and then reads cells by column and row key. Keys count from 0 in the
 * order of the selection, and -1 stands for the totals on either axis. Whole grids are compared as
 * text with golden files, single cells with literals beside the tests. Overlapping codings get a
 * small text per case.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "MiniProject.h"
#include "editor/text/BlockTexts.h"
#include "tables/FrequencyTables.h"
#include "tables/IntersectionData.h"

namespace {

// A file that cannot be opened yields an empty string. The comparison still fails then, because
// labelTable writes at least its header line.
std::string readGolden(const std::string& name)
{
    std::ifstream in(std::filesystem::path(QV_TABLES_GOLDEN) / name);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The labels of every cell: a header of the column names, one line per row
// and the line of totals.
std::string labelTable(const TableData& table, const std::vector<std::string>& columns,
                       const std::vector<std::string>& rows)
{
    std::string out;
    for (const auto& name : columns)
        out += "," + name;
    out += ",TOTAL\n";
    const int rowCount = static_cast<int>(rows.size());
    // The loop runs one step past the last row and maps that step to key -1, so the totals come
    // last. Four rows give r = 0 to 4 and the keys 0, 1, 2, 3, -1; the columns below follow the
    // same scheme.
    for (int r = 0; r <= rowCount; ++r) {
        const int row = r == rowCount ? -1 : r;
        out += row == -1 ? "TOTAL" : rows[static_cast<std::size_t>(r)];
        for (int column = 0; column <= static_cast<int>(columns.size()); ++column) {
            const int key = column == static_cast<int>(columns.size()) ? -1 : column;
            out += "," + table.getLabel(key, row).utf8_string();
        }
        out += "\n";
    }
    return out;
}

std::string quotes(const TableData::Passages& passages)
{
    std::string out;
    for (const auto& passage : passages)
        out += "[" + std::to_string(passage->getStart()) + "," + std::to_string(passage->getEnd()) + ")";
    return out;
}

class Kinds : public qvtest::MiniProject {
protected:
    // The flag is set before calculate, so the calculation already runs with it.
    std::unique_ptr<TableData> calculated(int kind, bool aggregated, bool memos = false)
    {
        auto table = createTableData(kind);
        table->setAggregated(aggregated);
        table->calculate(standardFilter(memos));
        return table;
    }
    const std::vector<std::string> codeNames{"A", "A1", "B", "C"};
    const std::vector<std::string> rowNames{"T1", "T2", "T3", "G1"};
};

TEST_F(Kinds, LabelsOfMiniMatchTheGoldenTables)
{
    struct Case {
        int kind;
        bool aggregated;
        const char* golden;
    };
    const Case cases[] = {
        {1, false, "mini_k1_off.csv"}, {1, true, "mini_k1_on.csv"},   {2, false, "mini_k2.csv"},
        {3, false, "mini_k3.csv"},     {4, false, "mini_k4.csv"},     {5, false, "mini_k5_off.csv"},
        {5, true, "mini_k5_on.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const auto table = calculated(c.kind, c.aggregated);
        EXPECT_TRUE(table->isValid());
        // Kind 5 sets codes against codes, so its rows carry the code names too.
        EXPECT_EQ(labelTable(*table, codeNames, c.kind == 5 ? codeNames : rowNames), readGolden(c.golden));
    }
}

TEST_F(Kinds, MemoColumnCountsTheComments)
{
    const auto table = calculated(1, false, true);
    // The memo column has key 4. T1 has a memo of its own and the comment K1, yet its cell is 1.
    const std::vector<std::string> expected{"1", "-", "-", "1", "2"};
    // T1 has 1 A, 1 A1, 2 B, 1 C inside the memo of K1 and 1 memo, which makes 6. The group row
    // adds up its texts, 6 + 4 = 10, and the grand total adds up all four rows, 6 + 4 + 2 + 10 =
    // 22, so what lies in G1 counts twice there.
    const std::vector<std::string> totals{"6", "4", "2", "10", "22"};
    for (int r = 0; r < 5; ++r) {
        const int row = r == 4 ? -1 : r;
        SCOPED_TRACE(row);
        EXPECT_EQ(table->getLabel(4, row), expected[static_cast<std::size_t>(r)]);
        EXPECT_EQ(table->getLabel(-1, row), totals[static_cast<std::size_t>(r)]);
    }
    EXPECT_EQ(table->getToolTip(4, 0), "1 memo(s) were assigned in the text \"T1\".");
    EXPECT_EQ(table->getToolTip(4, -1), "A total of 2 memo(s) were created in the selected texts.");
}

TEST_F(Kinds, ToolTipsFillTheirPlaceholders)
{
    struct Case {
        int kind;
        int column;
        int row;
        const char* expected;
    };
    // The percentages rest on sums that include the group row. G1 holds 5 + 4 = 9 passages, 2 of
    // them with A: 22.22%. B comes to 2 + 2 + 1 + 4 = 9, so the one in T3 is 11.11%. The 4
    // intersections of B in kind 5 are 2 with A in T1, 1 with A1 in T2 and 1 with C in T3.
    const Case cases[] = {
        {1, 0, 3, "In the group \"G1\" the code \"A\" was assigned 2 times"},
        {1, -1, -1, "Sum of all text passages"},
        {1, 2, 0, "In the text \"T1\" the code \"B\" was assigned 2 times."},
        {1, 3, 1, "In the text \"T2\" the code \"C\" was assigned 0 times."},
        {1, 0, -1, "The code was assigned 4 times in total in the selected texts."},
        {2, 0, 3, "22.22% of the selected text passages from group \"G1\" were assigned to code \"A\"."},
        {2, -1, 0, "In text \"T1\", a total of 5 text passages were assigned to all selected codes"},
        {3, 2, 2, "11.11% of the selected text passages of code \"B\" are from text \"T3\""},
        {3, 3, 0, "33.33% of the selected text passages of code \"C\" are from text \"T1\""},
        {3, 2, -1, "The code \"B\" has been assigned 9 times in the selected texts"},
        {4, 2, 0, "The code \"B\" was used in the text \"T1\"."},
        {4, 3, 1, ""},
        {4, 2, -1, "In 4 texts, the code \"B\" was assigned."},
        {5, 0, 2, "\"A\" intersects 2 times with \"B\""},
        {5, -1, 2, "\"B\" intersects 4 times with all other selected codes"},
        {5, -1, -1, "Total intersections"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const auto table = calculated(c.kind, false);
        EXPECT_EQ(table->getToolTip(c.column, c.row).utf8_string(), c.expected);
    }
}

TEST_F(Kinds, CellsHandOutThePassagesTheyCount)
{
    struct Case {
        int kind;
        int column;
        int row;
        const char* ranges;
    };
    // In T2, A ends at 5 where B begins. Ranges exclude their end, so the pair of A and B gets
    // nothing from T2.
    const Case cases[] = {
        {1, 2, 0, "[3,4)[6,8)"},         // B in T1
        {1, 3, 0, "[0,3)"},              // C in the memo of K1
        {1, 2, 3, "[3,4)[6,8)[5,9)[12,14)"}, // B in G1: T1's, then T2's
        {4, 2, 0, "[3,4)[6,8)"},         // occurrence keeps every coding
        {1, -1, 0, ""},                  // totals count no passages
        {5, 0, 2, "[3,4)[6,8)"},         // where A and B overlap
        {5, 2, 0, "[3,4)[6,8)"},
        {5, 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ranges);
        const auto table = calculated(c.kind, false);
        EXPECT_EQ(quotes(table->getCellPassages(c.column, c.row)), c.ranges);
    }
    const auto table = calculated(5, false);
    const auto passages = table->getCellPassages(0, 2);
    EXPECT_EQ(PassageTexts::passagesText({passages.begin(), passages.end()}),
              "d\n(T1, Paragraph 1)\n\n\ngh\n(T1, Paragraph 1)");
}

TEST_F(Kinds, AnInvalidSelectionGivesNoCells)
{
    FilterData noRows;
    noRows.setCodes(std::vector<std::shared_ptr<Code>>{a, b});
    FilterData noCodes;
    noCodes.setTexts(std::vector<std::shared_ptr<Text>>{t1});
    FilterData oneCode;
    oneCode.setCodes(std::vector<std::shared_ptr<Code>>{a});
    oneCode.setTexts(std::vector<std::shared_ptr<Text>>{t1});
    struct Case {
        int kind;
        const FilterData* filter;
        bool aggregated;
        bool valid;
    };
    // One code is too few for kind 5 without aggregation, but enough with it.
    const Case cases[] = {
        {1, &noRows, false, false}, {1, &noCodes, false, false}, {5, &noCodes, false, false},
        {5, &oneCode, false, false}, {5, &oneCode, true, true},
    };
    for (const Case& c : cases) {
        auto table = createTableData(c.kind);
        table->setAggregated(c.aggregated);
        table->calculate(*c.filter);
        EXPECT_EQ(table->isValid(), c.valid);
        if (!c.valid) {
            EXPECT_EQ(table->getCellCount(), 0u);
            EXPECT_EQ(table->getLabel(-1, -1), "-");
        }
    }
}

// Each case one text "abcdefghij" twice with codes A and B.
TEST_F(Kinds, IntersectionsOfOverlappingCodings)
{
    struct Span {
        char code;
        int start;
        int end;
    };
    struct Case {
        const char* name;
        std::vector<Span> codings;
        const char* label;
        const char* passages;
    };
    // B[3,5) meets both A[0,10) and A[2,4) but counts once, with its full range and not the [3,4)
    // it shares with the inner A. After A[2,4) has closed, B[5,8) must still meet the outer A.
    const Case cases[] = {
        {"touching", {{'A', 0, 5}, {'B', 5, 9}}, "-", ""},
        {"nested twice", {{'A', 0, 10}, {'B', 3, 4}, {'B', 6, 8}}, "2", "[3,4)[6,8)"},
        {"second A open", {{'A', 0, 10}, {'A', 2, 4}, {'B', 3, 5}}, "1", "[3,5)"},
        {"inner A closes first", {{'A', 0, 10}, {'A', 2, 4}, {'B', 5, 8}}, "1", "[5,8)"},
        {"identical", {{'A', 0, 10}, {'B', 0, 10}}, "1", "[0,10)"},
    };
    const auto codeA = addCode(L"OA");
    const auto codeB = addCode(L"OB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two codes are shared by all cases, so each case gets its own text. The filter
        // selects this text alone, which keeps the codings of earlier cases out of the count.
        const auto text = addText(L"T4", L"abcdefghijabcdefghij");
        for (const Span& span : c.codings)
            code(text, span.start, span.end, span.code == 'A' ? codeA : codeB);
        FilterData filter;
        filter.setTexts(std::vector<std::shared_ptr<Text>>{text});
        filter.setCodes(std::vector<std::shared_ptr<Code>>{codeA, codeB});
        IntersectionData table;
        table.calculate(filter);
        EXPECT_EQ(table.getLabel(0, 1), c.label);
        EXPECT_EQ(table.getLabel(1, 0), c.label);
        EXPECT_EQ(quotes(table.getCellPassages(0, 1)), c.passages);
    }
}

} // namespace
