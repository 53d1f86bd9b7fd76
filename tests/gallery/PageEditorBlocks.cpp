// Layout blocks of the editor as the editor lays them out: a transcript's
// paragraphs with styles, a time stamp (hovered), a search hit, coding
// stripes in three rows and the location label with its pin under the group;
// then the same text in fixed-width mode, 62 monospaced cells to the line.
#include "Gallery.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "data/Text.h"
#include "editor/BlockDrawing.h"
#include "gui/Fonts.h"
#include "gui/RgbColours.h"

#include <wx/dcmemory.h>

namespace {

// Sizes in pixels shared by layout and painting. The blocks are first built, styled and laid out
// against a tiny bitmap, and only then is the picture created, since its height follows from
// theirs. The margin is taken off on both sides, so the blocks are laid out 620 - 2 * 12 = 596
// wide.
constexpr int pageWidth = 620;
constexpr int margin = 12;
constexpr int stripeHeight = 4;
constexpr int labelGap = 6;

std::shared_ptr<Text> transcript()
{
    const std::wstring stamp(1, TIMESTAMP_MARK_CHAR);
    auto text = std::make_shared<Text>(
        L"Interview 3",
        std::vector<std::wstring>{
            L"Interviewer: How did you come to this work, and what did you expect of it?",
            stamp + L" Anna: I was looking for something with people. At first it was only a summer job, "
                    L"then I stayed\tfor eleven years.",
            L"Bold, italic, underlined and struck words; a hit of the search.",
        },
        nullptr, nullptr);
    // The position must be that of the mark character, which is the first character of the second
    // paragraph.
    text->addTimestamp(text->getParagraphStart(1), 754300);
    text->addStyle(Range(0, 12), 1);
    // Ranges are a start and a length. Counted from the paragraph's start, 0 to 3 is "Bold", 6 to
    // 11 "italic", 14 to 23 "underlined" and 29 to 34 "struck". Rewording the paragraph means
    // counting these again.
    const int styled = text->getParagraphStart(2);
    text->addStyle(Range(styled, 4), 1);
    text->addStyle(Range(styled + 6, 6), 2);
    text->addStyle(Range(styled + 14, 10), 4);
    text->addStyle(Range(styled + 29, 6), 8);
    return text;
}

// One picture of the text's blocks, coloured as the editor's painting would.
wxBitmap drawBlocks(bool fixedWidth)
{
    PreferenceManager::ValueMap labelTexts;
    labelTexts["PARAGRAPH"] = "Paragraph";
    PreferenceManager::texts().overlayValues(labelTexts);
    const auto text = transcript();
    // A memory DC needs a bitmap selected before it can measure text; one pixel is enough, as
    // nothing is drawn on it.
    wxBitmap probe(1, 1);
    wxMemoryDC measureDC(probe);
    DcTextMeasurer measurer(measureDC);
    const wxFont* font = &Fonts::getFont(fixedWidth ? EDITOR_MONO_FONT : EDITOR_STANDARD_FONT);
    const int width = pageWidth - 2 * margin;

    std::vector<std::unique_ptr<Block>> blocks;
    for (int p = 0; p < 3; ++p) {
        const int start = text->getParagraphStart(p);
        // The character before the next paragraph's start separates the two and belongs to neither
        // block; the last paragraph runs to the end of the text.
        const int end = p < 2 ? text->getParagraphStart(p + 1) - 1 : text->getLength();
        blocks.push_back(std::make_unique<Block>(text, start, end - start, 3, &measurer, font, fixedWidth,
                                                 fixedWidth ? Block::FIXED_WIDTH_CHARS : -1, stripeHeight,
                                                 labelGap));
        blocks.back()->setDisplayFlags(Block::DISPLAY_LOCATION_LABELS);
        if (p > 0) {
            // Neighbours are linked in both directions, and the later blocks take the first as
            // leader of their group. The links are raw pointers, which stay valid because the
            // vector moves the owners and not the blocks.
            blocks[p - 1]->setNext(blocks[p].get());
            blocks[p]->setPrev(blocks[p - 1].get());
            blocks[p]->setGroupLeader(blocks[0].get());
        }
    }
    const wxColour codes[] = {wxColour(230, 25, 75), wxColour(60, 180, 75), wxColour(0, 130, 200)};
    // Runs parallel to the blocks: painting needs the same token list that the block was laid out
    // with.
    std::vector<StyledTokenList> lists;
    for (auto& block : blocks) {
        StyledTokenList tokens = block->buildTokens(1.0, width);
        const int length = block->getLength();
        if (block.get() == blocks[1].get()) {
            // Offsets count from the block's start. The stripes cover 8 to 47, 30 to 79 and 40 to
            // 59, so all three overlap from 40 to 47 and need a row each.
            tokens.styleRange(8, 40, 0, TokenColours{{}, {}, toRgbColour(codes[0])});
            tokens.styleRange(30, 50, 0, TokenColours{{}, {}, toRgbColour(codes[1])});
            tokens.styleRange(40, 20, 0, TokenColours{{}, {}, toRgbColour(codes[2])});
        }
        // The last 18 characters are "hit of the search."; a length of 17 leaves out the full
        // stop.
        if (block.get() == blocks[2].get())
            tokens.styleRange(length - 18, 17, 0, TokenColours{RgbColour(255, 230, 30), {}, {}});
        block->layout(tokens, width);
        lists.push_back(tokens);
    }
    int height = margin;
    for (auto& block : blocks)
        height += block->getSize().y;
    wxBitmap picture(pageWidth, height + margin);
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    DcBlockPainter painter(dc);
    int y = margin;
    for (size_t i = 0; i < blocks.size(); ++i) {
        Block& block = *blocks[i];
        // The mouse rests on the time stamp of the second paragraph and on
        // the label of the last.
        wxPoint mouse(-1, -1);
        if (i == 1)
            mouse = wxPoint(block.rectOfPosition(block.getStart()).x + 5, 5);
        // The mouse position is relative to the block, not to the picture. A block without a label
        // keeps (-1, -1), which lies outside it and hovers nothing.
        if (i == 2 && block.getLabelRect() != NO_RECT)
            mouse = block.getLabelRect().GetPosition() + wxPoint(2, stripeHeight + 2);
        block.paint(lists[i], width, painter, margin, y, mouse.x, mouse.y, wxRect(0, 0, pageWidth, height));
        y += block.getSize().y;
    }
    // The bitmap has to be released by the DC before it can be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return picture;
}

gallery::Pictures editorBlocksPage()
{
    return {{"editor_blocks", drawBlocks(false)}, {"editor_blocks_fixed_width", drawBlocks(true)}};
}

QV_GALLERY_PAGE("editor_blocks", editorBlocksPage);

} // namespace
