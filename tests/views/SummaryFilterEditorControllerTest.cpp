// When the summary is built anew, when it is refreshed and when it waits:
// the summary controller against a recorder of its content, with the model
// changed through commands.
#include "views/SummaryFilterEditorController.h"

#include "../commands/CommandFixture.h"
#include "GuiTest.h"
#include "commands/Command.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "filters/SummaryFilter.h"
#include "EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

class ContentRecorder : public SummaryContent {
public:
    void showRanges(const std::vector<ShownRange>& shown, const std::vector<std::weak_ptr<Code>>&,
                    bool refresh) override
    {
        (refresh ? refreshes : builds) += 1;
        ranges.clear();
        for (const ShownRange& range : shown)
            ranges.emplace_back(range.range.getStart(), range.range.getEnd());
    }
    void applyMemosShown() override {}

    int builds = 0;
    int refreshes = 0;
    std::vector<std::pair<int, int>> ranges;
};

} // namespace

class SummaryFilterEditorControllerTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        qvtest::useEnglishTexts();
        frame = std::make_unique<qvtest::TestFrame>(wxSize(900, 300));
        filter = SummaryFilter::create(frame->frame());
        controller = std::make_unique<SummaryFilterEditorController>();
        controller->setContent(&content);
        controller->setFilter(filter);
        a = newCode(L"A");
        b = newCode(L"B");
    }
    void TearDown() override
    {
        controller.reset();
        frame.reset();
        CommandTest::TearDown();
    }

    void chooseCode(const Code::Ptr& code)
    {
        SummaryFilterData data;
        data.setCodes(std::vector<Code::Ptr>{code});
        filter->setData(data);
    }

    std::unique_ptr<qvtest::TestFrame> frame;
    SummaryFilter* filter = nullptr;
    std::unique_ptr<SummaryFilterEditorController> controller;
    ContentRecorder content;
    Code::Ptr a;
    Code::Ptr b;
};

TEST_F(SummaryFilterEditorControllerTest, AShownCodingRefreshesOnceAfterItsCommandOrOnActivation)
{
    chooseCode(a);
    // One build, though the filter announces the choice more than once.
    const int builds = content.builds;
    EXPECT_EQ(builds, 1);
    filter->setActive(true);
    code(Range(0, 5), a);
    EXPECT_EQ(content.refreshes, 1);
    EXPECT_EQ(content.ranges, (std::vector<std::pair<int, int>>{{0, 5}}));
    // A coding of another code is not shown: nothing happens.
    code(Range(6, 3), b);
    EXPECT_EQ(content.refreshes, 1);
    // While the filter is inactive the change waits for its activation.
    filter->setActive(false);
    code(Range(10, 2), a);
    EXPECT_EQ(content.refreshes, 1);
    EXPECT_TRUE(controller->isRefreshPending());
    filter->setActive(true);
    EXPECT_EQ(content.refreshes, 2);
    EXPECT_EQ(content.ranges, (std::vector<std::pair<int, int>>{{0, 5}, {10, 12}}));
    // Refreshes only: nothing was built anew.
    EXPECT_EQ(content.builds, builds);
    // The same choice again, in a later turn of the event loop: built anew.
    qvtest::pumpEvents();
    chooseCode(a);
    EXPECT_EQ(content.builds, builds + 1);
}

TEST_F(SummaryFilterEditorControllerTest, UndoAndRedoRefreshTheSummaryLikeACommand)
{
    chooseCode(a);
    filter->setActive(true);
    code(Range(0, 5), a);
    ASSERT_EQ(content.ranges.size(), 1u);
    CommandStack::undoCurrent();
    EXPECT_TRUE(content.ranges.empty());
    CommandStack::redoCurrent();
    EXPECT_EQ(content.ranges, (std::vector<std::pair<int, int>>{{0, 5}}));
    EXPECT_FALSE(controller->isRefreshPending());
}

TEST_F(SummaryFilterEditorControllerTest, CodingsInAChosenGroupsTextsRefreshIt)
{
    auto group = GroupRegistry::createGroup(L"G", project, -1, false);
    group->addMember(text);
    SummaryFilterData data;
    data.setGroups(std::vector<std::shared_ptr<Group>>{group});
    filter->setData(data);
    filter->setActive(true);
    code(Range(2, 4), b);
    EXPECT_EQ(content.refreshes, 1);
    EXPECT_EQ(content.ranges, (std::vector<std::pair<int, int>>{{2, 6}}));
}

TEST_F(SummaryFilterEditorControllerTest, AShownCodingGrownInTheEditorRefreshesWhenItsContextEnds)
{
    chooseCode(a);
    filter->setActive(true);
    const auto shown = code(Range(0, 5), a);
    const int before = content.refreshes;
    auto resize = [&](int context, const Range& range) {
        CommandStack::execute(Command::createSetContextCommand(context, project));
        CommandStack::execute(Command::createSetPassageRangeCommand(shown, range, false));
        CommandStack::execute(Command::createClearContextCommand(context, project));
    };
    // Shrunk in the editor, or grown elsewhere: the blocks still fit.
    resize(CommandContext::EDITOR_HANDLE_DRAG, Range(0, 3));
    resize(CommandContext::SEARCH_FILTER_CODING, Range(0, 8));
    EXPECT_EQ(content.refreshes, before);
    resize(CommandContext::EDITOR_HANDLE_DRAG, Range(0, 12));
    EXPECT_EQ(content.refreshes, before + 1);
    EXPECT_EQ(content.ranges, (std::vector<std::pair<int, int>>{{0, 12}}));
}
