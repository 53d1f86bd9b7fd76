// What the editor's layout keeps: the chains of blocks it shows and lays out,
// their tallies and the index of content tops, the geometry of the view and
// its scroll position, and the relayout that waits for its window. The editor
// owns one; its layout and scrolling (EditorLayout.cpp) and its chain index
// keep it.
#pragma once

#include "editor/text/Block.h"
#include "editor/text/OwnedBlockChain.h"

#include <wx/timer.h>

#include <string>
#include <unordered_map>
#include <vector>

class Document;

struct EditorLayout {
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
    struct DocumentBlocks {
        std::vector<Block*> blocks;
        // Whether starts and ends grow along the chain (not so when ranges
        // of the document are shown twice).
        bool ordered = true;
    };

    // ---- Relayout window.
    wxTimer relayoutTimer;
    bool relayoutPending = false;
    bool pendingOnlyDirty = false;
    std::wstring pendingStatusText;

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
    // Content tops of the displayed blocks; stale after the chain changed.
    std::vector<Row> rows;
    bool rowsStale = true;
    long lazyLayoutCharacters = LAZY_LAYOUT_CHARACTERS;

    // ---- Chain index: tallies of both chains and the displayed blocks of
    // each document in chain order, rebuilt with the rows.
    ChainTally displayedTally;
    ChainTally pendingTally;
    // The shown blocks and the blocks being laid out for them. Declared after
    // the tallies, so they go first: a block leaves its tally as it goes.
    OwnedBlockChain shownBlocks;
    OwnedBlockChain pendingBlocks;
    std::unordered_map<const Document*, DocumentBlocks> documentBlocks;
};
