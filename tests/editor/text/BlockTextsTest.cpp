/*
 * Checks how a chain of blocks is cut into runs and turned back into document ranges, and how
 * passages are written out as plain text with their location. The two chain tests start from the
 * same fixture text and assert the printed chain before using it, so a change in block placement
 * stops them there and not in a later expectation. The plain text test builds its passages
 * directly and needs no chain.
 */
#include "BlockFixture.h"

#include "base/Constants.h"
#include "data/Passage.h"
#include "editor/text/BlockTexts.h"

#include <gtest/gtest.h>

namespace {

// A text of two paragraphs with a comment's memo open inside it, then a text
// of two empty paragraphs.
class BlockTextsTest : public BlockTest {
protected:
    void buildTextWithMemoAndEmptyText()
    {
        doc = text({L"hello world", L"next"});
        append(doc);
        note = comment(doc, Range(0, 5), {L"note"});
        // With the text already in the chain, the memo's block goes in at 5, the end of the
        // commented range, and cuts the first paragraph's block 0-11 into 0-5 and 5-11.
        add(note->getMemo());
        other = text({L"", L""}, L"Other");
        append(other);
    }
    std::shared_ptr<Text> doc;
    std::shared_ptr<Comment> note;
    std::shared_ptr<Text> other;
};

TEST_F(BlockTextsTest, CutsTheChainIntoRunsOfGroups)
{
    buildTextWithMemoAndEmptyText();
    ASSERT_EQ(chain(), "0-5 [memo] 5-11 12-16 | 0-0 1-1");

    const auto runs = BlockUtils::groupBlocks(head, BlockUtils::sameGroup);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].size(), 4u);
    EXPECT_EQ(BlockUtils::runRange(runs[0]), Range(0, 16)) << "the inline memo does not count";
    EXPECT_EQ(BlockUtils::runLocation(runs[0]), L"Interview, Paragraph 1 - 2");
    EXPECT_EQ(BlockUtils::runRange(runs[1]), Range(0, 1)) << "empty blocks: first start to last end";

    // Text, memo, text: three ranges.
    const auto ranges = BlockUtils::runDocRanges(runs[0]);
    ASSERT_EQ(ranges.size(), 3u);
    // Range takes a start and a length, unlike the printed chain: Range(5, 11) is 5-16, the blocks
    // 5-11 and 12-16 joined over the paragraph separator at 11.
    const std::vector<std::pair<const Document*, Range>> expected = {
        {doc.get(), Range(0, 5)}, {note->getMemo().get(), Range(0, 4)}, {doc.get(), Range(5, 11)}};
    size_t i = 0;
    for (const auto& range : ranges) {
        EXPECT_EQ(range->getDocument().get(), expected[i].first) << i;
        EXPECT_EQ(range->getRange(), expected[i].second) << i;
        ++i;
    }
    EXPECT_TRUE(BlockUtils::groupBlocks(nullptr, BlockUtils::sameGroup).empty());
}

// The passages a chain shows: ranges of one text that overlap, touch or stand
// only white space apart are one, across an inline memo too; text between
// keeps two; empty blocks are none.
TEST_F(BlockTextsTest, CollectsThePassagesAChainShows)
{
    buildTextWithMemoAndEmptyText();
    const auto apart = text({L"alpha beta gamma"}, L"Apart");
    add(apart, 0, 5);
    add(apart, 11, 5);
    ASSERT_EQ(chain(), "0-5 | 11-16 | 0-5 [memo] 5-11 12-16 | 0-0 1-1");

    std::vector<std::pair<const Document*, Range>> collected;
    for (const DocRange& range : BlockUtils::collectBlockRanges(head))
        collected.emplace_back(range.getDocument().get(), range.getRange());
    // The memo comes after the whole of doc although its block stands inside it, because 0-5, 5-11
    // and 12-16 first grow into the single range 0-16. In the other text "beta" lies between 0-5
    // and 11-16, so these stay two.
    const std::vector<std::pair<const Document*, Range>> expected = {{apart.get(), Range(0, 5)},
                                                                     {apart.get(), Range(11, 5)},
                                                                     {doc.get(), Range(0, 16)},
                                                                     {note->getMemo().get(), Range(0, 4)}};
    EXPECT_EQ(collected, expected);
    EXPECT_TRUE(BlockUtils::collectBlockRanges(nullptr).empty());
}

TEST_F(BlockTest, WritesPassagesAsPlainText)
{
    const std::wstring T(1, TIMESTAMP_MARK_CHAR);
    // The marks are characters of the content and count in every offset: mark 0, "Yes." 1-4, mark
    // 5, " No" 6-8, separator 9, "Maybe" 10-14. The two stamps therefore belong at 0 and 5.
    const auto doc = text({T + L"Yes." + T + L" No", L"Maybe"});
    doc->addTimestamp(0, 1000);
    doc->addTimestamp(5, 62000);
    const auto memo = std::make_shared<Memo>(Memoable::WeakPtr(), std::vector<std::wstring>{T + L"x"});
    // A separator gives two line breaks and the location follows after one more, so Range(7, 3),
    // which ends on the separator at 9, has three between "No" and the location. In the memo the
    // mark stays as its UTF-8 bytes and the location is empty.
    const struct {
        const char* what;
        std::shared_ptr<Document> document;
        Range range;
        std::string expected;
    } cases[] = {
        {"stamps at the first character and later, in order", doc, Range(0, 9),
         "#00:00:01-0#Yes.#00:01:02-0# No\n(Interview, Paragraph 1)\n"},
        {"a paragraph separator becomes an empty line", doc, Range(7, 8), "No\n\nMaybe\n(Interview, Paragraph 1 - 2)\n"},
        {"ending in a separator", doc, Range(7, 3), "No\n\n\n(Interview, Paragraph 1)\n"},
        {"no stamps outside a text", memo, Range(0, 2), "\xef\x91\xb5x\n()\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PassageTexts::passageText(std::make_shared<DocRange>(c.document, c.range)), c.expected);
    }

    // Null entries are skipped and leave no gap. The list form also drops the line break that
    // passageText puts after the location.
    const std::list<Passage::Ptr> one = {nullptr, std::make_shared<DocRange>(doc, Range(10, 5)), nullptr};
    EXPECT_EQ(PassageTexts::passagesText(one), "Maybe\n(Interview, Paragraph 2)");
    const std::list<Passage::Ptr> two = {std::make_shared<DocRange>(doc, Range(7, 2)),
                                         std::make_shared<DocRange>(doc, Range(10, 5))};
    EXPECT_EQ(PassageTexts::passagesText(two), "No\n(Interview, Paragraph 1)\n\n\nMaybe\n(Interview, Paragraph 2)");
    EXPECT_EQ(PassageTexts::passagesText({}), "");
}

} // namespace
