#include "BlockFixture.h"

#include "base/Constants.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "editor/text/Selection.h"

#include <gtest/gtest.h>

namespace {

const std::wstring OPEN = L"\u201C\u200A";
const std::wstring CLOSE = L"\u200A\u201D";

class SelectionTest : public BlockTest {
protected:
    void SetUp() override
    {
        BlockTest::SetUp();
        PreferenceManager::ValueMap values;
        values["QUOTE_OPENSIGN"] = wxString(OPEN);
        values["QUOTE_CLOSESIGN"] = wxString(CLOSE);
        values["MEMO"] = "Memo";
        PreferenceManager::texts().overlayValues(values);
    }
    std::shared_ptr<Text> registeredText(const std::vector<std::wstring>& paragraphs)
    {
        auto made = text(paragraphs);
        DocumentRegistry::addDocument(made, -1, project, false);
        return made;
    }
    // A registered comment whose memo holds the words.
    std::shared_ptr<Comment> registeredComment(const std::shared_ptr<Document>& document, const Range& range,
                                               const std::wstring& words)
    {
        auto made = comment(document, range, {words});
        PassageRegistry::addComment(made, false);
        return made;
    }
    static std::shared_ptr<Passage> sel(const std::shared_ptr<Document>& document, int start, int length)
    {
        return std::make_shared<Selection>(document, Range(start, length));
    }
};

TEST_F(SelectionTest, ExtendsFromItsAnchorAndUnitesOnlyWithSelections)
{
    const auto doc = text({L"0123456789"});
    Selection s(doc, Range(5, 2));
    s.extendTo(2);
    EXPECT_EQ(s.getRange(), Range(2, 3)) << "backward from the anchor";
    s.extendTo(8);
    EXPECT_EQ(s.getRange(), Range(5, 3));
    s.extendTo(5);
    EXPECT_EQ(s.getRange(), Range(5, 0));
    EXPECT_TRUE(s.include(7));
    EXPECT_FALSE(s.include(6));
    EXPECT_EQ(s.getAnchor(), 5);

    s.unite(std::make_shared<DocRange>(doc, Range(0, 9)));
    EXPECT_EQ(s.getRange(), Range(5, 2)) << "a plain range is no selection";
    s.unite(sel(doc, 1, 2));
    EXPECT_EQ(s.getRange(), Range(1, 6));
    std::unique_ptr<Passage> copy(s.clone());
    EXPECT_EQ(copy->getPassageType(), Passage::SELECTION);
    EXPECT_EQ(static_cast<Selection*>(copy.get())->getAnchor(), 5);
}

// Pieces are joined by CR LF unless a piece starts a paragraph; quotes run
// over touching pieces; time stamps are written out; paragraph separators
// become CR LF.
TEST_F(SelectionTest, ClipboardTextWithAndWithoutReferences)
{
    const std::wstring T(1, TIMESTAMP_MARK_CHAR);
    const auto doc = registeredText({L"first words", L"second words", T + L"stamped"});
    doc->addTimestamp(doc->getParagraphStart(2), 3723004);
    const int second = doc->getParagraphStart(1);
    const int third = doc->getParagraphStart(2);
    const struct {
        const char* what;
        SelectionList list;
        std::wstring plain;
        std::wstring quoted;
    } cases[] = {
        {"nothing", {}, L"", L""},
        {"two paragraphs apart", {sel(doc, 0, 5), sel(doc, second, 6)}, L"first\r\nsecond",
         OPEN + L"first" + CLOSE + L" (Interview, Paragraph 1)\r\n" + OPEN + L"second" + CLOSE +
             L" (Interview, Paragraph 2)"},
        {"touching pieces make one quote", {sel(doc, 0, 5), sel(doc, 5, 6)}, L"first\r\n words",
         OPEN + L"first\r\n words" + CLOSE + L" (Interview, Paragraph 1)"},
        {"a piece that starts with the separator gets no line break",
         {sel(doc, 6, 5), sel(doc, 11, 7)}, L"words\r\nsecond",
         OPEN + L"words\r\nsecond" + CLOSE + L" (Interview, Paragraph 1 - 2)"},
        {"time stamps as text", {sel(doc, third, 3)}, L"01:02:03,004st",
         OPEN + L"01:02:03,004st" + CLOSE + L" (Interview, Paragraph 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SelectionUtils::toClipboardText(c.list, false), c.plain);
        EXPECT_EQ(SelectionUtils::toClipboardText(c.list, true), c.quoted);
    }
}

// Selections kept while their document shrank copy what is left of them.
TEST_F(SelectionTest, SelectionsPastTheEndCopyWhatIsLeft)
{
    const auto doc = registeredText({L"short text"});
    EXPECT_EQ(SelectionUtils::toClipboardText({sel(doc, 6, 20)}, false), L"text");
    EXPECT_EQ(SelectionUtils::toClipboardText({sel(doc, 0, 5), sel(doc, 40, 3)}, false), L"short\r\n");
}

// A selection in the memo of a comment whose end a text selection holds is
// copied right behind the commented words, with or without references; one
// in the memo of a comment outside the copied text stays a piece of its own.
TEST_F(SelectionTest, CommentMemoSelectionsGoInlineBehindTheCommentedWords)
{
    const auto doc = registeredText({L"first words here", L"second words"});
    const int second = doc->getParagraphStart(1);
    const auto noted = registeredComment(doc, Range(0, 5), L"memo words");
    const auto far = registeredComment(doc, Range(second, 6), L"far note");
    const auto text1 = sel(doc, 0, 11);
    const auto text2 = sel(doc, second, 6);
    const auto inMemo = sel(noted->getMemo(), 0, 4);
    const auto inFarMemo = sel(far->getMemo(), 0, 3);

    // Made in any order: memo first, then the texts.
    const SelectionList made = {inMemo, text2, text1};
    const SelectionList placed = SelectionUtils::insertCommentMemos(made);
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[0]->getRange(), Range(second, 6));
    EXPECT_EQ(placed[1]->getRange(), Range(0, 5)) << "cut at the comment's end";
    EXPECT_EQ(placed[2], inMemo);
    EXPECT_EQ(placed[3]->getRange(), Range(5, 6));
    EXPECT_NE(placed[1], text1) << "the editor's own selection stays whole";
    EXPECT_EQ(text1->getRange(), Range(0, 11));

    const SelectionList ordered = SelectionUtils::orderByBlocks(placed, [&] {
        add(doc);
        return head;
    }());
    // Block order puts the memo selection (shown by no block) out.
    ASSERT_EQ(ordered.size(), 3u);
    const SelectionList inline_ = {placed[1], placed[2], placed[3], placed[0]};
    EXPECT_EQ(SelectionUtils::toClipboardText(inline_, false), L"first\r\n[MEMO: memo]\r\n words\r\nsecond");
    EXPECT_EQ(SelectionUtils::toClipboardText(inline_, true),
              OPEN + L"first\r\n[MEMO: memo]\r\n words" + CLOSE + L" (Interview, Paragraph 1)\r\n" + OPEN + L"second" +
                  CLOSE + L" (Interview, Paragraph 2)");

    // The far comment's end lies outside every text selection.
    const SelectionList alone = SelectionUtils::insertCommentMemos({text1, inFarMemo});
    ASSERT_EQ(alone.size(), 2u);
    EXPECT_EQ(alone[1], inFarMemo);
    EXPECT_EQ(SelectionUtils::toClipboardText(alone, false), L"first words\r\nfar");
}

// Selections come out in the order of the blocks on screen, each block's in
// text order; a selection over several blocks goes with the first of them,
// and one no block shows is not copied.
TEST_F(SelectionTest, BlockOrderFollowsTheChain)
{
    const auto a = registeredText({L"alpha beta", L"gamma delta"});
    const auto b = registeredText({L"other text"});
    append(b);
    append(a);
    const int second = a->getParagraphStart(1);
    const auto inB = sel(b, 0, 5);
    const auto late = sel(a, second, 5);
    const auto spanning = sel(a, 6, second - 6 + 3);
    const auto early = sel(a, 0, 5);
    const auto unseen = sel(text({L"unseen"}), 0, 3);
    const SelectionList ordered = SelectionUtils::orderByBlocks({late, unseen, spanning, early, inB}, head);
    const SelectionList expected = {inB, early, spanning, late};
    EXPECT_EQ(ordered, expected);
    EXPECT_TRUE(SelectionUtils::orderByBlocks({early}, nullptr).empty());
}

} // namespace
