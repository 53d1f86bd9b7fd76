// The main window ties its code system and group list to the filters: what is
// marked there reaches an active filter, and what the filter drops is no
// longer marked.
#include "MainFrame.h"

#include "GuiTest.h"
#include "ShellTestSupport.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/CodeRegistry.h"
#include "data/GroupRegistry.h"
#include "data/ProjectRegistry.h"
#include "filters/FilterItem.h"
#include "filters/SelectiveFilter.h"
#include "gui/QvButton.h"
#include "managers/CodeLabel.h"
#include "managers/CodeManager.h"
#include "managers/GroupManager.h"

#include <wx/sizer.h>

namespace {

class MainFrameFiltersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new MainFrame(wxDefaultPosition, wxDefaultSize, "Quarvelyn test");
        frame->SetSize(0, 0, 1400, 800);
        frame->Show();
        qvtest::pumpEvents();
        project = ProjectRegistry::getCurrentProject();
    }
    void TearDown() override
    {
        frame->Destroy();
        qvtest::pumpEvents();
    }

    qvtest::ShellStores stores;
    MainFrame* frame = nullptr;
    std::shared_ptr<Project> project;
};

} // namespace

TEST_F(MainFrameFiltersTest, MarkedCodesAndSelectedGroupsReachTheActiveFilter)
{
    CommandStack::execute(Command::createNewCodeCommand(L"Joy", project->getRootCode(), -1));
    const Code::Ptr joy = CodeRegistry::getLastCode();
    CommandStack::execute(Command::createNewCodeCommand(L"Anger", project->getRootCode(), -1));
    const Code::Ptr anger = CodeRegistry::getLastCode();
    CommandStack::execute(Command::createNewGroupCommand(L"Women", project, -1));
    const Group::Ptr women = GroupRegistry::getLastGroup(project);
    qvtest::pumpEvents();

    SelectiveFilter* filter = SelectiveFilter::create(frame->getMainPanel(), L"Selection A ...");
    filter->setActive(true);
    CodeManager* codes = MainFrame::getCodeManager();
    auto* groups = dynamic_cast<GroupManager*>(MainFrame::getGroupManager());
    ASSERT_NE(groups, nullptr);

    codes->setData(CodeManagerData{{joy, anger}});
    ASSERT_EQ(filter->getCodes().codes.size(), 2u);
    EXPECT_EQ(filter->getCodes().codes[0].lock(), joy);
    ASSERT_NE(filter->getOperatorChoice(), nullptr);

    GroupManagerData selected = groups->getData();
    selected.selectedGroups = {women};
    groups->setData(selected);
    ASSERT_EQ(filter->getGroups().size(), 1u);
    EXPECT_EQ(filter->getGroups()[0].lock(), women);

    // The filter drops a code: the code system no longer marks it.
    for (wxWindow* child : filter->getCodeRowsWindow()->GetChildren())
        if (auto* row = dynamic_cast<FilterItem*>(child); row && row->getItem().lock() == anger)
            row->getRemoveButton()->click();
    qvtest::pumpEvents();
    const auto marked = codes->getData().markedCodes;
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked.front().lock(), joy);

    // Clear empties the filter and the managers' selections.
    filter->getResetButton()->click();
    qvtest::pumpEvents();
    EXPECT_TRUE(codes->getData().markedCodes.empty());
    EXPECT_TRUE(groups->getData().selectedGroups.empty());

    // Deactivated, it no longer takes the managers' selections.
    filter->setActive(false);
    codes->setData(CodeManagerData{{anger}});
    EXPECT_TRUE(filter->getCodes().codes.empty());
    filter->Destroy();
}

// Real clicks on the code system's labels reach an active filter panel as its
// code rows, with the operator between the first two.
TEST_F(MainFrameFiltersTest, ClickedCodeLabelsBecomeTheFiltersCodeRows)
{
    CommandStack::execute(Command::createNewCodeCommand(L"Joy", project->getRootCode(), -1));
    const Code::Ptr joy = CodeRegistry::getLastCode();
    CommandStack::execute(Command::createNewCodeCommand(L"Anger", project->getRootCode(), -1));
    const Code::Ptr anger = CodeRegistry::getLastCode();
    qvtest::pumpEvents();

    SelectiveFilter* filter = SelectiveFilter::create(frame->getMainPanel(), L"Selection A ...");
    filter->SetSize(0, 0, 10, 10);
    filter->setActive(true);
    CodeManager* codes = MainFrame::getCodeManager();
    // Several codes marked at once, as a filter view lets the code system do.
    codes->setState(codes->getState() | CodeManager::multiMark);
    for (const Code::Ptr& code : {joy, anger}) {
        CodeLabel* label = codes->findLabel(code.get());
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->IsShownOnScreen());
        const std::size_t before = filter->getCodes().codes.size();
        qvtest::realClick(label, wxPoint(label->GetSize().x / 2, label->GetSize().y / 2));
        EXPECT_TRUE(qvtest::pumpUntil([&] { return filter->getCodes().codes.size() == before + 1; }, 5000));
    }
    ASSERT_EQ(filter->getCodes().codes.size(), 2u);
    EXPECT_EQ(filter->getCodes().codes[0].lock(), joy);
    ASSERT_NE(filter->getOperatorChoice(), nullptr);

    // The filter drops Joy: the code system no longer marks it.
    for (wxWindow* child : filter->getCodeRowsWindow()->GetChildren())
        if (auto* row = dynamic_cast<FilterItem*>(child); row && row->getItem().lock() == joy)
            row->getRemoveButton()->click();
    qvtest::pumpEvents();
    const auto marked = codes->getData().markedCodes;
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked.front().lock(), anger);
    filter->setActive(false);
    filter->Destroy();
}
