// A layout block: one range of a text or memo (in practice one paragraph)
// that the editor lays out, paints and hit-tests as a unit, linked with the
// editor's other blocks into a chain.
//
// One routine, the block walk, lays the tokens out line by line, paints them
// and answers point, position and time stamp queries; the modes differ only
// in what the walk records and whether it draws. A record walk (no query, no
// clip) stores the line tables and sizes that later hit tests read without
// walking again.
//
// Coordinates: offsets count from the block start, document positions from
// the document start; rectangles are block coordinates (relative to the
// block's origin) unless painting, which adds the origin.
//
// Chain invariants: blocks of one document appear in document order without
// overlapping; after paragraph splitting no block holds a paragraph break (LF
// or U+2029), which lies between two blocks; a group is a run of consecutive
// blocks led by its first block; at most one block of a chain holds the caret.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/RgbColour.h"
#include "data/Passage.h"
#include "data/Timestamp.h"
#include "editor/text/StyledTokenList.h"
#include "editor/text/TextMeasurer.h"

class Document;

// Stands for the absence of a rectangle in the editor and its blocks.
extern const wxRect NO_RECT;

// Where a painting walk draws; the GUI draws on a DC, tests record.
class BlockPainter {
public:
    virtual ~BlockPainter() = default;
    // Filled and outlined in the colour.
    virtual void fillRect(const wxRect& rect, const RgbColour& colour) = 0;
    virtual void drawText(const wxString& text, const wxPoint& at, const MeasureFont& font,
                          const RgbColour& colour) = 0;
    virtual void drawTimestamp(const Timestamp& timestamp, const wxPoint& at, const MeasureFont& font,
                               bool hovered) = 0;
    virtual void drawLabel(const std::vector<wxString>& lines, const wxPoint& at, double scale,
                           const RgbColour& colour) = 0;
    // The location pin, size x size pixels.
    virtual void drawPin(const wxPoint& at, int size) = 0;
};

class Block;

// The last block of each document in a chain, so that a block of a text
// finds its place without a walk over the blocks of the other texts. The
// chain operations keep it exact while it is known; blocks relinked by hand
// or moved to another tally make it unknown, and the next search that needs
// it walks the chain once to learn it again.
struct DocumentEnds {
    std::unordered_map<const Document*, Block*> last;
    bool known = false;
    // Blocks looked at to keep it, for keeping that linear.
    std::size_t steps = 0;

    void forget()
    {
        known = false;
        last.clear();
    }
};

// What an editor keeps of a chain without walking it: how many blocks need
// layout, how many hold a caret, and the one that took the caret last while
// it is the only one (none when that is not known).
struct ChainTally {
    int dirtyBlocks = 0;
    int caretBlocks = 0;
    Block* caretHolder = nullptr;
    // A block laid out in place of its estimate came out of another height:
    // the tops of the blocks behind it moved.
    bool heightsChanged = false;
    DocumentEnds ends;
};

class Block : public Passage {
public:
    using DocumentPtr = std::shared_ptr<Document>;

    // Display flag bits, copied from the editor's options.
    static constexpr int DISPLAY_MEMO_OPTION = 1;
    static constexpr int DISPLAY_LOCATION_LABELS = 2;
    static constexpr int DISPLAY_NO_SPACING = 4;
    // Raw pixels, not scaled: between paragraphs and texts, after an empty
    // paragraph.
    static constexpr int PARAGRAPH_SPACING = 10;
    static constexpr int EMPTY_PARAGRAPH_SPACING = 2;
    // The largest character count per line in fixed-width mode.
    static constexpr int FIXED_WIDTH_CHARS = 62;

    Block(DocumentPtr document, int start, int length, int visibleCodings, TextMeasurer* measurer,
          const wxFont* font, bool monospaced, int fixedWidthChars, int stripeHeight, int labelGap);
    // A new unlinked block of the same document, metrics and display flags.
    Block* makeSibling(int start, int length) const;

    ~Block() override;
    Passage* clone() const override { return new Block(*this); }
    int getPassageType() const override { return BLOCK; }

    // ---- Fields
    int getDisplayFlags() const { return displayFlags; }
    void setDisplayFlags(int value) { displayFlags = value; }
    void setVisibleCodings(int value) { visibleCodings = value; }
    void setStripeHeight(int value) { stripeHeight = value; }
    void setLabelGap(int value) { labelGap = value; }
    void setFixedWidthChars(int value) { fixedWidthChars = value; }
    // Whether the font is the monospace one, which lays tabs and blanks out
    // in cells; changed with the font.
    void setMonospaced(bool value) { monospaced = value; }
    void setMeasurer(TextMeasurer* value) { measurer = value; }
    const wxFont* getFont() const { return font; }
    void setFont(const wxFont* value) { font = value; }
    bool needsLayout() const { return state.dirty; }
    void invalidate() { state.setDirty(true); }
    // The tally this block counts in; its share moves along.
    void setTally(ChainTally* value);
    ChainTally* getTally() const { return state.tally; }
    // The block of the chain holding the caret (the first one when several
    // do), through the tally when it knows.
    static Block* caretBlock(Block* head, const ChainTally* tally);
    bool isEmpty() const { return getLength() <= 0; }
    bool isNullDocument() const { return nullDocument; }
    wxSize getSize() const { return wxSize(layoutWidth, height); }
    wxPoint getOrigin() const { return origin; }
    wxRect getEndRect() const { return endRect; }
    wxRect getLabelRect() const { return labelRect; }
    bool isOnLocationLabel(const wxPoint& point) const;
    int getFixedWidthIndent() const { return fixedWidthIndent; }
    int getFixedWidthRest() const { return fixedWidthRest; }
    const std::map<int, wxRect>& getLineStarts() const { return lineStarts; }
    const std::map<int, wxRect>& getLineEnds() const { return lineEnds; }

    // ---- Tokens and layout
    // Fresh tokens of the range with the document's style runs; in
    // fixed-width mode the scale that fits the width (-1: the last layout
    // width) replaces the given one.
    StyledTokenList buildTokens(double scale, int width = -1);
    void setTokens(const StyledTokenList& value);
    StyledTokenList copyTokens() const
    {
        updateTimestampTokens();
        return tokens;
    }
    // The time stamp tokens look their marks up again before the tokens are
    // next used (a shift after every keystroke reaches every later block).
    void refreshTimestampTokens() { timestampsStale = true; }
    // The scale at which fixedWidthChars characters fill the width, and the
    // pixels they leave free.
    double fitFixedWidth(int width, int& rest);
    // The characters of the first line taken by the part of the paragraph
    // before this block (fixed-width mode only).
    void updateFixedWidthIndent();
    // Record walk: measures and fills the line tables.
    void layout(StyledTokenList source, int width);
    // Stands in for a layout at the width and scale without measuring: the
    // height is guessed from the length in average characters. A long text
    // opens with only the blocks in view measured; any query lays the block
    // out first, and so does layOutEstimate.
    void estimateLayout(int width, double scale);
    bool isEstimated() const { return estimated; }
    // Lays the block out at its estimate's width and scale; answers whether
    // it did (false when it was laid out already).
    bool layOutEstimate();
    // The mouse point is in block coordinates; clip is window coordinates
    // (NO_RECT: no clip, which also records).
    void paint(StyledTokenList source, int width, BlockPainter& painter, int originX, int originY,
               int mouseX, int mouseY, const wxRect& clip);
    // The offset under a point (block coordinates) and the caret there.
    int positionAt(int x, int y, wxRect& caret);
    // The caret rectangle at a document position.
    wxRect rectOfPosition(int position);
    wxRect caretRect();
    void setCaretAt(int x, int y);
    StyledToken::Ptr tokenAt(const wxPoint& point, int& offset, wxRect& rect);
    // No time when no time stamp lies under the point; offset gets the
    // stamp's offset in the block (-1 without one).
    Timestamp timestampAt(int x, int y, int* offset = nullptr);
    int lineStartBefore(int offset);
    int lineEndAfter(int offset);
    int lineHeightAt(int offset);

    // ---- Chain
    Block* getNext() const { return next; }
    Block* getPrev() const { return prev; }
    // Relinking by hand: the tally's document ends are learnt again.
    void setNext(Block* value)
    {
        next = value;
        forgetDocumentEnds();
    }
    void setPrev(Block* value)
    {
        prev = value;
        forgetDocumentEnds();
    }
    Block* getGroupLeader() const { return groupLeader; }
    void setGroupLeader(Block* value) { groupLeader = value; }

    // Links block before or after neighbour and fixes the groups.
    static void link(Block* neighbour, Block* block, bool before);
    // Takes this block out, deletes it, and merges its former neighbours when
    // they touch; answers the merged or the next block.
    Block* unlink();
    bool mergeWith(Block* other);
    // Merges block into the chain where it touches chainBlock's
    // neighbourhood; block then names the merged block.
    static bool tryMerge(Block* chainBlock, Block*& block);
    void splitAt(int position);
    // Either may link an empty block in front of this one, so a chain head
    // can gain a predecessor.
    Block* splitAtParagraphBreak();
    void splitIntoParagraphs();
    static Block* findInsertionPoint(Block* head, const Block* block);
    // Answers the new head.
    static Block* addToChain(Block* head, Block*& block);
    // The same, with the chain's last block known, so the place is sought
    // from there without walking the chain; visited counts the blocks looked at.
    // A block of a text whose chain counts in its tally starts from the last
    // block of its document instead (the tally's document ends).
    static Block* addToChain(Block* head, Block*& block, Block* last, std::size_t& visited);
    // Whether addToChain takes the block's place from its document's last
    // block, and so needs not the chain's last one.
    static bool placedByDocumentEnds(const Block& block);
    // How many blocks were ever destroyed: a block kept in hand is alive as
    // long as this stays the same.
    static std::uint64_t destroyedCount();
    static Block* removeDocument(Block* head, const Document* document, const Block* groupLeader = nullptr);
    void shiftFrom(int n);
    void adjustForInsertion(const Range& inserted);
    void adjustForRemoval(const Range& removed, Block*& head);
    static void deleteChain(Block* head);
    // Keep the tally's document ends: after this block was linked, before it
    // is taken out.
    void noteLinked();
    void noteUnlinking();
    // Joins the neighbours over this block, which keeps its own links.
    void bridgeOver();

    // ---- Caret (counted back from the block end; -1 when elsewhere)
    void setCaret(int position, bool exact);
    int getCaretPosition() const { return getEnd() - state.caret; }
    bool hasCaret() const { return state.caret >= 0; }
    void clearCaret() { setCaretOffset(-1); }
    int caretOffset() const { return state.caret < 0 ? -1 : getEnd() - state.caret - getStart(); }

    // ---- Navigation
    // filter: only blocks of this block's document.
    Block* nextParagraphStart(bool sameType, int type, Block* fallback = nullptr, bool filter = false);
    Block* prevParagraphStart(bool sameType, int type, bool filter = false);

    // ---- Lookups
    Block* nextOfDocument() const;
    Block* prevOfDocument() const;
    Block* nextOfType(int type) const;
    Block* prevOfType(int type) const;
    static Block* firstOfDocument(Block* head, const Document* document);
    static Block* lastOfDocument(Block* head, const Document* document, bool firstRunOnly);
    static Block* lastOfDocumentBackward(Block* block, const Document* document, bool firstRunOnly);
    static Block* blockAtPosition(Block* head, const Document* document, int position);
    static Block* blockHoldingPassageEnd(Block* head, const Passage& passage, int& end);
    static Block* lastStartingBefore(Block* head, const Passage& passage);
    Block* lastOfGroup() const;
    Block* lastOfChain();
    bool isLastOfGroup() const;
    bool isLastOfDocumentInGroup() const;
    bool endsWithParagraphBreak() const;
    bool isMemoRightAfterComment() const;
    int getParagraphNumber() const;
    int getParagraphIndex() const;
    Block* firstOfParagraphRun();
    bool isEmptyParagraph() const;
    bool isCaretInsideParagraph() const;

    // One entry per run of the chain: the document and the hull of its
    // blocks that overlap or lie only breaks apart.
    static std::list<std::pair<DocumentPtr, Range>> collectRanges(Block* head);
    // "BLOCK: DOC <address> RANGE <start> -> <end>" per block.
    static void dumpChain(Block* head, std::FILE* out = stdout);

private:
    Block(const Block& other) = default;
    static Block* findInsertionPointFrom(Block* last, const Block* block, std::size_t& visited);
    void forgetDocumentEnds()
    {
        if (state.tally)
            state.tally->ends.forget();
    }

    struct Walk;
    struct TimestampHit {
        Timestamp timestamp;
        int offset = -1;
    };
    int walk(StyledTokenList source, int width, BlockPainter* painter, const wxPoint& at,
             const wxPoint& mouse, const wxRect& clip, wxRect* caretOut, int* positionOut,
             TimestampHit* timestampOut);
    // The steps of a walk: one display line's tokens (measured, recorded,
    // painted, asked), a token's background and coding stripes, the stop
    // nearest to pointX inside a token (its offset and x), and the end:
    // the empty block's height, the spacing and the location label.
    void walkLine(Walk& walk, StyledTokenList::Iterator first, StyledTokenList::Iterator last, int indent,
                  int lineTextWidth, int textHeight, bool skipped);
    void paintTokenGround(Walk& walk, const StyledToken& token, int advance, int lineH) const;
    std::pair<int, int> caretStopAt(int pointX, const StyledToken& token, int x, int advance, bool whole,
                                    const MeasureFont& styled) const;
    void finishWalk(Walk& walk, int width, int h0);
    void walkLocationLabel(Walk& walk, int& y);
    int stripeArea() const { return std::max(visibleCodings * stripeHeight, stripeHeight); }
    int spacingAfter() const;
    bool joinsAfter(const Block* previous) const;

    bool monospaced = false;
    TextMeasurer* measurer = nullptr;
    Block* groupLeader = nullptr;
    const wxFont* font = nullptr;
    int visibleCodings = 0;
    int stripeHeight = 0;
    int labelGap = 0;
    int fixedWidthChars = -1;
    int fixedWidthRest = 0;
    int fixedWidthIndent = 0;
    int layoutWidth = 0;
    int height = 0;
    wxPoint origin{0, 0};
    wxRect endRect{0, 0, 0, 0};
    wxRect labelRect;
    int lastLineTop = 0;
    int lastLineHeight = 0;
    int displayFlags = 0;
    bool nullDocument = false;
    // Put into a chain once: a block that moves to another tally then takes
    // its chain's document ends with it.
    bool chained = false;
    bool estimated = false;
    double estimatedScale = 1.0;
    void updateTimestampTokens() const;
    // Kept measurements, brought up to date with the marks when read.
    mutable StyledTokenList tokens;
    mutable bool timestampsStale = false;
    // Layout and caret state, counted in the chain's tally; a block's share
    // leaves the tally with it. The caret is kept from the block's end.
    struct Tallied {
        Tallied() = default;
        Tallied(const Tallied& other);
        Tallied& operator=(const Tallied&) = delete;
        ~Tallied();
        void setDirty(bool value);
        void setCaret(int value, Block* owner);

        ChainTally* tally = nullptr;
        bool dirty = true;
        int caret = -1;
    };
    void setCaretOffset(int value) { state.setCaret(value, this); }
    // Takes the caret from every block of the chain.
    void clearCarets();

    Tallied state;
    Block* next = nullptr;
    Block* prev = nullptr;
    std::map<int, wxRect> lineEnds;
    std::map<int, wxRect> lineStarts;
};

// The display column of position in its paragraph and the display column at
// which its wrapped line begins, in lines of lineWidth monospaced cells.
struct WrappedColumn {
    int column = 0;
    int lineStart = 0;
};
WrappedColumn fixedWidthLineStart(const Document& document, int position, int lineWidth);
