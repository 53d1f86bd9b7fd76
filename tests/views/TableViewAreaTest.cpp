// The table view: its two tables behind two tabs, which table runs, which
// comment area shows, the code manager's keep-selection bit, and the table
// the Excel export takes.
#include "views/TableViewArea.h"

#include "GuiTest.h"
#include "TinyProject.h"
#include "filters/data/FilterData.h"
#include "managers/CodeManager.h"
#include "panels/CommentArea.h"
#include "panels/CommentSelector.h"
#include "panels/SearchBar.h"
#include "pinboard/PinBoard.h"
#include "gui/QvCanvas.h"
#include "tableview/Table.h"
#include "views/TabSelectorControllers.h"

#include <gtest/gtest.h>
#include <wx/sizer.h>

namespace {

// The project is declared before the frame, so it is destroyed after the windows that use it. Both
// exist before the constructor body runs. The two raw pointers are children of the frame, which
// deletes them.
struct TableViewFixture {
    TableViewFixture()
    {
        // The view is not handed the manager. They share just the frame and the manager's window
        // id, yet switching tabs is expected to change the manager's state.
        manager = new CodeManager(frame.frame(), CodeManager::windowId);
        view = dynamic_cast<TableViewArea*>(TableViewArea::create(frame.frame()));
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        // Proportion 0 leaves the manager at its own width, and the view with proportion 1 takes
        // the rest.
        sizer->Add(manager, 0, wxEXPAND);
        sizer->Add(view, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame.show();
        frame->Layout();
    }

    qvtest::TinyProject tiny;
    qvtest::TestFrame frame{wxSize(1100, 700)};
    CodeManager* manager = nullptr;
    TableViewArea* view = nullptr;
};

// Turns the running tables into a string that compares in one go: "texts " or "codes ", the empty
// string when none runs, and both words if two ran at once.
std::string runningTables(const TableViewArea& view)
{
    std::string result;
    for (const Table* table : view.getSelectorController()->getShownTables())
        result += table == view.getTextsTable() ? "texts " : "codes ";
    return result;
}

} // namespace

TEST(TableViewAreaTest, TabsSwitchTablesCommentAreasAndTheKeepSelectionBit)
{
    TableViewFixture f;
    TableViewArea& view = *f.view;
    EXPECT_EQ(view.GetId(), view_id::TABLE);
    EXPECT_EQ(view.getData().label, L"Table");
    EXPECT_EQ(view.getDefaultFocusWindow(), view.getTextsTable());
    EXPECT_FALSE(view.getSearchBar()->IsShown());
    EXPECT_EQ(dynamic_cast<ViewRTFExportable*>(&view), nullptr);
    // The order matters, since the steps below reach the tabs by index: 0 is element 270 and 1 is
    // element 271.
    EXPECT_EQ(view.getSubViewSelector()->getElementIds(), (std::vector<int>{270, 271}));

    // Some other bit of the mode must survive every switch.
    f.manager->setState(0x2);
    // One action with the state expected after it. The steps form a chain, each starting from what
    // the one before left, so they cannot be reordered freely. Running and shown are kept apart
    // because a table stays visible in a view that was left while it no longer runs.
    struct Step {
        const char* name;
        std::function<void()> run;
        std::string running;
        bool textsShown;
        bool codesShown;
        int modeBit;
        Table* current;
    };
    Table* texts = view.getTextsTable();
    Table* codes = view.getCodesTable();
    const std::vector<Step> steps = {
        {"first activation", [&] { view.setActive(true); }, "texts ", true, false, 0, texts},
        {"Intersections", [&] { view.getSubViewSelector()->getTabs()[1]->click(); }, "codes ", false, true, 0x20, codes},
        // The tab stays, the table stops, the bit goes.
        {"leaving the view", [&] { view.setActive(false); }, "", false, true, 0, codes},
        {"coming back", [&] { view.setActive(true); }, "codes ", false, true, 0x20, codes},
        {"Frequencies", [&] { view.getSubViewSelector()->getTabs()[0]->click(); }, "texts ", true, false, 0, texts},
    };
    for (const Step& step : steps) {
        step.run();
        qvtest::pumpEvents();
        EXPECT_EQ(runningTables(view), step.running) << step.name;
        EXPECT_EQ(texts->IsShown(), step.textsShown) << step.name;
        EXPECT_EQ(view.getTextsCommentArea()->IsShown(), step.textsShown) << step.name;
        EXPECT_EQ(codes->IsShown(), step.codesShown) << step.name;
        EXPECT_EQ(view.getCodesCommentArea()->IsShown(), step.codesShown) << step.name;
        // The two bits are masked separately. With Intersections chosen the state holds 0x22,
        // giving 0x20 here and 0x2 below; on leaving the view it holds 0x2, giving 0 and 0x2.
        EXPECT_EQ(f.manager->getState() & 0x20, step.modeBit) << step.name;
        EXPECT_EQ(f.manager->getState() & 0x2, 0x2) << step.name;
        // The current table follows the chosen tab and not the activity, so it is still the codes
        // table after the view is left.
        EXPECT_EQ(view.getCurrentTable(), step.current) << step.name;
        EXPECT_EQ(texts->isActive(), step.running == "texts ") << step.name;
        EXPECT_EQ(codes->isActive(), step.running == "codes ") << step.name;
    }
}

TEST(TableViewAreaTest, ResetEmptiesBothTablesAndKeepsTheTab)
{
    TableViewFixture f;
    TableViewArea& view = *f.view;
    view.setActive(true);
    FilterData chosen;
    chosen.setCodes(std::vector<std::shared_ptr<Code>>{f.tiny.a, f.tiny.b});
    chosen.setTexts(std::vector<std::shared_ptr<Text>>{f.tiny.t1});
    // Both tables get the selection although one of them is behind its tab, so a reset that
    // cleared just the visible one would fail.
    view.getTextsTable()->setFilterData(chosen);
    view.getCodesTable()->setFilterData(chosen);
    // Each comment area offers the memos of what its table selects.
    EXPECT_EQ(view.getTextsCommentArea()->getCommentSelector()->getData().entities.size(), 3u);
    EXPECT_EQ(view.getCodesCommentArea()->getCommentSelector()->getData().entities.size(), 3u);
    // The second tab is chosen first, because a reset that fell back to the first tab would
    // otherwise go unnoticed.
    view.getSubViewSelector()->getTabs()[1]->click();
    qvtest::pumpEvents();
    view.reset();
    EXPECT_TRUE(view.getTextsTable()->getFilterData().isEmpty());
    EXPECT_TRUE(view.getCodesTable()->getFilterData().isEmpty());
    EXPECT_EQ(view.getSubViewSelector()->getSelectedElement()->getId(), view_id::TABLE_CODES);
}

TEST(TableViewAreaTest, ATablesClickedCellGoesToThePinBoard)
{
    TableViewFixture f;
    TableViewArea& view = *f.view;
    view.setActive(true);
    FilterData chosen;
    chosen.setCodes(std::vector<std::shared_ptr<Code>>{f.tiny.a});
    chosen.setTexts(std::vector<std::shared_ptr<Text>>{f.tiny.t1});
    view.getTextsTable()->setFilterData(chosen);
    // The new data is laid out and its events handled before the click, so that a cell lies under
    // the point (10, 10) of the body.
    f.frame->Layout();
    qvtest::pumpEvents();
    // The board is looked up at the click (made then, in a window without
    // one), so a main window's own board stays where the window put it.
    PinBoard* existing = PinBoard::getInstance();
    // A board may already exist with pins from elsewhere in the process, so the test compares with
    // the earlier number and does not expect exactly one pin. No board counts as 0.
    const std::size_t before = existing ? existing->getPins().size() : 0;
    qvtest::click(view.getTextsTable()->getBody(), wxPoint(10, 10));
    qvtest::pumpEvents();
    PinBoard* board = PinBoard::getInstance();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getPins().size(), before + 1);
}
