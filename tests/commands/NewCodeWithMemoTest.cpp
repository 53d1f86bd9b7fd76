#include "commands/NewCodeWithMemo.h"

#include "CommandFixture.h"
#include "data/Memo.h"
#include "data/Text.h"

namespace {

using NewCodeWithMemoTest = CommandTest;

// The new code's memo belongs to the same undo step: however often the step
// is undone and redone, the code comes back with the very memo it had, and
// the project is the same each time.
TEST_F(NewCodeWithMemoTest, UndoAndRedoBringBackTheCodeWithItsMemo)
{
    const std::vector<std::wstring> empty = state();
    CommandStack::execute(createNewCodeWithMemoCommand(L"Coping", project->getRootCode(), -1));
    const Code::Ptr code = CodeRegistry::getLastCode();
    ASSERT_EQ(code->getName(), L"Coping");
    ASSERT_TRUE(code->hasMemo());
    const Memo::Ptr memo = code->getMemo();
    EXPECT_EQ(memo->getOwner().lock(), code);
    EXPECT_EQ(DocumentRegistry::getSharedDocument(memo.get()), memo) << "the memo is in the project";
    const std::vector<std::wstring> made = state();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // One step takes the code and its memo, and nothing before them.
        stack->undo();
        EXPECT_EQ(state(), empty);
        stack->redo();
        EXPECT_EQ(state(), made);
        EXPECT_EQ(CodeRegistry::getSharedCode(code.get()), code);
        EXPECT_EQ(code->getMemo(), memo);
    }
}

TEST_F(NewCodeWithMemoTest, ASubcodeGoesToItsPlaceUnderItsParent)
{
    const Code::Ptr parent = newCode(L"Parent");
    newCode(L"Other");
    CommandStack::execute(createNewCodeWithMemoCommand(L"First", parent, -1));
    CommandStack::execute(createNewCodeWithMemoCommand(L"Before", parent, 0));
    ASSERT_EQ(parent->getChildCount(), 2);
    EXPECT_EQ(parent->getChild(0)->getName(), L"Before");
    EXPECT_EQ(parent->getChild(1)->getName(), L"First");
    EXPECT_TRUE(parent->getChild(0)->hasMemo());
    EXPECT_TRUE(parent->getChild(1)->hasMemo());
    EXPECT_FALSE(parent->hasMemo());
}

// The same for a new text: one undo takes text and memo, redo gives the text
// its memo back.
TEST_F(NewCodeWithMemoTest, UndoAndRedoBringBackTheTextWithItsMemo)
{
    const std::vector<std::wstring> empty = state();
    const size_t textsBefore = DocumentRegistry::getDocuments(project).size();
    const size_t memosBefore = DocumentRegistry::getMemos(project).size();
    CommandStack::execute(createNewTextWithMemoCommand(L"Interview", project));
    const Text::Ptr text = DocumentRegistry::getLastCreatedText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getTitle(), L"Interview");
    ASSERT_TRUE(text->hasMemo());
    const Memo::Ptr memo = text->getMemo();
    EXPECT_EQ(memo->getOwner().lock(), text);
    ASSERT_EQ(DocumentRegistry::getDocuments(project).size(), textsBefore + 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        stack->undo();
        EXPECT_EQ(state(), empty);
        EXPECT_EQ(DocumentRegistry::getDocuments(project).size(), textsBefore);
        EXPECT_EQ(DocumentRegistry::getMemos(project).size(), memosBefore);
        stack->redo();
        ASSERT_EQ(DocumentRegistry::getDocuments(project).size(), textsBefore + 1);
        EXPECT_EQ(DocumentRegistry::getDocuments(project).back(), text);
        EXPECT_EQ(text->getMemo(), memo);
        EXPECT_EQ(DocumentRegistry::getSharedDocument(memo.get()), memo);
    }
}

} // namespace
