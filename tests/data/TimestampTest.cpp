#include "data/Timestamp.h"

#include <climits>

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

TEST(TimestampTest, DefaultMarkHasNoTimeAndNoText)
{
    Timestamp none;
    EXPECT_EQ(-1, none.getMilliseconds());
    EXPECT_EQ(L"", none.getText());
    EXPECT_EQ(wxSize(0, 0), none.getTextSize());
    EXPECT_EQ(wxSize(-1, -1), Timestamp(0).getTextSize());
}

TEST(TimestampTest, DisplayAndFileTextsFollowTheTime)
{
    const struct {
        int milliseconds;
        const wchar_t* display;
        const wchar_t* file;
    } cases[] = {
        {0, L"#00:00:00-0#", L"00:00:00,000"},
        {3723456, L"#01:02:03-4#", L"01:02:03,456"},
        {59999, L"#00:00:59-9#", L"00:00:59,999"},
        // Hours are not wrapped: 100 hours print three digits.
        {360000000, L"#100:00:00-0#", L"100:00:00,000"},
        // A negative time prints as zero; its text still differs from "no time".
        {-1, L"#00:00:00-0#", L"00:00:00,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        Timestamp mark(c.milliseconds);
        EXPECT_EQ(c.display, mark.getText());
        EXPECT_EQ(wxString(c.display), mark.getDisplayText());
        EXPECT_EQ(c.file, mark.toFileText());
    }
}

TEST(TimestampTest, FormatReplacesEveryTokenAndNothingElse)
{
    Timestamp mark(3723456);
    EXPECT_EQ("1:2:3.45 11", mark.format("H:M:S.mm f"));
    EXPECT_EQ("[no tokens here]", mark.format("[no tokens here]"));
    EXPECT_EQ("02 02", mark.format("MM MM"));
    EXPECT_EQ("456|45|4", mark.format("mmm|mm|m"));
    EXPECT_EQ("24", Timestamp(999).format("f"));
}

TEST(TimestampTest, EqualityComparesTimeAndText)
{
    EXPECT_EQ(Timestamp(1500), Timestamp(1500));
    EXPECT_NE(Timestamp(1500), Timestamp(1501));
    EXPECT_NE(Timestamp(), Timestamp(-1));
    EXPECT_EQ(Timestamp(), Timestamp());
}

TEST(TimestampTest, ParseReadsTheWrittenForms)
{
    const struct {
        const wchar_t* text;
        int milliseconds;
    } cases[] = {
        {L"01:02:03,456", 3723456},
        {L"#01:02:03-4#", 3723400},    // four numbers: hours first
        {L"1:02:03", 3723000},         // one separator: hours first
        {L"02:03,5", 123500},          // two separators: minutes first
        {L"02:03", 123000},            // two numbers: minutes first
        {L"5", 18000000},              // one number: hours
        {L"", 0},
        {L"no digits", 0},
        {L"01:02:03,4567", 3723000},   // a four-digit fraction adds nothing
        {L"12:34:56", 45296000},
        {L"1.2.3", 3723000},
        {L"1.2,3", 62300},
        {L"100:00:00,000", 360000000}, // past two hour digits
        // Separators beyond ASCII are punctuation too, as the stamp detection
        // sees them, whatever the process locale.
        {L"#02\u201103#", 123000},     // non-breaking hyphen: two numbers
        {L"02\u201303,5", 123500},     // en dash and comma: minutes first
        {L"1\u30FB2\u30FB3", 3723000}, // one separator throughout: hours first
        // Digits of other scripts count with their value, as the schema's \d lets them through.
        {L"\u0660\u0660:00:01,5", 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << wxString(c.text) << '"');
        EXPECT_EQ(c.milliseconds, parseTimestamp(c.text));
    }
}

TEST(TimestampTest, ParseRefusesTimesBeyondInt)
{
    const std::wstring cases[] = {
        L"99999999999",   // one digit run past the int range
        L"999999:00",     // a total past it: 999,999 minutes
        L"596:31:23,648", // one millisecond past INT_MAX
        L"2147483647:00:00",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(testing::Message() << '"' << wxString(text) << '"');
        EXPECT_EQ(tryParseTimestamp(text), std::nullopt);
        EXPECT_THROW(parseTimestamp(text), boost::bad_lexical_cast);
    }
    EXPECT_EQ(tryParseTimestamp(L"596:31:23,647"), INT_MAX);
}

TEST(TimestampTest, FileTextReadsBackToTheSameTime)
{
    for (int milliseconds : {0, 1, 999, 3723456, 215999999, 360000000, INT_MAX}) {
        SCOPED_TRACE(milliseconds);
        EXPECT_EQ(milliseconds, parseTimestamp(Timestamp(milliseconds).toFileText()));
    }
}
