/*
 * Lays out, paints and measures one range of a document as a block in a chain. A single token walk
 * does this work: depending on its arguments it records line geometry, draws, or stops at the
 * caret position asked for. Queries first turn an estimated layout into a real one, then try the
 * recorded line starts and ends, and walk the tokens when these give no answer. Blocks of a chain
 * share a tally that counts dirty blocks and caret holders, so each change of that state goes
 * through its setters.
 */
#include "editor/text/Block.h"

#include "data/Document.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "editor/text/WordTokenizer.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <atomic>
#include <cmath>

// Compared by value as the mark for no rectangle. To the walk it also means no clip, which is one
// of the conditions for recording geometry.
const wxRect NO_RECT(-1, -1, -1, -1);

namespace {

constexpr RgbColour LABEL_GREY(131, 136, 139);
constexpr RgbColour LABEL_HOVERED(0, 0, 0);
constexpr RgbColour TEXT_BLACK(0, 0, 0);

// The toolkit's rectangle tests, written out so that the layout needs no
// drawing library: a point inside, two rectangles with an area in common.
bool rectContains(const wxRect& rect, const wxPoint& point)
{
    // Right and bottom edges lie outside: x 10 with width 5 holds 10 to 14.
    return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.width && point.y < rect.y + rect.height;
}

bool rectsIntersect(const wxRect& a, const wxRect& b)
{
    const int left = std::max(a.x, b.x);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::max(a.y, b.y);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // The strict comparison leaves out rectangles that merely share an edge or have no width.
    return left < right && top < bottom;
}

bool isNullDocument(const Document* document)
{
    return !document || document == &NullDocument::getInstance() || document == &NullMemo::getInstance();
}

int roundHalfAway(double value)
{
    // lround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int>(std::lround(value));
}

} // namespace

// The null test reads the document back through getDocument(), because the parameter has been
// moved into the base by then. A new block leads its own group.
Block::Block(DocumentPtr document, int start, int length, int visibleCodings, TextMeasurer* measurer,
             const wxFont* font, bool monospaced, int fixedWidthChars, int stripeHeight, int labelGap)
    : Passage(std::move(document), Range(start, length)), monospaced(monospaced), measurer(measurer),
      groupLeader(this), font(font), visibleCodings(visibleCodings), stripeHeight(stripeHeight),
      labelGap(labelGap), fixedWidthChars(fixedWidthChars), labelRect(NO_RECT),
      nullDocument(::isNullDocument(getDocument().get()))
{
}

namespace {
std::atomic<std::uint64_t> destroyedBlocks{0};
} // namespace

std::uint64_t Block::destroyedCount()
{
    // Relaxed order is enough for a bare count that guards no other data.
    return destroyedBlocks.load(std::memory_order_relaxed);
}

Block::~Block()
{
    destroyedBlocks.fetch_add(1, std::memory_order_relaxed);
    // The tally must not keep this block as the caret's holder, nor as the
    // last block of its document (one taken out properly was replaced there).
    setCaretOffset(-1);
    // If this block is still listed as its document's last, the ends are forgotten, or the map
    // would keep a dangling pointer.
    if (state.tally && state.tally->ends.known) {
        const auto found = state.tally->ends.last.find(getDocument().get());
        if (found != state.tally->ends.last.end() && found->second == this)
            state.tally->ends.forget();
    }
}

// A copy stands in no chain: it counts in no tally until it is given one.
Block::Tallied::Tallied(const Tallied& other) : dirty(other.dirty), caret(other.caret) {}

// Clearing both values through the setters takes this block out of the tally's counts.
Block::Tallied::~Tallied()
{
    setDirty(false);
    setCaret(-1, nullptr);
}

void Block::Tallied::setDirty(bool value)
{
    // Counts move on a real change of value, so setting dirty twice adds one.
    if (tally && value != dirty)
        tally->dirtyBlocks += value ? 1 : -1;
    dirty = value;
}

// A negative value means no caret. The first holder is remembered by pointer; a second one raises
// the count to 2 and clears the pointer. When one of the two leaves, the count is 1 but the
// pointer stays null until the remaining holder sets its caret again, and caretBlock() walks the
// chain meanwhile.
void Block::Tallied::setCaret(int value, Block* owner)
{
    const bool had = caret >= 0;
    const bool has = value >= 0;
    caret = value;
    if (!tally)
        return;
    if (!had && has) {
        ++tally->caretBlocks;
        // With several holders a walk finds the first.
        tally->caretHolder = tally->caretBlocks == 1 ? owner : nullptr;
    } else if (had && !has) {
        --tally->caretBlocks;
        if (tally->caretHolder == owner || tally->caretBlocks == 0)
            tally->caretHolder = nullptr;
    } else if (has && owner && tally->caretBlocks == 1) {
        tally->caretHolder = owner;
    }
}

void Block::setTally(ChainTally* value)
{
    if (state.tally == value)
        return;
    // A block of a chain moves its chain between tallies: neither knows the
    // document ends any longer.
    if (chained) {
        forgetDocumentEnds();
        if (value)
            value->ends.forget();
    }
    // Both values are taken out while the old tally is still set and put back once the new one is,
    // so each tally counts this block correctly. Swapping the pointer alone would leave the old
    // counts too high.
    const bool dirty = state.dirty;
    const int caret = state.caret;
    state.setDirty(false);
    state.setCaret(-1, this);
    state.tally = value;
    state.setDirty(dirty);
    state.setCaret(caret, this);
}

Block* Block::caretBlock(Block* head, const ChainTally* tally)
{
    // The tally answers without a walk when there is no caret or its single holder is known.
    // Otherwise the first holder from the head wins.
    if (tally) {
        if (tally->caretBlocks == 0)
            return nullptr;
        if (tally->caretBlocks == 1 && tally->caretHolder)
            return tally->caretHolder;
    }
    for (Block* block = head; block; block = block->getNext())
        if (block->hasCaret())
            return block;
    return nullptr;
}

// Copies the layout settings, display flags and tally. The block comes from new and is linked to
// no neighbour here.
Block* Block::makeSibling(int start, int length) const
{
    auto* block = new Block(getDocument(), start, length, visibleCodings, measurer, font, monospaced,
                            fixedWidthChars, stripeHeight, labelGap);
    block->displayFlags = displayFlags;
    block->setTally(state.tally);
    return block;
}

bool Block::isOnLocationLabel(const wxPoint& point) const
{
    // The label's rectangle is relative to the block's top left corner, so the point must be too.
    return labelRect != NO_RECT && rectContains(labelRect, point);
}

// ---- Tokens

StyledTokenList Block::buildTokens(double scale, int width)
{
    if (nullDocument)
        return StyledTokenList();
    // The walk takes this rest off the line width, so a value from an earlier fit must not
    // survive.
    fixedWidthRest = 0;
    // A fixed line width overrides the scale passed in. A negative width stands for that of the
    // last layout.
    if (fixedWidthChars > 0)
        scale = fitFixedWidth(width < 0 ? layoutWidth : width, fixedWidthRest);
    const Document& document = *getDocument();
    StyledTokenList list(&document, getRange(), font, monospaced, scale);
    const StyleMap styles = document.getStylesIn(getRange());
    for (const int flag : StyleMap::FLAGS) {
        // Style runs come in document positions, while the token list counts from the block's
        // start.
        for (const Range& run : styles.getRanges(flag))
            list.styleRange(run.getStart() - getStart(), run.getLength(), flag, TokenColours{});
    }
    return list;
}

void Block::setTokens(const StyledTokenList& value)
{
    tokens = value;
    invalidate();
}

void Block::updateTimestampTokens() const
{
    if (!timestampsStale)
        return;
    // Cleared before the early return too, so a block that cannot be remeasured does not try again
    // at each walk.
    timestampsStale = false;
    if (!measurer || !getDocument()->isText())
        return;
    // The block may have moved since its tokens were made.
    tokens.setStartPosition(getStart());
    tokens.remeasureTimestamps(*measurer, dynamic_cast<const Text*>(getDocument().get()));
}

// Finds, in steps of 0.1, the scale at which the fixed number of characters fits the width. The
// rest is the width minus the text's width, so width minus rest is exactly the room for that many
// characters.
double Block::fitFixedWidth(int width, int& rest)
{
    if (!measurer) {
        rest = 0;
        return 1.0;
    }
    const auto widthAt = [this](double scale) {
        measurer->setFont(MeasureFont{font, scale, {}});
        return measurer->charWidth() * fixedWidthChars;
    };
    const int start = widthAt(1.0);
    double scale = 1.0;
    double result = 1.0;
    int lastWidth = start;
    // The scale grows by repeated addition, so 2.4 is the largest result
    // (the fifteenth step lands just above 2.5).
    if (start < width) {
        // Keeps the last step still narrower than the width. For 80 characters and width 700, with
        // character widths 7, 8, 8 and 9 at scales 1.0 to 1.3, the text takes 560, 640, 640 and
        // 720: the result is 1.2 and the rest 60.
        for (int current = start; current < width && scale <= 2.5; current = widthAt(scale)) {
            lastWidth = current;
            result = scale;
            scale += 0.1;
        }
    } else {
        // Shrinks until the text fits or the scale has passed about 0.5. If it is still too wide
        // there, the rest is negative and the line becomes wider than the view instead of losing
        // characters.
        while (lastWidth > width && scale >= 0.5) {
            lastWidth = widthAt(scale);
            result = scale;
            scale -= 0.1;
        }
    }
    rest = width - lastWidth;
    return result;
}

void Block::updateFixedWidthIndent()
{
    if (fixedWidthChars <= 0 || nullDocument)
        return;
    const Document& document = *getDocument();
    const std::wstring& content = document.getContent();
    // Leading line breaks are skipped, so the indent is worked out for the first character that is
    // not one.
    int p = getStart();
    while (p < document.getLength() && (content[p] == L'\n' || content[p] == L'\u2029'))
        ++p;
    // A block that begins inside a paragraph continues in the column where the text before it
    // stopped. An indent set earlier is worked out again as well, since it may have to go back to
    // 0.
    if (document.getParagraphStartOf(p) < p || fixedWidthIndent > 0) {
        const WrappedColumn column = fixedWidthLineStart(document, p, fixedWidthChars);
        // With 60 characters a line, column 75 on a line starting at column 55 gives an indent of
        // 20; a full line gives 0.
        fixedWidthIndent = (column.column - column.lineStart) % fixedWidthChars;
    }
}

WrappedColumn fixedWidthLineStart(const Document& document, int position, int lineWidth)
{
    const int paragraphStart = document.getParagraphStartOf(position);
    // The text wrapped reaches to the next word start, because a word cut off at the position
    // might stay on a line that the whole word does not fit. At least one character past the
    // position is taken, within the document.
    const int end = std::min(std::max(document.getNextWordStart(position), position + 1), document.getLength());
    StyledTokenList list(&document, Range::fromStartEnd(paragraphStart, end), nullptr, true, 1.0);
    WrappedColumn result;
    result.column = position - paragraphStart;
    result.lineStart = list.wrappedLineStart(result.column, lineWidth);
    return result;
}

// ---- The block walk

struct Block::Walk {
    BlockPainter* painter = nullptr;
    wxPoint at;
    wxPoint mouse;
    wxRect clip;
    MeasureFont font;
    int lineWidth = 0;
    int charWidth = 0;
    // Set when the walk replaces the stored line starts, line ends, height and label rectangle.
    bool record = false;
    // The label's place before this walk. Recording clears labelRect, so hovering is tested
    // against this copy.
    wxRect previousLabel;
    // The query, if any: the caret of a position, or the position at a
    // point (the caret's start), and the time stamp under the mouse.
    wxRect* caretOut = nullptr;
    // Goes in as the offset sought; a negative value comes back as the number of characters
    // walked.
    int* positionOut = nullptr;
    TimestampHit* timestampOut = nullptr;
    bool positionQuery = false;
    bool pointQuery = false;
    wxPoint point;
    // Where the walk stands: the line's top, the character count before the
    // token and its x; done once a query has its answer.
    int stripes = 0;
    int y = 0;
    int count = 0;
    int x = 0;
    int lineTop = 0;
    int lineHeight = 0;
    int lastCharHeight = 0;
    int result = 0;
    bool done = false;
};

void Block::layout(StyledTokenList source, int width)
{
    // With no clip and no query, the walk records what it measures.
    walk(std::move(source), width, nullptr, wxPoint(-1, -1), wxPoint(-1, -1), NO_RECT, nullptr, nullptr, nullptr);
}

// Guesses the height from the character count without breaking lines. The block then counts as
// clean but has no line starts or ends, so whatever reads them must call layOutEstimate() first.
void Block::estimateLayout(int width, double scale)
{
    state.setDirty(false);
    estimated = true;
    estimatedScale = scale;
    layoutWidth = width;
    lineStarts.clear();
    lineEnds.clear();
    labelRect = NO_RECT;
    if (!measurer) {
        height = 0;
        return;
    }
    measurer->setFont(MeasureFont{font, scale, {}});
    // Width 400 with characters 8 wide gives 50 a line, so 120 characters take (120 + 49) / 50 = 3
    // lines. Both the count per line and the number of lines are at least 1, which also avoids a
    // division by zero.
    const int perLine = std::max(1, width / std::max(1, measurer->charWidth()));
    const int lines = std::max(1, (getLength() + perLine - 1) / perLine);
    height = isEmpty() ? measurer->charHeight() : lines * (measurer->charHeight() + stripeArea());
    height += spacingAfter();
}

bool Block::layOutEstimate()
{
    if (!estimated)
        return false;
    const int guessed = height;
    layout(buildTokens(estimatedScale, layoutWidth), layoutWidth);
    // A wrong guess shifts what stands below, so the chain is told when the real height differs.
    if (state.tally && height != guessed)
        state.tally->heightsChanged = true;
    return true;
}

void Block::paint(StyledTokenList source, int width, BlockPainter& painter, int originX, int originY,
                  int mouseX, int mouseY, const wxRect& clip)
{
    // The estimate has to become a layout first, since a clipped paint records nothing. A paint
    // without a clip stores the geometry anew.
    layOutEstimate();
    walk(std::move(source), width, &painter, wxPoint(originX, originY), wxPoint(mouseX, mouseY), clip, nullptr, nullptr,
         nullptr);
}

// Returns the offset a query found, or the number of characters walked when none was answered on
// the way. Lines come from the token list one at a time, and walkLine() handles their tokens.
int Block::walk(StyledTokenList source, int width, BlockPainter* painter, const wxPoint& at,
                const wxPoint& mouse, const wxRect& clip, wxRect* caretOut, int* positionOut,
                TimestampHit* timestampOut)
{
    Walk w;
    w.painter = painter;
    w.at = at;
    w.mouse = mouse;
    w.clip = clip;
    w.record = !caretOut && !positionOut && clip == NO_RECT;
    w.previousLabel = labelRect;
    w.caretOut = caretOut;
    w.positionOut = positionOut;
    w.timestampOut = timestampOut;
    w.positionQuery = positionOut && *positionOut >= 0;
    // A negative x, as in NO_RECT, marks the rectangle as output alone and not as a point to look
    // up.
    w.pointQuery = !w.positionQuery && caretOut && caretOut->x >= 0;
    w.point = caretOut ? caretOut->GetPosition() : wxPoint();
    if (w.record) {
        labelRect = NO_RECT;
        state.setDirty(false);
        estimated = false;
        origin = at;
    }
    // A recording walk that ends here has already cleared the dirty and estimated flags, while the
    // old height and line maps stay.
    if (width < 1 || !measurer)
        return 0;

    updateTimestampTokens();
    tokens.update(*measurer, std::move(source));
    w.font = tokens.baseFont();
    // The base font's sizes are read here once, because walkLine() sets each token's font on the
    // same measurer.
    measurer->setFont(w.font);
    const int h0 = measurer->charHeight();
    w.charWidth = measurer->charWidth();
    w.lineWidth = width - fixedWidthRest;
    const int firstIndent = fixedWidthIndent > 0 ? w.charWidth * fixedWidthIndent : 0;
    w.stripes = stripeArea();
    w.lastCharHeight = h0;
    if (w.record) {
        lineEnds.clear();
        lineStarts.clear();
        // A block without lines still gets a start at offset 0, so its caret can be found.
        lineStarts.emplace(0, wxRect(firstIndent, 0, 0, h0));
    }

    while (tokens.hasMoreLines() && !w.done) {
        const int indent = w.y == 0 ? firstIndent : 0;
        int lineTextWidth = 0;
        int textHeight = 0;
        const auto [first, last] = tokens.nextLine(w.lineWidth - indent, lineTextWidth, textHeight);
        const int lineH = textHeight + w.stripes;
        w.lineTop = w.y;
        w.lineHeight = lineH;
        bool skipped = false;
        if (clip != NO_RECT) {
            // A line partly above the clip is not drawn: the editor starts
            // its clip above the view for that.
            if (at.y + w.y < clip.y)
                skipped = true;
            else if (at.y + w.y >= clip.y + clip.height)
                break;
        }
        // Skipped lines are walked as well, because the character count must advance with them.
        walkLine(w, first, last, indent, lineTextWidth, textHeight, skipped);
        if (!w.done)
            w.y += std::max(lineH, 0);
    }
    // finishWalk() would overwrite the caret just found with the end of the text.
    if (w.done)
        return w.result;
    finishWalk(w, width, h0);
    return w.result;
}

void Block::walkLine(Walk& w, StyledTokenList::Iterator first, StyledTokenList::Iterator last, int indent,
                     int lineTextWidth, int textHeight, bool skipped)
{
    const int lineH = textHeight + w.stripes;
    const int y = w.y;
    // Both edges belong to the band, so a point between two lines is offered to the upper one
    // first. The line at the recorded last top accepts every height.
    const bool bandHit =
        w.pointQuery && ((y <= w.point.y && w.point.y <= y + lineH) || y == lastLineTop);
    w.x = indent;
    for (auto it = first; it != last && !w.done; ++it) {
        StyledToken& token = **it;
        const int x = w.x;
        const int length = token.getLength();
        // A tab reaches to the next stop: with stops 40 apart, a tab at x 50 advances 30, and one
        // exactly on a stop advances 40.
        const int advance = token.isTab() ? StyledTokenList::TAB_WIDTH - x % StyledTokenList::TAB_WIDTH
                                          : token.width - token.kerning;
        MeasureFont styled = w.font;
        styled.styleFlags = token.styleFlags;
        measurer->setFont(styled);
        const int charHeight = measurer->charHeight();
        w.lastCharHeight = charHeight;
        // On a wrapped line the end lies before its last character, since the offset behind it
        // already starts the next line. Characters 0 to 9 give key 9 with the next start at 10;
        // the block's last line uses the offset behind its last character.
        if (w.record && std::next(it) == last) {
            int key = w.count + length;
            int endX = indent + lineTextWidth;
            if (tokens.hasMoreLines()) {
                key = std::max(w.count + length - 1, 0);
                endX += token.xOffsetOf(length - 1, *measurer, styled, monospaced) - token.width;
            }
            lineEnds.emplace(key, wxRect(endX, y, 0, charHeight));
        }
        if (w.record && it == first)
            lineStarts.emplace(w.count, wxRect(indent, y, 0, textHeight));
        const wxRect tokenRect(w.at.x + x, w.at.y + y, advance, token.height);
        const bool drawn = w.painter && !skipped && (w.clip == NO_RECT || rectsIntersect(w.clip, tokenRect));
        if (drawn)
            paintTokenGround(w, token, advance, lineH);
        // Time stamps and tabs are not divided: a caret stands before or behind them.
        const bool whole = token.isTimestamp() || token.isTab();
        // An offset on the border of two tokens is answered by the earlier one, at its right end.
        if (w.positionQuery && w.count + length >= *w.positionOut) {
            const int caretX =
                whole ? x + advance : x + token.xOffsetOf(*w.positionOut - w.count, *measurer, styled, monospaced);
            *w.caretOut = wxRect(caretX, y, 0, charHeight);
            w.result = *w.positionOut;
            w.done = true;
            return;
        }
        // The first token reaching past the point decides. If the point lies right of the whole
        // line, the walk goes on.
        if (bandHit && x + advance > w.point.x) {
            const auto [boundary, boundaryX] = caretStopAt(w.point.x, token, x, advance, whole, styled);
            *w.caretOut = wxRect(boundaryX, y, 0, charHeight);
            w.result = w.count + boundary;
            w.done = true;
            return;
        }
        // Relative to the block like the mouse, whereas tokenRect above is shifted to the place of
        // drawing.
        const wxRect stampRect(x, y, token.width, token.height);
        if (w.timestampOut && token.isTimestamp() && rectContains(stampRect, w.mouse))
            *w.timestampOut = TimestampHit{static_cast<TimestampToken&>(token).timestamp, w.count};
        if (drawn) {
            const wxPoint where(w.at.x + x, w.at.y + y);
            if (token.isTimestamp())
                w.painter->drawTimestamp(static_cast<TimestampToken&>(token).timestamp, where, styled,
                                         rectContains(stampRect, w.mouse));
            else
                w.painter->drawText(token.text, where, styled,
                                    token.foreground.isOk() ? token.foreground : TEXT_BLACK);
        }
        w.x += advance;
        w.count += length;
    }
}

void Block::paintTokenGround(Walk& w, const StyledToken& token, int advance, int lineH) const
{
    const int left = w.at.x + w.x;
    const int top = w.at.y + w.y;
    if (token.background.isOk())
        w.painter->fillRect(wxRect(left, top, advance, lineH - w.stripes), token.background);
    // Coding bars stack below the text, and an empty slot keeps its gap. With top 100, line height
    // 25, stripes 9 and stripe height 3, slot 1 starts at 100 + 25 - 9 + 3 = 119.
    for (int slot = 0; slot < visibleCodings && slot < StyledToken::MARK_SLOTS; ++slot) {
        if (token.markColours[slot].isOk())
            w.painter->fillRect(wxRect(left, top + lineH - w.stripes + slot * stripeHeight, advance, stripeHeight),
                                token.markColours[slot]);
    }
}

std::pair<int, int> Block::caretStopAt(int pointX, const StyledToken& token, int x, int advance, bool whole,
                                       const MeasureFont& styled) const
{
    // Past the middle the caret goes behind the token, otherwise before it.
    if (whole)
        return pointX > x + advance / 2 ? std::pair(token.getLength(), x + advance) : std::pair(0, x);
    // Candidate stops: ends of user-perceived characters, never right behind
    // a default-ignorable code point.
    std::vector<int> stops{0};
    for (const size_t end : characterEnds(token.text)) {
        const UChar32 before = static_cast<UChar32>(token.text[end - 1].GetValue());
        if (!u_hasBinaryProperty(before, UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
            stops.push_back(static_cast<int>(end));
    }
    const auto xAt = [&](int stop) { return x + token.xOffsetOf(stop, *measurer, styled, monospaced); };
    // Searches from the right for the last stop not beyond the point, then compares it with the
    // next one. With stops at 10 and 20, x 14 gives 10 and 16 gives 20; the tie at 15 stays left.
    size_t left = stops.size() - 1;
    int leftX = xAt(stops[left]);
    while (left > 0 && leftX > pointX)
        leftX = xAt(stops[--left]);
    if (leftX <= pointX && left + 1 < stops.size()) {
        const int rightX = xAt(stops[left + 1]);
        if (rightX - pointX < pointX - leftX)
            return {stops[left + 1], rightX};
    }
    return {stops[left], leftX};
}

void Block::finishWalk(Walk& w, int width, int h0)
{
    // A query no token answered gets the end of the last line walked.
    if (w.caretOut)
        *w.caretOut = wxRect(w.x, w.lineTop, 0, w.lastCharHeight);
    if (w.positionOut && *w.positionOut < 0)
        *w.positionOut = w.count;
    w.result = w.count;
    int y = w.y;
    if (w.record)
        endRect = wxRect(w.x, w.lineTop, 0, y - w.lineTop);

    // A block without lines, or lower than the base font, is raised to one character height.
    // Before an empty block of the same document it takes half: 10 instead of 20.
    if (y < h0) {
        y = h0;
        if (next && next->isEmpty() && next->getDocument() == getDocument())
            y = h0 / 2;
        if (w.record) {
            w.lineHeight = y;
            endRect.height = y;
        }
    }
    if (w.record) {
        lastLineTop = w.lineTop;
        lastLineHeight = w.lineHeight;
    }
    // Spacing and label are added after the last line has been recorded, so they count in the
    // height but not in that line's height.
    y += spacingAfter();
    if ((displayFlags & DISPLAY_LOCATION_LABELS) && isLastOfGroup())
        walkLocationLabel(w, y);
    if (w.record) {
        layoutWidth = width;
        height = y;
    }
}

// The result depends on the next block and goes into this block's height, so the height is out of
// date once the neighbour changes.
int Block::spacingAfter() const
{
    const Document& document = *getDocument();
    const bool isMemo = document.getType() == Document::MEMO;
    if (!next || ((displayFlags & DISPLAY_NO_SPACING) && !isMemo))
        return 0;
    if (next->getDocument() == getDocument()) {
        // Indices tell paragraphs apart as well as the paragraph numbers do
        // for a non-empty next block, and are found by halving.
        if (next->isEmpty() || document.getParagraphIndex(getStart()) == document.getParagraphIndex(next->getStart()))
            return 0;
        return isEmpty() ? EMPTY_PARAGRAPH_SPACING : PARAGRAPH_SPACING;
    }
    if (isEmpty() || isMemo)
        return 0;
    return next->getDocument()->getType() == Document::TEXT ? PARAGRAPH_SPACING : 0;
}

void Block::walkLocationLabel(Walk& w, int& y)
{
    const Block* leader = groupLeader ? groupLeader : this;
    const Block* last = this;
    // Steps back over blocks of other documents, so the label's range ends in the leader's
    // document. If none is found, the leader's own end is used.
    while (last && last->getDocument() != leader->getDocument())
        last = last->prev;
    const int end = last ? last->getEnd() : leader->getEnd();
    const Range range = Range::fromStartEnd(leader->getStart(), end);
    const wxString text(leader->getDocument()->getPassageLocation(range));
    const WrappedLabel label = measurer->wrapLabel(text, w.lineWidth, tokens.getScale());
    const int labelWidth = label.size.x;
    const int labelHeight = label.size.y;
    // A label on one line is set to the right: 120 wide in a line of 500, it starts at 380. A
    // wrapped label starts at the left.
    const int xOffset = label.lines.size() == 1 ? w.lineWidth - labelWidth : 0;
    const int labelTop = y + stripeHeight;
    const bool hovered = w.previousLabel != NO_RECT && rectContains(w.previousLabel, w.mouse);
    const int pinSize = roundHalfAway((label.charWidth + label.charHeight) * 0.5);
    const int gap = roundHalfAway(label.charWidth * 0.5);
    if (w.painter) {
        w.painter->drawLabel(label.lines, wxPoint(w.at.x + xOffset, w.at.y + labelTop), tokens.getScale(),
                             hovered ? LABEL_HOVERED : LABEL_GREY);
        if (hovered)
            w.painter->drawPin(wxPoint(w.at.x + xOffset + labelWidth + gap, w.at.y + labelTop), pinSize);
    }
    const int labelArea = stripeHeight + labelHeight + labelGap + 3;
    if (w.record)
        labelRect = wxRect(xOffset, y, labelWidth + pinSize + gap, labelArea);
    y += labelArea;
    // No text line matches this top, so in a point query the last line no longer accepts every
    // height.
    if (w.record)
        lastLineTop = y;
}

// ---- Queries

int Block::positionAt(int x, int y, wxRect& caret)
{
    layOutEstimate();
    // Outside the block the offset is 0 and the caret rectangle is left as it was passed.
    if (y < 0 || y > height)
        return 0;
    // A point in the spacing below the text counts as one on the last line.
    y = std::min(y, lastLineTop + lastLineHeight - 1);
    const int stripes = stripeArea();
    int top = 0;
    // Points right of a line's end are answered from the recorded ends without a walk.
    for (const auto& [key, rect] : lineEnds) {
        const int bottom = rect.y + rect.height + stripes - 1;
        if (top <= y && y <= bottom && x >= rect.x) {
            caret = rect;
            return key;
        }
        top = bottom;
    }
    top = 0;
    // Points left of a line's start, as beside an indented first line, get that start.
    for (const auto& [key, rect] : lineStarts) {
        const int bottom = rect.y + rect.height + stripes - 1;
        if (top <= y && y <= bottom && x < rect.x) {
            caret = rect;
            return key;
        }
        top = bottom;
    }
    if (!lineStarts.empty()) {
        const auto& [key, rect] = *lineStarts.rbegin();
        if (x < rect.x && y >= rect.y + rect.height + stripes - 1) {
            caret = rect;
            return key;
        }
    }
    wxRect query(x, y, 0, 0);
    // The walk consumes its token list, so it is given a copy.
    const int offset = walk(copyTokens(), layoutWidth, nullptr, wxPoint(0, 0), wxPoint(-1, -1), NO_RECT, &query,
                            nullptr, nullptr);
    query.y = std::min(query.y, lastLineTop);
    caret = query;
    return offset;
}

wxRect Block::rectOfPosition(int position)
{
    layOutEstimate();
    if (layoutWidth < 1)
        return NO_RECT;
    const int offset = position - getStart();
    // This lookup must come first: the walk would put the start of a wrapped line at the end of
    // the line before.
    if (const auto found = lineStarts.find(offset); found != lineStarts.end())
        return found->second;
    wxRect caret = NO_RECT;
    // A negative offset would make the walk answer with the end of the text, so positions before
    // the block count as 0.
    int query = std::max(offset, 0);
    walk(copyTokens(), layoutWidth, nullptr, wxPoint(0, 0), wxPoint(-1, -1), NO_RECT, &caret, &query, nullptr);
    return caret;
}

wxRect Block::caretRect()
{
    // The caret is stored as its distance from the block's end: with end 100 and caret 30 it
    // stands at position 70.
    return state.caret < 0 ? NO_RECT : rectOfPosition(getEnd() - state.caret);
}

void Block::setCaretAt(int x, int y)
{
    wxRect rect;
    setCaret(getStart() + positionAt(x, y, rect), false);
}

StyledToken::Ptr Block::tokenAt(const wxPoint& point, int& offset, wxRect& rect)
{
    wxRect caret;
    offset = positionAt(point.x, point.y, caret);
    int tokenStart = 0;
    StyledToken::Ptr token = tokens.tokenAt(offset, tokenStart);
    const auto rectOf = [this](const StyledToken::Ptr& candidate, int start) {
        wxRect r = rectOfPosition(getStart() + start);
        // A tab's width depends on where it stands, so it is measured between the carets before
        // and behind it.
        r.width = candidate->isTab() ? rectOfPosition(getStart() + start + 1).x - r.x : candidate->width;
        return r;
    };
    if (token) {
        wxRect r = rectOf(token, tokenStart);
        // positionAt() rounds to the nearest caret stop, so the token found may begin right of the
        // point; the one before it is then tried.
        if (point.x < r.x && tokenStart > 0) {
            int previousStart = 0;
            const StyledToken::Ptr previous = tokens.tokenAt(tokenStart - 1, previousStart);
            const wxRect pr = rectOf(previous, previousStart);
            if (pr.x <= point.x && point.x < pr.x + pr.width - 1) {
                rect = pr;
                offset = previousStart;
                return previous;
            }
        } else if (point.x < r.x + r.width - 1) {
            rect = r;
            offset = tokenStart;
            return token;
        }
    }
    rect = NO_RECT;
    return nullptr;
}

Timestamp Block::timestampAt(int x, int y, int* offset)
{
    if (offset)
        *offset = -1;
    // The pointer asks at every move: a block without marks needs no walk.
    const auto* text = dynamic_cast<const Text*>(getDocument().get());
    // Asking from one position earlier lets a mark on the block's first character count.
    const int firstMark = text ? text->getTimestampAfter(getStart() - 1).position : -1;
    if (firstMark < 0 || firstMark >= getEnd())
        return Timestamp();
    layOutEstimate();
    TimestampHit found;
    walk(copyTokens(), layoutWidth, nullptr, wxPoint(-1, -1), wxPoint(x, y), NO_RECT, nullptr, nullptr, &found);
    if (offset)
        *offset = found.offset;
    return found.timestamp;
}

int Block::lineStartBefore(int offset)
{
    layOutEstimate();
    // Strictly before the offset: with starts 0, 10 and 20, offset 15 and offset 20 both give 10.
    auto it = lineStarts.lower_bound(offset);
    return it == lineStarts.begin() ? 0 : std::prev(it)->first;
}

int Block::lineEndAfter(int offset)
{
    layOutEstimate();
    // Strictly after the offset: with ends 9, 19 and 25, offset 9 gives 19. Past the last end the
    // block's length is returned.
    auto it = lineEnds.upper_bound(offset);
    return it == lineEnds.end() ? getLength() : it->first;
}

int Block::lineHeightAt(int offset)
{
    layOutEstimate();
    // The line holding the offset is the one before this entry: with starts 0, 10 and 20, offset
    // 10 belongs to the second line. Its height is the distance to the next line's top, stripes
    // included.
    auto it = lineStarts.upper_bound(offset);
    if (it == lineStarts.begin())
        return lastLineHeight;
    const int top = std::prev(it)->second.y;
    if (it != lineStarts.end())
        return it->second.y - top;
    return lastLineTop + lastLineHeight - top - 1;
}
