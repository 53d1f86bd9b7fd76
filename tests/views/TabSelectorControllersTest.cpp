// The tab controllers before their selector has chosen anything: every
// switch is ignored instead of reading a chosen element that is not there.
#include "views/TabSelectorControllers.h"

#include "GuiTest.h"
#include "filters/Selector.h"
#include "tableview/Table.h"
#include "views/SelectorVisibilityController.h"

#include <gtest/gtest.h>

TEST(ViewSelectorControllersTest, NothingSwitchesWithoutAChosenTab)
{
    qvtest::TestFrame frame(wxSize(600, 400));
    auto* selector = new Selector(frame.frame(), wxID_ANY);
    auto* table = new Table(frame.frame(), Table::TEXTS_BY_CODES);
    table->init();
    auto* window = new wxPanel(frame.frame());
    // Counts the calls of the lookup below, so the test can tell a lookup that was not made from
    // one that found nothing.
    int codeManagerAsked = 0;

    TableViewSelectorController tables;
    tables.setSelector(selector);
    tables.addTable(270, table);
    // A tab may be registered with a null table or, as below, a null editor; neither may be
    // followed while no tab is chosen.
    tables.addTable(271, nullptr);
    tables.addEditor(270, nullptr);
    tables.setCodeManagerLookup([&] {
        ++codeManagerAsked;
        return nullptr;
    });
    SelectiveViewSelectorController selective;
    selective.setSelector(selector);
    SelectorVisibilityController visibility(frame.frame());
    visibility.setSelector(selector);
    visibility.addWindow(270, window);

    tables.setActive(true);
    selective.setActive(true);
    // SELECTED is sent although nothing was selected, so activation and notification are both
    // tried without a chosen element.
    selector->SelectorActionObserveable::notify(SelectorAction::SELECTED);
    EXPECT_TRUE(tables.getShownTables().empty());
    EXPECT_FALSE(table->isActive());
    EXPECT_EQ(tables.getCurrentEditor(), nullptr);
    EXPECT_EQ(codeManagerAsked, 0);
    EXPECT_EQ(visibility.getCurrentElementId(), -1);
    // wxWidgets creates a panel shown, so being hidden here is the visibility controller's doing.
    EXPECT_FALSE(window->IsShown());
}
