/*
 * Checks how passages, pieces and boundary marks are sorted. PassageOrder is built from a list of
 * items and gives each passage a key of item index, section and offset, which are compared in that
 * order; it serves directly as the comparison of a standard sort. Pieces sort by the start of
 * their own range instead of that of their passage, and boundary marks by position with ends
 * before starts.
 */
#include "data/PassageOrder.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "PassageFixture.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"

class PassageOrderTest : public PassageModelTest {};

TEST_F(PassageOrderTest, SortsByItemThenSectionThenOffset)
{
    auto first = addText(L"First", {std::wstring(100, L'x')});
    auto second = addText(L"Second", {std::wstring(100, L'y')});
    auto code = addCode(L"A");
    // Makes a memo for any owner, be it text, code or group, and attaches it. The memo is not
    // added to the project's documents; the coding is placed in it all the same.
    auto memoOf = [&](const Memoable::Ptr& owner) {
        auto memo = DocumentRegistry::createMemoFromParagraphs(owner, {L"memo text"});
        owner->setMemo(memo);
        return memo;
    };
    auto inSecond = addCoding(second, 0, 2, code);
    auto own10 = addCoding(first, 10, 2, code);
    auto own4 = addCoding(first, 4, 2, code);
    auto inFirstMemo = addCoding(memoOf(first), 0, 2, code);
    auto inMemoOfCommentAt50 = addCoding(addComment(first, 50, 2, L"r")->getMemo(), 3, 1, code);
    auto inMemoOfCommentAt80 = addCoding(addComment(first, 80, 2, L"r")->getMemo(), 0, 1, code);
    auto inCodeMemo = addCoding(memoOf(code), 1, 1, code);
    auto group = GroupRegistry::createGroup(L"G", project, -1, false);
    auto inGroupMemo = addCoding(memoOf(group), 5, 1, code);

    const PassageOrder order(std::vector<Text::Ptr>{first, second});
    EXPECT_EQ(order.indexOf(second), 1);
    EXPECT_EQ(order.indexOf(code), -1);
    // The memo of a comment is placed by the comment, not by the coding's start in the memo. The
    // offset counts from the end of the text: 100 letters less the start 80 gives 20.
    EXPECT_EQ(order.getOrderKey(inMemoOfCommentAt80).offset, 20);
    const PassageOrderKey groupKey = order.getOrderKey(inGroupMemo);
    EXPECT_EQ(std::tie(groupKey.itemIndex, groupKey.section, groupKey.offset), std::make_tuple(0, 0, 5));

    // Given out of order on purpose. Within the first text the expected order is its own passages,
    // then those in memos of comments, then those in its own memo. The comment at 80 has offset 20
    // and the one at 50 has offset 50, so the later comment comes first.
    std::vector<Passage::Ptr> passages{inGroupMemo, inSecond, inFirstMemo, inMemoOfCommentAt50, own10,
                                       inMemoOfCommentAt80, own4};
    std::stable_sort(passages.begin(), passages.end(), order);
    // A group's memo never matches an item: it counts as (0, 0, start).
    EXPECT_EQ(passages, (std::vector<Passage::Ptr>{own4, inGroupMemo, own10, inMemoOfCommentAt80,
                                                   inMemoOfCommentAt50, inFirstMemo, inSecond}));

    // Items not listed sort before the passages of group memos.
    const PassageOrder none(std::vector<Memoable::Ptr>{});
    // With an empty list the text's index is -1, which is below the 0 of a group memo, so neither
    // section nor offset is looked at.
    EXPECT_TRUE(none(own10, inGroupMemo));
    // A code's memo belongs to the code itself.
    const PassageOrder withCode(std::vector<Memoable::Ptr>{first, code});
    EXPECT_TRUE(withCode(inFirstMemo, inCodeMemo));
    EXPECT_EQ(withCode.getOrderKey(inCodeMemo).itemIndex, 1);
    // Section 0 is also that of a text's own passages: the code has no text of its own that its
    // memo would have to follow.
    EXPECT_EQ(withCode.getOrderKey(inCodeMemo).section, 0);
}

TEST_F(PassageOrderTest, PiecesOrderByTheirOwnStart)
{
    auto first = addText(L"First", {std::wstring(50, L'x')});
    auto second = addText(L"Second", {std::wstring(50, L'y')});
    auto code = addCode(L"A");
    auto coding = addCoding(first, 10, 30, code);
    auto elsewhere = addCoding(second, 0, 5, code);
    // Two pieces share one coding that starts at 10, so its start cannot tell them apart; only
    // their own starts, 30 and 12, can.
    const PassageRegistry::Pieces pieces{{Range(30, 2), coding}, {Range(0, 5), elsewhere}, {Range(12, 3), coding}};

    // The last item of the list takes the first place.
    const auto sorted = PassageRegistry::sortBySubOrder(pieces, {second, first});
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].range, Range(12, 3));
    EXPECT_EQ(sorted[1].range, Range(30, 2));
    EXPECT_EQ(sorted[2].passage, elsewhere);
}

// Where one passage ends at 5 and the next starts at 5, the end is met first. A walk over the
// marks therefore never sees the two as open together.
TEST(PassageBoundaryTest, EndMarksComeFirstAtOnePosition)
{
    std::vector<PassageBoundary> marks{{5, true}, {5, false}, {4, true}, {6, false}};
    std::sort(marks.begin(), marks.end());
    std::vector<std::pair<int, bool>> seen;
    for (const auto& mark : marks)
        seen.emplace_back(mark.getPosition(), mark.isStart());
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{4, true}, {5, false}, {5, true}, {6, false}}));
    // A mark must not sort before its equal, as std::sort requires of its comparison.
    EXPECT_FALSE(PassageBoundary(5, true) < PassageBoundary(5, true));
    // A mark made for a block, even a null one, has no passage to answer.
    const BlockPassageBoundary block(3, true, static_cast<Block*>(nullptr));
    EXPECT_EQ(block.getPassage(), nullptr);
}
