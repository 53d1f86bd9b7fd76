/*
 * Pins down how Text keeps its time marks sorted by character position, and how lookups, range
 * queries, shifts and substrings treat them. Each test starts from the fixture's single paragraph
 * of five characters without marks; markAt() adds marks with predictable times and positions()
 * reads their order back. A recorder registered with DocumentRegistry collects the change
 * messages, so a test can also show which calls send nothing.
 */
#include "data/Text.h"

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"

namespace {

// Keeps each change in order of arrival, so that a test can check both the number of messages and
// what they say.
struct ChangeRecorder : DocumentRegistryObserver {
    std::vector<DocumentChange> changes;
    void documentChanged(DocumentChange change) override { changes.push_back(change); }
};

std::vector<int> positions(const Text& text)
{
    std::vector<int> result;
    for (const auto& mark : text.getTimestamps())
        result.push_back(mark.position);
    return result;
}

} // namespace

class TextTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The character at index 2 is the one a mark stands for: getSubstring() puts the written
        // time in its place. Tests depend on this index and on the total of 5 characters.
        text = DocumentRegistry::createText(L"Interview 2", std::vector<std::wstring>{L"ab\uF475cd"},
                                            project);
        // Registered only after the text exists, so index 0 of the recorded changes is the first
        // one the test itself caused.
        DocumentRegistry::addObserver(&recorder, false);
    }
    void TearDown() override
    {
        // The registry was given the address of a fixture member, so it has to let go of it before
        // the fixture is destroyed.
        DocumentRegistry::removeObserver(&recorder);
        ModelTest::TearDown();
    }
    void markAt(std::initializer_list<int> where)
    {
        // The time is raised before it is used, so the first mark gets 2000 ms and the second
        // 3000. For {0, 10, 20, 20, 30} the marks at 20 get 4000 and then 5000.
        int ms = 1000;
        for (int p : where)
            text->addTimestamp(p, ms += 1000);
    }

    Text::Ptr text;
    ChangeRecorder recorder;
};

TEST_F(TextTest, IsAMemoableDocumentOfItsProject)
{
    EXPECT_EQ(text->getType(), Document::TEXT);
    EXPECT_TRUE(text->isText());
    EXPECT_TRUE(text->isMemoable());
    EXPECT_EQ(text->getName(), L"Interview 2");
    EXPECT_FALSE(text->hasMemo());
    EXPECT_EQ(text->getProject(), project);
    EXPECT_EQ(text->clone()->getType(), Document::PLAIN);
    EXPECT_EQ(text->hashCode(),
              HashCodeBuilder().append(text->Document::hashCode()).append(std::wstring(L"Interview 2")).toHashCode());
    // Searching backwards from index 0 can match only at the very start, which makes this a prefix
    // test and leaves open what follows the "@".
    EXPECT_EQ(text->toString().rfind(L"\"Interview 2\": Document: 5 chars in 1 paragraphs. [0] @ ", 0), 0u);
}

TEST_F(TextTest, TitleAndMediaPathSendNothing)
{
    text->setTitle(L"Other");
    text->setMediaPath(L"/media/a.mp3");
    EXPECT_EQ(text->getTitle(), L"Other");
    EXPECT_EQ(text->getMediaPath(), L"/media/a.mp3");
    EXPECT_TRUE(recorder.changes.empty());
}

TEST_F(TextTest, NewMarkGoesBeforeMarksOfItsPosition)
{
    markAt({10, 20, 30});
    text->addTimestamp(20, 5000);
    EXPECT_EQ(positions(*text), (std::vector<int>{10, 20, 20, 30}));
    EXPECT_EQ(text->getTimestampAt(20).getMilliseconds(), 5000);
    EXPECT_EQ(text->getTimestampAt(21).getMilliseconds(), -1);
}

// The lookups halve the sorted marks: each position and range border must
// find exactly the marks a walk would.
TEST_F(TextTest, MarksFoundAtTheirPositionsAndInRanges)
{
    markAt({0, 10, 20, 20, 30});
    const struct {
        int at;
        int milliseconds; // -1: no mark; the newer of two at 20
    } atCases[] = {{-1, -1}, {0, 2000}, {5, -1}, {10, 3000}, {20, 5000}, {21, -1}, {30, 6000}, {31, -1}};
    for (const auto& c : atCases)
        EXPECT_EQ(text->getTimestampAt(c.at).getMilliseconds(), c.milliseconds) << c.at;
    // A range includes its start but not its end: Range(0, 10) misses the mark at 10, while
    // Range(0, 11) finds it.
    const struct {
        Range range;
        std::vector<int> positions;
    } inCases[] = {
        {Range(0, 10), {0}},        {Range(0, 11), {0, 10}}, {Range(11, 9), {}},
        {Range(20, 1), {20, 20}},   {Range(21, 9), {}},      {Range(21, 10), {30}},
        {Range(-5, 100), {0, 10, 20, 20, 30}},               {Range(31, 5), {}},
    };
    for (const auto& c : inCases) {
        std::vector<int> found;
        for (const auto& mark : text->getTimestampsIn(c.range))
            found.push_back(mark.position);
        EXPECT_EQ(found, c.positions) << c.range.getStart() << "+" << c.range.getLength();
    }
}

TEST_F(TextTest, MarksBeforeAndAfter)
{
    // Before and after are strict: a mark at the asked position itself does not count, and
    // position -1 means there is none.
    markAt({10, 20, 20, 30});
    EXPECT_EQ(text->getTimestampBefore(20).position, 10);
    auto before21 = text->getTimestampBefore(21);
    EXPECT_EQ(before21.position, 20);
    EXPECT_EQ(before21.timestamp, text->getTimestamps()[2].timestamp); // the second mark at 20
    EXPECT_EQ(text->getTimestampAfter(20).position, 30);
    EXPECT_EQ(text->getTimestampAfter(30).position, -1);
    EXPECT_EQ(text->getTimestampBefore(10).position, -1);
    EXPECT_EQ(text->getTimestampsIn(Range(15, 15)).size(), 2u);

    // Both marks at 20 take the new time, not just the first one found, and the removal below
    // likewise takes both.
    text->setTimestampAt(20, Timestamp(777));
    EXPECT_EQ(text->getTimestamps()[1].timestamp.getMilliseconds(), 777);
    EXPECT_EQ(text->getTimestamps()[2].timestamp.getMilliseconds(), 777);

    text->removeTimestampAt(20);
    EXPECT_EQ(positions(*text), (std::vector<int>{10, 30}));
}

TEST_F(TextTest, ShiftMovesMarksAndAlwaysNotifies)
{
    text->shiftTimestamps(3, 4);
    ASSERT_EQ(recorder.changes.size(), 1u);

    markAt({10, 20, 30});
    // The marks at 20 and 30 lie behind position 15 and move back by 5, the one at 10 stays. The
    // count only grows from 1 to 2, so adding the three marks sent no message.
    text->shiftTimestamps(15, -5);
    EXPECT_EQ(positions(*text), (std::vector<int>{10, 15, 25}));
    ASSERT_EQ(recorder.changes.size(), 2u);
    EXPECT_EQ(recorder.changes[1].getRange(), Range(10, 5));
    EXPECT_EQ(recorder.changes[1].getAction(), DocumentChange::SHIFTED);
    EXPECT_EQ(recorder.changes[1].getWhat(), DocumentChange::TIMESTAMPS);
    EXPECT_EQ(recorder.changes[1].getDocument(), text.get());
}

TEST_F(TextTest, SubstringSpellsMarksOut)
{
    EXPECT_EQ(text->getSubstring(Range(0, 5)), text->Document::getSubstring(Range(0, 5)));
    // 65250 ms are 1 minute, 5 seconds and 250 ms, written as 00:01:05,250.
    text->addTimestamp(2, 65250);
    EXPECT_EQ(text->getSubstring(Range(0, 5)), L"ab00:01:05,250cd");
    EXPECT_EQ(text->getSubstring(Range(1, 3)), L"b00:01:05,250c");
    EXPECT_EQ(text->getSubstring(Range(3, 2)), L"cd");

    // A mark whose character is missing takes no letter with it.
    text->addTimestamp(4, 1000);
    EXPECT_EQ(text->getSubstring(Range(3, 2)), L"c00:00:01,000d");
}

TEST_F(TextTest, PassageLocationNamesTheText)
{
    EXPECT_EQ(text->getPassageLocation(Range(1, 2)), L"Interview 2, Paragraph 1");
}
