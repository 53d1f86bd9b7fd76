/*
 * Holds text as word tokens that carry their own style and size, and breaks them into lines. The
 * constructors cut the text, styleRange splits and styles tokens, and update gives a fresh list
 * its sizes, borrowing from the old tokens where text and style agree. nextLine then adds up those
 * sizes, so it needs measured tokens. It and wrappedLineStart move the same line cursor forward,
 * which rewind sets back. Copied lists hold the same token objects, so a change to a token shows
 * in both.
 */
#include "editor/text/StyledTokenList.h"

#include "base/Constants.h"
#include "data/Document.h"
#include "data/Text.h"
#include "editor/text/WordTokenizer.h"

#include <cmath>

const wxString TIMESTAMP_CHAR = TIMESTAMP_MARK;

bool sameColour(const RgbColour& a, const RgbColour& b)
{
    return a == b;
}

// ---- StyledToken

StyledToken::StyledToken(const wxString& text) : text(text) {}

StyledToken::StyledToken(const StyledToken& other)
{
    *this = other;
}

StyledToken& StyledToken::operator=(const StyledToken& other)
{
    if (this == &other)
        return *this;
    text = other.text;
    styleFlags = other.styleFlags;
    background = other.background;
    foreground = other.foreground;
    markColours = other.markColours;
    width = other.width;
    height = other.height;
    kerning = other.kerning;
    return *this;
}

// Colours are left out because they do not affect the size: update and takeOverSizes use this to
// lend a recoloured word its old measurements.
bool StyledToken::sameTextAndStyle(const StyledToken& other) const
{
    return text == other.text && styleFlags == other.styleFlags;
}

// Sizes and kerning are not compared, so an unmeasured token can equal a measured one.
bool StyledToken::operator==(const StyledToken& other) const
{
    if (text != other.text || styleFlags != other.styleFlags || !sameColour(background, other.background) ||
        !sameColour(foreground, other.foreground))
        return false;
    for (int slot = 0; slot < MARK_SLOTS; ++slot) {
        if (!sameColour(markColours[slot], other.markColours[slot]))
            return false;
    }
    return true;
}

int StyledToken::getDisplayLength()
{
    if (displayLength < 0)
        displayLength = getLength();
    return displayLength;
}

bool StyledToken::endsWithDelimiter() const
{
    return !text.empty() && WORD_DELIMITERS.find(text.Last()) != wxString::npos;
}

void StyledToken::measure(TextMeasurer& measurer, const MeasureFont& font, bool monospaced)
{
    measurer.setFont(font);
    if (monospaced) {
        height = measurer.charHeight();
        width = measurer.charWidth() * getDisplayLength();
        return;
    }
    const wxSize extent = measurer.textExtent(text);
    // A tab's width depends on where it falls in the line, so nextLine works it out and -1 just
    // stands in.
    width = isTab() ? -1 : extent.x;
    height = extent.y;
}

StyledToken::Ptr StyledToken::split(int n)
{
    // With n = 2, "word " keeps "wo" and the new token gets "rd ". The tail has to be copied
    // before the text is truncated.
    auto rest = std::make_shared<StyledToken>(text.Mid(static_cast<size_t>(n)));
    rest->styleFlags = styleFlags;
    rest->background = background;
    rest->foreground = foreground;
    rest->markColours = markColours;
    text.Truncate(static_cast<size_t>(n));
    width = height = kerning = 0;
    displayLength = -1;
    return rest;
}

int StyledToken::xOffsetOf(int index, TextMeasurer& measurer, const MeasureFont& font, bool monospaced) const
{
    if (index < 0 || isTab())
        return 0;
    measurer.setFont(font);
    if (monospaced)
        return index * measurer.charWidth();
    // Subtracting the rest's width takes in the kerning before the character too: a token 50 wide
    // whose rest takes 30 puts it at 20. The stored width must come from the same font.
    return width - measurer.textExtent(text.Mid(static_cast<size_t>(index))).x;
}

void StyledToken::updateKerning(TextMeasurer& measurer, const StyledToken& next, const MeasureFont& font,
                                bool monospaced)
{
    kerning = 0;
    if (endsWithDelimiter() || isTimestamp() || next.isTab() || monospaced)
        return;
    measurer.setFont(font);
    const int nextWidth = measurer.textExtent(next.text).x;
    const int joinedWidth = measurer.textExtent(text + next.text).x;
    // Widths 20 and 15 that take 33 when joined give 2 pixels, which nextLine subtracts from this
    // token. The token must have been measured first, as its stored width is used.
    kerning = width + nextWidth - joinedWidth;
}

// ---- TimestampToken

TimestampToken::TimestampToken(const Timestamp& timestamp) : StyledToken(TIMESTAMP_CHAR), timestamp(timestamp) {}

void TimestampToken::measure(TextMeasurer& measurer, const MeasureFont& font, bool monospaced)
{
    measurer.setFont(font);
    // The token's own text is the one mark character, which keeps offsets in step with the
    // document, so the size has to come from the display text.
    const wxString& shown = timestamp.getDisplayText();
    if (monospaced) {
        height = measurer.charHeight();
        width = measurer.charWidth() * static_cast<int>(shown.length());
        return;
    }
    const wxSize extent = measurer.textExtent(shown);
    width = extent.x;
    height = extent.y;
}

void TimestampToken::setTimestamp(TextMeasurer& measurer, const Timestamp& value, const MeasureFont& font)
{
    // Marks that only moved with the text keep their time: measuring them
    // again would cost a text extent each after every keystroke.
    if (value == timestamp && width > 0)
        return;
    timestamp = value;
    measure(measurer, font, false);
}

// ---- StyledTokenList

StyledTokenList::StyledTokenList(const Document* document, const Range& range, const wxFont* font,
                                 bool monospaced, double scale)
    : font(font), scale(scale), monospaced(monospaced), startPosition(range.getStart())
{
    if (document) {
        const Text* text = document->isText() ? dynamic_cast<const Text*>(document) : nullptr;
        appendTokens(document->getText(range.getStart(), range.getLength()), text, range.getStart());
    }
    // The cursor taken from the still empty list would stay at the end after filling, and
    // hasMoreLines would answer false.
    lineCursor = tokens.begin();
}

StyledTokenList::StyledTokenList(const wxString& text, const wxFont* font, bool monospaced, double scale)
    : font(font), scale(scale), monospaced(monospaced)
{
    appendTokens(text, nullptr, 0);
    lineCursor = tokens.begin();
}

void StyledTokenList::appendTokens(const wxString& text, const Text* stamps, int position)
{
    WordTokenizer tokenizer(text);
    while (tokenizer.hasMoreTokens()) {
        const wxString token = tokenizer.nextToken();
        if (token.empty())
            continue;
        // Relies on the tokenizer giving a time stamp mark as a token of its own; a mark inside a
        // longer token would stay ordinary text.
        if (stamps && token == TIMESTAMP_CHAR)
            tokens.push_back(std::make_shared<TimestampToken>(stamps->getTimestampAt(position)));
        else
            tokens.push_back(std::make_shared<StyledToken>(token));
        position += static_cast<int>(token.length());
    }
}

StyledTokenList::StyledTokenList(const StyledTokenList& other)
    : font(other.font), tokens(other.tokens), scale(other.scale), monospaced(other.monospaced),
      startPosition(other.startPosition)
{
    lineCursor = tokens.begin();
}

StyledTokenList& StyledTokenList::operator=(const StyledTokenList& other)
{
    if (this != &other) {
        font = other.font;
        tokens = other.tokens;
        scale = other.scale;
        monospaced = other.monospaced;
        startPosition = other.startPosition;
        lineCursor = tokens.begin();
    }
    return *this;
}

int StyledTokenList::getLength() const
{
    int length = 0;
    for (const auto& token : tokens)
        length += token->getLength();
    return length;
}

void StyledTokenList::styleRange(int start, int length, int styleFlags, const TokenColours& colours)
{
    const int end = start + length;
    // Chosen once for the whole range before any split, so the mark line keeps one slot across all
    // its tokens. With no slot free the mark is dropped, while flags and colours still apply.
    const int slot = colours.mark.isOk() ? findFreeMarkSlot(start, length) : StyledToken::MARK_SLOTS;
    int offset = 0;
    // For start 2 and length 6 over "hello " and "world", the first is cut into "he" and "llo ",
    // the second into "wo" and "rld", and "llo " and "wo" get the style. Length 0 may cut a token
    // but styles nothing.
    for (auto it = tokens.begin(); it != tokens.end();) {
        StyledToken& token = **it;
        if (offset >= end && offset >= start)
            break;
        const int tokenEnd = offset + token.getLength();
        if (offset < start) {
            if (tokenEnd > start) {
                // The rest from start on is walked next.
                tokens.insert(std::next(it), token.split(start - offset));
                offset = start;
            } else {
                offset = tokenEnd;
            }
            ++it;
            continue;
        }
        // split copies the current styles to the rest, so it must come before the styling, or text
        // behind the range would be styled as well.
        if (tokenEnd > end)
            tokens.insert(std::next(it), token.split(end - offset));
        token.styleFlags |= styleFlags;
        if (colours.background.isOk())
            token.background = colours.background;
        if (colours.foreground.isOk())
            token.foreground = colours.foreground;
        if (slot < StyledToken::MARK_SLOTS)
            token.markColours[slot] = colours.mark;
        offset += token.getLength();
        ++it;
    }
    lineCursor = tokens.begin();
}

int StyledTokenList::findFreeMarkSlot(int start, int length) const
{
    // The walk of raising the slot past each overlapping token's used slots
    // ends at the smallest slot that is free on all of them.
    const Range range(start, length);
    for (int slot = 0; slot < StyledToken::MARK_SLOTS; ++slot) {
        bool free = true;
        int offset = 0;
        for (const auto& token : tokens) {
            if (offset >= range.getEnd())
                break;
            if (Range(offset, token->getLength()).overlaps(range) && token->markColours[slot].isOk()) {
                free = false;
                break;
            }
            offset += token->getLength();
        }
        if (free)
            return slot;
    }
    return StyledToken::MARK_SLOTS;
}

void StyledTokenList::update(TextMeasurer& measurer, StyledTokenList fresh)
{
    if (scale != fresh.scale) {
        tokens.clear();
        scale = fresh.scale;
    }
    if (font != fresh.font || monospaced != fresh.monospaced) {
        tokens.clear();
        font = fresh.font;
        monospaced = fresh.monospaced;
    }
    // Nothing can be measured without a font. The cursor still has to be set, since the clearing
    // above may have removed the token it stood on.
    if (!font) {
        lineCursor = tokens.begin();
        return;
    }
    // Starts without flags, in step with styleState 0, and then follows the tokens' flags so that
    // sizes and kerning are taken in the right style.
    MeasureFont working = baseFont();
    int styleState = 0;
    // Searching on from the previous match finds an unchanged run in one step.
    auto searchFrom = tokens.begin();
    for (auto it = fresh.tokens.begin(); it != fresh.tokens.end(); ++it) {
        StyledToken& token = **it;
        const auto successor = std::next(it);
        if (token.styleFlags != styleState) {
            working.styleFlags = token.styleFlags;
            styleState = token.styleFlags;
        }
        // Only a measured token lends its size: one taken over unmeasured
        // (a word the old paint had split) would pass on an empty width.
        const auto lends = [&token](const StyledToken::Ptr& kept) {
            return kept->isMeasured() && kept->sameTextAndStyle(token);
        };
        auto match = tokens.end();
        // Looks forward first, then back from the same point, so an old token is tried at most
        // once per fresh one. With old words a, b, c, a fresh a, b, x, c finds a and b at once,
        // measures x, and still has searchFrom at c.
        for (auto p = searchFrom; p != tokens.end(); ++p) {
            if (lends(*p)) {
                match = p;
                break;
            }
        }
        for (auto p = searchFrom; match == tokens.end() && p != tokens.begin();) {
            --p;
            if (lends(*p))
                match = p;
        }
        if (match != tokens.end()) {
            const StyledToken& previous = **match;
            if (&previous != &token) {
                token.width = previous.width;
                token.height = previous.height;
            }
            if (successor == fresh.tokens.end()) {
                token.kerning = 0;
            } else {
                const auto previousNext = std::next(match);
                // Kerning belongs to a pair of neighbours, so the old value is reused only while
                // the same text follows.
                if (previousNext != tokens.end() && (*previousNext)->text == (*successor)->text)
                    token.kerning = previous.kerning;
                else
                    token.updateKerning(measurer, **successor, working, monospaced);
            }
            searchFrom = std::next(match) == tokens.end() ? tokens.begin() : std::next(match);
        } else if (!token.isMeasured()) {
            token.measure(measurer, working, monospaced);
            if (successor == fresh.tokens.end())
                token.kerning = 0;
            else
                token.updateKerning(measurer, **successor, working, monospaced);
        }
    }
    tokens = std::move(fresh.tokens);
    startPosition = fresh.startPosition;
    lineCursor = tokens.begin();
}

void StyledTokenList::takeOverSizes(const StyledTokenList& other)
{
    if (scale != other.scale || font != other.font)
        return;
    // Kerning is not taken over, as it depends on the neighbour, which may differ here.
    for (const auto& token : tokens) {
        for (const auto& source : other.tokens) {
            if (source->isMeasured() && source->sameTextAndStyle(*token)) {
                token->width = source->width;
                token->height = source->height;
                break;
            }
        }
    }
}

void StyledTokenList::remeasureTimestamps(TextMeasurer& measurer, const Text* text)
{
    if (!text || !font || tokens.empty())
        return;
    const MeasureFont working = baseFont();
    measurer.setFont(working);
    // Advances by one character for a time stamp, not by its display length, to match positions in
    // the document.
    int position = startPosition;
    for (const auto& token : tokens) {
        if (token->isTimestamp())
            static_cast<TimestampToken&>(*token).setTimestamp(measurer, text->getTimestampAt(position), working);
        position += token->getLength();
    }
}

// A word that styleRange cut into several tokens still ends at its delimiter, so a style change
// inside a word gives no place to break a line.
StyledTokenList::Iterator StyledTokenList::wordEnd(Iterator it) const
{
    while (it != tokens.end()) {
        const bool ends = (*it)->endsWithDelimiter();
        ++it;
        if (ends)
            break;
    }
    return it;
}

std::pair<StyledTokenList::Iterator, StyledTokenList::Iterator> StyledTokenList::nextLine(int maxWidth, int& width,
                                                                                          int& height)
{
    const Iterator first = lineCursor;
    width = 0;
    if (lineCursor == tokens.end())
        return {first, first};
    int lineWidth = 0;
    bool holdsWord = false;
    while (lineCursor != tokens.end()) {
        const Iterator end = wordEnd(lineCursor);
        int wordWidth = 0;
        int wordHeight = 0;
        for (auto it = lineCursor; it != end; ++it) {
            const StyledToken& token = **it;
            // Fills up to the next tab stop: at 70 pixels, with stops every 60, the tab takes 50
            // and ends at 120; exactly on a stop it takes a full 60.
            if (std::next(it) == end && token.isTab())
                wordWidth += TAB_WIDTH - (lineWidth + wordWidth) % TAB_WIDTH;
            else
                wordWidth += token.width - token.kerning;
            wordHeight = std::max(wordHeight, token.height);
        }
        height = std::max(height, wordHeight);
        // With room for 100, words of 60 and 30 fit, and one of 40 stays under the cursor for the
        // next call. A line's first word is taken even when too wide, as the cursor would
        // otherwise stand still.
        if (lineWidth + wordWidth > maxWidth && holdsWord)
            break;
        lineWidth += wordWidth;
        holdsWord = true;
        lineCursor = end;
    }
    width = lineWidth;
    return {first, lineCursor};
}

// Counts from the line cursor, so rewind has to come first when column is meant from the start of
// the list.
int StyledTokenList::wrappedLineStart(int& column, int lineWidth)
{
    int lineColumns = 0;
    int sum = 0;
    while (lineCursor != tokens.end()) {
        const Iterator end = wordEnd(lineCursor);
        int characters = 0;
        int columns = 0;
        for (auto it = lineCursor; it != end; ++it) {
            StyledToken& token = **it;
            characters += token.getLength();
            if (token.isTimestamp()) {
                const int shown = static_cast<int>(static_cast<TimestampToken&>(token).timestamp.getDisplayText().length());
                columns += shown > 0 ? shown : EMPTY_TIMESTAMP_COLUMNS;
            } else {
                columns += token.getDisplayLength();
            }
        }
        lineCursor = end;
        // A time stamp is one character but may show as 10 columns; column then moves on by 9 to
        // stay at the same place in display columns.
        column += columns - characters;
        if (lineColumns + columns > lineWidth) {
            // A word of 6 columns, then another of 6 in lines of 10: the second wraps and sum
            // becomes 6. A first word wider than the line adds 0, so no empty line arises.
            sum += lineColumns;
            lineColumns = columns;
        } else {
            lineColumns += columns;
        }
        if (sum + lineColumns > column)
            return sum;
    }
    return sum + lineColumns;
}

StyledToken::Ptr StyledTokenList::tokenAt(int offset, int& tokenStart) const
{
    int start = 0;
    for (auto it = tokens.begin(); it != tokens.end(); ++it) {
        const int length = (*it)->getLength();
        // With tokens of 6 and 5 characters, offset 6 answers the second with tokenStart 6, and so
        // does 11 or more. For an empty list tokenStart is left as it was.
        if (offset < start + length || std::next(it) == tokens.end()) {
            tokenStart = start;
            return *it;
        }
        start += length;
    }
    return nullptr;
}

bool StyledTokenList::operator==(const StyledTokenList& other) const
{
    if (tokens.size() != other.tokens.size())
        return false;
    // Equal sizes, checked above, let b advance without an end test of its own. Font, scale and
    // start position are not compared.
    for (auto a = tokens.begin(), b = other.tokens.begin(); a != tokens.end(); ++a, ++b) {
        if (**a != **b)
            return false;
    }
    return true;
}
