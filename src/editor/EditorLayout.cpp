#include "editor/EditorLayout.h"

#include "base/Constants.h"
#include "data/Memo.h"

#include <algorithm>

void EditorLayout::clearChains()
{
    shownBlocks.clear();
    pendingBlocks.clear();
    rows.clear();
    documentBlocks.clear();
    rowsStale = false;
}

void EditorLayout::appendTo(DocumentBlocks& shown, Block* block)
{
    if (!shown.blocks.empty() &&
        (shown.blocks.back()->getStart() > block->getStart() || shown.blocks.back()->getEnd() > block->getEnd()))
        shown.ordered = false;
    shown.blocks.push_back(block);
}

void EditorLayout::layOut(Block* block, int width)
{
    block->layout(block->buildTokens(zoom, width), width);
}

void EditorLayout::rebuildRows()
{
    rows.clear();
    // The lists keep their room: a rebuild after every coding of a long view
    // allocates nothing for the documents that stay.
    for (auto& [document, shown] : documentBlocks) {
        shown.blocks.clear();
        shown.ordered = true;
    }
    int top = topPadding;
    for (Block* block = head(); block; block = block->getNext()) {
        rows.push_back(Row{block, top, block->getDocument().get()});
        appendTo(documentBlocks[block->getDocument().get()], block);
        top += block->getSize().y;
    }
    std::erase_if(documentBlocks, [](const auto& entry) { return entry.second.blocks.empty(); });
    contentHeight = top + bottomPadding;
    rowsStale = false;
    displayedTally.heightsChanged = false;
}

void EditorLayout::refreshRows()
{
    if (rowsStale || displayedTally.heightsChanged)
        rebuildRows();
}

std::size_t EditorLayout::rowAt(int y)
{
    refreshRows();
    const int t = std::max(y, topPadding);
    // The first row whose bottom is at or below t: a y on a border belongs to
    // the upper block.
    const auto it = std::lower_bound(rows.begin(), rows.end(), t, [](const Row& row, int value) {
        return row.top + row.block->getSize().y < value;
    });
    return static_cast<std::size_t>(it - rows.begin());
}

std::size_t EditorLayout::rowOfPosition(const Block* from, const Document* document, int position)
{
    refreshRows();
    bool counting = !from;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        counting = counting || row.block == from;
        if (counting && row.block->getDocument().get() == document && row.block->getStart() <= position &&
            position <= row.block->getEnd())
            return i;
    }
    return rows.size();
}

std::optional<std::size_t> EditorLayout::replaceRun(const Document* document, std::size_t from, std::size_t to,
                                                    const Block* behind)
{
    if (from > rows.size() || to > rows.size() || to < from)
        return std::nullopt;
    // The chain around the run is as the rows knew it, unless a neighbour
    // merged or went.
    if ((from > 0 ? rows[from - 1].block : nullptr) != behind)
        return std::nullopt;
    Block* after = to < rows.size() ? rows[to].block : nullptr;
    std::vector<Block*> run;
    for (Block* block = behind ? behind->getNext() : head(); block && block != after; block = block->getNext()) {
        if (block->getDocument().get() != document)
            return std::nullopt;
        run.push_back(block);
    }
    if ((run.empty() ? (behind ? behind->getNext() : head()) : run.back()->getNext()) != after)
        return std::nullopt;
    // The rows as a rebuild would find them before the layout.
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(from), rows.begin() + static_cast<std::ptrdiff_t>(to));
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(from), run.size(), Row{nullptr, 0});
    for (std::size_t i = 0; i < run.size(); ++i) {
        rows[from + i].block = run[i];
        rows[from + i].document = document;
    }
    // The run and the row behind it stacked again; the tops further on move
    // by what that changed, and so does the content's height.
    const std::size_t last = from + run.size() + (after ? 1 : 0);
    restackRows(from, last);
    DocumentBlocks shown;
    for (Block* block : run)
        appendTo(shown, block);
    if (run.empty())
        documentBlocks.erase(document);
    else
        documentBlocks[document] = std::move(shown);
    rowsStale = false;
    return last;
}

void EditorLayout::restackRows(std::size_t from, std::size_t last)
{
    auto top = [&](std::size_t index) {
        return index == 0 ? topPadding : rows[index - 1].top + rows[index - 1].block->getSize().y;
    };
    const int oldTail = last < rows.size() ? rows[last].top : contentHeight - bottomPadding;
    for (std::size_t i = from; i < last; ++i)
        rows[i].top = top(i);
    const int delta = top(last) - oldTail;
    for (std::size_t i = last; i < rows.size(); ++i)
        rows[i].top += delta;
    contentHeight += delta;
}

std::size_t EditorLayout::rowOf(const Block* block)
{
    refreshRows();
    std::size_t index = 0;
    while (index < rows.size() && rows[index].block != block)
        ++index;
    return index;
}

std::size_t EditorLayout::firstRowOf(std::initializer_list<const Document*> documents)
{
    refreshRows();
    std::size_t from = rows.size();
    for (const Document* document : documents) {
        const auto found = document ? documentBlocks.find(document) : documentBlocks.end();
        if (found == documentBlocks.end() || found->second.blocks.empty())
            continue;
        const Block* first = found->second.blocks.front();
        std::size_t at = 0;
        while (at < from && rows[at].block != first)
            ++at;
        from = std::min(from, at);
    }
    return from;
}

std::size_t EditorLayout::shownBlockCount(const Document* document)
{
    refreshRows();
    const auto found = documentBlocks.find(document);
    return found == documentBlocks.end() ? 0 : found->second.blocks.size();
}

int EditorLayout::getBlockTop(const Block* block)
{
    const std::size_t index = rowOf(block);
    return index < rows.size() ? rows[index].top : -1;
}

Block* EditorLayout::getBlockAt(int y, wxPoint* origin)
{
    std::size_t index = rowAt(y);
    // The block found by its estimate may end above y once measured; the
    // blocks above it keep their tops.
    while (index < rows.size() && rows[index].block->layOutEstimate())
        index = rowAt(y);
    if (rows.empty()) {
        if (origin)
            *origin = wxPoint(textWidth + cachedLeftPadding, topPadding);
        return nullptr;
    }
    const bool found = index < rows.size();
    const Row& row = found ? rows[index] : rows.back();
    if (origin) {
        origin->x = textWidth + cachedLeftPadding - row.block->getSize().x;
        origin->y = found ? row.top : row.top + row.block->getSize().y;
    }
    return found ? row.block : nullptr;
}

int EditorLayout::hitTest(int x, int y, Block*& block, wxRect& rect)
{
    const int contentY = y + scrollY;
    wxPoint origin;
    block = getBlockAt(contentY, &origin);
    if (!block) {
        if (rows.empty())
            return -1;
        block = rows.back().block;
        origin.y -= block->getSize().y;
    }
    const int fy = std::min(contentY - origin.y, block->getSize().y);
    const int result = block->positionAt(x - origin.x, fy, rect);
    rect.Offset(origin.x, origin.y);
    return result;
}

wxRect EditorLayout::getBlockRect(const Block* block)
{
    const int top = getBlockTop(block);
    if (top < 0)
        return NO_RECT;
    const wxSize size = block->getSize();
    return wxRect(textWidth + cachedLeftPadding - size.x, top - topPadding, size.x, size.y);
}

ViewAnchor EditorLayout::getVisibleAnchor()
{
    Block* block = nullptr;
    wxRect rect;
    const int offset = hitTest(0, 0, block, rect);
    if (!block)
        return ViewAnchor{};
    return ViewAnchor{block->getDocument().get(), block->getStart() + offset, scrollY - rect.y, block};
}

namespace {

bool showsMemo(const Block* block)
{
    return block->getDocument()->getType() == Document::MEMO;
}

// The anchor moves to the end of the passage that owns the memo (a comment);
// unchanged when the owner is gone.
void moveToOwnerEnd(ViewAnchor& anchor, const Block* memoBlock)
{
    const auto memo = std::dynamic_pointer_cast<Memo>(memoBlock->getDocument());
    const auto owner = memo ? std::dynamic_pointer_cast<Passage>(memo->getOwner().lock()) : nullptr;
    if (!owner)
        return;
    anchor.document = owner->getDocument().get();
    anchor.position = owner->getEnd();
    anchor.offset = 0;
}

} // namespace

ViewAnchor EditorLayout::getMemoToggleAnchor(bool showing, int codingLinesHeight)
{
    ViewAnchor anchor = getVisibleAnchor();
    if (!anchor.block)
        return anchor;
    if (Block* next = anchor.block->getNext()) {
        const int top = getBlockTop(next);
        // The next block starts less than one coding area below the top edge.
        if (codingLinesHeight > top - scrollY) {
            if (showsMemo(next)) {
                if (!showing)
                    moveToOwnerEnd(anchor, next);
                return anchor;
            }
            return ViewAnchor{next->getDocument().get(), next->getStart(), scrollY - top, next};
        }
    }
    if (!showing && showsMemo(anchor.block))
        moveToOwnerEnd(anchor, anchor.block);
    return anchor;
}

Block* EditorLayout::blockAtPosition(const Document* document, int position)
{
    if (rowsStale)
        rebuildRows();
    const auto found = documentBlocks.find(document);
    if (found == documentBlocks.end())
        return nullptr;
    // The blocks of a document stand in chain order; the first whose range
    // holds the position (its end included) is the one, as a walk finds it.
    const auto& blocks = found->second.blocks;
    auto it = blocks.begin();
    if (found->second.ordered)
        it = std::lower_bound(blocks.begin(), blocks.end(), position,
                              [](const Block* block, int at) { return block->getEnd() < at; });
    for (; it != blocks.end(); ++it) {
        if ((*it)->getStart() <= position && position <= (*it)->getEnd())
            return *it;
        if (found->second.ordered && (*it)->getStart() > position)
            break;
    }
    return nullptr;
}

bool EditorLayout::showsDocument(const Document* document)
{
    if (!document)
        return false;
    // Every editor hears of every change: while the row index is current it
    // answers without a walk over a chain that may be long and not hold the
    // document at all.
    if (!rowsStale)
        return documentBlocks.contains(document);
    return Block::firstOfDocument(head(), document);
}

bool EditorLayout::deferRelayout(bool onlyDirty, const std::wstring& statusText)
{
    pendingRelayout = PendingRelayout{onlyDirty, statusText};
    if (!relayoutTimer.IsRunning())
        return false;
    relayoutPending = true;
    return true;
}

std::optional<EditorLayout::PendingRelayout> EditorLayout::takePendingRelayout()
{
    if (!relayoutPending)
        return std::nullopt;
    relayoutPending = false;
    return pendingRelayout;
}

bool EditorLayout::layOutAround(std::size_t index, int reach)
{
    bool laid = rows[index].block->layOutEstimate();
    int above = 0;
    for (std::size_t i = index; i > 0 && above < reach;) {
        Block* block = rows[--i].block;
        laid = block->layOutEstimate() || laid;
        above += block->getSize().y;
    }
    int below = rows[index].block->getSize().y;
    for (std::size_t i = index + 1; i < rows.size() && below < reach; ++i) {
        laid = rows[i].block->layOutEstimate() || laid;
        below += rows[i].block->getSize().y;
    }
    if (laid)
        rebuildRows();
    return laid;
}

bool EditorLayout::layOutView()
{
    refreshRows();
    const int oldScroll = scrollY;
    // Each round lays out what the last one brought into view; estimates
    // and measures differ by a few lines, so this ends within a few rounds.
    for (;;) {
        if (scrollY > 0 && scrollY + viewHeight > contentHeight)
            scrollY = std::max(contentHeight - viewHeight, 0);
        std::size_t anchor = rows.size();
        std::vector<Block*> estimated;
        for (std::size_t i = rowAt(scrollY); isRowInView(i); ++i) {
            if (rows[i].block->isEstimated())
                estimated.push_back(rows[i].block);
            else if (anchor == rows.size())
                anchor = i;
        }
        if (estimated.empty())
            break;
        const int anchorTop = anchor < rows.size() ? rows[anchor].top : 0;
        for (Block* block : estimated)
            block->layOutEstimate();
        rebuildRows();
        if (anchor < rows.size())
            scrollY += rows[anchor].top - anchorTop;
    }
    return scrollY != oldScroll;
}
