#include "editor/Editor.h"

#include "editor/EditorMouse.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "data/Document.h"
#include "editor/EditorContext.h"
#include "editor/text/FixedWidthColumns.h"
#include "gui/Fonts.h"
#include "gui/ModalScope.h"
#include "gui/QvButton.h"
#include "gui/ScrollBar.h"

#include <wx/dc.h>
#include <wx/sizer.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

constexpr int CARET_BLINK_MS = 500;
constexpr int TYPING_COMMIT_MS = 50;

} // namespace

// ---- Construction and destruction

Editor::Editor(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxWANTS_CHARS, "panel"),
      PPISupport(this),
      services(std::make_shared<EditorServices>())
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    bindPaint(this);
    const int base[] = {60, 74, 20, 20, 24, 20, 2, 2, 5, 2, 3, 13, 14, 9, 16};
    int* metrics[] = {&leftPadding,      &rightPadding,     &topPadding,  &bottomPadding,
                      &commentMarkerSize, &handleSize,       &handleStemWidth, &handleGap,
                      &handleKnobRadius, &handleInset,      &stripeHeight, &paragraphNumberGap,
                      &memoBoxMarginX,   &memoBoxMarginY,   &labelGap};
    for (size_t i = 0; i < std::size(base); ++i)
        bindInt(metrics[i], BaseSize<int>(base[i]));
    font = Fonts::getFont(EDITOR_STANDARD_FONT);

    layout.relayoutTimer.SetOwner(this, RELAYOUT_TIMER_ID);
    caretTimer.SetOwner(this, CARET_TIMER_ID);
    scrollBar = new ScrollBar(this, SCROLL_BAR_ID);

    createMeasureDC();
    measuredTexts = EditorContext::provided(&EditorContext::measuredTexts);
    if (!measuredTexts)
        measuredTexts = std::make_shared<MeasuredTexts>();
    measurer = std::make_unique<DcTextMeasurer>(*getMeasureDC(), measuredTexts);
    SetCursor(wxCursor(wxCURSOR_IBEAM));
    SetBackgroundColour(*wxWHITE);

    caretTimer.Start(CARET_BLINK_MS);
    input.startTypingTimer(this, TYPING_TIMER_ID, TYPING_COMMIT_MS);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->AddStretchSpacer(1);
    sizer->Add(scrollBar, 0, wxEXPAND | wxFIXED_MINSIZE);
    scrollBar->setScrollable(this, true);
    scrollBar->setThickness(5, 5);
    SetSizer(sizer);

    commentButton = new QvButton(this, COMMENT_BUTTON_ID, wxEmptyString, wxALIGN_CENTER);
    commentButton->setLabel(PreferenceManager::texts().getString("MEMO_MODE_LABEL"), 3,
                            commentButton->GetForegroundColour());
    commentButton->SetSize(commentButton->GetBestSize());
    commentButton->Hide();

    // Only the editor knows how its fixed-width lines wrap.
    TabColumnMeasure::install(std::make_shared<FixedWidthColumns>());

    init();
    rescale();
    Disable();
}

Editor::~Editor()
{
    // The coding and activation controllers let go before anything of this
    // editor goes.
    if (leaveProgram)
        std::exchange(leaveProgram, nullptr)();
    unbindMouse();
    commentButton->Destroy();
    commentButton = nullptr;
    layout.relayoutTimer.Stop();
    caretTimer.Stop();
    input.stopTypingTimer();
    if (scrollBar)
        scrollBar->setScrollable(nullptr, true);
    // ~CaretEditor leaves the process-wide active editor empty when it is this.
}

void Editor::initConnections()
{
    Bind(wxEVT_SIZE, &Editor::onSize, this);
    Bind(wxEVT_MOUSEWHEEL, &Editor::onMouseWheel, this);
    Bind(wxEVT_TIMER, &Editor::onRelayoutTimer, this, RELAYOUT_TIMER_ID);
    Bind(wxEVT_TIMER, &Editor::onCaretTimer, this, CARET_TIMER_ID);
    Bind(wxEVT_SET_FOCUS, &Editor::onSetFocus, this);
    Bind(wxEVT_KILL_FOCUS, &Editor::onKillFocus, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    scrollBar->Bind(wxEVT_SCROLLBAR, &Editor::onScrollEvent, this, SCROLL_BAR_ID);
    bindKeyboard();
    bindMouse();
    observeModel();
    if (const auto& join = EditorContext::provided(&EditorContext::joining))
        leaveProgram = join(*this);
}

void Editor::setServices(std::shared_ptr<EditorServices> value)
{
    services = value ? std::move(value) : std::make_shared<EditorServices>();
}

bool Editor::SetBackgroundColour(const wxColour& colour)
{
    // The bar's background, not its thumb: the bar blends into the editor.
    if (scrollBar)
        scrollBar->SetBackgroundColour(colour);
    visibleComments.setTintColour(colour);
    const bool changed = wxWindow::SetBackgroundColour(colour);
    Refresh();
    return changed;
}

// ---- Data

EditorData Editor::getData() const
{
    EditorData out;
    for (Block* block = const_cast<Editor*>(this)->head(); block; block = block->getNext())
        out.ranges.emplace_back(block->getDocument(), block->getRange());
    return out;
}

void Editor::setData(const EditorData& newData)
{
    clear();
    // Each range goes behind the one before, so the ranges come back from
    // getData in the order given (the chain's own insertion point puts a new
    // document in front). The end is carried along from the block each range
    // went into, so the fill stays linear.
    Block* last = nullptr;
    for (const DocRange& range : newData.ranges) {
        if (Block* added = addDocumentRange(range.getDocument(), range.getStart(), range.getLength(), false, last))
            last = added;
        if (last)
            last = last->lastOfChain();
    }
    setCaret(0, nullptr);
}

void Editor::clear()
{
    // Typed text belongs to the document it was typed into.
    commitTyping();
    clearSelections();
    closeCodingPopup();
    layout.clearChains();
    markersDirty = true;
    scrollBar->scrollTo(0, ScrollBar::SCROLL_PLAIN);
    layout.scrollY = 0;
    layout.layoutWidth = 0;
    layout.contentHeight = 0;
    Disable();
    Refresh();
}

Block* Editor::newBlock(std::shared_ptr<Document> document, int start, int length)
{
    auto* block = new Block(std::move(document), start, length, getVisibleCodingCount(), measurer.get(), &font,
                            monospaced, fixedWidthChars, stripeHeight, labelGap);
    block->setDisplayFlags(((flags & MEMO_OPTION) ? Block::DISPLAY_MEMO_OPTION : 0) |
                           ((flags & SHOW_LOCATION_LABELS) ? Block::DISPLAY_LOCATION_LABELS : 0) |
                           ((flags & NO_PARAGRAPH_SPACING) ? Block::DISPLAY_NO_SPACING : 0));
    block->setTally(&layout.displayedTally);
    return block;
}

Block* Editor::addDocumentRange(std::shared_ptr<Document> document, int start, int length, bool pending,
                                Block* after)
{
    if (!document)
        return nullptr;
    Enable();
    if (length <= 0) {
        length = document->getLength();
        if (length < 0)
            return nullptr;
    }
    Block* block = newBlock(document, start, length);
    if (after)
        block->setTally(after->getTally());
    else if (pending)
        block->setTally(&layout.pendingTally);
    if (after) {
        if (!Block::tryMerge(after, block))
            Block::link(after, block, false);
    } else if (pending) {
        layout.pendingBlocks.add(block);
    } else {
        layout.shownBlocks.add(block);
        layout.rowsStale = true;
        // The caret goes to the start; when the head holds it there alone and
        // the new block does not start its document before it, it stays, so
        // a fill of many ranges does not rebuild the rows at every add.
        const Block* first = head();
        const bool kept = first && first != block && first->hasCaret() && layout.displayedTally.caretBlocks == 1 &&
                          first->getCaretPosition() == first->getStart() &&
                          (first->getStart() == 0 || block->getStart() != 0 ||
                           block->getDocument() != first->getDocument());
        // A new document at the head takes the caret at its start, where
        // setCaret would put it, without rebuilding the row index at every
        // new text of a long fill.
        const auto end = layout.displayedTally.ends.last.find(block->getDocument().get());
        const bool alone = first == block && layout.displayedTally.ends.known && end != layout.displayedTally.ends.last.end() &&
                           end->second == block;
        if (kept) {
            commitTyping();
        } else if (alone) {
            commitTyping();
            block->setCaret(block->getStart(), true);
        } else {
            setCaret(0, nullptr);
        }
    }
    block->splitIntoParagraphs();
    layout.pendingBlocks.head();
    layout.rowsStale = true;
    return block;
}

std::vector<const Document*> Editor::getDocumentRuns()
{
    std::vector<const Document*> runs;
    auto note = [&runs](const Document* document) {
        if (runs.empty() || runs.back() != document)
            runs.push_back(document);
    };
    if (!layout.rowsStale) {
        for (const Row& row : layout.getRows())
            note(row.document);
        return runs;
    }
    for (Block* block = head(); block; block = block->getNext())
        note(block->getDocument().get());
    return runs;
}

Block* Editor::head()
{
    return layout.head();
}

Block* Editor::getFirstBlock()
{
    return head();
}

bool Editor::showsNullDocument()
{
    Block* first = head();
    return first && first->isNullDocument();
}

void Editor::commitPendingChain(const std::wstring& statusText)
{
    commitTyping();
    // Displayed blocks by document, in document order, so each pending block
    // finds its counterpart without walking the displayed chain.
    std::unordered_map<const Document*, std::vector<Block*>> shown;
    for (Block* block = head(); block; block = block->getNext())
        shown[block->getDocument().get()].push_back(block);
    for (auto& [document, blocks] : shown)
        std::stable_sort(blocks.begin(), blocks.end(),
                         [](const Block* a, const Block* b) { return a->getStart() < b->getStart(); });

    int count = 0;
    for (Block* block = layout.pendingBlocks.head(); block; block = block->getNext())
        ++count;
    int lastShown = 0;
    int i = 0;
    for (Block* block = layout.pendingBlocks.get(); block; block = block->getNext(), ++i) {
        if (!statusText.empty()) {
            const int percent = static_cast<int>(100.0 / count * i);
            if (percent != lastShown) {
                services->showStatus(statusText, percent);
                lastShown = percent;
            }
        }
        const auto found = shown.find(block->getDocument().get());
        if (found == shown.end())
            continue;
        auto& candidates = found->second;
        // The first displayed block that does not end before this one starts.
        auto it = std::lower_bound(candidates.begin(), candidates.end(), block->getStart(),
                                   [](const Block* b, int start) { return b->getEnd() < start; });
        for (; it != candidates.end() && *it; ++it) {
            Block* old = *it;
            if (old->getStart() > block->getEnd())
                break;
            const int width = blockWidth(block);
            if (block->copyTokens().isEmpty())
                block->setTokens(block->buildTokens(layout.zoom, width));
            const bool sameRange = old->getStart() == block->getStart() && old->getLength() == block->getLength();
            if (sameRange && !old->needsLayout() &&
                (block->copyTokens() == old->copyTokens() || block->buildTokens(layout.zoom, width) == old->copyTokens())) {
                // The laid-out block takes the pending block's place.
                if (old == layout.shownBlocks.get())
                    layout.shownBlocks.setHead(old->getNext());
                if (old->getPrev())
                    old->getPrev()->setNext(old->getNext());
                if (old->getNext())
                    old->getNext()->setPrev(old->getPrev());
                old->setPrev(block->getPrev());
                old->setNext(block->getNext());
                if (block->getPrev())
                    block->getPrev()->setNext(old);
                if (block->getNext())
                    block->getNext()->setPrev(old);
                for (Block* member = block->getNext(); member && member->getGroupLeader() == block;
                     member = member->getNext())
                    member->setGroupLeader(old);
                old->setGroupLeader(block->getGroupLeader() == block ? old : block->getGroupLeader());
                if (block == layout.pendingBlocks.get())
                    layout.pendingBlocks.setHead(old);
                *it = nullptr;
                block->setNext(nullptr);
                block->setPrev(nullptr);
                delete block;
                block = old;
                break;
            }
            if (old->getStart() <= block->getEnd() && old->getEnd() >= block->getStart()) {
                StyledTokenList tokens = block->copyTokens();
                tokens.takeOverSizes(old->copyTokens());
                block->setTokens(tokens);
                break;
            }
        }
        // Moved blocks leave a gap in the candidates; drop it.
        candidates.erase(std::remove(candidates.begin(), candidates.end(), nullptr), candidates.end());
    }
    clearSelections();
    closeCodingPopup();
    layout.shownBlocks.takeOver(layout.pendingBlocks);
    for (Block* block = layout.shownBlocks.get(); block; block = block->getNext())
        block->setTally(&layout.displayedTally);
    layout.rowsStale = true;
    requestRelayout(false, L"");
}

void Editor::replaceDocumentRanges(const std::shared_ptr<Document>& document, const std::vector<Range>& ranges,
                                   const Document* before)
{
    if (!document)
        return;
    commitTyping();
    clearSelections();
    closeCodingPopup();
    // With the row index current, only the rows of the run change.
    const bool rowsKnown = !layout.rowsStale && !layout.displayedTally.heightsChanged &&
                           layout.displayedTally.dirtyBlocks == 0;
    // x: the first block of the document or of `before`. The rows, when
    // current, find it without visiting every block of a long chain.
    std::size_t from = layout.getRows().size();
    Block* x = nullptr;
    if (rowsKnown) {
        from = layout.firstRowOf({document.get(), before});
        x = from < layout.getRows().size() ? layout.getRows()[from].block : nullptr;
    } else {
        x = head();
        while (x && x->getDocument() != document && x->getDocument().get() != before)
            x = x->getNext();
    }
    std::size_t to = from;
    // The block the first new one goes behind; none: the head.
    Block* behind = x ? x->getPrev() : head() ? head()->lastOfChain() : nullptr;
    if (x && x->getDocument() == document) {
        // A run that holds every block of the document takes it out of the
        // chain's document ends at once; else the last block's unlinking
        // seeks an earlier one of it back to the head.
        if (rowsKnown) {
            std::size_t run = 0;
            for (const Block* b = x; b && b->getDocument() == document; b = b->getNext())
                ++run;
            if (layout.shownBlockCount(document.get()) == run)
                layout.displayedTally.ends.last.erase(document.get());
        }
        while (x && x->getDocument() == document) {
            const bool first = x == layout.shownBlocks.get();
            x = x->unlink();
            if (first)
                layout.shownBlocks.setHead(x ? x : behind);
            ++to;
        }
    }
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        Block* block = newBlock(document, ranges[i].getStart(), ranges[i].getLength());
        if (i > 0 || !head())
            layout.shownBlocks.add(block);
        else if (behind)
            Block::link(behind, block, false);
        else
            Block::link(head(), block, true);
        block->splitIntoParagraphs();
    }
    if (!ranges.empty())
        Enable();
    markersDirty = true;
    if (!rowsKnown || !replaceRows(document.get(), from, to, behind)) {
        layout.rowsStale = true;
        relayout(true, L"");
    }
}

bool Editor::replaceRows(const Document* document, std::size_t from, std::size_t to, Block* behind)
{
    const std::optional<std::size_t> last = layout.replaceRun(document, from, to, behind);
    if (!last)
        return false;
    const auto& rows = layout.getRows();

    // What relayout(true) does, when the blocks to lay out are the run's and
    // its neighbours' alone.
    std::vector<Block*> dirty;
    for (std::size_t i = from > 0 ? from - 1 : from; i < *last; ++i)
        if (rows[i].block->needsLayout())
            dirty.push_back(rows[i].block);
    if (static_cast<int>(dirty.size()) != layout.displayedTally.dirtyBlocks)
        return false;
    const RelayoutStart start = beginRelayout();
    ModalScope scope(nullptr);
    layout.layoutWidth = layout.textWidth;
    for (Block* block : dirty)
        layout.layOut(block, blockWidth(block));
    // The tops behind the laid-out blocks move by what their heights changed.
    layout.restackRows(from, *last);
    layout.displayedTally.heightsChanged = false;
    endRelayout(start, false);
    return true;
}

// ---- Activation and memo display

void Editor::setActive(bool active)
{
    if (active) {
        CaretEditor::setActive(this);
        notify(EditorAction::ACTIVE);
        // A view made active by a switch elsewhere has no focus yet: its
        // caret shows when the focus comes.
        caretVisible = focused;
        caretTimer.Start(CARET_BLINK_MS);
    } else {
        clearSelections();
        closeCodingPopup();
        caretTimer.Stop();
        caretVisible = false;
    }
    Refresh();
}

Editor* Editor::getActiveEditor()
{
    return dynamic_cast<Editor*>(CaretEditor::getActive());
}

bool Editor::isCodingPopupShown() const
{
    return services && services->isCodingPopupShown();
}

void Editor::closeCodingPopup()
{
    if (services->isCodingPopupShown())
        services->closeCodingPopup();
}

void Editor::setMemosShown(bool shown)
{
    if (state.memosShown == shown)
        return;
    state.memosShown = shown;
    const ViewAnchor anchor = getMemoToggleAnchor(shown);
    applyMemosShown();
    scrollToPosition(head(), anchor.position, anchor.document, anchor.offset, ScrollBar::SCROLL_PLAIN);
}

void Editor::applyMemosShown()
{
    if (state.memosShown) {
        showAllMemos();
        return;
    }
    hideAllMemos(true);
    notify(EditorAction::ALL_MEMOS_HIDDEN);
    requestRelayout(false, L"");
}

// ---- Caret

std::optional<CaretEditor::Caret> Editor::getCaret() const
{
    Editor* self = const_cast<Editor*>(this);
    if (Block* block = Block::caretBlock(self->head(), &self->layout.displayedTally))
        return Caret{block->getDocument(), block->getCaretPosition()};
    return std::nullopt;
}

int Editor::setCaret(int position, Document* document)
{
    // Typed text lands where it was typed, before the caret leaves.
    commitTyping();
    return putCaret(position, document);
}

int Editor::putCaret(int position, Document* document)
{
    Block* first = head();
    if (!first)
        return -1;
    if (!document)
        document = first->getDocument().get();
    // The index finds the block at once; a position between blocks (or
    // before the first) goes to the next block's start by a walk.
    Block* target = position >= 0 ? blockAtPosition(document, position) : nullptr;
    for (Block* block = target ? nullptr : Block::firstOfDocument(first, document); block && position >= 0;
         block = block->nextOfDocument()) {
        if (position <= block->getEnd()) {
            target = block;
            position = std::max(position, block->getStart());
            break;
        }
    }
    if (!target) {
        // Negative or past the document's last block: that block's end.
        target = Block::lastOfDocument(first, document, false);
        if (!target)
            return -1;
        position = target->getEnd();
    }
    target->setCaret(position, true);
    return position;
}

void Editor::placeCaret(int position, Document* document, int scrollFlags)
{
    // Called by undo and redo: committing the typing here would run a new
    // command in the middle of the step.
    putCaret(position, document);
    if (const auto caret = getCaret())
        scrollToPosition(head(), caret->position, caret->document.get(), 0, scrollFlags);
    Refresh();
}
