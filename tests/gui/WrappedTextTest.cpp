// Wrapping measured in the test's own DC: every expected width and break comes
// from extents measured there, never from fixed numbers.
#include "gui/WrappedText.h"

#include "base/Constants.h"
#include "editor/text/WordTokenizer.h"
#include "gui/Fonts.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <algorithm>

namespace {

class WrapTest : public ::testing::Test {
protected:
    WrapTest() : bitmap(1, 1), dc(bitmap) { dc.SetFont(Fonts::getFont(TEXT_FONT_NORMAL)); }

    int width(const wxString& text) { return text.empty() ? 0 : dc.GetTextExtent(text).x; }
    int height(const wxString& text) { return dc.GetTextExtent(text).y; }

    static wxString joined(const std::vector<TextSegment>& segments)
    {
        wxString all;
        for (const TextSegment& segment : segments)
            all += segment.text;
        return all;
    }

    // Each segment carries the width of its own text in this DC.
    void expectRealWidths(const WrappedText& wrapped)
    {
        for (const TextSegment& segment : wrapped.getSegments())
            EXPECT_EQ(segment.width, width(segment.text)) << segment.text;
    }

    wxBitmap bitmap;
    wxMemoryDC dc;
};

TEST_F(WrapTest, WordsThatFitStayWholeAndCountTheirLines)
{
    const wxString text = L"aaa bbb ccc";
    const int twoWords = width(L"aaa ") + width(L"bbb ");
    // A line as wide as the widest word: each word on a line of its own.
    const int widestWord = std::max({width(L"aaa "), width(L"bbb "), width(L"ccc")});
    struct Case {
        int width;
        int lines;
    };
    for (const Case c : {Case{width(text) + 10, 1}, Case{twoWords, 2}, Case{widestWord + 1, 3}}) {
        SCOPED_TRACE(c.width);
        const WrappedText wrapped = wrapText(dc, text, c.width, 10);
        EXPECT_TRUE(wrapped.isValid());
        EXPECT_FALSE(wrapped.isTruncated());
        EXPECT_EQ(wrapped.getLineCount(), c.lines);
        EXPECT_EQ(wrapped.isMultiLine(), c.lines > 1);
        EXPECT_EQ(wrapped.getWidth(), c.width);
        EXPECT_EQ(wrapped.getLineHeight(), height(L"aaa "));
        ASSERT_EQ(wrapped.getSegments().size(), 3u);
        EXPECT_EQ(joined(wrapped.getSegments()), text);
        expectRealWidths(wrapped);
    }
}

TEST_F(WrapTest, EmptyTextHasNoSegments)
{
    const WrappedText wrapped = wrapText(dc, L"", 100, 3);
    EXPECT_TRUE(wrapped.isValid());
    EXPECT_TRUE(wrapped.getSegments().empty());
    EXPECT_FALSE(wrapped.isTruncated());
    EXPECT_EQ(layoutWrappedText(dc, wrapped).size, wxSize(0, 0));
    EXPECT_FALSE(WrappedText().isValid());
    EXPECT_EQ(layoutWrappedText(dc, WrappedText()).size, wxSize(0, 0));
}

// A word without separators wider than the line is cut into pieces of one
// character fewer than would fit; the last piece is the rest that fits.
TEST_F(WrapTest, CutsAWordWiderThanTheLine)
{
    const wxString word = L"Donaudampfschifffahrtsgesellschaft";
    for (const int chars : {3, 5, 8, 13}) {
        const int lineWidth = width(word.Left(chars));
        SCOPED_TRACE(lineWidth);
        const WrappedText wrapped = wrapText(dc, word, lineWidth, 100);
        const std::vector<TextSegment>& pieces = wrapped.getSegments();
        ASSERT_GT(pieces.size(), 1u);
        EXPECT_EQ(joined(pieces), word);
        expectRealWidths(wrapped);
        size_t start = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const wxString& piece = pieces[i].text;
            EXPECT_LE(pieces[i].width, lineWidth) << piece;
            if (i + 1 < pieces.size()) {
                // Within the rest of the word, one more character would fit, two would not.
                wxArrayInt extents;
                dc.GetPartialTextExtents(word.substr(start), extents);
                EXPECT_LE(extents[piece.length()], lineWidth) << piece;
                EXPECT_GT(extents[piece.length() + 1], lineWidth) << piece;
            }
            start += piece.length();
        }
    }
}

// Where one character fits but two do not, and where not even one fits,
// every character still shows, each measured with its own width.
TEST_F(WrapTest, KeepsOneCharacterPerLineAtNarrowWidths)
{
    const std::pair<wxString, int> cases[] = {
        {L"mmmm", width(L"m")},
        {L"mmmm", width(L"m") + width(L"m") / 2},
        {L"ab cd", 1},
        {L"ab cd", 0},
    };
    for (const auto& [text, lineWidth] : cases) {
        SCOPED_TRACE(testing::Message() << text << " in " << lineWidth);
        const WrappedText wrapped = wrapText(dc, text, lineWidth, 100);
        ASSERT_EQ(wrapped.getSegments().size(), text.length());
        for (const TextSegment& segment : wrapped.getSegments())
            EXPECT_EQ(segment.text.length(), 1u);
        EXPECT_EQ(joined(wrapped.getSegments()), text);
        expectRealWidths(wrapped);
        EXPECT_EQ(wrapped.getLineCount(), static_cast<int>(text.length()));
        // Each character opens its own line; none starts the text with an empty one.
        const WrappedLayout layout = layoutWrappedText(dc, wrapped);
        if (lineWidth > 0) {
            ASSERT_FALSE(layout.segments.empty());
            EXPECT_EQ(layout.segments.front().position, wxPoint(0, 0));
        }
    }
}

TEST_F(WrapTest, NeverCutsInsideACombinedCharacter)
{
    const std::pair<wxString, wxString> cases[] = {
        {L"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", L"\u0301"},
        {L"\u0928\u092e\u0938\u094d\u0924\u0947\u0928\u092e\u0938\u094d\u0924\u0947", L"\u094d\u0947"},
    };
    for (const auto& [word, marks] : cases) {
        for (int lineWidth = 1; lineWidth < width(word); lineWidth += 3) {
            SCOPED_TRACE(testing::Message() << word << " in " << lineWidth);
            const WrappedText wrapped = wrapText(dc, word, lineWidth, 100);
            EXPECT_EQ(joined(wrapped.getSegments()), word);
            for (const TextSegment& segment : wrapped.getSegments()) {
                EXPECT_EQ(marks.find(segment.text[0]), wxString::npos) << "a piece starts with a combining mark";
                EXPECT_EQ(characterEnds(segment.text).back(), segment.text.length());
            }
        }
    }
}

// Whatever the width, the laid-out lines hold the whole text and no segment
// reaches past the width unless it is a single character alone on its line.
TEST_F(WrapTest, LinesNeverOverflowAndLoseNothing)
{
    const wxString texts[] = {
        L"Ein Interview über Arbeit, Familie und Freizeit: wer erzählt was?",
        L"Привет, мир. Это длинное-предлинное предложение без конца.",
        L"日本語のテキストは空白なしで続きます。次の文も長いです。",
        L"مرحبا بالعالم، هذه جملة طويلة للاختبار",
        L"tab\tand  two spaces, then a verylongwordwithoutanybreakinside.",
    };
    for (const wxString& text : texts) {
        for (int lineWidth = 1; lineWidth <= width(text) + 5; lineWidth += 7) {
            SCOPED_TRACE(testing::Message() << text << " in " << lineWidth);
            const WrappedText wrapped = wrapText(dc, text, lineWidth, 1000);
            ASSERT_FALSE(wrapped.isTruncated());
            ASSERT_EQ(joined(wrapped.getSegments()), text);
            const WrappedLayout layout = layoutWrappedText(dc, wrapped);
            ASSERT_EQ(layout.segments.size(), wrapped.getSegments().size());
            for (const PlacedSegment& placed : layout.segments) {
                if (characterEnds(placed.text).size() > 1 || placed.position.x > 0) {
                    EXPECT_LE(placed.position.x + placed.width, lineWidth) << placed.text;
                }
                EXPECT_LE(placed.position.x + placed.width, std::max(lineWidth, placed.width)) << placed.text;
            }
            EXPECT_EQ(layout.size.y % wrapped.getLineHeight(), 0);
        }
    }
}

// With one line allowed, the first word of the second line ends the first
// line, shortened to the room left and ending in the ellipsis.
TEST_F(WrapTest, TruncatesToTheMaximumLines)
{
    const wxString text = L"first second third";
    const int lineWidth = width(L"first ") + width(L"sec");
    ASSERT_LE(width(L"second "), lineWidth);
    const WrappedText wrapped = wrapText(dc, text, lineWidth, 1);
    EXPECT_TRUE(wrapped.isTruncated());
    EXPECT_EQ(wrapped.getLineCount(), 2);
    ASSERT_EQ(wrapped.getSegments().size(), 2u);
    EXPECT_EQ(wrapped.getSegments().back().text, L"second ");

    const WrappedLayout layout = layoutWrappedText(dc, wrapped);
    ASSERT_EQ(layout.segments.size(), 2u);
    const PlacedSegment& last = layout.segments.back();
    EXPECT_TRUE(last.text.StartsWith(L"s") && last.text.EndsWith(ELLIPSIS)) << last.text;
    EXPECT_EQ(last.position, wxPoint(width(L"first "), 0));
    EXPECT_EQ(last.width, width(last.text));
    EXPECT_LE(last.position.x + last.width, lineWidth);
    EXPECT_EQ(layout.size, wxSize(last.position.x + last.width, wrapped.getLineHeight()));

    // Where not even one character and the ellipsis fit into the room left,
    // the words before give up their end instead of the line overflowing.
    const int tightWidth = width(L"aaaaaaaa ") + 2;
    const WrappedText tight = wrapText(dc, L"aaaaaaaa bb cc", tightWidth, 1);
    ASSERT_TRUE(tight.isTruncated());
    const WrappedLayout tightLayout = layoutWrappedText(dc, tight);
    ASSERT_EQ(tightLayout.segments.size(), 1u);
    EXPECT_TRUE(tightLayout.segments[0].text.StartsWith(L"aaa") && tightLayout.segments[0].text.EndsWith(ELLIPSIS))
        << tightLayout.segments[0].text;
    EXPECT_LE(tightLayout.size.x, tightWidth);
    // A character too wide for the line keeps the ellipsis alone.
    const WrappedText narrow = wrapText(dc, L"mm", 1, 1);
    ASSERT_TRUE(narrow.isTruncated());
    EXPECT_EQ(layoutWrappedText(dc, narrow).segments.back().text, ELLIPSIS);
}

// A line break ends its line whatever the width, adds no width and no
// height, and the line after it keeps its indentation.
TEST_F(WrapTest, LineBreaksEndTheirLine)
{
    struct Case {
        wxString text;
        std::vector<std::pair<wxString, int>> drawn; // text and line of each placed segment
    };
    const Case cases[] = {
        {L"one\ntwo\r\nthree\u2029four\rfive", {{L"one", 0}, {L"two", 1}, {L"three", 2}, {L"four", 3}, {L"five", 4}}},
        {L"a\n\nb", {{L"a", 0}, {L"", 1}, {L"b", 2}}},
        {L"a\n  b", {{L"a", 0}, {L" ", 1}, {L" ", 1}, {L"b", 1}}},
        {L"end\n", {{L"end", 0}}},
        {L"\u2029", {{L"", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.utf8_string());
        const WrappedText wrapped = wrapText(dc, c.text, 1000, 100);
        EXPECT_EQ(joined(wrapped.getSegments()), c.text);
        EXPECT_EQ(wrapped.getLineHeight(), height(L"a"));
        EXPECT_EQ(wrapped.getLineCount(), c.drawn.back().second + 1);
        const WrappedLayout layout = layoutWrappedText(dc, wrapped);
        ASSERT_EQ(layout.segments.size(), c.drawn.size());
        for (size_t i = 0; i < c.drawn.size(); ++i) {
            EXPECT_EQ(layout.segments[i].text, c.drawn[i].first);
            EXPECT_EQ(layout.segments[i].width, width(c.drawn[i].first));
            EXPECT_EQ(layout.segments[i].position.y, c.drawn[i].second * wrapped.getLineHeight());
        }
        EXPECT_EQ(layout.size.y, (c.drawn.back().second + 1) * wrapped.getLineHeight());
    }
    // A word cut by the width keeps its line break on its last piece.
    const WrappedText cut = wrapText(dc, L"mmmmmm\nx", width(L"mmm"), 100);
    EXPECT_EQ(joined(cut.getSegments()), L"mmmmmm\nx");
    EXPECT_EQ(layoutWrappedText(dc, cut).segments.back().position.x, 0);
    // Truncated behind a line break, the missing text follows after a space,
    // and the ellipsis ends it also where it would fit whole.
    const WrappedLayout roomy = layoutWrappedText(dc, wrapText(dc, L"one\ntwo\nthree", 1000, 1));
    ASSERT_EQ(roomy.segments.size(), 2u);
    EXPECT_EQ(roomy.segments.back().text, L" two" + ELLIPSIS);
    // Truncated behind a line break, the missing text follows after a space.
    const WrappedText truncated = wrapText(dc, L"Line one\nline two", width(L"Line one line"), 1);
    ASSERT_TRUE(truncated.isTruncated());
    const WrappedLayout layout = layoutWrappedText(dc, truncated);
    EXPECT_TRUE(layout.segments.back().text.StartsWith(L" l") && layout.segments.back().text.EndsWith(ELLIPSIS))
        << layout.segments.back().text;
    EXPECT_LE(layout.size.x, width(L"Line one line"));
}

TEST_F(WrapTest, DropsTheSpaceOrTabThatOpensALine)
{
    const int lineWidth = width(L"aaa");
    const WrappedText wrapped({{L"aaa", width(L"aaa")}, {L" bbb", width(L" bbb")}, {L"\tccc", width(L"\tccc")}},
                              height(L"aaa"), false, 3, lineWidth);
    const WrappedLayout layout = layoutWrappedText(dc, wrapped);
    ASSERT_EQ(layout.segments.size(), 3u);
    const int line = wrapped.getLineHeight();
    EXPECT_EQ(layout.segments[1].text, L"bbb");
    EXPECT_EQ(layout.segments[1].position, wxPoint(0, line));
    EXPECT_EQ(layout.segments[1].width, width(L"bbb"));
    EXPECT_EQ(layout.segments[2].text, L"ccc");
    EXPECT_EQ(layout.segments[2].position, wxPoint(0, 2 * line));
    EXPECT_EQ(layout.size, wxSize(std::max({width(L"aaa"), width(L"bbb"), width(L"ccc")}), 3 * line));
}

} // namespace
