/*
 * Merges the memos of two texts into one for a third text and checks that the codings of both land
 * on the same words in the joined content.
 */
#include <gtest/gtest.h>

#include "../data/ModelFixture.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"

class MemoMergeTest : public ModelTest {
protected:
    // A memo needs an owner, so a text is made first and the memo is then created on it; the title
    // goes to the text, the content to the memo.
    Memo::Ptr newMemo(const std::wstring& title, const std::wstring& content)
    {
        CommandStack::execute(Command::createNewTextCommand(title, project));
        auto owner = DocumentRegistry::getLastCreatedText();
        CommandStack::execute(Command::createNewDocumentCommand(owner, content, {0}));
        return owner->getMemo();
    }
};

TEST_F(MemoMergeTest, TheMergedMemoCarriesTheCodingsOfBoth)
{
    CodeRegistry::createCode(project->getRootCode(), L"K", -1, false);
    auto code = CodeRegistry::getLastCode();
    auto first = newMemo(L"A", L"abc");
    auto second = newMemo(L"B", L"xyz");
    PassageRegistry::addCoding(PassageRegistry::createCoding(first, Range(1, 2), code), false);
    PassageRegistry::addCoding(PassageRegistry::createCoding(second, Range(0, 1), code), false);
    CommandStack::execute(Command::createNewTextCommand(L"Owner", project));
    auto owner = DocumentRegistry::getLastCreatedText();

    CommandStack::execute(Command::createMergeMemosCommand(owner, first, second));

    auto merged = owner->getMemo();
    ASSERT_EQ(merged->getContent(), L"abc\u2029====\u2029xyz");
    std::vector<Range> ranges;
    for (const auto& coding : PassageRegistry::getCodings(merged))
        ranges.push_back(coding->getRange());
    // The first memo's coding stays put. The second's moves by 3 for "abc", 1 for the break, 4 for
    // "====" and 1 for the next break, so 0 becomes 9.
    EXPECT_EQ(ranges, std::vector<Range>({Range(1, 2), Range(9, 1)}));
}
