/*
 * Checks how memos depend on the item they belong to. A memo knows its owner weakly and takes
 * caption, project and part of its hash from it, so the tests look at these both while the owner
 * lives and after it has gone. The rest covers copying to another owner and the shared null memo
 * that stands in where an item has none.
 */
#include "data/Memo.h"

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Text.h"

class MemoTest : public ModelTest {
protected:
    // Two links are needed: the creation tells the memo its owner, and setMemo tells the owner its
    // memo.
    Memo::Ptr attachMemo(const Memoable::Ptr& owner, const std::wstring& content)
    {
        auto memo = DocumentRegistry::createMemoFromContent(owner, content, {0});
        owner->setMemo(memo);
        return memo;
    }
    Code::Ptr newCode(const Code::Ptr& parent, const std::wstring& name)
    {
        // The new code is fetched as the registry's last one, so no other code may be created
        // between these two calls.
        CodeRegistry::createCode(parent, name, -1, false);
        return CodeRegistry::getLastCode();
    }
};

TEST_F(MemoTest, CaptionsNameTheOwner)
{
    auto a = newCode(project->getRootCode(), L"A");
    auto b = newCode(a, L"B");
    auto codeMemo = attachMemo(b, L"note");
    // The caption gives the path of codes from the top and leaves out the root.
    EXPECT_EQ(codeMemo->getPassageLocation(Range(0, 2)), L"Comment to Code: A \u2014 B");

    auto allMemo = attachMemo(project->getAllMemoCode(), L"all");
    EXPECT_EQ(allMemo->getPassageLocation(Range(0, 2)), L"Comment to 'All memos'");

    auto text = DocumentRegistry::createText(L"Interview", project);
    auto textMemo = attachMemo(text, L"t");
    EXPECT_EQ(textMemo->getPassageLocation(Range(0, 1)), L"Comment to Text: Interview");
}

TEST_F(MemoTest, OwnerGivesProjectAndHashUntilItIsGone)
{
    // Declared outside the block so that the memo outlives its owner.
    Memo::Ptr memo;
    {
        auto code = newCode(project->getRootCode(), L"Gone");
        memo = attachMemo(code, L"x");
        EXPECT_EQ(memo->getProject(), project);
        EXPECT_EQ(memo->getOwner().lock(), code);
        // The hash is the document's own, followed by the owner's. Without an owner the second
        // step falls away, as the last check of this test shows.
        EXPECT_EQ(memo->hashCode(),
                  HashCodeBuilder().append(memo->Document::hashCode()).append(code->hashCode()).toHashCode());
        // Deleting is not enough to destroy the code: the registry's last-code pointer and the
        // local one must let go as well, the latter at the end of the block.
        CodeRegistry::deleteCode(code);
        newCode(project->getRootCode(), L"Next"); // the registry forgets "Gone" as its last code
    }
    EXPECT_TRUE(memo->getOwner().expired());
    EXPECT_EQ(memo->getPassageLocation(Range(0, 1)), L"");
    // Without an owner the memo answers with the shared null project, not with a null pointer.
    EXPECT_EQ(memo->getProject(), NullProject::getShared());
    EXPECT_EQ(memo->hashCode(), HashCodeBuilder().append(memo->Document::hashCode()).toHashCode());
}

TEST_F(MemoTest, CloneForCopiesIntoAnIndependentMemo)
{
    auto first = newCode(project->getRootCode(), L"First");
    auto second = newCode(project->getRootCode(), L"Second");
    auto memo = attachMemo(first, L"one\u2029two");
    memo->addStyle(Range(0, 3), STYLE_BOLD);
    auto copy = memo->cloneFor(second);
    EXPECT_NE(copy->getId(), memo->getId());
    EXPECT_EQ(copy->getContent(), memo->getContent());
    EXPECT_EQ(copy->getParagraphStarts(), memo->getParagraphStarts());
    EXPECT_EQ(copy->getStyleMap(), memo->getStyleMap());
    EXPECT_EQ(copy->getOwner().lock(), second);
    // Holds only if the copy is owned by the very pointer that was returned; an object never
    // handed to a shared pointer would throw here.
    EXPECT_EQ(copy->shared_from_this(), copy);
    // Changes the copy to prove that the two memos share no content.
    copy->appendParagraph(L"three");
    EXPECT_EQ(memo->getContent(), L"one\u2029two");
}

TEST_F(MemoTest, KindAnswers)
{
    auto memo = DocumentRegistry::createMemo(Memoable::WeakPtr());
    EXPECT_EQ(memo->getType(), Document::MEMO);
    EXPECT_FALSE(memo->isText());
    EXPECT_FALSE(memo->isMemoable());
    EXPECT_EQ(memo->getNullObject(), NullMemo::getShared());
    EXPECT_EQ(DocumentRegistry::getLastCreatedDocument(), memo);
}

TEST_F(MemoTest, NullMemoStandsForNoMemoAndCannotBeEdited)
{
    auto null = DocumentRegistry::getNullMemo();
    EXPECT_EQ(null, NullMemo::getShared());
    EXPECT_EQ(null.get(), &NullMemo::getInstance());
    EXPECT_EQ(null->getType(), Document::MEMO);
    EXPECT_EQ(null->getContent(), L"");
    EXPECT_EQ(null->getPassageLocation(Range(0, 0)), L"");

    // Editing "the memo" of items without one must not reach every such item.
    auto code = newCode(project->getRootCode(), L"Plain");
    auto text = DocumentRegistry::createText(L"T", project);
    // An item without a memo hands out the shared null memo, so an edit that got through would
    // show up in the unrelated text below.
    code->getMemo()->insertText(0, L"leak", {});
    code->getMemo()->appendParagraph(L"leak");
    code->getMemo()->addStyle(Range(0, 1), STYLE_BOLD);
    EXPECT_EQ(text->getMemo()->getContent(), L"");
    // The cast selects the const getStyleMap for a pure read.
    EXPECT_FALSE(std::as_const(*text->getMemo()).getStyleMap().hasRuns());
    EXPECT_FALSE(text->hasMemo());
}

TEST_F(MemoTest, MemoableHoldsTheNullMemoForNone)
{
    auto code = newCode(project->getRootCode(), L"C");
    EXPECT_FALSE(code->hasMemo());
    EXPECT_EQ(code->getMemo(), NullMemo::getShared());
    auto memo = attachMemo(code, L"m");
    EXPECT_TRUE(code->hasMemo());
    code->setMemo(NullMemo::getShared());
    EXPECT_FALSE(code->hasMemo());
    // Null and the null memo both mean "no memo", and getMemo never answers null for either.
    code->setMemo(nullptr);
    EXPECT_EQ(code->getMemo(), NullMemo::getShared());

    // The null code accepts the call but does not keep even a real memo.
    CodeRegistry::getNullCode()->setMemo(memo);
    EXPECT_FALSE(CodeRegistry::getNullCode()->hasMemo());
}
