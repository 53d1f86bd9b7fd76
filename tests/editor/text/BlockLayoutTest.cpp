/*
 * Checks the geometry blocks compute and what they paint, using the fake measurer's fixed sizes so
 * that every expected pixel can be worked out by hand. A test builds tokens, lays the block out
 * with them and only then asks for sizes, caret rectangles, positions or hits, since those answers
 * come from the stored layout. A line step is 16 pixels of text plus at least one stripe row of 4,
 * which gives the 20 seen in many numbers. Blocks made with block() stay outside the fixture's
 * chain and are deleted by the test, while those made with add() hang on head.
 */
#include "BlockFixture.h"

#include "base/Constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

namespace {

// Records what a painting walk draws.
class RecordingPainter : public BlockPainter {
public:
    void fillRect(const wxRect& rect, const RgbColour& colour) override { fills.emplace_back(rect, colour); }
    void drawText(const wxString& text, const wxPoint& at, const MeasureFont&, const RgbColour& colour) override
    {
        texts.push_back({text, at, colour});
    }
    // Hovering is stored as red and its absence as black, so a check can read it from the colour
    // of the record.
    void drawTimestamp(const Timestamp& timestamp, const wxPoint& at, const MeasureFont&, bool hovered) override
    {
        stamps.push_back({timestamp.getDisplayText(), at, hovered ? RgbColour(255, 0, 0) : RgbColour(0, 0, 0)});
    }
    // Makes one record per line of a label, all at the same point, so the size of labels counts
    // lines and not calls.
    void drawLabel(const std::vector<wxString>& lines, const wxPoint& at, double, const RgbColour& colour) override
    {
        for (const auto& line : lines)
            labels.push_back({line, at, colour});
    }
    void drawPin(const wxPoint& at, int size) override { pins.emplace_back(at, size); }

    struct Drawn {
        wxString text;
        wxPoint at;
        RgbColour colour;
    };
    std::vector<std::pair<wxRect, RgbColour>> fills;
    std::vector<Drawn> texts, stamps, labels;
    std::vector<std::pair<wxPoint, int>> pins;
};

TEST_F(BlockTest, TabsAdvanceToTheNextSixtyPixelStop)
{
    const auto doc = text({L"ab \tc"});
    // The width of the token before the tab, and where "c" then starts.
    const std::pair<int, int> cases[] = {{120, 180}, {125, 180}, {59, 60}, {60, 120}};
    // The stop is the next multiple of 60 strictly to the right. 125 goes to 180, and 60, already
    // on a stop, goes a full step on to 120.
    for (const auto& [before, expected] : cases) {
        SCOPED_TRACE(before);
        Block* b = block(doc, 0, doc->getLength());
        StyledTokenList tokens = b->buildTokens(1.0, 1000);
        // A width set beforehand is kept by the measuring.
        tokens.getTokens().front()->width = before;
        b->layout(tokens, 1000);
        // Position 4 is "c", the first character behind the tab at 3.
        EXPECT_EQ(b->rectOfPosition(4).x, expected);
        delete b;
    }
}

TEST_F(BlockTest, LinesLeaveRoomForTheCodingStripes)
{
    const auto doc = text({L"aaaa bbbb cccc"});
    const struct {
        // The text is 14 characters, 140 pixels. At width 100 it breaks into "aaaa bbbb ", which
        // fills the line exactly, and "cccc". Height is the number of lines times 16 plus one
        // stripe row per coding, with a minimum of one row.
        int visibleCodings, width, height;
    } cases[] = {
        {0, 1000, 16 + STRIPE},      // no codings shown: still one stripe row
        {3, 1000, 16 + 3 * STRIPE},  // three rows
        {0, 100, 2 * (16 + STRIPE)}, // wrapped into two lines
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visibleCodings << " codings, width " << c.width);
        Block* b = block(doc, 0, doc->getLength(), c.visibleCodings);
        b->layout(b->buildTokens(1.0), c.width);
        // The block takes the full width it was given, not the width of its text.
        EXPECT_EQ(b->getSize(), wxSize(c.width, c.height));
        EXPECT_FALSE(b->needsLayout());
        delete b;
    }
}

TEST_F(BlockTest, EmptyBlocksTakeOneCharacterHeight)
{
    const auto doc = text({L"", L"", L"x"});
    add(doc);
    ASSERT_EQ(chain(), "0-0 1-1 2-3");
    layoutAll(500);
    // An empty block has no stripe row, so its height builds on 16 and not on 20.
    EXPECT_EQ(nth(0)->getSize().y, 8) << "followed by an empty block of the same text: half";
    EXPECT_EQ(nth(1)->getSize().y, 16 + 2) << "one character height and the step to a non-empty paragraph";

    // Stands alone, with no following block to shorten it or add spacing, so it shows the plain
    // character height.
    Block* null = new Block(NullDocument::getShared(), 0, 0, 0, &measurer, testFont(), false, -1, STRIPE, LABEL_GAP);
    null->layout(null->buildTokens(1.0), 500);
    EXPECT_EQ(null->getSize().y, 16);
    delete null;
}

TEST_F(BlockTest, SpacesParagraphsAndDocuments)
{
    const auto first = text({L"ab", L"cd"});
    const auto startsEmpty = text({L"", L"ab"});
    const auto other = text({L"xy"});
    const auto gap = text({L"ab", L"", L"cd"});
    // The memo belongs to no comment; its type and paragraphs are enough for the spacing rules.
    const auto memo = std::make_shared<Memo>(Memoable::WeakPtr(), std::vector<std::wstring>{L"mm", L"nn"});
    // One line of text with its single stripe row, 20 pixels. The expected heights add the gap
    // that the first block leaves below itself.
    const int line = 16 + STRIPE;
    const struct {
        // Describes two blocks to be linked. In "same paragraph" the ranges 0-1 and 1-2 touch
        // without a break between them, so no gap is due, while 0-2 and 3-5 are separate
        // paragraphs and get 10.
        const char* what;
        std::shared_ptr<Document> doc;
        int start, length;
        std::shared_ptr<Document> nextDoc;
        int nextStart, nextLength;
        int flags;
        int height;
    } cases[] = {
        {"text to its next paragraph", first, 0, 2, first, 3, 2, 0, line + 10},
        {"empty to non-empty paragraph", startsEmpty, 0, 0, startsEmpty, 1, 2, 0, 16 + 2},
        {"non-empty to empty paragraph", gap, 0, 2, gap, 3, 0, 0, line},
        {"no spacing option", first, 0, 2, first, 3, 2, Block::DISPLAY_NO_SPACING, line},
        {"same paragraph", first, 0, 1, first, 1, 1, 0, line},
        {"text to another text", first, 0, 2, other, 0, 2, 0, line + 10},
        {"text to a memo", first, 0, 2, memo, 0, 2, 0, line},
        {"memo to a text", memo, 0, 2, first, 0, 2, 0, line},
        {"memos keep their spacing without the option", memo, 0, 2, memo, 3, 2, Block::DISPLAY_NO_SPACING,
         line + 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Block* a = block(c.doc, c.start, c.length);
        Block* b = block(c.nextDoc, c.nextStart, c.nextLength);
        a->setDisplayFlags(c.flags);
        // Linking and flags come before the layout, because a block's height depends on what
        // follows it.
        Block::link(a, b, false);
        a->layout(a->buildTokens(1.0), 500);
        EXPECT_EQ(a->getSize().y, c.height);
        // Frees both blocks, since b hangs behind a.
        Block::deleteChain(a);
    }
}

TEST_F(BlockTest, FitsFixedWidthLinesByTenthsOfTheScale)
{
    const auto doc = text({L"x"});
    const struct {
        // A line holds 62 cells, each 10 pixels times the scale. For 775 the exact scale would be
        // 1.25; it is cut to 1.2, a cell is 12 pixels, 744 are used and 31 remain. The scale stays
        // between 0.5 and 2.4, so a very narrow width of 10 gives a negative rest, 10 - 310 =
        // -300.
        int width;
        double scale;
        int rest;
    } cases[] = {
        {775, 1.2, 775 - 62 * 12}, // needs 1.25: the last scale that stays below
        {620, 1.0, 0},             // exact fit
        {100000, 2.4, 100000 - 62 * 24},
        {10, 0.5, 10 - 62 * 5},
        {600, 0.9, 600 - 62 * 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Block b(doc, 0, 1, 0, &measurer, testFont(), true, Block::FIXED_WIDTH_CHARS, STRIPE, LABEL_GAP);
        int rest = -1;
        // Tenths have no exact binary form, so the scale is compared with a tolerance.
        EXPECT_NEAR(b.fitFixedWidth(c.width, rest), c.scale, 1e-9);
        EXPECT_EQ(rest, c.rest);
    }
}

// A block that starts inside a paragraph (behind an inline memo) continues
// the paragraph's wrapped line in fixed-width mode.
TEST_F(BlockTest, IndentsAContinuedParagraphInFixedWidthMode)
{
    // Eight cells to the line: "aaaa " | "bbbb cc " | "dd".
    const auto doc = text({L"aaaa bbbb cc dd"});
    Block b(doc, 10, 5, 0, &measurer, testFont(), true, 8, STRIPE, LABEL_GAP);
    // The indent must be known before the layout, which starts the first line behind it.
    b.updateFixedWidthIndent();
    EXPECT_EQ(b.getFixedWidthIndent(), 5) << "\"bbbb \" fills five cells before \"cc\"";
    b.layout(b.buildTokens(1.0, 80), 80);
    // Eight cells of 10 pixels fill the width of 80 at scale 1.0, so nothing is left over.
    EXPECT_EQ(b.getFixedWidthRest(), 0);
    // The first line starts at 50 and has room for "cc " up to 80; "dd" no longer fits.
    EXPECT_EQ(b.rectOfPosition(10).x, 50);
    EXPECT_EQ(b.rectOfPosition(13), wxRect(0, 16 + STRIPE, 0, 16)) << "\"dd\" wraps to the next line";
}

TEST_F(BlockTest, FindsPositionsUnderPoints)
{
    // "aaaa bbbb cc" at width 100 wraps after "bbbb ": lines "aaaa bbbb " and "cc".
    const auto doc = text({L"aaaa bbbb cc"});
    // The first line holds positions 0 to 9 and spans y 0 to 20, the second starts at 10 and spans
    // 20 to 40.
    Block* b = block(doc, 0, doc->getLength());
    b->layout(b->buildTokens(1.0), 100);
    ASSERT_EQ(b->getSize().y, 2 * (16 + STRIPE));
    const struct {
        const char* what;
        int x, y;
        // The expected position and the x of the caret rectangle. Right of the wrapped first line
        // the answer is 9 at x 90, not 10, because position 10 is shown at the start of the second
        // line.
        int offset, caretX;
    } cases[] = {
        {"inside a character, nearer its start", 13, 5, 1, 10},
        {"inside a character, nearer its end", 17, 5, 2, 20},
        {"a tie goes to the earlier boundary", 15, 5, 1, 10},
        {"right of a wrapped line: its break", 150, 5, 9, 90},
        {"right of the last line: the block end", 150, 25, 12, 20},
        {"second line", 12, 25, 11, 10},
        {"below the last line", 5, 39, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxRect caret;
        EXPECT_EQ(b->positionAt(c.x, c.y, caret), c.offset);
        EXPECT_EQ(caret.x, c.caretX);
    }
    wxRect untouched(1, 2, 3, 4);
    // A miss returns 0, which is also a valid position. Only the untouched rectangle tells the two
    // apart.
    EXPECT_EQ(b->positionAt(5, 41, untouched), 0) << "outside the block";
    EXPECT_EQ(untouched, wxRect(1, 2, 3, 4));

    EXPECT_EQ(b->rectOfPosition(10), wxRect(0, 20, 0, 16)) << "a wrapped line's start";
    EXPECT_EQ(b->rectOfPosition(3), wxRect(30, 0, 0, 16));
    EXPECT_EQ(b->rectOfPosition(12), wxRect(20, 20, 0, 16));
    EXPECT_EQ(b->lineStartBefore(11), 10);
    // The end of a wrapped line is the last position still shown on it, 9; the last line ends at
    // the block's end, 12.
    EXPECT_EQ(b->lineEndAfter(3), 9);
    EXPECT_EQ(b->lineEndAfter(10), 12);
    EXPECT_EQ(b->lineHeightAt(3), 20) << "to the next line's top";
    // The last line counts one pixel less than the step of 20 between lines.
    EXPECT_EQ(b->lineHeightAt(11), 19) << "the last line";
    delete b;
}

TEST_F(BlockTest, NeverPlacesTheCaretBehindAnInvisibleCharacter)
{
    // A soft hyphen is default-ignorable: the caret skips the stop behind it.
    const auto doc = text({L"a\u00adb"});
    Block* b = block(doc, 0, 3);
    b->layout(b->buildTokens(1.0), 500);
    wxRect caret;
    // The stops lie at 0, 10 and 30, as the one at 20 is left out. The middle between the
    // remaining two is 20, so 19 falls back to position 1 and 21 goes on to 3.
    EXPECT_EQ(b->positionAt(19, 5, caret), 1);
    EXPECT_EQ(b->positionAt(21, 5, caret), 3);
    delete b;
}

TEST_F(BlockTest, FindsTimestampsAndTokensUnderPoints)
{
    const auto doc = text({std::wstring(L"ab ") + TIMESTAMP_MARK_CHAR + L" cd"});
    // A stamp needs both parts: the mark character in the text and the time registered at the same
    // offset, here 3.
    doc->addTimestamp(3, 62000);
    Block* b = block(doc, 0, doc->getLength());
    b->layout(b->buildTokens(1.0), 500);
    // "ab " 0-30, the stamp "#00:01:02-0#" 30-150, " " 150-160, "cd" 160-180.
    EXPECT_EQ(b->timestampAt(100, 5).getMilliseconds(), 62000);
    // A time of -1 milliseconds means that no stamp lies under the point.
    EXPECT_EQ(b->timestampAt(10, 5).getMilliseconds(), -1);

    int offset = -1;
    wxRect rect;
    const auto stamp = b->tokenAt(wxPoint(100, 5), offset, rect);
    ASSERT_TRUE(stamp);
    EXPECT_TRUE(stamp->isTimestamp());
    EXPECT_EQ(offset, 3);
    EXPECT_EQ(rect.x, 30);
    // The token is as wide as its display text, 12 characters, though it takes up one character in
    // the document.
    EXPECT_EQ(rect.width, 120);
    const auto word = b->tokenAt(wxPoint(165, 5), offset, rect);
    ASSERT_TRUE(word);
    EXPECT_EQ(word->text, L"cd");
    EXPECT_FALSE(b->tokenAt(wxPoint(400, 5), offset, rect));
    // Unlike positionAt, a miss here does overwrite the rectangle.
    EXPECT_EQ(rect, NO_RECT);

    // The caret after a time stamp stands behind its whole display text.
    EXPECT_EQ(b->rectOfPosition(4).x, 150);
    wxRect caret;
    // The stamp offers no caret stop inside. Its middle is at 90, so 100 goes behind it to 4 and
    // 80 in front of it to 3.
    EXPECT_EQ(b->positionAt(100, 5, caret), 4) << "right of the stamp's middle";
    EXPECT_EQ(b->positionAt(80, 5, caret), 3);
    delete b;
}

// Text typed before a later paragraph moves its block and its time stamps;
// the block looks its stamps up again where they now stand.
TEST_F(BlockTest, RefreshesTimestampsAfterTheBlockMoved)
{
    const auto doc = text({L"xx", std::wstring(L"a") + TIMESTAMP_MARK_CHAR + L"b"});
    doc->addTimestamp(4, 5000);
    // Covers the second paragraph: "a" at 3, the mark at 4 and "b" at 5.
    Block* b = block(doc, 3, 3);
    b->layout(b->buildTokens(1.0), 500);
    ASSERT_EQ(b->timestampAt(50, 5).getMilliseconds(), 5000);

    doc->setNotifyObservers(false);
    doc->insertText(0, L"yy", {});
    doc->shiftTimestamps(0, 2);
    // A new time at the shifted offset makes the check meaningful: a token that was kept and not
    // looked up again would still report 5000.
    doc->setTimestampAt(6, Timestamp(7000));
    // The block must stand at 5 before the refresh, so that its mark is looked up at 6. The layout
    // is not repeated; the stamp still covers x 50.
    b->shiftFrom(2);
    b->refreshTimestampTokens();
    EXPECT_EQ(b->timestampAt(50, 5).getMilliseconds(), 7000);
    delete b;
}

TEST_F(BlockTest, PaintsBackgroundsMarksAndTextInsideTheClip)
{
    const auto doc = text({L"aaaa bbbb cc"});
    Block* b = block(doc, 0, doc->getLength(), 2);
    StyledTokenList tokens = b->buildTokens(1.0);
    // Styling comes before the layout because it cuts "aaaa " into "aa" and "aa ", which makes
    // four tokens in all. The colours are background, text and mark, in that order.
    tokens.styleRange(0, 2, 0, TokenColours{RgbColour(1, 1, 1), RgbColour(0, 0, 200), RgbColour(9, 9, 9)});
    b->layout(tokens, 100);
    const int line = 16 + 2 * STRIPE;

    RecordingPainter all;
    // The block is painted with its top left corner at (50, 1000). The pointer at (-1, -1) hovers
    // over nothing, and NO_RECT means no clipping.
    b->paint(tokens, 100, all, 50, 1000, -1, -1, NO_RECT);
    ASSERT_EQ(all.texts.size(), 4u);
    EXPECT_EQ(all.texts[0].text, L"aa");
    EXPECT_EQ(all.texts[0].at, wxPoint(50, 1000));
    EXPECT_EQ(all.texts[0].colour, RgbColour(0, 0, 200));
    EXPECT_EQ(all.texts[1].colour, RgbColour(0, 0, 0)) << "no foreground: black";
    EXPECT_EQ(all.texts[3].at, wxPoint(50, 1000 + line)) << "second line";
    ASSERT_EQ(all.fills.size(), 2u);
    EXPECT_EQ(all.fills[0], std::make_pair(wxRect(50, 1000, 20, 16), RgbColour(1, 1, 1)));
    EXPECT_EQ(all.fills[1], std::make_pair(wxRect(50, 1016, 20, STRIPE), RgbColour(9, 9, 9))) << "mark in row 0";

    // A line whose top lies above the clip is skipped, the first below it ends the walk.
    RecordingPainter clipped;
    b->paint(tokens, 100, clipped, 50, 1000, -1, -1, wxRect(0, 1001, 500, 100));
    ASSERT_EQ(clipped.texts.size(), 1u);
    EXPECT_EQ(clipped.texts[0].text, L"cc");
    RecordingPainter above;
    // The clip ends at y 1000, exactly where the first line begins, so that line is already
    // outside.
    b->paint(tokens, 100, above, 50, 1000, -1, -1, wxRect(0, 0, 500, 1000));
    EXPECT_TRUE(above.texts.empty());
    delete b;
}

TEST_F(BlockTest, LabelsTheLastBlockOfEachGroup)
{
    const auto doc = text({L"one", L"two", L"three"});
    add(doc);
    ASSERT_EQ(chain(), "0-3 4-7 8-13");
    // The flag has to be set before the layout, because the label adds to the height of the block
    // that carries it.
    for (Block* x = head; x; x = x->getNext())
        x->setDisplayFlags(Block::DISPLAY_LOCATION_LABELS);
    layoutAll(300);
    EXPECT_EQ(nth(0)->getLabelRect(), NO_RECT);
    EXPECT_EQ(nth(1)->getLabelRect(), NO_RECT);
    // The label names the paragraphs of the whole group, 1 to 3, although only the last block
    // shows it.
    const wxString location = L"Interview, Paragraph 1 - 3";
    // Label characters are 8 pixels wide. 26 of them make 208, so the label starts at 300 - 208 =
    // 92.
    const int labelWidth = static_cast<int>(location.length()) * 8;
    // Right-aligned on one line, below a stripe row; pin and gap to its right.
    EXPECT_EQ(nth(2)->getLabelRect(), wxRect(300 - labelWidth, 20, labelWidth + 11 + 4, STRIPE + 14 + LABEL_GAP + 3));
    EXPECT_EQ(nth(2)->getSize().y, 20 + STRIPE + 14 + LABEL_GAP + 3);

    RecordingPainter painter;
    Block* last = nth(2);
    // The pointer is at (94, 30), inside the label rectangle that starts at (92, 20).
    last->paint(last->buildTokens(1.0), 300, painter, 0, 0, 300 - labelWidth + 2, 30, wxRect(0, 0, 300, 500));
    ASSERT_EQ(painter.labels.size(), 1u);
    EXPECT_EQ(painter.labels[0].text, location);
    EXPECT_EQ(painter.labels[0].colour, RgbColour(0, 0, 0)) << "hovered";
    ASSERT_EQ(painter.pins.size(), 1u);
    // The pin lies beyond the layout width, from 304 to 315, which is why the label rectangle is
    // wider than its text.
    EXPECT_EQ(painter.pins[0], std::make_pair(wxPoint(300 + 4, 20 + STRIPE), 11));
    EXPECT_TRUE(last->isOnLocationLabel(wxPoint(300 - labelWidth + 2, 30)));
}

} // namespace

TEST_F(BlockTest, LayingOutATextGrowsWithItsParagraphsAlone)
{
    // The fastest of three runs splitting and laying out a text of n
    // paragraphs, every third one empty, in milliseconds of this thread's
    // processor time (the other programs of a busy machine do not count).
    auto cpuNow = [] {
        timespec at{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
        return double(at.tv_sec) * 1000.0 + double(at.tv_nsec) / 1e6;
    };
    auto layoutTime = [&](int n) {
        std::vector<std::wstring> paragraphs;
        for (int i = 0; i < n; ++i)
            paragraphs.push_back(i % 3 == 2 ? L"" : L"ab cd");
        const auto document = text(paragraphs);
        double fastest = 1e9;
        for (int run = 0; run < 3; ++run) {
            // The clock starts after the document is built and is read before the chain is
            // deleted, so only splitting and layout are measured.
            const double start = cpuNow();
            add(document);
            layoutAll(500);
            // Disturbances only ever add time, so the smallest of the runs is the steadiest
            // figure.
            fastest = std::min(fastest, cpuNow() - start);
            Block::deleteChain(head);
            head = nullptr;
        }
        return fastest;
    };
    const double small = layoutTime(5000);
    const double large = layoutTime(20000);
    // Four times the paragraphs: about four times the time, far from the
    // sixteen of a walk over the paragraphs per block.
    EXPECT_LT(large, 6 * small) << small << " ms, then " << large << " ms";
}
