// The controller of a selective view half, against a recorder of the view's
// content: when it rebuilds, when it only marks the content stale, and the
// shown passages turned into codings of a new code as one undo step.
#include <gtest/gtest.h>
#include <wx/sizer.h>

#include "../commands/CommandFixture.h"
#include "TakeLog.h"
#include "base/Constants.h"
#include "GuiTest.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "data/Memo.h"
#include "filters/SelectiveFilter.h"
#include "filters/SelectiveFilterEditorController.h"
#include "EnglishTexts.h"

namespace {
namespace selective_controller_test {

class ContentRecorder : public SelectiveViewContent {
public:
    void refresh(bool incremental) override { log.push_back(incremental ? "refresh+" : "refresh"); }
    std::vector<ShownRange> getShownRanges() const override { return shown; }
    void repaint() override { log.push_back("repaint"); }
    void openCodeDialog(const std::shared_ptr<Code>& code) override { dialogCodes.push_back(code); }
    std::string take() { return qvtest::takeLog(log); }

    std::vector<std::string> log;
    std::vector<ShownRange> shown;
    std::vector<std::shared_ptr<Code>> dialogCodes;
};

} // namespace selective_controller_test
} // namespace

using selective_controller_test::ContentRecorder;

class SelectiveFilterEditorControllerTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        qvtest::useEnglishTexts();
        PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(wxString()));
        PreferenceManager::preferences().setDefaultInt(CODEMANAGER_INSERT_BOTTOM, 1, true);
        frame = std::make_unique<qvtest::TestFrame>(wxSize(700, 400));
        filter = SelectiveFilter::create(frame->frame(), L"Selection A ...");
        controller = std::make_unique<SelectiveFilterEditorController>();
        controller->setContent(&content);
        controller->setSelectiveFilter(filter);
        filter->setActive(true);
    }
    void TearDown() override
    {
        controller.reset();
        frame.reset();
        qvtest::pumpEvents();
        CommandTest::TearDown();
    }
    void chooseCodes(const std::vector<std::weak_ptr<Code>>& codes)
    {
        filter->setCodes(CodeFilterData{codes, false, CodeFilterOperator::OR});
    }

    std::unique_ptr<qvtest::TestFrame> frame;
    SelectiveFilter* filter = nullptr;
    ContentRecorder content;
    std::unique_ptr<SelectiveFilterEditorController> controller;
};

TEST_F(SelectiveFilterEditorControllerTest, SelectionChangesRebuildAtOnceOutsideACommand)
{
    const Code::Ptr joy = newCode(L"Joy");
    const Code::Ptr anger = newCode(L"Anger");
    chooseCodes({joy});
    EXPECT_EQ(content.take(), "refresh");
    chooseCodes({joy, anger});
    EXPECT_EQ(content.take(), "refresh+");

    // Inside a command context the change only marks the content stale,
    // rebuilt when the context is cleared.
    CommandStack::execute(Command::createSetContextCommand(CommandContext::MERGE_CODES, project));
    chooseCodes({anger});
    EXPECT_EQ(content.take(), "");
    EXPECT_TRUE(controller->isRefreshPending());
    CommandStack::execute(Command::createClearContextCommand(CommandContext::MERGE_CODES, project));
    EXPECT_EQ(content.take(), "refresh+");
    EXPECT_FALSE(controller->isRefreshPending());
}

TEST_F(SelectiveFilterEditorControllerTest, WhichPassageChangesMakeTheContentStale)
{
    const Code::Ptr joy = newCode(L"Joy");
    const Code::Ptr other = newCode(L"Other");
    chooseCodes({joy});
    content.take();

    // A coding with a code that is not chosen changes nothing.
    code(Range(0, 3), other);
    EXPECT_EQ(content.take(), "");
    // One with the chosen code rebuilds once the command is over.
    const Coding::Ptr shown = code(Range(5, 4), joy);
    EXPECT_EQ(content.take(), "refresh+");

    // Narrowed from the view's own editor: rebuilt too.
    CommandStack::execute(Command::createSetContextCommand(CommandContext::EDITOR_HANDLE_DRAG, project));
    CommandStack::execute(Command::createSetPassageRangeCommand(shown, Range(5, 2), false));
    CommandStack::execute(Command::createClearContextCommand(CommandContext::EDITOR_HANDLE_DRAG, project));
    EXPECT_EQ(content.take(), "refresh+");

    // Texts but no codes: every coding of a chosen text counts.
    chooseCodes({});
    filter->setTexts({text});
    content.take();
    code(Range(12, 2), other);
    EXPECT_EQ(content.take(), "refresh+");

    // An inactive half only marks itself stale, and is rebuilt once on activation.
    filter->setActive(false);
    code(Range(15, 2), other);
    EXPECT_EQ(content.take(), "");
    filter->setActive(true);
    EXPECT_EQ(content.take(), "refresh+");
    filter->setActive(false);
    filter->setActive(true);
    EXPECT_EQ(content.take(), "");
}

TEST_F(SelectiveFilterEditorControllerTest, ShownPassagesBecomeCodingsOfANewCodeInOneStep)
{
    content.shown = {{text, Range(0, 4)}, {text, Range(10, 3)}};
    const std::size_t codesBefore = CodeRegistry::getCodes(project).size();
    filter->SelectiveFilterActionObserveable::notify(SelectiveFilterAction::PASSAGES_AS_CODING);
    ASSERT_EQ(content.dialogCodes.size(), 1u);
    const Code::Ptr made = content.dialogCodes.front();
    EXPECT_EQ(made->getName(), L"New code");
    EXPECT_TRUE(made->hasMemo());
    EXPECT_EQ(spans(made), (std::vector<std::pair<int, int>>{{0, 4}, {10, 13}}));
    EXPECT_EQ(CommandStack::getContextOf(project), CommandContext::NONE);

    // One undo takes the code, its codings and its memo; redo brings them back
    // with the memo still on its code.
    stack->undo();
    EXPECT_EQ(CodeRegistry::getCodes(project).size(), codesBefore);
    EXPECT_TRUE(PassageRegistry::getDocumentCodingsWithCode(text, made).empty());
    stack->redo();
    EXPECT_EQ(CodeRegistry::getCodes(project).size(), codesBefore + 1);
    EXPECT_TRUE(made->hasMemo());
    EXPECT_EQ(spans(made).size(), 2u);

    // A second time: another code, named apart.
    filter->SelectiveFilterActionObserveable::notify(SelectiveFilterAction::PASSAGES_AS_CODING);
    ASSERT_EQ(content.dialogCodes.size(), 2u);
    EXPECT_NE(content.dialogCodes[1]->getName(), L"New code");
}
