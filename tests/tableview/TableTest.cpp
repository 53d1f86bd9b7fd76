/*
 * Drives the table view in a real window and checks what it shows, calculates and hands on. The
 * fixture makes a table whose calculations come from a counting factory, selects codes, texts and
 * groups, and finds cells by the ids of their items. Tests then switch calculations, click, hover,
 * scroll or run contexts, and read back labels, elements, pixels and pins. The order is make,
 * select, then cellAt or label, because cells have elements only after a selection is laid out. A
 * second fixture fills a table far larger than the view, for scrolling and partial repaints.
 */
#include "tableview/Table.h"

#include "CallbackScope.h"
#include "GuiTest.h"
#include "TinyProject.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/DocumentChange.h"
#include "gui/DropDownCtrl.h"
#include "gui/ElementStyleAwareness.h"
#include "entities/PaintedCell.h"
#include "gui/QvButton.h"
#include "gui/QvCanvas.h"
#include "gui/QvExtendedLabel.h"
#include "gui/QvVerticalLabel.h"
#include "gui/ScrollBar.h"
#include "entities/PaintedEntities.h"
#include "pinboard/core/Pinable.h"
#include "tables/FrequencyTables.h"
#include "tables/IntersectionData.h"

#include <map>

namespace {

// Counts how often each calculation takes a selection.
template <class Base>
class Counting : public Base {
public:
    // The reference points at an entry of the fixture's map. Entries of a std::map stay where they
    // are when others are added, so it remains valid as more calculations are made.
    explicit Counting(int& count) : count(count) {}

protected:
    // Leaves the work to the real calculation, so the table shows true figures while it is
    // watched.
    bool prepare(const FilterData& filterData) override
    {
        ++count;
        return Base::prepare(filterData);
    }

private:
    int& count;
};

// Keeps copies in the order of the clicks, so a test can look at a pin after the click is over.
struct RecordingSink : PinableSink {
    void addPinable(const Pinable& pinable) override { pinned.push_back(pinable); }
    std::vector<Pinable> pinned;
};

// The registry is one instance for the whole process, so a style set here outlasts the test unless
// it is set back, as TearDown does.
void setStyle(int style) { ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, 0)); }

class TableTest : public testing::Test {
protected:
    // The table must go before the members do, as it was given a pointer to the sink and a factory
    // that uses the fixture. Deleting null is allowed, so a test may delete its table early if it
    // then sets the pointer to null.
    void TearDown() override
    {
        delete table;
        setStyle(ElementStyleRegistry::initialStyle);
    }

    void make(int kind)
    {
        table = new Table(frame.frame(), kind, [this](int calc) -> std::unique_ptr<TableData> {
            // operator[] adds a missing entry with the value 0, so each calculation starts with a
            // fresh counter.
            int& count = counts[calc];
            switch (calc) {
            case 1: return std::make_unique<Counting<FrequenceAbsoluteData>>(count);
            case 2: return std::make_unique<Counting<PercentagesPerTextData>>(count);
            case 3: return std::make_unique<Counting<PercentagesPerCodeData>>(count);
            case 4: return std::make_unique<Counting<OccurencePerTextData>>(count);
            case 5: return std::make_unique<Counting<IntersectionData>>(count);
            default: return nullptr;
            }
        });
        table->init();
        table->SetSize(frame->GetClientSize());
        table->setPinableSink(&sink);
        table->setActive(true);
        frame.show();
    }

    // Replaces the whole selection: a caller that leaves out the groups empties them. The layout
    // and the pumped events at the end let the body build its cells before the test looks for
    // them.
    void select(const std::vector<std::shared_ptr<Code>>& codes, const std::vector<std::shared_ptr<Text>>& texts,
                const std::vector<std::shared_ptr<Group>>& groups = {})
    {
        FilterData data = table->getFilterData();
        data.clear();
        data.setCodes(codes);
        data.setTexts(texts);
        data.setGroups(groups);
        table->setFilterData(data);
        table->Layout();
        qvtest::pumpEvents();
    }

    // The body entry of the data cell in the column of the code and the row
    // of the item (by id); empty when the table has no such cell.
    PaintedScope cellAt(const DataItem& column, const DataItem& row) const
    {
        // The painted cells know their keys and not the ids of their items, so the ids are turned
        // into keys first.
        const TableData* data = table->getCurrentTableData();
        const auto columnKey = data->getColumnKeys().find(column.getId());
        const auto rowKey = data->getRowKeys().find(row.getId());
        if (columnKey == data->getColumnKeys().end() || rowKey == data->getRowKeys().end())
            return {};
        // The search covers the whole content, but a cell out of view may have no element and is
        // then not found. In a large table, scroll to it first.
        for (const PaintedScope& scope : table->getBody()->findScopesIn(table->getBody()->getContentRect())) {
            const auto* cell = dynamic_cast<const PaintedCell*>(scope.getPainted());
            if (cell && cell->getKind() == PaintedCell::VALUE && cell->getColumnKey() == columnKey->second &&
                cell->getRowKey() == rowKey->second)
                return scope;
        }
        return {};
    }
    // "none" means that there is no element for the pair, while "-" is the label of a cell that
    // exists and counts 0.
    wxString label(const DataItem& column, const DataItem& row) const
    {
        const PaintedScope scope = cellAt(column, row);
        const auto* cell = dynamic_cast<const PaintedCell*>(scope.getPainted());
        return cell ? table->getCurrentTableData()->getLabel(cell->getColumnKey(), cell->getRowKey()) : "none";
    }
    // The data has a label for the total even when none is drawn, so the canvas is asked first
    // whether it holds an element.
    wxString grandTotal() const
    {
        const auto scopes = table->getGrandTotal()->findScopesIn(table->getGrandTotal()->getContentRect());
        return scopes.empty() ? "none" : table->getCurrentTableData()->getLabel(-1, -1);
    }
    static int countKind(QvCanvas* canvas, int kind)
    {
        int n = 0;
        for (const PaintedScope& scope : canvas->findScopesIn(wxRect(-1, -1, 1 << 20, 1 << 20)))
            if (const auto* cell = dynamic_cast<const PaintedCell*>(scope.getPainted()); cell && cell->getKind() == kind)
                ++n;
        return n;
    }
    // Any kind other than CONTEXT_SET clears the context. The stack belongs to the project and is
    // made on first use, so a second project can be passed as well.
    void runContext(int kind, int context, const Project::Ptr& project)
    {
        if (!CommandStack::getStack(project))
            CommandStack::create(project);
        CommandStack::execute(kind == CommandEvent::CONTEXT_SET ? Command::createSetContextCommand(context, project)
                                                                : Command::createClearContextCommand(context, project));
    }

    // Members are destroyed in reverse order, so the project outlives the frame.
    qvtest::TinyProject tiny;
    qvtest::TestFrame frame{wxSize(1200, 800)};
    Table* table = nullptr;
    std::map<int, int> counts;
    RecordingSink sink;
};

TEST_F(TableTest, CellsAndTotalsFollowTheCalculation)
{
    make(Table::TEXTS_BY_CODES);
    select({tiny.a, tiny.b, tiny.c}, {tiny.t1, tiny.t2, tiny.t3});
    struct Case {
        int calculation;
        const DataItem* column;
        const DataItem* row;
        const char* label;
    };
    const Case cases[] = {
        {1, tiny.a.get(), tiny.t1.get(), "2"}, {1, tiny.b.get(), tiny.t3.get(), "1"},
        {1, tiny.c.get(), tiny.t2.get(), "1"}, {1, tiny.c.get(), tiny.t1.get(), "-"},
    };
    for (const Case& c : cases) {
        table->setCalculation(c.calculation);
        EXPECT_EQ(label(*c.column, *c.row), c.label) << c.calculation;
    }
    table->setCalculation(1);
    EXPECT_EQ(grandTotal(), "6");
    // Three codes by three texts make nine cells. An empty pair such as C in T1 has its cell too,
    // with a dash.
    EXPECT_EQ(countKind(table->getBody(), PaintedCell::VALUE), 9);
    EXPECT_EQ(countKind(table->getRowTotals(), PaintedCell::AGGREGATION), 3);
    EXPECT_EQ(countKind(table->getColumnTotals(), PaintedCell::AGGREGATION), 3);
    // Every calculation of the texts table shows the same grid.
    for (const int calc : {2, 3, 4}) {
        table->setCalculation(calc);
        EXPECT_EQ(static_cast<int>(table->getCurrentTableData()->getCalculation()), calc);
        EXPECT_NE(grandTotal(), "none");
    }
}

TEST_F(TableTest, SwitchingCalculationsComputesEachOnceAndRebuildsNothing)
{
    make(Table::TEXTS_BY_CODES);
    select({tiny.a, tiny.b}, {tiny.t1, tiny.t2});
    // The address of the element serves as the mark of a rebuild, since a new grid would bring new
    // elements.
    const Painted* firstCell = cellAt(*tiny.a, *tiny.t1).getPainted();
    ASSERT_NE(firstCell, nullptr);
    EXPECT_EQ(counts[1], 1);
    // Calculations 1 and 2 are each visited twice here. Calculation 1 was already made by the
    // selection, so its counter must not move at all, and those of 2 and 3 rise once.
    for (const int calc : {2, 1, 2, 3, 1})
        table->setCalculation(calc);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(counts[3], 1);
    EXPECT_EQ(cellAt(*tiny.a, *tiny.t1).getPainted(), firstCell) << "a switch only repaints";

    // A new selection computes only the current calculation, the others when
    // they next become current.
    select({tiny.a, tiny.b}, {tiny.t1});
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[2], 1);
    // The figures kept for calculation 2 belong to the earlier selection of two texts, so this
    // switch has to calculate again and its counter goes from 1 to 2.
    table->setCalculation(2);
    EXPECT_EQ(counts[2], 2);
}

TEST_F(TableTest, AggregationRecomputesOnlyTheCurrentCalculation)
{
    make(Table::TEXTS_BY_CODES);
    select({tiny.b}, {tiny.t1, tiny.t3});
    EXPECT_EQ(label(*tiny.b, *tiny.t3), "1");
    // The visit to calculation 2 gives it a finished table. The count taken afterwards can then
    // show that aggregation leaves that table alone while 1 is current.
    table->setCalculation(2);
    table->setCalculation(1);
    const int before2 = counts[2];
    DropDownCtrl* aggregation = table->getAggregationDropDown();
    // Option 1 is the aggregated one, as the check of isAggregated below confirms.
    aggregation->selectOption(aggregation->getOptions()[1], true);
    qvtest::pumpEvents();
    // B counts B1's passage in T1 now; in T3 B1 lies inside B's passage.
    EXPECT_EQ(label(*tiny.b, *tiny.t1), "2");
    EXPECT_TRUE(table->getCurrentTableData()->isAggregated());
    EXPECT_EQ(counts[2], before2);
}

TEST_F(TableTest, CodesByCodesCountOverAllTextsUntilTextsAreChosen)
{
    make(Table::CODES_BY_CODES);
    EXPECT_EQ(table->getCalculation(), 5);
    // A calculation the kind does not offer has no table, and asking for it
    // makes none.
    table->setCalculation(1);
    EXPECT_EQ(table->getCalculation(), 5);
    EXPECT_EQ(table->getTableData(1), nullptr);
    // With no text chosen, the label covers the whole project and is 1. With T2 alone it must
    // differ, which shows that a chosen text narrows the count.
    select({tiny.a, tiny.b}, {});
    EXPECT_EQ(label(*tiny.b, *tiny.a), "1");
    select({tiny.a, tiny.b}, {tiny.t2});
    EXPECT_NE(label(*tiny.b, *tiny.a), "1");
}

TEST_F(TableTest, GeometryFollowsTheElementStyle)
{
    struct Case {
        int style;
        wxPoint cell;
        wxSize cellSize;
        int headerHeight;
        int headerWidth;
    };
    // B and T2 both have key 1, so the cell's position is one step of the grid: 48 is a cell of 44
    // and a gap of 4, 34 is a cell of 32 and a gap of 2.
    for (const Case& c : {Case{2, {48, 48}, {44, 44}, 203, 280}, Case{0, {34, 34}, {32, 32}, 114, 240}}) {
        // The style is set before the table is made, so the sizes checked are those a table starts
        // with.
        setStyle(c.style);
        make(Table::TEXTS_BY_CODES);
        select({tiny.a, tiny.b, tiny.c}, {tiny.t1, tiny.t2, tiny.t3});
        const PaintedScope cell = cellAt(*tiny.b, *tiny.t2);
        EXPECT_EQ(cell.getRect(), wxRect(c.cell, c.cellSize)) << "style " << c.style;
        EXPECT_EQ(table->getColumnHeaders()->GetSize().y, c.headerHeight);
        EXPECT_EQ(table->getRowHeaders()->GetSize().x, c.headerWidth);
        delete table;
        // Without this, TearDown would delete the last table a second time.
        table = nullptr;
    }
}

TEST_F(TableTest, HintsStandWhereTheSelectionLacksCodesOrRows)
{
    make(Table::TEXTS_BY_CODES);
    select({}, {tiny.t1});
    EXPECT_TRUE(table->getCodesHintLabel()->IsShown());
    EXPECT_FALSE(table->getColumnHeaders()->IsShown());
    EXPECT_EQ(countKind(table->getBody(), PaintedCell::VALUE), 0);
    // Rows without columns: row stripes, but no totals.
    EXPECT_EQ(countKind(table->getBody(), PaintedCell::ROW_END), 1);
    EXPECT_EQ(countKind(table->getRowTotals(), PaintedCell::AGGREGATION), 0);
    EXPECT_EQ(grandTotal(), "none");

    select({tiny.a}, {});
    EXPECT_FALSE(table->getCodesHintLabel()->IsShown());
    EXPECT_TRUE(table->getRowsHintPanel()->IsShown());
    EXPECT_FALSE(table->getRowHeaders()->IsShown());
    EXPECT_FALSE(table->getRowTotalCaption()->IsShown());
    // One selected code is enough to offer the reset.
    EXPECT_TRUE(table->getResetButton()->IsShown());

    // "All texts" brings the groups too; "Clear" empties and hides itself.
    wxCommandEvent allTexts(wxEVT_BUTTON, Table::ALL_TEXTS_ID);
    table->GetEventHandler()->ProcessEvent(allTexts);
    EXPECT_EQ(table->getFilterData().getTexts().size(), 3u);
    EXPECT_EQ(table->getFilterData().getGroups().size(), 2u);
    EXPECT_TRUE(table->getRowHeaders()->IsShown());
    wxCommandEvent allCodes(wxEVT_BUTTON, Table::ALL_CODES_ID);
    table->GetEventHandler()->ProcessEvent(allCodes);
    // The button takes in B1 as well, which the selections above did not name.
    EXPECT_EQ(table->getFilterData().getCodes().size(), 4u);
    wxCommandEvent clear(wxEVT_BUTTON, Table::RESET_ID);
    table->GetEventHandler()->ProcessEvent(clear);
    EXPECT_TRUE(table->getFilterData().isEmpty());
    EXPECT_FALSE(table->getResetButton()->IsShown());
    EXPECT_TRUE(table->getCodesHintLabel()->IsShown());
    EXPECT_TRUE(table->getRowsHintPanel()->IsShown());
}

TEST_F(TableTest, RemovalsWaitWhileHiddenOrInsideAContextOfTheCurrentProject)
{
    make(Table::TEXTS_BY_CODES);
    const auto selectedCodes = [this] { return table->getFilterData().getCodes().size(); };

    // Hidden: the removal waits for the table to be shown.
    select({tiny.a, tiny.b, tiny.c}, {tiny.t1});
    table->setActive(false);
    // The filter keeps all three codes until setActive(true) carries out the waiting removal.
    CodeRegistry::deleteCode(tiny.c);
    EXPECT_EQ(selectedCodes(), 3u);
    table->setActive(true);
    EXPECT_EQ(selectedCodes(), 2u);

    // Inside a context: the removal waits for its end.
    runContext(CommandEvent::CONTEXT_SET, 4, tiny.project);
    EXPECT_TRUE(table->isSuspended());
    EXPECT_FALSE(table->getCurrentTableData()->isActive());
    // B1 is not selected, so of these two removals just that of B changes the selection. When the
    // context ends, A and T1 are left, which make one cell.
    CodeRegistry::deleteCode(tiny.b1);
    CodeRegistry::deleteCode(tiny.b);
    EXPECT_EQ(selectedCodes(), 2u);
    runContext(CommandEvent::CONTEXT_CLEARED, 4, tiny.project);
    EXPECT_FALSE(table->isSuspended());
    EXPECT_EQ(selectedCodes(), 1u);
    EXPECT_EQ(countKind(table->getBody(), PaintedCell::VALUE), 1);

    // A context that ends while the table is hidden leaves its table off.
    table->setActive(false);
    // Two conditions keep the calculation off, a context and being hidden. Ending the first must
    // not switch it on while the second still holds.
    runContext(CommandEvent::CONTEXT_SET, 4, tiny.project);
    runContext(CommandEvent::CONTEXT_CLEARED, 4, tiny.project);
    EXPECT_FALSE(table->getCurrentTableData()->isActive());
    table->setActive(true);
    EXPECT_TRUE(table->getCurrentTableData()->isActive());
}

TEST_F(TableTest, OnlyTheCurrentProjectsContextHoldsTheTableAndNeverForGood)
{
    make(Table::TEXTS_BY_CODES);
    select({tiny.a}, {tiny.t1});
    // This project is open but not current, so its context must not hold the table.
    const Project::Ptr other = ProjectRegistry::createProject();
    runContext(CommandEvent::CONTEXT_SET, 1, other);
    EXPECT_FALSE(table->isSuspended());

    // A context never cleared ends with its project.
    runContext(CommandEvent::CONTEXT_SET, 4, tiny.project);
    EXPECT_TRUE(table->isSuspended());
    // The notice is given by hand, and neither project is closed by it. The first call names the
    // project that does not hold the table and must change nothing; the second names the one that
    // does and must lift the hold.
    table->projectWillBeRemoved(other.get());
    EXPECT_TRUE(table->isSuspended());
    table->projectWillBeRemoved(tiny.project.get());
    EXPECT_FALSE(table->isSuspended());
    EXPECT_TRUE(table->getCurrentTableData()->isActive());
    ProjectRegistry::closeProject(other);
}

TEST_F(TableTest, HoverLightsTheCellsRowColumnAndTotalStripes)
{
    make(Table::TEXTS_BY_CODES);
    select({tiny.a, tiny.b, tiny.c}, {tiny.t1, tiny.t2, tiny.t3});
    QvCanvas* body = table->getBody();
    const wxRect hovered = cellAt(*tiny.b, *tiny.t2).getRect();
    // Points lie 3 pixels inside a cell's corner. With a step of 48, B in T2 starts at (48, 48)
    // and is probed at (51, 51). C in T3, probed at (99, 99), shares neither its row nor its
    // column and must stay white.
    qvtest::sendMouse(body, wxEVT_MOTION, hovered.GetPosition() + wxPoint(3, 3));
    // Draws the canvas into a bitmap and does not read the screen, so it does not matter whether
    // something covers the window.
    const auto shot = [](QvCanvas* canvas) {
        return qvtest::renderPaint(canvas->GetSize(), [canvas](wxDC& dc) { canvas->drawIntoDC(dc); });
    };
    const wxColour orange(248, 220, 160);
    const wxBitmap bodyShot = shot(body);
    EXPECT_TRUE(qvtest::colourNear(bodyShot, hovered.GetPosition() + wxPoint(3, 3), orange));
    // The same column in another row, the same row in another column.
    EXPECT_TRUE(qvtest::colourNear(bodyShot, cellAt(*tiny.b, *tiny.t3).getRect().GetPosition() + wxPoint(3, 3), orange));
    EXPECT_TRUE(qvtest::colourNear(bodyShot, cellAt(*tiny.c, *tiny.t2).getRect().GetPosition() + wxPoint(3, 3), orange));
    EXPECT_TRUE(qvtest::colourNear(bodyShot, cellAt(*tiny.c, *tiny.t3).getRect().GetPosition() + wxPoint(3, 3), *wxWHITE));
    // The totals line up with the body: the total of the hovered column is found at the cell's x,
    // that of the hovered row at its y.
    EXPECT_TRUE(qvtest::colourNear(shot(table->getColumnTotals()), wxPoint(hovered.x + 3, 3), orange));
    EXPECT_TRUE(qvtest::colourNear(shot(table->getRowTotals()), wxPoint(3, hovered.y + 3), orange));
    EXPECT_TRUE(qvtest::colourNear(shot(table->getRowHeaders()),
                                   wxPoint(5, table->getRowHeaders()->GetSize().y - 5), Table::background));

    // A column total lights its whole column in the body.
    qvtest::sendMouse(body, wxEVT_LEAVE_WINDOW, wxPoint(-1, -1));
    // The pointer has left the body before this, so the light on B in T2 must be gone and column A
    // alone is lit.
    qvtest::sendMouse(table->getColumnTotals(), wxEVT_MOTION, wxPoint(cellAt(*tiny.a, *tiny.t1).getRect().x + 3, 3));
    const wxBitmap columnShot = shot(body);
    EXPECT_TRUE(qvtest::colourNear(columnShot, cellAt(*tiny.a, *tiny.t3).getRect().GetPosition() + wxPoint(3, 3), orange));
    EXPECT_TRUE(qvtest::colourNear(columnShot, hovered.GetPosition() + wxPoint(3, 3), *wxWHITE));

    // Leaving clears every synchronised hover.
    qvtest::sendMouse(table->getColumnTotals(), wxEVT_LEAVE_WINDOW, wxPoint(-1, -1));
    EXPECT_TRUE(qvtest::colourNear(shot(body), cellAt(*tiny.a, *tiny.t3).getRect().GetPosition() + wxPoint(3, 3), *wxWHITE));
    EXPECT_TRUE(qvtest::colourNear(shot(table->getColumnTotals()), wxPoint(hovered.x + 3, 3), *wxWHITE));
}

TEST_F(TableTest, AClickOnADataCellPinsItsSelection)
{
    make(Table::TEXTS_BY_CODES);
    select({tiny.a, tiny.b}, {tiny.t1}, {tiny.g1});
    QvCanvas* body = table->getBody();
    const auto clickCell = [&](const DataItem& column, const DataItem& row) {
        qvtest::click(body, cellAt(column, row).getRect().GetPosition() + wxPoint(3, 3));
    };
    clickCell(*tiny.a, *tiny.t1);
    ASSERT_EQ(sink.pinned.size(), 1u);
    // A reference into the sink's vector. The next pin may move the elements, so it must not be
    // used after another click.
    const TableCell& cell = sink.pinned[0].getTableCell();
    EXPECT_EQ(cell.getRow()->getText(), tiny.t1);
    EXPECT_EQ(cell.getColumn()->getCode(), tiny.a);
    // The pin's filter is cut down to the cell: one text and one code, although two codes and a
    // group were selected as well.
    EXPECT_EQ(cell.getFilter().getAllTexts(), std::vector<std::shared_ptr<Text>>{tiny.t1});
    EXPECT_EQ(cell.getFilter().getCodes().size(), 1u);
    EXPECT_TRUE(cell.getFilter().tableSelection);

    clickCell(*tiny.b, *tiny.g1);
    ASSERT_EQ(sink.pinned.size(), 2u);
    EXPECT_EQ(sink.pinned[1].getTableCell().getRow()->getGroup(), tiny.g1);

    // Stripes and gaps pin nothing.
    const wxRect a1 = cellAt(*tiny.a, *tiny.t1).getRect();
    // The cell of A starts at x = 0 and is 44 wide, so its right edge is 43 and this point is at
    // 45, in the gap before B.
    qvtest::click(body, wxPoint(a1.GetRight() + 2, a1.y + 3));
    qvtest::click(table->getRowTotals(), wxPoint(3, 3));
    EXPECT_EQ(sink.pinned.size(), 2u);
}

TEST_F(TableTest, ACodesByCodesCellCarriesAllTextsAndSwapsItsAxes)
{
    make(Table::CODES_BY_CODES);
    select({tiny.a, tiny.b}, {});
    qvtest::click(table->getBody(), cellAt(*tiny.b, *tiny.a).getRect().GetPosition() + wxPoint(3, 3));
    ASSERT_EQ(sink.pinned.size(), 1u);
    const TableCell& cell = sink.pinned[0].getTableCell();
    // The click was on column B and row A, and the pin holds them the other way round. No text was
    // selected, so its filter lists all three of the project.
    EXPECT_EQ(cell.getRow()->getCode(), tiny.b);
    EXPECT_EQ(cell.getColumn()->getCode(), tiny.a);
    EXPECT_EQ(cell.getFilter().getAllTexts().size(), 3u);
    EXPECT_EQ(cell.getFilter().getCodes().size(), 2u);
}

TEST_F(TableTest, AHeadersRemoveButtonTakesItsItemOutOfTheSelection)
{
    make(Table::TEXTS_BY_CODES);
    select({tiny.a, tiny.b}, {tiny.t1, tiny.t2});
    // Sorting by x + y puts headers in reading order both in a row and in a column, since one
    // coordinate grows while the other stays the same. at() throws when there is no header of that
    // index.
    const auto headerOf = [](QvCanvas* canvas, std::size_t index) {
        auto scopes = canvas->findScopesIn(wxRect(0, 0, 100000, 100000));
        std::sort(scopes.begin(), scopes.end(), [](const PaintedScope& x, const PaintedScope& y) {
            return x.getRect().x + x.getRect().y < y.getRect().x + y.getRect().y;
        });
        return scopes.at(index).getRect();
    };
    // Beside the remove button nothing happens.
    const wxRect t1 = headerOf(table->getRowHeaders(), 0);
    qvtest::click(table->getRowHeaders(), t1.GetPosition() + wxPoint(20, t1.height / 2));
    EXPECT_EQ(table->getFilterData().getTexts().size(), 2u);
    // The remove button sits at the right end of a row header.
    qvtest::click(table->getRowHeaders(), wxPoint(t1.GetRight() - t1.height / 2, t1.y + t1.height / 2));
    // T1 is gone from the selection, and the body shrinks from four cells to the two of T2.
    EXPECT_EQ(table->getFilterData().getAllTexts(), std::vector<std::shared_ptr<Text>>{tiny.t2});
    EXPECT_EQ(countKind(table->getBody(), PaintedCell::VALUE), 2);
}

// 40 texts by 60 codes, far more than the view: text k holds (j + k) % 3
// codings of code j.
class LargeTableTest : public TableTest {
protected:
    // Two codings of one code cover [0,4) and [5,9), so they neither touch nor overlap and lie
    // well within the 40 characters. The count changes from each cell to the next in both
    // directions, so a label drawn one place off does not go unnoticed.
    void SetUp() override
    {
        for (int j = 0; j < 60; ++j)
            codes.push_back(tiny.addCode(L"K" + std::to_wstring(j)));
        for (int k = 0; k < 40; ++k) {
            texts.push_back(tiny.addText(L"X" + std::to_wstring(k), std::wstring(40, L'x')));
            for (int j = 0; j < 60; ++j)
                for (int n = 0; n < (j + k) % 3; ++n)
                    tiny.code(texts.back(), n * 5, n * 5 + 4, codes[j]);
        }
        make(Table::TEXTS_BY_CODES);
        select(codes, texts);
    }

    std::vector<std::shared_ptr<Text>> texts;
    std::vector<std::shared_ptr<Code>> codes;
};

TEST_F(LargeTableTest, AScrolledTableShowsClicksAndLightsTheCellsUnderThePointer)
{
    // Code 59 in text 39 gives 98 % 3 = 2, while code 45 in text 3 gives 48 % 3 = 0 and so a dash.
    const auto expectedLabel = [](int j, int k) { return (j + k) % 3 ? wxString::Format("%d", (j + k) % 3) : "-"; };
    QvCanvas* body = table->getBody();
    EXPECT_LT(countKind(body, PaintedCell::VALUE), 60 * 40) << "only what is in view has elements";

    struct Case {
        int column, row;
    };
    for (const Case c : {Case{59, 39}, Case{30, 20}, Case{0, 0}, Case{45, 3}}) {
        SCOPED_TRACE(::testing::Message() << "cell " << c.column << ", " << c.row);
        const int pitch = 48;
        table->getHorizontalBar()->scrollTo(c.column * pitch, ScrollBar::SCROLL_CENTRE);
        table->getVerticalBar()->scrollTo(c.row * pitch, ScrollBar::SCROLL_CENTRE);
        qvtest::pumpEvents();
        // Elements come and go with the view, so the cell is looked up again after each scroll.
        const PaintedScope cell = cellAt(*codes[c.column], *texts[c.row]);
        ASSERT_FALSE(cell.isEmpty());
        // Rectangles are in content coordinates and do not move with the scroll position: code 59
        // in text 39 stands at (2832, 1872).
        EXPECT_EQ(cell.getRect(), wxRect(c.column * pitch, c.row * pitch, 44, 44));
        EXPECT_EQ(label(*codes[c.column], *texts[c.row]), expectedLabel(c.column, c.row));
        // Every element in view sits where its keys say and the row header
        // beside it names its text.
        for (const PaintedScope& shown : body->findScopesIn(body->getVisibleRect())) {
            const auto* painted = dynamic_cast<const PaintedCell*>(shown.getPainted());
            if (!painted || painted->getKind() != PaintedCell::VALUE)
                continue;
            EXPECT_EQ(shown.getRect().GetPosition(), wxPoint(painted->getColumnKey(), painted->getRowKey()) * pitch);
        }
        const auto headers = table->getRowHeaders()->findScopesAt(wxPoint(3, cell.getRect().y + 3));
        ASSERT_EQ(headers.size(), 1u);
        const auto* header = dynamic_cast<const PaintedText*>(headers.front().getPainted());
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->getText().lock(), texts[c.row]);

        // The pointer over the cell lights its column total; a click pins it.
        const wxPoint inView = body->toScrolledPosition(cell.getRect().GetPosition() + wxPoint(3, 3));
        // Mouse events take positions in the window, which is why the content position was
        // converted by the scroll offset. Without that, the pointer would miss the cell in a
        // scrolled table.
        qvtest::sendMouse(body, wxEVT_MOTION, inView);
        const wxBitmap totals = qvtest::renderPaint(table->getColumnTotals()->GetSize(), [this](wxDC& dc) {
            table->getColumnTotals()->drawIntoDC(dc);
        });
        // The totals scroll sideways with the body, so the lit one lies at the pointer's x in the
        // window and not at the x of the content.
        EXPECT_TRUE(qvtest::colourNear(totals, wxPoint(inView.x, 3), wxColour(248, 220, 160)));
        qvtest::sendMouse(body, wxEVT_LEAVE_WINDOW, wxPoint(-1, -1));
        // The sink still holds the pins of the earlier cases, so the count before the click is the
        // one to compare with.
        const std::size_t pins = sink.pinned.size();
        qvtest::click(body, inView);
        ASSERT_EQ(sink.pinned.size(), pins + 1);
        EXPECT_EQ(sink.pinned.back().getTableCell().getRow()->getText(), texts[c.row]);
        EXPECT_EQ(sink.pinned.back().getTableCell().getColumn()->getCode(), codes[c.column]);
    }
}

// Compares a picture of the table from before it was covered with the screen after the cover is
// gone, pixel by pixel. A cell is lit throughout, so the partial paint has to bring back its
// stripes as well.
TEST_F(LargeTableTest, WhatAWindowOverTheTableUncoversIsPaintedAsAWholePaintPaintsIt)
{
    // Code 20 and text 10 now stand at the top left, 960 and 480 pixels into the content. The cell
    // lit below is two steps further each way, at (96, 96) in the window, and lies under the
    // cover.
    table->getHorizontalBar()->scrollTo(20 * 48, ScrollBar::SCROLL_PLAIN);
    table->getVerticalBar()->scrollTo(10 * 48, ScrollBar::SCROLL_PLAIN);
    qvtest::pumpEvents();
    QvCanvas* body = table->getBody();
    const PaintedScope lit = cellAt(*codes[22], *texts[12]);
    ASSERT_FALSE(lit.isEmpty());
    qvtest::sendMouse(body, wxEVT_MOTION, body->toScrolledPosition(lit.getRect().GetPosition() + wxPoint(3, 3)));
    const wxImage whole = qvtest::captureWindow(table).ConvertToImage();
    ASSERT_TRUE(whole.IsOk());

    // A window over part of the body, the headers and the totals, then gone:
    // the server asks for that part only, and it must come back as it was.
    const wxPoint origin = table->ClientToScreen(wxPoint(0, 0));
    // The cover begins 60 pixels left of the body, over the row headers, and reaches 330 - 60 =
    // 270 pixels into it. It starts 90 pixels down but is as high as the body, so it sticks out 90
    // pixels below, over the totals.
    const wxRect covered(body->GetScreenPosition() + wxPoint(-60, 90), wxSize(330, body->GetSize().y));
    auto* cover = new wxFrame(nullptr, wxID_ANY, "cover", covered.GetPosition(), covered.GetSize(),
                              wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
    cover->SetBackgroundColour(wxColour(255, 0, 255));
    cover->Show();
    // The cover must really be on the screen before it goes, or nothing would be uncovered. A
    // pixel just inside its corner shows that by its colour.
    ASSERT_TRUE(qvtest::pumpUntil([&] {
        const wxBitmap shot = qvtest::grabScreen(wxRect(covered.GetPosition() + wxPoint(5, 5), wxSize(1, 1)));
        return qvtest::colourNear(shot, wxPoint(0, 0), wxColour(255, 0, 255));
    }));
    // Declared before scope and therefore destroyed after it, since the handlers bound there write
    // to this list.
    std::vector<wxRect> renewed;
    qvtest::CallbackScope scope;
    // Bound while the cover already stands, so the list is about what follows its removal. The
    // update region is meaningful just inside a paint event, and Skip lets the canvas paint as
    // usual.
    for (QvCanvas* canvas : {body, table->getRowHeaders(), table->getColumnTotals()})
        scope.bind(canvas, wxEVT_PAINT, [&renewed, canvas](wxPaintEvent& event) {
            renewed.push_back(canvas->GetUpdateRegion().GetBox());
            event.Skip();
        });
    cover->Destroy();
    qvtest::pumpEvents();
    const wxLongLong start = wxGetLocalTimeMillis();
    // Goes on handling events until more than 60 ms have passed, so that late paints reach the
    // screen before it is read.
    qvtest::pumpUntil([&start] { return (wxGetLocalTimeMillis() - start).GetValue() > 60; });
    // Read from the screen on purpose: a full paint made for the picture would cover up what the
    // partial one left wrong.
    const wxImage after = qvtest::grabScreen(wxRect(origin, table->GetClientSize())).ConvertToImage();
    ASSERT_EQ(after.GetSize(), whole.GetSize());
    int differing = 0;
    wxPoint first(-1, -1);
    // The count is raised only for a pixel that differs, and the old value is tested, so first is
    // set once, to the topmost difference.
    for (int y = 0; y < after.GetHeight(); ++y)
        for (int x = 0; x < after.GetWidth(); ++x)
            if (qvtest::pixelAt(after, {x, y}) != qvtest::pixelAt(whole, {x, y}) && differing++ == 0)
                first = wxPoint(x, y);
    EXPECT_EQ(differing, 0) << "first at " << first.x << ", " << first.y;
    // With an empty list the loop below would check nothing and pass.
    ASSERT_FALSE(renewed.empty());
    // At most 270 pixels of the body's width were covered, so a part as wide as the body would
    // mean a full repaint.
    for (const wxRect& part : renewed)
        EXPECT_LT(part.width, body->GetSize().x) << "only the uncovered part is painted again";
}

} // namespace
