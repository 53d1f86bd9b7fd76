/*
 * Checks the three steps that turn time stamps typed into a transcript into times: detecting the
 * form used most, turning that form into a regular expression, and finding the stamps written in
 * it. The steps feed each other, so the later tests pass the detected pattern on to the search and
 * the found ranges on to parseTimestamp().
 */
#include "data/TimestampPattern.h"

#include <gtest/gtest.h>

#include <boost/regex/icu.hpp>

#include "RangeSpans.h"
#include "data/Timestamp.h"

namespace {

std::wstring detect(const std::wstring& text)
{
    return detectTimestampPattern(text.begin(), text.end());
}

} // namespace

TEST(TimestampPatternTest, DetectsTheMostFrequentForm)
{
    struct Case {
        std::wstring text;
        std::wstring pattern;
    };
    // A pair such as 12:03 counts only between # signs, and square brackets do not become part of
    // the pattern. In the case with three stamps the one-digit hour wins by two to one.
    const Case cases[] = {
        {L"no digits here", L""},
        {L"at 12:03 and (12:03) only pairs", L""},
        {L"A: #12:03# well", L"#MM:SS#"},
        {L"born 01.02.2019", L"HH.MM.SS"},
        {L"#01:02:03-4# text", L"#HH:MM:SS-m#"},
        {L"02:03,5", L"MM:SS,m"},
        {L"1:02:03 go", L"H:MM:SS"},
        {L"[01:02:03] I:", L"HH:MM:SS"},
        {L"00:00:01,250 a", L"HH:MM:SS,mmm"},
        {L"#1:02:03-4# a #1:05:00-0# b #01:02:03-4#", L"#H:MM:SS-m#"},
        // Equal counts: the pattern that sorts first wins, wherever it stands.
        {L"#12:03# a #01:02:03-4#", L"#HH:MM:SS-m#"},
        {L"#01:02:03-4# a #12:03#", L"#HH:MM:SS-m#"},
        {L"01\u201102\u201103", L"HH\u2011MM\u2011SS"},
        {L"01\\02\\03 x", L"HH\\MM\\SS"},
        // The stamp closing the text, and one of other digits than ASCII.
        {L"the end #12:03#", L"#MM:SS#"},
        {L"#\u0661\u0662:\u0660\u0663#", L"#MM:SS#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(detect(c.text), c.pattern);
    }
}

TEST(TimestampPatternTest, PatternsBecomeValidExpressions)
{
    // Doubled letters ask for exactly two digits, with minutes and seconds limited to 59, while a
    // single H, M or S takes one or two digits of any value. A single m takes one to three digits,
    // mm two and mmm three.
    EXPECT_EQ(timestampPatternToRegex(L"#HH:MM:SS-m#"), L"#[0-9]{2}:[0-5][0-9]:[0-5][0-9]\\-[0-9]{1,3}#");
    EXPECT_EQ(timestampPatternToRegex(L"HH:MM:SS,mmm"), L"[0-9]{2}:[0-5][0-9]:[0-5][0-9],[0-9]{3}");
    EXPECT_EQ(timestampPatternToRegex(L"[H.M.S](mm)"), L"\\[[0-9]{1,2}\\.[0-9]{1,2}\\.[0-9]{1,2}\\]\\([0-9]{2}\\)");
    EXPECT_EQ(timestampPatternToRegex(L"HH\\MM\\SS"), L"[0-9]{2}\\\\[0-5][0-9]\\\\[0-5][0-9]");
    // A backslash in the pattern has to be doubled. Left single, it would escape whatever comes
    // next, and at the end of the pattern it would leave an unfinished escape that the regex
    // library refuses.
    for (const std::wstring pattern : {L"HH\\MM\\SS", L"\\HH:MM\\", L"HH:MM:SS\\"})
        EXPECT_NO_THROW(boost::make_u32regex(timestampPatternToRegex(pattern))) << testing::PrintToString(pattern);
}

TEST(TimestampPatternTest, FindsTheWrittenStampsOfAForm)
{
    const std::wstring content = L"I: #00:00:05-0# yes #00:01:10-5# no #0:01:10-5# #00:01:75-0#";
    const std::wstring pattern = detect(content);
    ASSERT_EQ(pattern, L"#HH:MM:SS-m#");
    // The first stamp starts at index 3 and is 12 characters long, the second starts at 20. The
    // third has a one-digit hour and the last has 75 seconds, so neither fits the expression.
    EXPECT_EQ(spans(findWrittenTimestamps(content, Range::NONE, pattern)), Spans({{3, 12}, {20, 12}}));
    // Range(16, 20) covers the indices 16 to 35, which leaves out the first stamp and holds the
    // second one, at 20 to 31, completely.
    EXPECT_EQ(spans(findWrittenTimestamps(content, Range(16, 20), pattern)), Spans({{20, 12}}));

    const std::wstring backslashed = L"a 01\\02\\03 b 04\\05\\06";
    EXPECT_EQ(spans(findWrittenTimestamps(backslashed, Range::NONE, detect(backslashed))), Spans({{2, 8}, {13, 8}}));
}

TEST(TimestampPatternTest, FoundStampsAreReadWithTheSeparatorsTheDetectionSaw)
{
    const struct {
        std::wstring content;
        std::wstring pattern;
        std::vector<int> milliseconds;
    } cases[] = {
        {L"A #00\u201105# B #01\u201110#", L"#MM\u2011SS#", {5000, 70000}},
        {L"A 00\u201300\u201305,5 B 00\u201301\u201310,0", L"HH\u2013MM\u2013SS,m", {5500, 70000}},
        {L"A #01\u30FB10# B #02\u30FB00#", L"#MM\u30FBSS#", {70000, 120000}},
    };
    // Each stamp goes through detection, search and parsing, so a separator that only some of
    // these steps know would show up here. For example, 01 and 10 joined by a non-breaking hyphen
    // must read as 70 seconds, 70000 ms.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.content));
        ASSERT_EQ(detect(c.content), c.pattern);
        std::vector<int> read;
        for (const Range& stamp : findWrittenTimestamps(c.content, Range::NONE, c.pattern))
            read.push_back(parseTimestamp(c.content.substr(static_cast<size_t>(stamp.getStart()),
                                                           static_cast<size_t>(stamp.getLength()))));
        EXPECT_EQ(read, c.milliseconds);
    }
}
