// The editor's layout: the chains of blocks it shows and lays out, their
// tallies, the index of content tops and of each document's blocks, the
// geometry of the view and its scroll position, and the relayout that waits
// for its window. The editor owns one and lays its blocks out (the block
// widths, the caret and the scroll bar are the editor's); the look-ups of
// blocks, rows and positions in content coordinates are the layout's own.
#pragma once

#include "editor/ViewAnchor.h"
#include "editor/text/Block.h"
#include "editor/text/OwnedBlockChain.h"

#include <wx/gdicmn.h>
#include <wx/timer.h>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class Document;

class EditorLayout {
public:
    // From this many characters on, a whole relayout measures only the
    // blocks in view and estimates the others until they are needed.
    static constexpr long LAZY_LAYOUT_CHARACTERS = 20000;

    struct Row {
        Block* block;
        int top;
        // The block's document, read with the rows rather than through
        // every block.
        const Document* document = nullptr;
    };

    // The paddings are the editor's scaled sizes, rewritten in place when
    // the scale changes; the layout reads them where they are.
    EditorLayout(const int& topPadding, const int& bottomPadding)
        : topPadding(topPadding), bottomPadding(bottomPadding)
    {
    }

    // ---- Chains.
    // Lays the block out at the width and the zoom.
    void layOut(Block* block, int width);
    // The displayed chain's head, found again after splitting put a block
    // before it.
    Block* head() { return shownBlocks.head(); }
    // Both chains, the rows and the document index emptied.
    void clearChains();
    // Some displayed block waits for its layout.
    bool needsLayout() const { return displayedTally.dirtyBlocks > 0; }

    // ---- Rows: content tops of the displayed blocks, stacked from the top
    // padding in chain order.
    void rebuildRows();
    // Rebuilds the rows when the chain changed or a laid-out estimate moved
    // the tops.
    void refreshRows();
    // The rows as last built; rowAt, getBlockTop and the like bring them up
    // to date first.
    const std::vector<Row>& getRows() const { return rows; }
    // Whether the blocks are laid out at the text's width and the row index
    // is that of the chain as it stands.
    bool rowsCurrent() const
    {
        return !rowsStale && !displayedTally.heightsChanged && displayedTally.dirtyBlocks == 0 &&
               layoutWidth == textWidth;
    }
    // Index of the row at content y, or the row count below the last block.
    std::size_t rowAt(int y);
    // Whether row index exists and starts above the view's bottom edge: from
    // rowAt(scrollY) on, the rows in view.
    bool isRowInView(std::size_t index) const
    {
        return index < rows.size() && rows[index].top <= scrollY + viewHeight;
    }
    // The row of the block showing the document's position, searched from
    // the block `from` on (none: from the head); the row count when none
    // shows it.
    std::size_t rowOfPosition(const Block* from, const Document* document, int position);
    // After the displayed blocks of one document, in one run, were replaced
    // by the blocks standing behind `behind` (none: at the head): rows
    // [from, to) become the rows of that run and the tops behind it move.
    // Answers the end of the rows stacked again (the run and the row behind
    // it), or none, nothing changed, when the chain around the run is not as
    // the rows knew it.
    std::optional<std::size_t> replaceRun(const Document* document, std::size_t from, std::size_t to,
                                          const Block* behind);
    // Rows [from, last) stacked again under the row before them; the tops
    // from last on and the content's height move by what that changed.
    void restackRows(std::size_t from, std::size_t last);

    // ---- Look-ups in content coordinates.
    // The block's row; the row count when it is not displayed.
    std::size_t rowOf(const Block* block);
    // The first row showing one of the documents (a null one skipped), found
    // from the document index without a walk of the chain; the row count
    // when none is displayed.
    std::size_t firstRowOf(std::initializer_list<const Document*> documents);
    // How many displayed blocks show the document.
    std::size_t shownBlockCount(const Document* document);
    int getBlockTop(const Block* block);
    // The block at content y (x does not count); none below the last block.
    // origin gets the block's x origin and content top.
    Block* getBlockAt(int y, wxPoint* origin = nullptr);
    // The character offset in the block under a window point, -1 without blocks.
    int hitTest(int x, int y, Block*& block, wxRect& rect);
    wxRect getBlockRect(const Block* block);
    ViewAnchor getVisibleAnchor();
    // The anchor that keeps the view still while inline memos appear or go:
    // a memo about to be hidden hands over to its comment's end. A next
    // block less than the coding lines' height below the top edge counts as
    // the one in view.
    ViewAnchor getMemoToggleAnchor(bool showing, int codingLinesHeight);
    wxSize getContentSize() const { return wxSize(layoutWidth, contentHeight); }
    // The first displayed block whose range holds the document's position
    // (its end included), as a walk of the chain finds it.
    Block* blockAtPosition(const Document* document, int position);
    bool showsDocument(const Document* document);

    // ---- Estimated blocks measured where they are seen.
    // Lays out the estimated blocks a view showing row index's block would
    // show, from `reach` above it to `reach` below; answers whether any was
    // laid out (then the rows are rebuilt).
    bool layOutAround(std::size_t index, int reach);
    // Lays out the estimated blocks in view; the first block in view that was
    // laid out already keeps its place on screen. Answers whether the scroll
    // position moved for that.
    bool layOutView();

    // ---- Relayout window: while the timer runs, a relayout asked for
    // waits for its end, the last one asked winning.
    struct PendingRelayout {
        bool onlyDirty = false;
        std::wstring statusText;
    };
    // True when the request waits (kept as the pending one); false when it
    // may run now.
    bool deferRelayout(bool onlyDirty, const std::wstring& statusText);
    // The relayout that waited, once; none when none did.
    std::optional<PendingRelayout> takePendingRelayout();
    wxTimer relayoutTimer;

    // The displayed chain changed: the rows and the document index are
    // rebuilt when next asked.
    bool rowsStale = true;

    // ---- Geometry.
    int cachedLeftPadding = 0;
    int scrollY = 0;
    int textWidth = 0;
    int viewHeight = 0;
    int layoutWidth = 0;
    int contentHeight = 0;
    int lastWidth = 0;
    int lastHeight = 0;
    double zoom = 1.4;
    int relayoutCount = 0;
    long lazyLayoutCharacters = LAZY_LAYOUT_CHARACTERS;

    // ---- Chain index: tallies of both chains, rebuilt with the rows.
    ChainTally displayedTally;
    ChainTally pendingTally;
    // The shown blocks and the blocks being laid out for them. Declared after
    // the tallies, so they go first: a block leaves its tally as it goes.
    OwnedBlockChain shownBlocks;
    OwnedBlockChain pendingBlocks;

private:
    struct DocumentBlocks {
        std::vector<Block*> blocks;
        // Whether starts and ends grow along the chain (not so when ranges
        // of the document are shown twice).
        bool ordered = true;
    };
    // The block appended to a document's blocks, which stop being ordered
    // when it starts or ends before the last one.
    static void appendTo(DocumentBlocks& shown, Block* block);

    const int& topPadding;
    const int& bottomPadding;
    bool relayoutPending = false;
    PendingRelayout pendingRelayout;
    // Content tops of the displayed blocks; stale after the chain changed.
    std::vector<Row> rows;
    // The displayed blocks of each document in chain order.
    std::unordered_map<const Document*, DocumentBlocks> documentBlocks;
};
