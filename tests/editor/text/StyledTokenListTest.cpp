/*
 * Checks how a document range becomes a list of tokens that can be styled, measured and broken
 * into lines. Most tests build a one-paragraph text, turn it into a fresh unmeasured list with
 * listOf() and hand that to update() on a second, kept list, which takes over the tokens and
 * measures what it does not know yet. Only then do nextLine() and the width checks have sizes to
 * work with. FakeMeasurer replaces real fonts: a character is 10 pixels wide at scale 1, so
 * expected widths can be worked out by hand. Styling tests skip measuring and compare the token
 * texts, flags and mark slots as one string.
 */
#include "editor/text/StyledTokenList.h"

#include "base/Constants.h"
#include "FakeMeasurer.h"
#include "data/Memo.h"
#include "data/Text.h"

#include <gtest/gtest.h>

namespace {

const wxString T = TIMESTAMP_CHAR;

std::shared_ptr<Text> makeText(const std::wstring& content)
{
    return std::make_shared<Text>(L"Interview", std::vector<std::wstring>{content}, nullptr, nullptr);
}

// Covers the whole document with one list. The tokens come back without sizes; those are filled in
// when the list goes through update(). A null font is allowed and is used below for the cases that
// must not measure.
StyledTokenList listOf(const Document& document, const wxFont* font = testFont(), bool monospaced = false,
                       double scale = 1.0)
{
    return StyledTokenList(&document, Range(0, document.getLength()), font, monospaced, scale);
}

// Each token as its text, with "*" behind bold ones, "/" behind italic ones
// and the used mark slots in brackets, joined by "|".
wxString describe(const StyledTokenList& list)
{
    wxString all;
    for (const auto& token : list.getTokens()) {
        if (!all.empty())
            all += "|";
        all += token->text;
        if (token->styleFlags & 1)
            all += "*";
        if (token->styleFlags & 2)
            all += "/";
        wxString slots;
        // A default RgbColour is not ok, which is how an unused slot is told from a used one, so
        // black still counts as a mark.
        for (int slot = 0; slot < StyledToken::MARK_SLOTS; ++slot)
            if (token->markColours[slot].isOk())
                slots += wxString::Format("%d", slot);
        if (!slots.empty())
            all += "[" + slots + "]";
    }
    return all;
}

TEST(StyledTokenList, StylesRangesBySplittingTokens)
{
    const RgbColour red(255, 0, 0);
    struct Step {
        int start, length, flags;
        bool mark;
    };
    // The slot case in steps: "ab " gets slot 0; "a" is split off and, with slot 0 taken, gets
    // slot 1; "cd" gets slot 0. The last mark spans all three tokens and needs one slot free on
    // each of them, so it takes 2, although "b " and "cd" still have 1 free. Flags add up instead
    // of replacing each other: in "bold it" the letters "ld" lie in both ranges and end up bold
    // and italic.
    const struct {
        const char* what;
        std::wstring content;
        std::vector<Step> steps;
        const wchar_t* expected;
    } cases[] = {
        {"a range inside one token splits it into three", L"abcdef gh", {{2, 2, 1, false}}, L"ab|cd*|ef |gh"},
        {"a range over token borders", L"one two", {{2, 3, 2, false}}, L"on|e /|t/|wo"},
        {"an empty range only splits", L"abc", {{1, 0, 1, false}}, L"a|bc"},
        {"runs of two flags in turn", L"bold it", {{0, 4, 1, false}, {2, 5, 2, false}}, L"bo*|ld*/| /|it/"},
        {"a mark takes slot 0", L"word", {{0, 4, 0, true}}, L"word[0]"},
        {"slots 0 and 1 used on one token, 0 on another: slot 2 on all",
         L"ab cd",
         {{0, 3, 0, true}, {0, 1, 0, true}, {3, 2, 0, true}, {0, 5, 0, true}},
         L"a[012]|b [02]|cd[02]"},
        {"a passage that only meets a used token takes slot 0", L"ab cd", {{0, 3, 0, true}, {3, 2, 0, true}},
         L"ab [0]|cd[0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto text = makeText(c.content);
        StyledTokenList list = listOf(*text);
        // The steps run in order on the same list, so later ones meet tokens that earlier ones
        // have already split.
        for (const auto& step : c.steps)
            list.styleRange(step.start, step.length, step.flags,
                            TokenColours{RgbColour(), RgbColour(), step.mark ? red : RgbColour()});
        EXPECT_EQ(describe(list), c.expected);
        wxString joined;
        for (const auto& token : list.getTokens())
            joined += token->text;
        EXPECT_EQ(joined, c.content) << "styling changed the characters";
    }
}

TEST(StyledTokenList, FullMarkSlotsStillStyleAndColour)
{
    const auto text = makeText(L"word");
    StyledTokenList list = listOf(*text);
    // Each slot gets its own red value, so a slot overwritten later would show up in the last
    // loop.
    for (int i = 0; i < StyledToken::MARK_SLOTS; ++i)
        list.styleRange(0, 4, 0, TokenColours{RgbColour(), RgbColour(), RgbColour(i, 0, 0)});
    // A result equal to MARK_SLOTS, one past the last valid index, means that no slot is free over
    // the range.
    EXPECT_EQ(list.findFreeMarkSlot(0, 4), StyledToken::MARK_SLOTS);
    // The range splits "word" into "w", "or" and "d". Its mark colour finds no slot and is
    // dropped, while the flag, background and foreground are still applied.
    list.styleRange(1, 2, 1, TokenColours{RgbColour(1, 2, 3), RgbColour(4, 5, 6), RgbColour(200, 0, 0)});
    ASSERT_EQ(list.getTokens().size(), 3u);
    const StyledToken& middle = **std::next(list.getTokens().begin());
    EXPECT_EQ(middle.text, L"or");
    EXPECT_EQ(middle.styleFlags, 1);
    EXPECT_EQ(middle.background, RgbColour(1, 2, 3));
    EXPECT_EQ(middle.foreground, RgbColour(4, 5, 6));
    for (int i = 0; i < StyledToken::MARK_SLOTS; ++i)
        EXPECT_EQ(middle.markColours[i], RgbColour(i, 0, 0)) << "slot " << i;
}

TEST(StyledTokenList, TimestampMarksAreTokensOnlyInTexts)
{
    // The same three characters go into a text and a memo. Both give three tokens, but only the
    // text's middle one becomes a TimestampToken.
    const std::wstring content = std::wstring(L"a") + TIMESTAMP_MARK_CHAR + L"b";
    const auto text = makeText(content);
    text->addTimestamp(1, 61000);
    const auto memo = std::make_shared<Memo>(Memoable::WeakPtr(), std::vector<std::wstring>{content});

    FakeMeasurer measurer;
    StyledTokenList inText;
    inText.update(measurer, listOf(*text));
    ASSERT_EQ(inText.getTokens().size(), 3u);
    const auto& stamp = *std::next(inText.getTokens().begin());
    // This must stop the test on failure, because the static_cast below is only valid for a
    // TimestampToken.
    ASSERT_TRUE(stamp->isTimestamp());
    EXPECT_EQ(static_cast<TimestampToken&>(*stamp).timestamp.getMilliseconds(), 61000);
    // Its display text "#00:01:01-0#" is measured, not the mark character.
    EXPECT_EQ(stamp->width, 120);

    const StyledTokenList inMemo = listOf(*memo);
    ASSERT_EQ(inMemo.getTokens().size(), 3u);
    EXPECT_FALSE((*std::next(inMemo.getTokens().begin()))->isTimestamp());
}

TEST(StyledTokenList, UpdateMeasuresOnlyNewTokens)
{
    auto text = makeText(L"one two three four");
    FakeMeasurer measurer;
    StyledTokenList kept;
    // The first update finds nothing to reuse, so every token is measured here.
    kept.update(measurer, listOf(*text));
    for (const auto& token : kept.getTokens())
        EXPECT_GT(token->width, 0) << token->text;

    // One word edited: only it and the kerning of its neighbour are measured.
    text = makeText(L"one twice three four");
    // Clears the log of the first round, so that what remains afterwards comes from the second
    // update alone.
    measurer.measured.clear();
    kept.update(measurer, listOf(*text));
    EXPECT_EQ(measurer.measured, (std::vector<wxString>{L"twice "})) << "only the new word is measured";

    // Another scale shares nothing.
    measurer.measured.clear();
    kept.update(measurer, listOf(*text, testFont(), false, 2.0));
    // All four words are measured again although their text is the same: a size only holds for the
    // scale it was measured at.
    EXPECT_EQ(measurer.measured.size(), 4u);
    EXPECT_EQ(kept.getTokens().front()->width, 80) << "\"one \" at scale 2";

    // Without a font nothing is measured and the fresh tokens are not taken.
    StyledTokenList unfonted;
    unfonted.update(measurer, listOf(*text, nullptr));
    EXPECT_TRUE(unfonted.isEmpty());
}

// A block laid out again takes over the sizes of its old painted tokens;
// a word the old paint had split (by a mark, a coding's end, a search hit)
// has no whole counterpart there and stays unmeasured until laid out. The
// layout measures it instead of copying its empty size, whatever the old
// paint split.
TEST(StyledTokenList, ATokenTakenOverUnmeasuredIsMeasuredWhenLaidOut)
{
    const auto text = makeText(L"in high school, Basic");
    // "school" starts at offset 8. The first range covers exactly that word, the second ends after
    // "sc", and the third runs from the "gh" of "high" to the "sch" of "school". Each leaves the
    // painted list without a whole token for at least one word.
    const struct {
        const char* what;
        int start, length;
    } splits[] = {
        {"a mark on the word", 8, 6},
        {"a coding ending inside the word", 0, 10},
        {"a search hit across two words", 5, 6},
    };
    for (const auto& c : splits) {
        SCOPED_TRACE(c.what);
        FakeMeasurer measurer;
        StyledTokenList painted;
        StyledTokenList marked = listOf(*text);
        marked.styleRange(c.start, c.length, 0, TokenColours{RgbColour(255, 80, 0), RgbColour(255, 255, 255), {}});
        painted.update(measurer, marked);

        StyledTokenList relaid = listOf(*text);
        // Copies sizes from the split list first; the update after it has to fill in the words
        // that found no counterpart.
        relaid.takeOverSizes(painted);
        relaid.update(measurer, listOf(*text));
        for (const auto& token : relaid.getTokens())
            EXPECT_GT(token->width, 0) << '"' << token->text << '"';
        int width = 0, height = 0;
        relaid.nextLine(1000, width, height);
        // The text has 21 characters, so the single line must be 210 pixels wide. A word left at
        // width 0 would make it shorter.
        EXPECT_EQ(width, 10 * text->getLength()) << "every character takes its room";
    }
}

TEST(StyledTokenList, KerningJoinsAWordSplitByAStyle)
{
    const auto text = makeText(L"fi x");
    FakeMeasurer measurer;
    StyledTokenList fresh = listOf(*text);
    // Makes only the "i" italic, which cuts "fi " into "f", "i" and " ". The kerning is kept on
    // the token before the cut.
    fresh.styleRange(1, 1, 2, TokenColours{});
    StyledTokenList kept;
    kept.update(measurer, fresh);
    const auto& f = kept.getTokens().front();
    EXPECT_EQ(f->text, L"f");
    EXPECT_EQ(f->kerning, 2) << "\"f\" and \"i\" set together are 2 pixels narrower";
    int width = 0, height = 0;
    kept.nextLine(1000, width, height);
    // Four characters take 40 pixels, less the kerning of 2.
    EXPECT_EQ(width, 38) << "laid out as tightly as the unsplit \"fi \" plus \"x\"";
}

// Line breaking with widths set by hand: every case lists the token widths
// (0 for a tab) and expects the token texts per line.
TEST(StyledTokenList, BreaksTokensIntoLines)
{
    const auto text = makeText(L"aa bb\tcc dd");
    StyledTokenList list = listOf(*text);
    // "aa " 30, "bb\t" (not one tab) 30, "cc " 30, "dd" 20.
    FakeMeasurer measurer;
    StyledTokenList kept;
    kept.update(measurer, list);
    struct Line {
        std::vector<wxString> tokens;
        int width;
    };
    const struct {
        int maxWidth;
        std::vector<Line> lines;
    } cases[] = {
        {1000, {{{L"aa ", L"bb\t", L"cc ", L"dd"}, 110}}},
        {60, {{{L"aa ", L"bb\t"}, 60}, {{L"cc ", L"dd"}, 50}}},
        // A word wider than the line stands alone; the next starts a new line.
        {10, {{{L"aa "}, 30}, {{L"bb\t"}, 30}, {{L"cc "}, 30}, {{L"dd"}, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxWidth);
        // The cases share one measured list, so the walk over its lines has to start again from
        // the first token.
        kept.rewind();
        for (const auto& expected : c.lines) {
            ASSERT_TRUE(kept.hasMoreLines());
            int width = 0, height = 0;
            // The two iterators are a half-open range: last is the first token of the next line.
            // At a maximum of 60 the first line is filled exactly, so a token that just fits stays
            // on it.
            const auto [first, last] = kept.nextLine(c.maxWidth, width, height);
            std::vector<wxString> texts;
            for (auto it = first; it != last; ++it)
                texts.push_back((*it)->text);
            EXPECT_EQ(texts, expected.tokens);
            EXPECT_EQ(width, expected.width);
        }
        EXPECT_FALSE(kept.hasMoreLines());
    }
}

TEST(StyledTokenList, TabsStopEverySixtyPixelsAndLinesTakeThePushedWordsHeight)
{
    FakeMeasurer measurer;
    StyledTokenList kept;
    const auto tabbed = makeText(L"x \tab");
    kept.update(measurer, listOf(*tabbed));
    ASSERT_EQ(describe(kept), L"x |\t|ab");
    EXPECT_EQ((*std::next(kept.getTokens().begin()))->width, -1) << "a lone tab measures -1";
    int width = 0, height = 0;
    kept.nextLine(1000, width, height);
    EXPECT_EQ(width, 60 + 20) << "the tab advances from 20 to the stop at 60";

    // A taller word that is tried and pushed down still raises the line.
    StyledTokenList tall = listOf(*makeText(L"aa bb"));
    kept.update(measurer, tall);
    kept.getTokens().back()->height = 40;
    height = 5;
    // "aa " fills the 30 pixels exactly and "bb" is pushed down. The previous text had been walked
    // to its end, so this also relies on update() starting the walk anew.
    kept.nextLine(30, width, height);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 40);
}

// After the time stamps of a text moved, a list that starts in a later
// paragraph must look its stamps up at their document positions.
TEST(StyledTokenList, RemeasuresTimestampsAtTheirDocumentPositions)
{
    // 39 characters plus one for the paragraph break put the second paragraph at offset 40 and its
    // stamp at 41.
    std::wstring first(39, L'x');
    const std::wstring second = std::wstring(L"a") + TIMESTAMP_MARK_CHAR + L"b";
    const auto text = std::make_shared<Text>(L"Interview", std::vector<std::wstring>{first, second}, nullptr, nullptr);
    text->addTimestamp(41, 1000);
    // A decoy at offset 1, the stamp's position within the list. A lookup that forgot the list's
    // start would find 999000.
    text->addTimestamp(1, 999000);
    FakeMeasurer measurer;
    StyledTokenList kept;
    kept.update(measurer, StyledTokenList(text.get(), Range(40, 3), testFont(), false, 1.0));
    // Holds a reference into the kept list, so the checks after remeasureTimestamps() only pass if
    // the token is updated in place.
    const auto& stamp = static_cast<TimestampToken&>(**std::next(kept.getTokens().begin()));
    EXPECT_EQ(stamp.timestamp.getMilliseconds(), 1000);

    // 3723000 ms is 3600 + 120 + 3 seconds, hence 01:02:03 in the display text.
    text->setTimestampAt(41, Timestamp(3723000));
    kept.remeasureTimestamps(measurer, text.get());
    EXPECT_EQ(stamp.timestamp.getMilliseconds(), 3723000) << "looked up at 40 + 1, not at offset 1";
    EXPECT_EQ(stamp.timestamp.getDisplayText(), L"#01:02:03-0#");
    EXPECT_EQ(stamp.width, 120);
}

TEST(StyledTokenList, FindsTheWrappedLineStartInDisplayColumns)
{
    const auto text = makeText(std::wstring(L"aaaa bbbb ") + TIMESTAMP_MARK_CHAR + L" cc dd");
    text->addTimestamp(10, 5000);
    const struct {
        int column, lineWidth;
        int start, columnAfter;
    } cases[] = {
        {2, 8, 0, 2},  // first line "aaaa " (5) + "bbbb " would be 10 > 8
        {6, 8, 5, 6},  // "bbbb " starts the second line at 5
        {6, 20, 0, 6}, // no wrap
        // The stamp shows 12 columns: "cc" after it lies 11 columns further.
        {12, 20, 10, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " in " << c.lineWidth);
        // Without a font there are no pixel widths; the monospaced list counts display columns
        // instead.
        StyledTokenList list = listOf(*text, nullptr, true);
        // The column goes in as a document column and comes back as a display column. With a line
        // width of 20, the first two words take 10 and the stamp's 12 would reach 22, so the line
        // starts at the stamp, offset 10. Column 12 becomes 10 + 12 + 1 = 23.
        int column = c.column;
        EXPECT_EQ(list.wrappedLineStart(column, c.lineWidth), c.start);
        EXPECT_EQ(column, c.columnAfter);
    }
}

TEST(StyledTokenList, FindsTokensByOffsetAndComparesStyles)
{
    const auto text = makeText(L"ab cd");
    StyledTokenList list = listOf(*text);
    const struct {
        int offset, token, start;
    } cases[] = {{0, 0, 0}, {2, 0, 0}, {3, 1, 3}, {9, 1, 3}};
    // "ab " covers offsets 0 to 2 and "cd" starts at 3. An offset past the end, such as 9, yields
    // the last token with that token's start.
    for (const auto& c : cases) {
        int start = -7;
        const auto token = list.tokenAt(c.offset, start);
        EXPECT_EQ(token, *std::next(list.getTokens().begin(), c.token)) << c.offset;
        EXPECT_EQ(start, c.start) << c.offset;
    }
    // An empty list returns null and must leave the start argument alone; -7 can never be a real
    // start, so any write would show.
    int untouched = -7;
    EXPECT_EQ(StyledTokenList().tokenAt(0, untouched), nullptr);
    EXPECT_EQ(untouched, -7);

    StyledTokenList other = listOf(*text);
    EXPECT_TRUE(list == other);
    // Only the foreground differs here, which is enough to make the lists unequal. The two lists
    // hold separate tokens, so equality goes by content.
    other.styleRange(0, 5, 0, TokenColours{RgbColour(), RgbColour(0, 0, 1), RgbColour()});
    EXPECT_FALSE(list == other);
    list.styleRange(0, 5, 0, TokenColours{RgbColour(), RgbColour(0, 0, 1), RgbColour()});
    EXPECT_TRUE(list == other);
}

} // namespace
