/*
 * Checks how text blocks are measured, laid out and painted, mostly by comparing with a plain
 * wxWidgets DC or by reading pixels of a rendered picture. A MeasureFont (base font, scale,
 * optional style flags) sets the font of a DcTextMeasurer, whose sizes the layout works with;
 * DcBlockPainter draws with the same kind of font. Sizes kept in MeasuredTexts and shapes kept in
 * ShapedTextCache must not change a result. A measurer's font has to be set before its sizes are
 * read, and a Block laid out before its rectangles are asked for.
 */
#include "editor/BlockDrawing.h"

#include "GuiTest.h"
#include "data/Text.h"
#include "gui/Fonts.h"
#include "gui/RgbColours.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

namespace {

using namespace qvtest;

class BlockDrawingTest : public testing::Test {
protected:
    BlockDrawingTest() : bitmap(1, 1), dc(bitmap), measurer(dc) {}

    std::shared_ptr<Text> text(const std::wstring& content)
    {
        return std::make_shared<Text>(L"Interview", std::vector<std::wstring>{content}, nullptr, nullptr);
    }
    std::unique_ptr<Block> block(const std::shared_ptr<Text>& doc, int visibleCodings, const wxFont* font)
    {
        return std::make_unique<Block>(doc, 0, doc->getLength(), visibleCodings, &measurer, font, false, -1, 4, 5);
    }

    // Declared in the order they build on each other: the DC draws on the bitmap and the measurer
    // refers to the DC. Reordering would pass a member on before it is constructed.
    wxBitmap bitmap;
    wxMemoryDC dc;
    DcTextMeasurer measurer;
    const wxFont* font = &Fonts::getFont(EDITOR_STANDARD_FONT);
};

// A word cut into two tokens by a colour is laid out as tightly as the
// whole word: the kerning puts back what measuring the halves apart adds.
TEST_F(BlockDrawingTest, SplitWordsKeepTheirWholeWidth)
{
    for (const wchar_t* word : {L"Wavy Toffee", L"AVATAR fifty", L"Lyft office"}) {
        SCOPED_TRACE(wxString(word).utf8_string());
        const auto doc = text(word);
        StyledTokenList whole(doc.get(), Range(0, doc->getLength()), font, false, 1.0);
        StyledTokenList split(doc.get(), Range(0, doc->getLength()), font, false, 1.0);
        // The first cut is at letter 2, the second at letter 8, inside groups that fonts often
        // kern or join: the ff of Toffee, the fi of fifty, the ffi of office. Each styles one
        // letter, in a text colour only.
        split.styleRange(2, 1, 0, TokenColours{{}, RgbColour(200, 0, 0), {}});
        split.styleRange(8, 1, 0, TokenColours{{}, RgbColour(200, 0, 0), {}});
        StyledTokenList a, b;
        a.update(measurer, whole);
        b.update(measurer, split);
        // Had the styling cut nothing, equal widths would prove nothing.
        ASSERT_GT(b.getTokens().size(), a.getTokens().size());
        int widthA = 0, widthB = 0, height = 0;
        a.nextLine(10000, widthA, height);
        b.nextLine(10000, widthB, height);
        EXPECT_EQ(widthB, widthA);
        // Layout may have left another font in the measurer. The check below holds both widths to
        // the DC's answer for the uncut text, not only to each other.
        measurer.setFont(MeasureFont{font, 1.0, {}});
        EXPECT_EQ(widthA, measurer.textExtent(word).x);
    }
}

TEST_F(BlockDrawingTest, StyleFlagsChangeTheFont)
{
    // Flags are bits: 1 is bold, 2 and 4 together give italic and underline, and 15 adds 8, the
    // strike-through.
    const struct {
        int flags;
        wxFontWeight weight;
        wxFontStyle style;
        bool underlined, struck;
    } cases[] = {
        {0, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL, false, false},
        {1, wxFONTWEIGHT_BOLD, wxFONTSTYLE_NORMAL, false, false},
        {2 | 4, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_ITALIC, true, false},
        {15, wxFONTWEIGHT_BOLD, wxFONTSTYLE_ITALIC, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        const wxFont made = makeFont(MeasureFont{font, 2.0, c.flags});
        EXPECT_EQ(made.GetWeight(), c.weight);
        EXPECT_EQ(made.GetStyle(), c.style);
        EXPECT_EQ(made.GetUnderlined(), c.underlined);
        EXPECT_EQ(made.GetStrikethrough(), c.struck);
        EXPECT_EQ(made.GetPointSize(), font->GetPointSize() * 2);
    }
    // Without flags the base font keeps its own weight.
    wxFont bold = *font;
    // The {} below is an empty optional, not flags 0, so makeFont has no style to apply and the
    // bold weight of the base stays.
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    EXPECT_EQ(makeFont(MeasureFont{&bold, 1.0, {}}).GetWeight(), wxFONTWEIGHT_BOLD);
}

// Kept measurements answer what the DC answers, font by font, also when the
// fonts alternate and after a label took the DC's font.
TEST_F(BlockDrawingTest, MeasuresAsTheDcInEveryFont)
{
    wxBitmap referenceBitmap(1, 1);
    wxMemoryDC reference(referenceBitmap);
    const MeasureFont fonts[] = {{font, 1.0, {}}, {font, 1.0, 1}, {font, 2.0, {}}, {font, 1.0, 2 | 4}};
    const wxString texts[] = {L"Interviewer: ", L"W", L"ill ", L"Wavy Toffee"};
    // The first round measures, the second is answered from what was kept. Each pass ends with
    // wrapLabel, so the next setFont has to put the DC's font back before anything is read.
    for (int round = 0; round < 2; ++round) {
        for (const MeasureFont& measured : fonts) {
            SCOPED_TRACE(testing::Message() << "round " << round << " scale " << measured.scale << " flags "
                                            << measured.styleFlags.value_or(-1));
            measurer.setFont(measured);
            reference.SetFont(makeFont(measured));
            EXPECT_EQ(measurer.charHeight(), reference.GetCharHeight());
            EXPECT_EQ(measurer.charWidth(), reference.GetCharWidth());
            for (const wxString& shown : texts)
                EXPECT_EQ(measurer.textExtent(shown), reference.GetTextExtent(shown)) << shown;
        }
        (void)measurer.wrapLabel(L"Interview, paragraph 3", 200, 1.0);
    }
}

// A second measurer on a DC of its own reads what the first one kept, and
// every font keeps its own sizes: no zoom or style reads another's.
TEST_F(BlockDrawingTest, SharedSizesAreThoseOfTheirOwnFont)
{
    auto shared = std::make_shared<MeasuredTexts>();
    wxBitmap firstBitmap(1, 1), secondBitmap(1, 1), referenceBitmap(1, 1);
    wxMemoryDC firstDc(firstBitmap), secondDc(secondBitmap), reference(referenceBitmap);
    DcTextMeasurer first(firstDc, shared), second(secondDc, shared);
    wxFont larger = *font;
    larger.SetPointSize(font->GetPointSize() + 3);
    // Each later entry differs from the first in one respect: flags, scale or base font. Sizes
    // kept without regard to one of these would be mixed up, and the comparison with the reference
    // DC would show it.
    const MeasureFont fonts[] = {{font, 1.0, {}}, {font, 1.0, 1}, {font, 1.5, {}}, {font, 1.0, 4}, {&larger, 1.0, {}}};
    const wxString texts[] = {L"Interviewer: ", L"W", L"ill ", L"Wavy Toffee"};
    for (const MeasureFont& measured : fonts)
        for (const wxString& shown : texts) {
            first.setFont(measured);
            (void)first.textExtent(shown);
        }
    const std::size_t kept = shared->getKeptCount();
    // 5 fonts times 4 texts give 20 entries, one for each pair.
    EXPECT_EQ(kept, std::size(fonts) * std::size(texts));
    for (const MeasureFont& measured : fonts) {
        SCOPED_TRACE(testing::Message() << "scale " << measured.scale << " flags " << measured.styleFlags.value_or(-1)
                                        << " size " << measured.base->GetPointSize());
        second.setFont(measured);
        reference.SetFont(makeFont(measured));
        EXPECT_EQ(second.charHeight(), reference.GetCharHeight());
        for (const wxString& shown : texts)
            EXPECT_EQ(second.textExtent(shown), reference.GetTextExtent(shown)) << shown;
    }
    // An unchanged count shows that second found its texts among the kept ones; a text it had to
    // measure itself would have added an entry.
    EXPECT_EQ(shared->getKeptCount(), kept);
}

// Past its bound the kept sizes start afresh and still answer as the DC.
TEST_F(BlockDrawingTest, SharedSizesStayWithinTheirBound)
{
    auto shared = std::make_shared<MeasuredTexts>(5, 2);
    DcTextMeasurer bounded(dc, shared);
    wxBitmap referenceBitmap(1, 1);
    wxMemoryDC reference(referenceBitmap);
    // 12 different words overrun the bound of 5 within a round, and the second round asks again
    // for words that were dropped.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 12; ++i) {
            const wxString word = wxString::Format(L"word%d ", i * 7);
            // Set on every pass because the label wrapping below uses this DC too and may leave
            // its own font there.
            reference.SetFont(makeFont(MeasureFont{font, 1.0, {}}));
            bounded.setFont(MeasureFont{font, 1.0, {}});
            EXPECT_EQ(bounded.textExtent(word), reference.GetTextExtent(word)) << word;
            EXPECT_LE(shared->getKeptCount(), 5u);
            const wxString location = wxString::Format(L"Interview %d, paragraph 3", i);
            const WrappedLabel label = bounded.wrapLabel(location, 90, 1.0);
            const WrappedLabel fresh = DcTextMeasurer(reference).wrapLabel(location, 90, 1.0);
            EXPECT_EQ(label.lines, fresh.lines);
            EXPECT_EQ(label.size, fresh.size);
        }
}

// Text and time stamps are drawn in the colour given, not the DC's last one.
TEST_F(BlockDrawingTest, DrawsTextInItsColour)
{
    const wxColour red(200, 0, 0);
    const MeasureFont base{font, 2.0, {}};
    const wxBitmap picture = renderPaint(wxSize(300, 60), [&](wxDC& target) {
        DcBlockPainter painter(target);
        target.SetTextForeground(*wxBLUE);
        painter.drawText(L"MMMM", wxPoint(5, 5), base, toRgbColour(red));
        painter.drawTimestamp(Timestamp(3723000), wxPoint(150, 5), base, false);
    });
    const wxImage image = picture.ConvertToImage();
    int redPixels = 0;
    int blackPixels = 0;
    int bluePixels = 0;
    for (int x = 0; x < 300; ++x) {
        for (int y = 0; y < 60; ++y) {
            const auto pixel = pixelAt(image, wxPoint(x, y));
            // Only strong colour counts, as smoothed glyph edges blend with the background; hence
            // the limit of 20 pixels rather than an exact number. Text stands left of x = 150, the
            // time stamp right of it, while blue is counted over the whole picture.
            redPixels += x < 150 && pixel.r > 150 && pixel.g < 80 && pixel.b < 80 ? 1 : 0;
            blackPixels += x >= 150 && pixel.r < 80 && pixel.g < 80 && pixel.b < 80 ? 1 : 0;
            bluePixels += pixel.b > 150 && pixel.r < 80 ? 1 : 0;
        }
    }
    EXPECT_GT(redPixels, 20);
    EXPECT_GT(blackPixels, 20);
    EXPECT_EQ(bluePixels, 0);
}

// A hovered time stamp stands on the orange of a clickable mark, its text
// still drawn over it.
TEST_F(BlockDrawingTest, AHoveredTimeStampStandsOnOrange)
{
    const MeasureFont base{font, 2.0, {}};
    const wxBitmap picture = renderPaint(wxSize(300, 60), [&](wxDC& target) {
        DcBlockPainter painter(target);
        painter.drawTimestamp(Timestamp(3723000), wxPoint(5, 5), base, true);
    });
    EXPECT_TRUE(colourNear(picture, wxPoint(6, 6), wxColour(247, 107, 50)));
    const wxImage image = picture.ConvertToImage();
    int dark = 0;
    for (int x = 5; x < 300; ++x)
        for (int y = 5; y < 60; ++y) {
            const auto pixel = pixelAt(image, wxPoint(x, y));
            dark += pixel.r < 80 && pixel.g < 80 && pixel.b < 80 ? 1 : 0;
        }
    EXPECT_GT(dark, 20);
}

TEST_F(BlockDrawingTest, PaintsMarksBackgroundsAndText)
{
    const auto doc = text(L"coded words here");
    const auto b = block(doc, 2, font);
    StyledTokenList tokens = b->buildTokens(1.0);
    // "coded" on a yellow background with a red mark in row 0, "words" with
    // a blue mark in row 1 (row 0 is taken on the overlap).
    tokens.styleRange(0, 5, 0, TokenColours{RgbColour(255, 230, 30), {}, RgbColour(220, 0, 0)});
    // This range covers positions 0 to 10, including "coded", whose row 0 is taken by the red
    // mark. The whole mark moves to row 1, also under "words", where row 0 stays free.
    tokens.styleRange(0, 11, 0, TokenColours{{}, {}, RgbColour(0, 0, 220)});
    b->layout(tokens, 400);
    const wxRect start = b->rectOfPosition(0);
    const wxRect words = b->rectOfPosition(6);
    // The two mark rows below the text take 4 pixels each, so the text ends 8 pixels above the
    // block's bottom. Further down, textBottom + 1 thus falls in row 0 and textBottom + 5 in row
    // 1.
    const int textBottom = b->getSize().y - 2 * 4;

    const wxBitmap picture = renderPaint(wxSize(420, 80), [&](wxDC& target) {
        DcBlockPainter painter(target);
        b->paint(tokens, 400, painter, 10, 10, -1, -1, wxRect(0, 0, 420, 80));
    });
    EXPECT_TRUE(colourNear(picture, wxPoint(10 + start.x, 10), wxColour(255, 230, 30))) << "background";
    EXPECT_TRUE(colourNear(picture, wxPoint(10 + 2, 10 + textBottom + 1), wxColour(220, 0, 0))) << "mark row 0";
    EXPECT_TRUE(colourNear(picture, wxPoint(10 + 2, 10 + textBottom + 5), wxColour(0, 0, 220))) << "mark row 1";
    EXPECT_TRUE(colourNear(picture, wxPoint(10 + words.x + 2, 10 + textBottom + 5), wxColour(0, 0, 220)));
    EXPECT_TRUE(colourNear(picture, wxPoint(10 + words.x + 2, 10 + textBottom + 1), *wxWHITE)) << "row 0 free";
    int dark = 0;
    for (int x = 10 + words.x; x < 10 + words.x + 40; ++x)
        for (int y = 10; y < 10 + textBottom; ++y)
            dark += pixelAt(picture, wxPoint(x, y)).r < 100 ? 1 : 0;
    EXPECT_GT(dark, 10) << "the words are drawn in black";
}

// Words drawn from their kept shapes look exactly as the graphics context
// draws them, in every style, colour and script, when first shaped and when
// kept, also after the transformation changed.
TEST_F(BlockDrawingTest, KeptShapesDrawAsTheContextDraws)
{
    const struct {
        int flags;
        RgbColour colour;
    } styles[] = {{0, RgbColour(0, 0, 0)},    {1, RgbColour(200, 0, 0)}, {2, RgbColour(0, 120, 40)},
                  {4, RgbColour(30, 60, 200)}, {8, RgbColour(90, 90, 90)}, {3, RgbColour(160, 80, 0)}};
    // Words that are hard to shape: kerned pairs, joined letters, Greek, right-to-left Hebrew, and
    // é once as e with a combining accent and once as a single character.
    const wchar_t* words[] = {L"Wavy",   L"Toffee,", L"naïve", L"Ελληνικά", L"שלום",
                              L"e\u0301t\u00e9", L"fi", L"\t", L"a\nb"};
    const auto picture = [&](ShapedTextCache* shaped, double userScale) {
        return renderPaint(wxSize(700, 260), [&](wxDC& target) {
            target.SetUserScale(userScale, userScale);
            DcBlockPainter painter(target, shaped);
            int y = 4;
            for (const auto& style : styles) {
                int x = 4;
                for (const wchar_t* word : words) {
                    // y starts at 4 and grows by 37, so it is even and odd in turn and the rows
                    // alternate between scale 1.0 and 1.25.
                    painter.drawText(word, wxPoint(x, y), MeasureFont{font, 1.0 + 0.25 * (y % 2), style.flags},
                                     style.colour);
                    x += 75;
                }
                y += 37;
            }
        });
    };
    ShapedTextCache shaped;
    // One cache serves the four passes: the first shapes the words, the second reuses them, 0.75
    // changes the transformation and 1.0 returns to the first.
    for (const double userScale : {1.0, 1.0, 0.75, 1.0}) {
        SCOPED_TRACE(testing::Message() << "user scale " << userScale);
        const wxImage drawn = picture(nullptr, userScale).ConvertToImage();
        const wxImage kept = picture(&shaped, userScale).ConvertToImage();
        ASSERT_TRUE(drawn.IsOk() && kept.IsOk());
        int differing = 0;
        for (int x = 0; x < drawn.GetWidth(); ++x)
            for (int y = 0; y < drawn.GetHeight(); ++y)
                differing += pixelAt(drawn, wxPoint(x, y)) == pixelAt(kept, wxPoint(x, y)) ? 0 : 1;
        EXPECT_EQ(differing, 0);
    }
    // Every drawn word was kept once per style (the blank tokens draw nothing).
    EXPECT_EQ(shaped.getKeptCount(), std::size(styles) * (std::size(words) - 1));
}

} // namespace
