// The measured runs of text a layout block is made of. A block does not keep
// its text as one string: it keeps a list of tokens (a word with the
// delimiters behind it, a single space or tab, a time stamp), each measured
// and drawn with one set of style flags, colours and mark lines. Token
// positions are not stored: a token's offset is the sum of the lengths of the
// tokens before it, and the tokens together give back the text they were cut
// from.
#pragma once

#include <wx/string.h>

#include <array>
#include <list>
#include <memory>
#include <utility>

#include "base/RgbColour.h"
#include "data/Range.h"
#include "data/Timestamp.h"
#include "editor/text/TextMeasurer.h"

class Document;
class Text;

// Stands in a transcript's content for each time stamp.
extern const wxString TIMESTAMP_CHAR;

// Equal when both are unset or both are set with the same red, green and
// blue.
bool sameColour(const RgbColour& a, const RgbColour& b);

class StyledToken {
public:
    using Ptr = std::shared_ptr<StyledToken>;
    static constexpr int MARK_SLOTS = 10;

    StyledToken() = default;
    explicit StyledToken(const wxString& text);
    // Copies like operator=; the display length is counted afresh.
    StyledToken(const StyledToken& other);
    virtual ~StyledToken() = default;

    virtual bool sameTextAndStyle(const StyledToken& other) const;
    // Sets width and height in the font.
    virtual void measure(TextMeasurer& measurer, const MeasureFont& font, bool monospaced);
    virtual bool isTimestamp() const { return false; }
    // Every measured token has a height; a lone tab's width is -1.
    bool isMeasured() const { return height != 0 || width != 0; }
    // Same text, style flags, colours and mark colours.
    virtual bool operator==(const StyledToken& other) const;
    bool operator!=(const StyledToken& other) const { return !(*this == other); }
    // Copies text, styles, colours, marks and measurements, not the display
    // length.
    StyledToken& operator=(const StyledToken& other);

    int getLength() const { return static_cast<int>(text.length()); }
    int getDisplayLength();
    bool isTab() const { return text == L"\t"; }
    bool endsWithDelimiter() const;
    // Keeps the first n characters (0 < n < length) and answers a new token
    // with the rest, of the same styles; both halves are unmeasured.
    Ptr split(int n);
    // The x of the character at index inside the token.
    int xOffsetOf(int index, TextMeasurer& measurer, const MeasureFont& font, bool monospaced) const;
    // Pixels to take off this token's width when next follows it directly.
    void updateKerning(TextMeasurer& measurer, const StyledToken& next, const MeasureFont& font,
                       bool monospaced);

    wxString text;
    int styleFlags = 0;
    RgbColour background;
    RgbColour foreground;
    // One coloured mark line per passage; a slot is free while unset.
    std::array<RgbColour, MARK_SLOTS> markColours;
    // 0: not measured yet; -1 for a lone tab measured by its extent.
    int width = 0;
    int height = 0;
    int kerning = 0;
    // Character cells in monospaced layout; -1 until first asked for.
    int displayLength = -1;
};

// One time stamp of a transcript: it covers the one mark character of the
// content and is measured and drawn as its display text.
class TimestampToken : public StyledToken {
public:
    explicit TimestampToken(const Timestamp& timestamp);
    TimestampToken(const TimestampToken& other) = default;
    TimestampToken& operator=(const TimestampToken& other) = default;

    void measure(TextMeasurer& measurer, const MeasureFont& font, bool monospaced) override;
    bool isTimestamp() const override { return true; }
    void setTimestamp(TextMeasurer& measurer, const Timestamp& value, const MeasureFont& font);

    Timestamp timestamp;
};

// Colours laid over a range; an unset one leaves that colour as it is, an
// unset mark places no mark.
struct TokenColours {
    RgbColour background;
    RgbColour foreground;
    RgbColour mark;
};

class StyledTokenList {
public:
    using Tokens = std::list<StyledToken::Ptr>;
    using Iterator = Tokens::const_iterator;
    // Tab stops of proportional layout lie every this many pixels.
    static constexpr int TAB_WIDTH = 60;
    // Display columns of a time stamp whose display text is empty.
    static constexpr int EMPTY_TIMESTAMP_COLUMNS = 12;

    StyledTokenList() = default;
    // The tokens of the range; in a text each time stamp mark becomes a time
    // stamp token, in any other document it is ordinary text.
    StyledTokenList(const Document* document, const Range& range, const wxFont* font, bool monospaced,
                    double scale);
    // The tokens of a plain text, time stamp marks as ordinary characters.
    StyledTokenList(const wxString& text, const wxFont* font, bool monospaced, double scale);
    // Shares the tokens; the copy's line cursor stands at the first token.
    StyledTokenList(const StyledTokenList& other);
    StyledTokenList& operator=(const StyledTokenList& other);

    // Offsets count from the start of the list. Tokens are split at both
    // ends of the range, never changed in their characters.
    void styleRange(int start, int length, int styleFlags, const TokenColours& colours);
    // The first mark slot free on every token overlapping the range; 10 when
    // there is none.
    int findFreeMarkSlot(int start, int length) const;
    // Takes over the fresh list's tokens, measured: tokens equal in text and
    // style to one of this list keep its measurements, only new ones are
    // measured. A different scale, font or monospaced flag drops every old
    // measurement. A list handed over as a temporary gives its tokens up
    // without a copy.
    void update(TextMeasurer& measurer, StyledTokenList fresh);
    // Width and height of equal measured tokens of the other list (same scale
    // and font).
    void takeOverSizes(const StyledTokenList& other);
    // Looks every time stamp token up again in the text at its document
    // position (the list's start position plus its offset) and measures it.
    void remeasureTimestamps(TextMeasurer& measurer, const Text* text);
    // The tokens of the next line for maxWidth: the first one and the one
    // behind the last. height is only ever raised.
    std::pair<Iterator, Iterator> nextLine(int maxWidth, int& width, int& height);
    bool hasMoreLines() const { return lineCursor != tokens.end(); }
    void rewind() { lineCursor = tokens.begin(); }
    // The display column at which the wrapped line holding column begins, in
    // lines of lineWidth cells; column comes back in display columns.
    int wrappedLineStart(int& column, int lineWidth);
    // The token holding offset, or the last one behind the end; null for an
    // empty list.
    StyledToken::Ptr tokenAt(int offset, int& tokenStart) const;
    bool operator==(const StyledTokenList& other) const;

    double getScale() const { return scale; }
    bool isEmpty() const { return tokens.empty(); }
    const wxFont* getFont() const { return font; }
    bool isMonospaced() const { return monospaced; }
    const Tokens& getTokens() const { return tokens; }
    // Sum of the token lengths.
    int getLength() const;
    // The document position of the first token.
    int getStartPosition() const { return startPosition; }
    void setStartPosition(int position) { startPosition = position; }
    // The base font at the list's scale, without style flags.
    MeasureFont baseFont() const { return MeasureFont{font, scale, {}}; }

private:
    void appendTokens(const wxString& text, const Text* stamps, int position);
    // The end of the word that starts at it: behind the first token that
    // ends with a delimiter, or the end.
    Iterator wordEnd(Iterator it) const;

    const wxFont* font = nullptr;
    Tokens tokens;
    Iterator lineCursor = tokens.end();
    double scale = 1.0;
    bool monospaced = false;
    int startPosition = 0;
};
