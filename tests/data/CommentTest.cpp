#include <gtest/gtest.h>

#include "PassageFixture.h"

class CommentTest : public PassageModelTest {
protected:
    std::wstring excerptOf(const std::wstring& content, int start, int length)
    {
        auto text = addText(L"T", {content});
        return addComment(text, start, length)->getExcerpt();
    }
};

TEST_F(CommentTest, ExcerptQuotesShortCommentsWholeAndLongOnesByWords)
{
    // w1 .. w20, each "wNN" with one space between: easy word boundaries.
    std::wstring words;
    for (int i = 1; i <= 20; ++i)
        words += (i > 1 ? L" w" : L"w") + std::wstring(i < 10 ? L"0" : L"") + std::to_wstring(i);
    ASSERT_EQ(words.size(), 79u);

    const std::wstring sixty(60, L'a');
    EXPECT_EQ(excerptOf(sixty + L"b", 0, 60), L"- <" + sixty + L"> -");
    // Longer than 60 but fewer than seven words: quoted whole.
    const std::wstring fewWords = std::wstring(30, L'a') + L" " + std::wstring(30, L'b');
    EXPECT_EQ(excerptOf(fewWords, 0, 61), L"- <" + fewWords + L"> -");
    // The first three words, " ... ", then from the third word counted from
    // the end of those before the comment's end (w17) on.
    EXPECT_EQ(excerptOf(words, 0, 79), L"- <w01 w02 w03 ... w17 w18 w19 w20> -");
    // A comment starting inside a word keeps its own first characters.
    EXPECT_EQ(excerptOf(words, 1, 78), L"- <01 w02 w03 ... w17 w18 w19 w20> -");
}

TEST_F(CommentTest, ExcerptOfAnEmptyDocumentIsEmpty)
{
    auto empty = addText(L"Empty", {L""});
    EXPECT_EQ(addComment(empty, 0, 0)->getExcerpt(), L"");
    Comment onNull(NullDocument::getShared(), Range(0, 4), nullptr);
    EXPECT_EQ(onNull.getExcerpt(), L"");
}

TEST_F(CommentTest, MemoCaptionTellsTheWholeMemoFromAPart)
{
    auto text = addText(L"Interview", {L"first words", L"second words"});
    auto comment = addComment(text, 12, 6, std::wstring(20, L'r'));
    auto memo = comment->getMemo();
    ASSERT_EQ(memo->getLength(), 20);
    EXPECT_EQ(memo->getPassageLocation(Range(0, 20)), L"Memo in: Interview, Paragraph 2");
    EXPECT_EQ(memo->getPassageLocation(Range(0, 25)), L"Memo in: Interview, Paragraph 2");
    EXPECT_EQ(memo->getPassageLocation(Range(0, 19)), L"From memo in: Interview, Paragraph 2");
    EXPECT_EQ(memo->getPassageLocation(Range(3, 5)), L"From memo in: Interview, Paragraph 2");
    EXPECT_EQ(comment->getTitle(), L"");

    EXPECT_TRUE(Comment::isCommentMemo(memo));
    EXPECT_FALSE(Comment::isCommentMemo(text));
    EXPECT_FALSE(Comment::isCommentMemo(nullptr));
    auto textMemo = DocumentRegistry::createMemo(text);
    EXPECT_FALSE(Comment::isCommentMemo(textMemo));
    comment.reset();
    PassageRegistry::forgetProject(project);
    EXPECT_FALSE(Comment::isCommentMemo(memo));
}

TEST_F(CommentTest, HashAndDebugTextDoNotLoopThroughTheMemosOwner)
{
    // The memo's hash takes in its owner, the comment.
    auto comment = addComment(addText(10), 0, 5, L"remark");
    const int before = comment->hashCode();
    comment->getMemo()->appendParagraph(L"more");
    EXPECT_NE(comment->hashCode(), before);
    EXPECT_NE(comment->toString().find(L"  memo: "), std::wstring::npos);
}
