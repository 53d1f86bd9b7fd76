#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "MiniProject.h"
#include "commands/Command.h"
#include "commands/CommandBundle.h"
#include "commands/CommandStack.h"
#include "data/ProjectRegistry.h"
#include "tables/FrequencyTables.h"
#include "tables/IntersectionData.h"
#include "tables/TableCell.h"

namespace {

// Counts the change signals of a table.
class SignalCounter : public ActionListener {
public:
    explicit SignalCounter(TableData& table)
    {
        table.RelationalDataActionObserveable::connect(RelationalDataAction::CHANGED, &SignalCounter::changed, this);
    }
    SlotResult changed(RelationalDataActionSlotData)
    {
        ++count;
        return SlotResult::NEXT_SLOT;
    }
    int count = 0;
};

class Tracking : public qvtest::MiniProject {
protected:
    std::unique_ptr<TableData> calculated(int kind, bool aggregated = false)
    {
        auto table = createTableData(kind);
        table->setAggregated(aggregated);
        table->calculate(standardFilter());
        return table;
    }
    // Re-coding sends the changing and changed notices itself.
    static void recode(const std::shared_ptr<Coding>& coding, const std::shared_ptr<Code>& to) { coding->setCode(to); }
};

TEST_F(Tracking, AnInactiveTableCatchesUpOnceWhenActivated)
{
    for (const int kind : {1, 2, 4, 5}) {
        SCOPED_TRACE(kind);
        auto table = calculated(kind);
        SignalCounter signals(*table);
        const wxString before = table->getLabel(3, kind == 5 ? 2 : 1);
        for (int i = 0; i < 10; ++i)
            code(t2, 20 + i, 22 + i, c, true);
        code(t2, 21, 23, b, true);
        EXPECT_EQ(signals.count, 0);
        EXPECT_EQ(table->getLabel(3, kind == 5 ? 2 : 1), before);
        table->setActive(true);
        EXPECT_EQ(signals.count, 1);
        table->setActive(true);
        EXPECT_EQ(signals.count, 1) << "nothing left to bring up to date";
        if (kind == 1) {
            EXPECT_EQ(table->getLabel(3, 1), "10");
        }
        if (kind == 5) {
            EXPECT_EQ(table->getLabel(2, 3), "2");
        }
        const auto cleanUp = PassageRegistry::getCodings(t2);
        for (const auto& coding : cleanUp) {
            if (coding->getStart() >= 20)
                PassageRegistry::removePassage(coding);
        }
    }
}

TEST_F(Tracking, ReCodingMovesTheCountInOneUpdate)
{
    auto table = calculated(1);
    table->setActive(true);
    SignalCounter signals(*table);
    const auto coding = PassageRegistry::getCodings(t1).front();
    ASSERT_EQ(coding->getCode(), a);
    recode(coding, c);
    EXPECT_EQ(signals.count, 1);
    EXPECT_EQ(table->getLabel(0, 0), "-");
    EXPECT_EQ(table->getLabel(3, 0), "2");
    EXPECT_EQ(table->getLabel(-1, 0), "5");
}

TEST_F(Tracking, ReCodingToAnUnselectedCodeMakesTheIntersectionsStale)
{
    const auto other = addCode(L"Other");
    auto table = calculated(5);
    table->setActive(true);
    SignalCounter signals(*table);
    ASSERT_EQ(table->getLabel(0, 2), "2");
    recode(PassageRegistry::getCodings(t1).front(), other);
    EXPECT_EQ(signals.count, 1);
    EXPECT_EQ(table->getLabel(0, 2), "-");
}

// Every cell's label, totals included, row by row.
std::wstring allLabels(const TableData& table)
{
    const int n = static_cast<int>(table.getRowKeys().size());
    std::wstring labels;
    for (int row = -1; row < n; ++row) {
        for (int column = -1; column < n; ++column)
            labels += table.getLabel(column, row).ToStdWstring() + L" ";
        labels += L"\n";
    }
    return labels;
}

// An active intersection table counts again only the document a coding
// changed in, and ends where a fresh calculation ends: a seeded run of
// codings added, removed and re-coded in the texts and a comment's memo.
TEST_F(Tracking, IntersectionsCountAgainOnlyTheTouchedDocument)
{
    for (const bool aggregated : {false, true}) {
        SCOPED_TRACE(aggregated);
        IntersectionData table;
        table.setAggregated(aggregated);
        table.calculate(standardFilter());
        table.setActive(true);
        const std::vector<std::shared_ptr<Document>> documents{t1, t2, t3, k1->getMemo()};
        const std::vector<std::shared_ptr<Code>> codes{a, a1, b, c};
        std::mt19937 random(aggregated ? 7 : 3);
        for (int step = 0; step < 40; ++step) {
            const auto& document = documents[random() % documents.size()];
            const auto codings = PassageRegistry::getCodings(document);
            const auto& to = codes[random() % codes.size()];
            const std::size_t counted = table.getDocumentsCounted();
            const int operation = codings.empty() ? 0 : static_cast<int>(random() % 3);
            SCOPED_TRACE(step);
            if (operation == 0) {
                const int length = std::max(1, document->getLength() - 1);
                const int start = static_cast<int>(random() % static_cast<unsigned>(length));
                code(document, start, std::min(document->getLength(), start + 1 + static_cast<int>(random() % 9)), to,
                     true);
            } else {
                const auto& coding = codings[random() % codings.size()];
                if (operation == 1)
                    PassageRegistry::removePassage(coding);
                else if (coding->getCode() != to)
                    recode(coding, to);
                else
                    continue;
            }
            EXPECT_EQ(table.getDocumentsCounted(), counted + 1);
            IntersectionData fresh;
            fresh.setAggregated(aggregated);
            fresh.calculate(standardFilter());
            ASSERT_EQ(allLabels(table), allLabels(fresh));
        }
    }
}

// Every cell of a table of texts and groups by codes, totals included: its
// kind of value, the values and the passages it counts.
std::string allCells(const TableData& table)
{
    const int columns = static_cast<int>(table.getColumnKeys().size());
    const int rows = static_cast<int>(table.getRowKeys().size());
    std::string cells;
    for (int row = -1; row < rows; ++row) {
        for (int column = -1; column < columns; ++column) {
            const BaseTypeDataEntry* cell = table.getCell(column, row);
            if (!cell) {
                cells += "- ";
                continue;
            }
            cells += std::to_string(cell->type) + ":" + std::to_string(cell->integerValue) + ":"
                     + std::to_string(cell->realValue) + ":" + std::to_string(cell->booleanValue) + "[";
            for (const int id : table.getPassageIds(*cell))
                cells += std::to_string(id) + ",";
            cells += "] ";
        }
        cells += "\n";
    }
    return cells + table.getLabel(-1, -1).ToStdString();
}

class CommandTracking : public Tracking {
protected:
    void SetUp() override
    {
        Tracking::SetUp();
        addMemo(g1, L"G1 notes");
        addMemo(a, L"A notes");
    }
    static void run(Command::Ptr command) { CommandStack::execute(std::move(command)); }
    // One step of a seeded run: a document and its codings, a code, an
    // operation (0 adds a coding; another works on one of the codings) and a
    // range in the document.
    struct Step {
        std::shared_ptr<Document> document;
        PassageRegistry::Codings codings;
        std::shared_ptr<Code> to;
        int operation;
        Range range;
    };
    // The documents are the texts and the memos of a text, a comment, a
    // group and codes; the memos of T2 and B are made, by a command, when
    // they are drawn first.
    Step draw(std::mt19937& random, int operations) const
    {
        const std::vector<std::shared_ptr<Memoable>> memoOwners{t1, k1, g1, a, t2, b};
        const std::vector<std::shared_ptr<Code>> codes{a, a1, b, c};
        Step step;
        const std::size_t drawn = random() % (3 + memoOwners.size());
        if (drawn < 3) {
            step.document = std::vector<std::shared_ptr<Document>>{t1, t2, t3}[drawn];
        } else {
            const auto& owner = memoOwners[drawn - 3];
            if (!owner->hasMemo())
                run(Command::createNewDocumentCommand(owner, L"new memo", {0}));
            step.document = owner->getMemo();
        }
        step.codings = PassageRegistry::getCodings(step.document);
        step.to = codes[random() % codes.size()];
        step.operation = step.codings.empty() ? 0 : static_cast<int>(random() % static_cast<unsigned>(operations));
        const int length = std::max(1, step.document->getLength() - 1);
        const int start = static_cast<int>(random() % static_cast<unsigned>(length));
        step.range = Range(start, std::min(step.document->getLength() - start, 1 + static_cast<int>(random() % 9)));
        return step;
    }
    // Undoes and then redoes commands of the run, each time checking the
    // table and that a redo brings one signal at most.
    static void undoAndRedo(int undos, int redos, const SignalCounter& signals, const std::function<void()>& check)
    {
        for (int back = 0; back < undos; ++back) {
            SCOPED_TRACE(testing::Message() << "undo " << back);
            CommandStack::undoCurrent();
            check();
            if (testing::Test::HasFatalFailure())
                return;
        }
        for (int forward = 0; forward < redos; ++forward) {
            SCOPED_TRACE(testing::Message() << "redo " << forward);
            const int before = signals.count;
            CommandStack::redoCurrent();
            EXPECT_LE(signals.count, before + 1);
            check();
        }
    }
    std::string fresh(int kind, bool aggregated, const FilterData& filter) const
    {
        auto table = createTableData(kind);
        table->setAggregated(aggregated);
        table->calculate(filter);
        return allCells(*table);
    }
};

// An active table of kinds 1 to 4 recounts only the rows a coding counts for
// and ends where a fresh calculation ends, once per command: a seeded run of
// codings and comments added, removed and re-coded in the texts and in the
// memos of texts, comments, groups and codes, then undone and redone in part.
TEST_F(CommandTracking, FrequencyTablesRecountOnlyTheTouchedRows)
{
    for (const int kind : {1, 2, 3, 4}) {
        for (const bool aggregated : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << (aggregated ? ", aggregated" : ""));
            const FilterData filter = standardFilter(true);
            auto table = createTableData(kind);
            auto& counted = dynamic_cast<FrequenceAbsoluteData&>(*table);
            table->setAggregated(aggregated);
            table->calculate(filter);
            table->setActive(true);
            SignalCounter signals(*table);
            std::mt19937 random(static_cast<unsigned>(kind * 2 + aggregated));
            int steps = 0;
            for (int step = 0; step < 40; ++step) {
                const auto [document, codings, to, operation, range] = draw(random, 4);
                SCOPED_TRACE(step);
                const std::size_t collected = counted.getRowsCollected();
                const int before = signals.count;
                if (operation == 0) {
                    run(Command::createNewPassageCommand(document, range, to));
                } else if (operation == 3 && document == t2) {
                    run(Command::createNewCommentCommand(document, range));
                } else {
                    const auto& coding = codings[random() % codings.size()];
                    if (operation == 1)
                        run(Command::createRemovePassageCommand(coding));
                    else if (coding->getCode() != to)
                        run(Command::createSetCodeCommand(coding, to));
                    else
                        continue;
                }
                ++steps;
                // The text's row and, for T1 and T2, the group's.
                EXPECT_LE(counted.getRowsCollected(), collected + 2);
                EXPECT_LE(signals.count, before + 1);
                ASSERT_EQ(allCells(*table), fresh(kind, aggregated, filter));
            }
            undoAndRedo(12, 6, signals, [&] { ASSERT_EQ(allCells(*table), fresh(kind, aggregated, filter)); });
            EXPECT_GT(steps, 20);
            CommandStack::clearCurrent();
        }
    }
}

// Every cell of an intersection table, totals included: its label, tool tip
// and the passages behind it, with the number of cells the store holds.
std::string allIntersections(const TableData& table)
{
    const int n = static_cast<int>(table.getRowKeys().size());
    std::string all = std::to_string(table.getCellCount()) + " cells\n";
    for (int row = -1; row < n; ++row) {
        for (int column = -1; column < n; ++column) {
            all += table.getLabel(column, row).utf8_string() + " {" + table.getToolTip(column, row).utf8_string() + "}";
            for (const auto& passage : table.getCellPassages(column, row))
                all += " " + std::to_string(passage->getDocument()->getId()) + "[" + std::to_string(passage->getStart())
                       + "," + std::to_string(passage->getEnd()) + ")";
            all += "\n";
        }
    }
    return all;
}

// An intersection table of the filter, calculated afresh.
void calculateIntersections(IntersectionData& table, const FilterData& filter, bool aggregated)
{
    table.setAggregated(aggregated);
    table.calculate(filter);
}

std::string freshIntersections(const FilterData& filter, bool aggregated)
{
    IntersectionData table;
    calculateIntersections(table, filter, aggregated);
    return allIntersections(table);
}

// An active intersection table equals a fresh calculation, cell by cell,
// after every command of a seeded run (codings added, removed, re-coded and
// given other ranges in the texts and in the memos of texts, comments, groups
// and codes), every undo and every redo, with one signal at most per command.
TEST_F(CommandTracking, IntersectionsKeptCurrentEqualAFreshCalculation)
{
    for (const bool aggregated : {false, true}) {
        SCOPED_TRACE(aggregated ? "aggregated" : "plain");
        const FilterData filter = standardFilter();
        const auto fresh = [&] { return freshIntersections(filter, aggregated); };
        IntersectionData table;
        calculateIntersections(table, filter, aggregated);
        table.setActive(true);
        SignalCounter signals(table);
        std::mt19937 random(aggregated ? 11 : 5);
        int steps = 0;
        for (int step = 0; step < 60; ++step) {
            const auto [document, codings, to, operation, range] = draw(random, 4);
            SCOPED_TRACE(step);
            const int before = signals.count;
            if (operation == 0) {
                run(Command::createNewPassageCommand(document, range, to));
            } else {
                const auto& coding = codings[random() % codings.size()];
                if (operation == 1)
                    run(Command::createRemovePassageCommand(coding));
                else if (operation == 2)
                    run(Command::createSetPassageRangeCommand(coding, range, random() % 2 == 0));
                else if (coding->getCode() != to)
                    run(Command::createSetCodeCommand(coding, to));
                else
                    continue;
            }
            ++steps;
            EXPECT_LE(signals.count, before + 1);
            ASSERT_EQ(allIntersections(table), fresh());
        }
        undoAndRedo(15, 8, signals, [&] { ASSERT_EQ(allIntersections(table), fresh()); });
        EXPECT_GT(steps, 40);
        CommandStack::clearCurrent();
    }
}

// Two overlapping codings of B and C in a memo count in the shown table at
// once, whoever owns the memo and whether it was there at the calculation.
TEST_F(CommandTracking, IntersectionsFollowTheCodingsOfEveryMemo)
{
    struct Owner {
        const char* what;
        std::shared_ptr<Memoable> owner;
    };
    for (const bool aggregated : {false, true}) {
        for (const Owner& each : {Owner{"text", t1}, Owner{"comment", k1}, Owner{"group", g1}, Owner{"code", a},
                                  Owner{"new text memo", t3}, Owner{"new code memo", b}}) {
            SCOPED_TRACE(testing::Message() << each.what << (aggregated ? ", aggregated" : ""));
            const FilterData filter = standardFilter();
            IntersectionData table;
            calculateIntersections(table, filter, aggregated);
            table.setActive(true);
            const std::string before = table.getLabel(2, 3).utf8_string();
            int commands = 2;
            if (!each.owner->hasMemo()) {
                run(Command::createNewDocumentCommand(each.owner, L"new memo", {0}));
                ++commands;
            }
            const auto memo = each.owner->getMemo();
            run(Command::createNewPassageCommand(memo, Range(0, 5), b));
            run(Command::createNewPassageCommand(memo, Range(2, 5), c));
            EXPECT_NE(table.getLabel(2, 3).utf8_string(), before);
            EXPECT_EQ(allIntersections(table), freshIntersections(filter, aggregated));
            while (commands-- > 0)
                CommandStack::undoCurrent();
            EXPECT_EQ(table.getLabel(2, 3).utf8_string(), before);
            EXPECT_EQ(allIntersections(table), freshIntersections(filter, aggregated));
            CommandStack::clearCurrent();
        }
    }
}

// Under aggregation a pair of codings counts once in each cell its codes'
// paths meet in: R (below Q, not chosen) and Q both count for P and Q. After
// R moves away from them, the kept table forgets R's old path.
TEST_F(CommandTracking, AggregatedIntersectionsCountAPairOfCodingsOncePerCell)
{
    const auto p = addCode(L"P");
    const auto q = addCode(L"Q", p);
    const auto r = addCode(L"R", q);
    const auto text = addText(L"T4", L"abcdefghijabcdefghij");
    code(text, 0, 10, q);
    code(text, 2, 5, r);
    FilterData filter;
    filter.setTexts(std::vector<std::shared_ptr<Text>>{text});
    filter.setCodes(std::vector<std::shared_ptr<Code>>{p, q});
    const auto fresh = [&] { return freshIntersections(filter, true); };
    IntersectionData table;
    calculateIntersections(table, filter, true);
    struct Cell {
        int column;
        int row;
        const char* label;
    };
    for (const Cell& cell : {Cell{0, 0, "1"}, Cell{0, 1, "1"}, Cell{1, 0, "1"}, Cell{1, 1, "1"}, Cell{-1, 0, "2"},
                             Cell{-1, 1, "2"}, Cell{-1, -1, "4"}}) {
        SCOPED_TRACE(testing::Message() << cell.column << "," << cell.row);
        EXPECT_EQ(table.getLabel(cell.column, cell.row), cell.label);
    }
    ASSERT_EQ(table.getCellPassages(0, 1).size(), 1u);
    EXPECT_EQ(table.getCellPassages(0, 1).front()->getRange(), Range(2, 3));
    table.setActive(true);
    run(Command::createMoveCodeCommand(r, project->getRootCode(), -1));
    EXPECT_EQ(table.getLabel(0, 1), "-");
    EXPECT_EQ(allIntersections(table), fresh());
    CommandStack::undoCurrent();
    EXPECT_EQ(table.getLabel(0, 1), "1");
    EXPECT_EQ(allIntersections(table), fresh());
    CommandStack::clearCurrent();
}

// Deleting a code with many codings is one update and one signal, through
// its command alone or in the code manager's bundle; undoing the bundle is
// one more, and each state is the fresh calculation's.
TEST_F(CommandTracking, DeletingACodeWithManyCodingsIsOneUpdate)
{
    for (const bool bundled : {false, true}) {
        for (const int kind : {1, 2, 3, 4, 5}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << (bundled ? ", bundled" : ""));
            const auto d = addCode(L"D", a);
            for (int i = 0; i < 30; ++i) {
                for (const auto& text : {t1, t2, t3})
                    code(text, i, i + 1, d, true);
            }
            FilterData filter = standardFilter(true);
            filter.setCodes(std::vector<std::shared_ptr<Code>>{a, a1, b, c, d});
            for (const bool aggregated : {false, true}) {
                auto table = createTableData(kind);
                table->setAggregated(aggregated);
                table->calculate(filter);
                table->setActive(true);
                SignalCounter signals(*table);
                const auto* frequencies = dynamic_cast<FrequenceAbsoluteData*>(table.get());
                const std::size_t collected = frequencies ? frequencies->getRowsCollected() : 0;
                if (bundled) {
                    CommandBundle bundle(CommandContext::DELETE_CODE, project);
                    bundle.add(Command::createDeleteCodeCommand(d));
                    bundle.execute();
                } else {
                    run(Command::createDeleteCodeCommand(d));
                }
                EXPECT_EQ(signals.count, 1);
                if (frequencies) {
                    // Each row once, not once per coding.
                    EXPECT_LE(frequencies->getRowsCollected(), collected + 4);
                }
                ASSERT_EQ(allCells(*table), fresh(kind, aggregated, filter));
                CommandStack::undoCurrent();
                if (bundled) {
                    EXPECT_EQ(signals.count, 2);
                }
                ASSERT_EQ(allCells(*table), fresh(kind, aggregated, filter));
                const int before = signals.count;
                CommandStack::redoCurrent();
                EXPECT_EQ(signals.count, before + 1);
                ASSERT_EQ(allCells(*table), fresh(kind, aggregated, filter));
                CommandStack::undoCurrent();
            }
            run(Command::createDeleteCodeCommand(d));
            CommandStack::clearCurrent();
        }
    }
}

TEST_F(Tracking, IrrelevantChangesLeaveTheIntersectionsAlone)
{
    FilterData filter;
    filter.setTexts(std::vector<std::shared_ptr<Text>>{t1, t2, t3});
    filter.setCodes(std::vector<std::shared_ptr<Code>>{a, b});
    IntersectionData table;
    table.calculate(filter);
    table.setActive(true);
    SignalCounter signals(table);
    code(t3, 30, 35, c, true);
    addComment(t1, 0, 2, L"remark", true);
    EXPECT_EQ(signals.count, 0);
    EXPECT_FALSE(table.isDirty());
}

TEST_F(Tracking, RemovingACodeUnderAggregationIsOneUpdate)
{
    auto table = calculated(1, true);
    table->setActive(true);
    SignalCounter signals(*table);
    ASSERT_EQ(table->getLabel(0, 1), "2");
    CodeRegistry::deleteCode(a1);
    EXPECT_EQ(table->getLabel(0, 1), "1");
    EXPECT_GE(signals.count, 1);
}

TEST_F(Tracking, OnlyReplacingTheCurrentProjectPausesTheTables)
{
    auto table = calculated(1);
    table->setActive(true);
    // Another project (a fusion source, an import's copy) is discarded.
    const auto scratch = ProjectRegistry::createProject();
    ProjectRegistry::removeProject(scratch);
    ProjectRegistry::closeProject(scratch);
    EXPECT_TRUE(table->isListening());
    code(t3, 20, 22, a, true);
    EXPECT_EQ(table->getLabel(0, 2), "1");
    // The current project is replaced: the table waits for the next load.
    ProjectRegistry::removeProject(project);
    EXPECT_FALSE(table->isListening());
    ProjectRegistry::notifyProjectLoaded(project);
    EXPECT_TRUE(table->isListening());
}

TEST_F(Tracking, TableCellsNameTheirItems)
{
    const TableCell textCell(1, t1, a, standardFilter());
    EXPECT_TRUE(textCell.hasText(t1.get()));
    EXPECT_FALSE(textCell.hasText(t2.get()));
    EXPECT_FALSE(textCell.hasGroup(g1.get()));
    EXPECT_TRUE(textCell.hasCode(a.get()));
    EXPECT_FALSE(textCell.hasCode(b.get()));
    EXPECT_EQ(textCell.getRow()->getItem(), std::static_pointer_cast<Memoable>(t1));
    const TableCell codeCell(5, b, a, standardFilter());
    EXPECT_TRUE(codeCell.hasCode(a.get()));
    EXPECT_TRUE(codeCell.hasCode(b.get()));
    const TableCell groupCell(1, g1, a, standardFilter());
    EXPECT_TRUE(groupCell.hasGroup(g1.get()));
    EXPECT_EQ(groupCell.getRow()->getItem(), std::static_pointer_cast<Memoable>(g1));

    EXPECT_TRUE(TableCell(1, t1, a, standardFilter()) == textCell);
    EXPECT_FALSE(TableCell(2, t1, a, standardFilter()) == textCell);
    EXPECT_FALSE(TableCell(1, t1, a, standardFilter(true)) == textCell);
    EXPECT_FALSE(TableCell(1, t2, a, standardFilter()) == textCell);
}

} // namespace
