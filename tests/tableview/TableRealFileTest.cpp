// A real project of another program, imported: every frequency cell of the
// table view equals the count of codings made from the package XML alone.
#include "tableview/Table.h"

#include "GuiTest.h"
#include "TempDir.h"
#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/Project.h"
#include "data/Text.h"
#include "entities/PaintedCell.h"
#include "gui/QvCanvas.h"
#include "gui/ScrollBar.h"
#include "DemoPackage.h"
#include "project/RefiProjectLoader.h"
#include "project/XmlDocument.h"

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace {

TEST(TableRealFileTest, FrequencyCellsEqualTheCodingsOfThePackage)
{
    QV_REQUIRE_EXTERNAL();
    const qvtest::DemoPackage demo;
    ASSERT_TRUE(demo.project) << demo.loader.getErrorMessage();
    const auto& package = demo.path;
    const auto project = demo.project;

    // (code name, source index) -> codings, counted by the script.
    std::map<std::pair<std::string, int>, int> expected;
    // popen hands the command to a shell, which would split unquoted paths at spaces.
    const std::string command = "python3 '" + std::string(QV_REFI_CELLS) + "' '" + package.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[4096];
    // Each line holds name, index and count, parted by tabs. stoi throws on a field that does not
    // start with a number, and the test then fails.
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string code, index, count;
        std::getline(fields, code, '\t');
        std::getline(fields, index, '\t');
        std::getline(fields, count, '\n');
        expected[{code, std::stoi(index)}] = std::stoi(count);
    }
    // The exit status tells whether the script ran to its end, so a list that broke off halfway is
    // not taken for the full one.
    ASSERT_EQ(pclose(pipe), 0);
    ASSERT_FALSE(expected.empty());

    qvtest::TestFrame frame(wxSize(1200, 800));
    auto* table = new Table(frame.frame(), Table::TEXTS_BY_CODES);
    table->init();
    table->SetSize(frame->GetClientSize());
    table->setActive(true);
    for (const int id : {Table::ALL_CODES_ID, Table::ALL_TEXTS_ID}) {
        wxCommandEvent press(wxEVT_BUTTON, id);
        table->GetEventHandler()->ProcessEvent(press);
    }
    const TableData* data = table->getCurrentTableData();
    const auto texts = DocumentRegistry::getDocuments(project);
    // The index of the script is matched with the position in getDocuments, so both must list the
    // texts in the same order.
    std::map<int, int> textIndex;
    for (std::size_t i = 0; i < texts.size(); ++i)
        textIndex[texts[i]->getId()] = static_cast<int>(i);
    std::map<std::string, int> namesSeen;
    for (const auto& code : project->getCodes())
        ++namesSeen[wxString(code->getName()).ToStdString(wxConvUTF8)];

    int cells = 0;
    int counted = 0;
    // The table has elements for the cells in view: walk it a screen at a
    // time and check each cell once.
    std::set<std::pair<int, int>> seen;
    // Finds code and text through the ids behind the cell's keys and compares the label with the
    // script's count. A cell enters seen before the later skips, so group rows and doubled names
    // still count toward the full grid checked at the end.
    const auto checkShownCells = [&] {
        for (const PaintedScope& scope : table->getBody()->findScopesIn(wxRect(0, 0, 1 << 24, 1 << 24))) {
            const auto* cell = dynamic_cast<const PaintedCell*>(scope.getPainted());
            if (!cell || cell->getKind() != PaintedCell::VALUE ||
                !seen.insert({cell->getColumnKey(), cell->getRowKey()}).second)
                continue;
            const auto* code = dynamic_cast<const Code*>(DataItem::findById(data->getColumnId(cell->getColumnKey())));
            const int rowId = data->getRowId(cell->getRowKey());
            if (!code || !textIndex.contains(rowId))
                continue; // a group row
            const std::string name = wxString(code->getName()).ToStdString(wxConvUTF8);
            if (namesSeen[name] != 1)
                continue; // two codes of one name: the script cannot tell them apart
            // A pair the script did not list counts as 0, which the table shows as a dash.
            const auto found = expected.find({name, textIndex[rowId]});
            const int count = found == expected.end() ? 0 : found->second;
            EXPECT_EQ(data->getLabel(cell->getColumnKey(), cell->getRowKey()), count ? wxString::Format("%d", count) : "-")
                << name << " in text " << textIndex[rowId];
            ++cells;
            counted += count;
        }
    };
    const wxSize view = table->getViewSize();
    const wxSize content = table->getContentSize();
    // The view size is the step of both loops below; with a step of zero they would never end.
    ASSERT_GT(view.x, 0);
    ASSERT_GT(view.y, 0);
    // The loop goes on past the content so that a last, partly filled screen is reached: content
    // 1000 and view 300 give y = 0, 300, 600, 900, 1200.
    for (int y = 0; y < content.y + view.y; y += view.y) {
        table->getVerticalBar()->scrollTo(y, ScrollBar::SCROLL_PLAIN);
        for (int x = 0; x < content.x + view.x; x += view.x) {
            table->getHorizontalBar()->scrollTo(x, ScrollBar::SCROLL_PLAIN);
            qvtest::pumpEvents();
            checkShownCells();
        }
    }
    EXPECT_EQ(seen.size(), data->getColumnIds().size() * data->getRowIds().size());
    // Keeps the test from passing when nearly all cells were skipped.
    EXPECT_GT(cells, 100);
    EXPECT_GT(counted, 0);
    // The table goes before the project whose data it shows. Destroying a child window also takes
    // it off its parent, so the frame does not delete it again.
    delete table;
    ProjectRegistry::setCurrentProject(nullptr);
    ProjectRegistry::closeProject(project);
}

} // namespace
