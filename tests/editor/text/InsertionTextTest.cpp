/*
 * Checks the two steps that prepare pasted text: makeInsertionText filters the raw text and splits
 * it into paragraphs, then replaceInsertedTabs turns its tabs into spaces, counting columns from
 * the document line in front of it. The second step works on the result of the first, so breaks
 * are already U+2029 when columns are counted.
 */
#include "editor/text/InsertionText.h"

#include "data/TabColumnMeasure.h"
#include "editor/text/FixedWidthColumns.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(InsertionTextTest, ClipboardTextIsFilteredAndSplitIntoParagraphs)
{
    struct Case {
        const char* what;
        std::wstring raw;
        std::wstring text;
        std::vector<int> starts;
    };
    // The starts leave out the first paragraph and hold the index behind each separator:
    // "a\rb\n\r\nc" has separators at 1, 3 and 4, hence 2, 4 and 5, with CR LF as one break.
    // Literals are split after a hex escape, which would otherwise take a following "c" or "a" as
    // a further digit.
    const Case cases[] = {
        {"CR LF between two lines", L"x\r\ny", L"x\u2029y", {2}},
        {"bare CR and LF, and an empty paragraph", L"a\rb\n\r\nc", L"a\u2029b\u2029\u2029c", {2, 4, 5}},
        {"form feed, U+0001 and the time-mark character go", L"a\fb\x01" L"c\uF475", L"abc", {}},
        // Filtering before splitting: the paragraph starts count the kept
        // characters only.
        {"dropped characters before a break", L"\x01\x02" L"ab\r\ncd", L"ab\u2029cd", {3}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const InsertionText made = makeInsertionText(row.raw);
        EXPECT_EQ(made.text, row.text);
        EXPECT_EQ(made.paragraphStarts, row.starts);
    }
}

class InsertedTabsTest : public testing::Test {
protected:
    // The measure is installed through a static call and outlives the test object, so TearDown has
    // to take it out again.
    void SetUp() override { TabColumnMeasure::install(std::make_shared<FixedWidthColumns>()); }
    void TearDown() override { TabColumnMeasure::install(nullptr); }
};

TEST_F(InsertedTabsTest, TabsOfTheInsertionBecomeSpacesToTheNextStop)
{
    struct Case {
        const char* what;
        std::wstring lineBefore;
        std::wstring raw;
        std::wstring text;
    };
    const std::wstring sixty(60, L'w');
    // With stops every 4 columns and a line width of 62, a tab at column 5 gives 3 spaces to reach
    // 8. At column 60 the next stop would be 64, so the width leaves only 2.
    const Case cases[] = {
        {"tab at column 1", L"", L"a\tb", L"a   b"},
        {"the document's line counts", L"12345", L"\tx", L"   x"},
        {"a tab right on a stop is a whole stop", L"1234", L"\tx", L"    x"},
        {"a break inside the insertion starts the count again", L"123", L"abcdef\r\n\tx", L"abcdef\u2029    x"},
        {"the line end cuts the last stop short", sixty.substr(0, 59) + L" ", L"\tx", L"  x"},
        {"the document's own tabs in the line stay", L"a\tb", L"c", L"c"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        InsertionText made = makeInsertionText(row.raw);
        replaceInsertedTabs(made, row.lineBefore, 62, 4);
        EXPECT_EQ(made.text, row.text);
        // The starts follow the longer text.
        const size_t separator = made.text.find(L'\u2029');
        // This expects exactly one start, so a row with two breaks would need its own list.
        if (separator != std::wstring::npos) {
            EXPECT_EQ(made.paragraphStarts, std::vector<int>{static_cast<int>(separator) + 1});
        }
    }
}

} // namespace
