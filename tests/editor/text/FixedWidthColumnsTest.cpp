#include "editor/text/FixedWidthColumns.h"
#include "commands/ModelEdits.h"

#include "../../data/ModelFixture.h"
#include "data/Document.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedWidthColumns, CountsColumnsFromTheWrappedLineStart)
{
    const struct {
        const wchar_t* line;
        int offset, lineWidth;
        int column;
    } cases[] = {
        {L"aaaa bbbb\tc", 9, 8, 4},     // "bbbb\t" wraps to a line of its own
        {L"aaaa bbbb\tc", 9, 20, 9},    // no wrap
        {L"abcdefghij k\tx", 12, 8, 1}, // a word wider than the line stands alone
        {L"ab\tc", 2, 62, 2},
        {L"ab\tc", 2, 0, 2}, // no width: nothing wraps
    };
    const FixedWidthColumns measure;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << wxString(c.line).utf8_string() << " at " << c.lineWidth);
        EXPECT_EQ(measure.displayColumn(c.line, c.offset, c.lineWidth), c.column);
    }
}

class FixedWidthTabs : public ModelTest {
protected:
    void TearDown() override
    {
        TabColumnMeasure::install(nullptr);
        ModelTest::TearDown();
    }
};

// Installed as the model's measure, tabs reach the stop of the display line
// the editor shows them on.
TEST_F(FixedWidthTabs, ReplaceTabsWhereTheyAreShown)
{
    auto wrapped = std::make_shared<Document>(L"aaaa bbbb\tc", std::vector<int>{0});
    auto plain = std::make_shared<Document>(L"aaaa bbbb\tc", std::vector<int>{0});
    replaceTabsBySpaces(*plain, 8, 4);
    EXPECT_EQ(plain->getContent(), L"aaaa bbbb   c") << "column 9 counted through the wrap";
    TabColumnMeasure::install(std::make_shared<FixedWidthColumns>());
    replaceTabsBySpaces(*wrapped, 8, 4);
    EXPECT_EQ(wrapped->getContent(), L"aaaa bbbb    c") << "column 4 of the second display line";
}

} // namespace
