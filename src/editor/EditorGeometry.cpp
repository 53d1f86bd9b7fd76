// The editor's side of its geometry: the blocks laid out at their widths,
// the relayout and its window, the view's size, scrolling, zoom, fonts and
// the caret's blink. The look-ups in the layout's rows are EditorLayout's.
#include "editor/Editor.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "gui/Fonts.h"
#include "gui/ModalScope.h"
#include "gui/ScrollBar.h"

#include <wx/dc.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <array>

namespace {
constexpr double INLINE_MEMO_WIDTH = 0.95;
constexpr double ZOOM_STEP = 0.2;
constexpr int CARET_BLINK_MS = 500;

// Memos of comments shown inline take INLINE_MEMO_WIDTH of the text width;
// memos whose owner is gone keep the full width.
bool isCommentMemo(const Block* block)
{
    const auto memo = std::dynamic_pointer_cast<Memo>(block->getDocument());
    if (!memo)
        return false;
    const auto owner = memo->getOwner().lock();
    return owner && dynamic_cast<const Comment*>(owner.get());
}
} // namespace

int Editor::blockWidth(const Block* block) const
{
    if (!(flags & EDITS_MEMO) && isCommentMemo(block))
        return static_cast<int>(layout.layoutWidth * INLINE_MEMO_WIDTH);
    return layout.layoutWidth;
}

Editor::RelayoutStart Editor::beginRelayout()
{
    ++layout.relayoutCount;
    RelayoutStart start;
    start.keepCaret = caretTimer.IsRunning() && focused;
    start.anchor = getVisibleAnchor();
    caretTimer.Stop();
    caretVisible = false;
    start.oldHeight = layout.contentHeight;
    return start;
}

void Editor::endRelayout(const RelayoutStart& start, bool lazy)
{
    if (layout.contentHeight != start.oldHeight || lazy)
        scrollToPosition(head(), start.anchor.position, start.anchor.document, start.anchor.offset,
                         ScrollBar::SCROLL_PLAIN);
    scrollBar->updateShown();
    markersDirty = true;
    if (start.keepCaret) {
        caretVisible = true;
        caretTimer.Start(CARET_BLINK_MS);
    }
    // A refresh from inside painting would paint again at once.
    if (!painting)
        Refresh();
}

void Editor::relayout(bool onlyDirty, const std::wstring& statusText)
{
    const RelayoutStart start = beginRelayout();
    ModalScope scope(nullptr);
    // Only what is to be laid out counts: a long text just put into the
    // editor is all dirty, and measuring it whole would hold every word's
    // token at once.
    long total = 0;
    int blocks = 0;
    for (Block* block = head(); block; block = block->getNext())
        if (!onlyDirty || block->needsLayout()) {
            total += block->getLength();
            ++blocks;
        }
    // A long text is measured where it is seen: the blocks in view now, the
    // others when they come into view or are asked about. One long paragraph
    // typed into is measured at once, as it is in view anyway.
    const bool lazy = total >= layout.lazyLayoutCharacters && (!onlyDirty || blocks > 1);
    if (statusText.empty())
        total = 0;
    layout.layoutWidth = layout.textWidth;
    long done = 0;
    int reported = 0;
    for (Block* block = head(); block; block = block->getNext()) {
        if (onlyDirty && !block->needsLayout())
            continue;
        if (lazy)
            block->estimateLayout(blockWidth(block), layout.zoom);
        else
            layout.layOut(block, blockWidth(block));
        if (total > 0) {
            done += block->getLength();
            const int percent = static_cast<int>(100.0 / total * done);
            if (percent > reported) {
                services->showStatus(statusText, percent);
                reported = percent;
            }
        }
    }
    layout.rebuildRows();
    endRelayout(start, lazy);
}

void Editor::requestRelayout(bool onlyDirty, const std::wstring& statusText)
{
    if (layout.deferRelayout(onlyDirty, statusText))
        return;
    relayout(onlyDirty, statusText);
    layout.relayoutTimer.StartOnce(RELAYOUT_WINDOW_MS);
}

void Editor::onRelayoutTimer(wxTimerEvent&)
{
    if (const auto pending = layout.takePendingRelayout())
        relayout(pending->onlyDirty, pending->statusText);
}

bool Editor::needsLayout()
{
    return layout.needsLayout();
}

void Editor::updateGeometry()
{
    const wxSize size = GetClientSize();
    const std::array<int, 4> before{layout.scrollY, layout.cachedLeftPadding, layout.viewHeight, layout.textWidth};
    layout.scrollY = scrollBar->getPosition();
    layout.cachedLeftPadding = leftPadding;
    layout.viewHeight = size.y;
    layout.textWidth = size.x - leftPadding - rightPadding;
    markersDirty = true;
    // The bar's event after a jump that has already taken its place asks
    // no second paint.
    if (before != std::array<int, 4>{layout.scrollY, layout.cachedLeftPadding, layout.viewHeight, layout.textWidth})
        Refresh();
}

void Editor::updateContentHeight()
{
    const int old = layout.contentHeight;
    layout.layoutWidth = layout.textWidth;
    layout.rebuildRows();
    if (layout.contentHeight != old)
        scrollBar->onContentResized();
}

void Editor::onSize(wxSizeEvent& event)
{
    updateGeometry();
    const wxSize size = GetClientSize();
    if (size.x != layout.lastWidth) {
        relayout(false, L"");
        layout.lastWidth = size.x;
    }
    layout.lastHeight = size.y;
    Layout();
    Refresh();
    updateContentHeight();
    event.Skip();
}

void Editor::renewMeasurer()
{
    measurer = std::make_unique<DcTextMeasurer>(*getMeasureDC(), measuredTexts);
    for (Block* block = head(); block; block = block->getNext())
        block->setMeasurer(measurer.get());
    for (Block* block = layout.pendingBlocks.get(); block; block = block->getNext())
        block->setMeasurer(measurer.get());
}

void Editor::afterRescale()
{
    // The measuring DC may be a new one; the kept measurements are kept by
    // font and resolution, so those of the old scale are not read.
    renewMeasurer();
    visibleComments.setMarkerSize(commentMarkerSize);
    for (Block* block = head(); block; block = block->getNext()) {
        block->setStripeHeight(stripeHeight);
        block->setLabelGap(labelGap);
        block->invalidate();
    }
    updateGeometry();
    relayout(false, L"");
    const wxSize size = GetClientSize();
    layout.lastWidth = size.x;
    layout.lastHeight = size.y;
    Layout();
    Refresh();
    updateContentHeight();
}

// ---- Geometry queries

wxSize Editor::getViewSize()
{
    return GetClientSize();
}

wxSize Editor::getContentSize()
{
    return layout.getContentSize();
}

void Editor::setScrollPosition(int amount)
{
    scrollBar->scrollTo(scrollBar->getPosition() + amount, ScrollBar::SCROLL_PLAIN);
}

int Editor::getScrollPosition() const
{
    return scrollBar->getPosition();
}

void Editor::setScrollBarColour(const wxColour& colour)
{
    scrollBar->setColour(colour);
}

int Editor::getBlockTop(const Block* block)
{
    return layout.getBlockTop(block);
}

Block* Editor::getBlockAt(int /*x*/, int y, wxPoint* origin)
{
    return layout.getBlockAt(y, origin);
}

int Editor::hitTest(int x, int y, Block*& block, wxRect& rect)
{
    return layout.hitTest(x, y, block, rect);
}

wxRect Editor::getBlockRect(const Block* block)
{
    return layout.getBlockRect(block);
}

ViewAnchor Editor::getVisibleAnchor()
{
    return layout.getVisibleAnchor();
}

ViewAnchor Editor::getMemoToggleAnchor(bool showing)
{
    return layout.getMemoToggleAnchor(showing, stripeHeight * visibleCodings);
}

wxPoint Editor::clampY(int x, int y) const
{
    if (state.codingsShown)
        y += stripeHeight * visibleCodings / 2;
    return wxPoint(x, std::clamp(y, 0, std::max(layout.contentHeight, 0)));
}

// ---- Scrolling

void Editor::scrollTo(int position, int scrollFlags)
{
    scrollBar->scrollTo(position, scrollFlags);
}

void Editor::scrollToPosition(Document* document, int position, int offset, int scrollFlags)
{
    scrollToPosition(head(), position, document, offset, scrollFlags);
}

void Editor::scrollToPosition(Block* from, int position, Document* document, int offset, int scrollFlags)
{
    const size_t index = layout.rowOfPosition(from, document, position);
    if (index == layout.getRows().size())
        return;
    // Where the view lands is measured, not estimated.
    layout.layOutAround(index, std::max(layout.viewHeight, GetClientSize().y));
    const Row* target = &layout.getRows()[index];
    // The bar paints itself at once when it moves, and with it the view
    // where it still stands: the view paints once, at its new place, after
    // the bar's event.
    wxWindowUpdateLocker frozen(this);
    const int top = target->top;
    const wxRect rect = target->block->rectOfPosition(position);
    const int lineTop = top + rect.y;
    const int lineHeight = rect.height;
    if (scrollFlags & SCROLL_SHOW_BLOCK) {
        if (layout.viewHeight >= target->block->getSize().y) {
            if (top < layout.scrollY)
                scrollBar->scrollTo(offset + top, ScrollBar::SCROLL_PLAIN);
            else if (layout.scrollY + layout.viewHeight < lineTop + lineHeight)
                scrollBar->scrollTo(lineTop + lineHeight + bottomPadding - 1, ScrollBar::SCROLL_END);
        }
        return;
    }
    int y = lineTop;
    if (scrollFlags & ScrollBar::SCROLL_CENTRE)
        y += lineHeight / 2;
    else if (scrollFlags & ScrollBar::SCROLL_END)
        y += lineHeight + bottomPadding - 1;
    scrollBar->scrollTo(offset + y, scrollFlags);
    // The view takes its new place now, so no paint comes before the bar's
    // event at the old one.
    updateGeometry();
}

void Editor::layOutView()
{
    if (layout.layOutView())
        scrollBar->setPosition(layout.scrollY);
}

void Editor::ensureCaretVisible()
{
    layout.refreshRows();
    for (const Row& row : layout.getRows()) {
        Block* block = row.block;
        if (!block->hasCaret())
            continue;
        const wxRect caret = block->caretRect();
        const int caretTop = row.top + caret.y;
        if (caretTop < layout.scrollY)
            scrollToPosition(block, block->getCaretPosition(), block->getDocument().get(), 0,
                             ScrollBar::SCROLL_PLAIN | ScrollBar::SCROLL_IF_HIDDEN);
        else if (layout.scrollY + layout.viewHeight < caretTop + caret.height)
            scrollToPosition(block, block->getCaretPosition(), block->getDocument().get(), 0,
                             ScrollBar::SCROLL_END | ScrollBar::SCROLL_IF_HIDDEN);
        return;
    }
}

void Editor::onScrollEvent(wxCommandEvent&)
{
    updateGeometry();
    closeCodingPopup();
    continueDragAfterScroll();
}

// ---- Zoom and options

void Editor::zoomBy(double delta)
{
    const double z = std::clamp(layout.zoom + delta, MIN_ZOOM, MAX_ZOOM);
    if (z != layout.zoom) {
        layout.zoom = z;
        relayout(false, L"");
    }
    updateWheelStep();
}

void Editor::updateWheelStep()
{
    scrollBar->setWheelStep(static_cast<int>(font.GetPointSize() * layout.zoom));
}

void Editor::onMouseWheel(wxMouseEvent& event)
{
    if (PreferenceManager::preferences().getBool(DISABLE_ON_WHEEL_ZOOM))
        return;
    if (!event.ControlDown() || event.GetWheelRotation() == 0)
        return;
    zoomBy(event.GetWheelRotation() > 0 ? ZOOM_STEP : -ZOOM_STEP);
}

void Editor::restyleAll()
{
    for (Block* block = head(); block; block = block->getNext())
        block->invalidate();
}

void Editor::setVisibleCodings(int count)
{
    visibleCodings = count;
    if (!state.codingsShown)
        return;
    for (Block* block = head(); block; block = block->getNext())
        block->setVisibleCodings(count);
    relayout(false, L"");
}

void Editor::setCodingsShown(bool shown)
{
    if (state.codingsShown == shown)
        return;
    state.codingsShown = shown;
    for (Block* block = head(); block; block = block->getNext())
        block->setVisibleCodings(shown ? visibleCodings : 0);
    relayout(false, L"");
}

void Editor::setFixedWidthChars(int count)
{
    fixedWidthChars = count;
    for (Block* block = head(); block; block = block->getNext())
        block->setFixedWidthChars(count);
    restyleAll();
    relayout(false, L"");
    updateWheelStep();
}

void Editor::setFont(const wxFont& value)
{
    font = value;
    monospaced = font.GetFaceName() == Fonts::getFont(EDITOR_MONO_FONT).GetFaceName();
    // The shown blocks lay their blanks out as the new font does. Their
    // tokens know the font by the address, which stays: they would keep the
    // old font's sizes.
    for (Block* block = head(); block; block = block->getNext()) {
        block->setMonospaced(monospaced);
        block->setTokens(StyledTokenList());
    }
    for (Block* block = layout.pendingBlocks.get(); block; block = block->getNext()) {
        block->setMonospaced(monospaced);
        block->setTokens(StyledTokenList());
    }
    // The measurer keeps fonts by address; the editor's font changed in place.
    renewMeasurer();
    restyleAll();
    relayout(false, L"");
    updateWheelStep();
}

// ---- Focus, caret blink and painting

void Editor::onSetFocus(wxFocusEvent& event)
{
    focused = true;
    caretVisible = true;
    caretTimer.Start(CARET_BLINK_MS);
    Refresh();
    notify(EditorAction::FOCUS_SET);
    event.Skip();
}

void Editor::onKillFocus(wxFocusEvent& event)
{
    // The caret goes with the focus: the window that has it now shows its own.
    focused = false;
    caretTimer.Stop();
    caretVisible = false;
    Refresh();
    notify(EditorAction::FOCUS_KILL);
    event.Skip();
}

void Editor::onCaretTimer(wxTimerEvent&)
{
    const bool wasVisible = caretVisible;
    // Whatever showed the caret, it stays hidden without the keyboard focus.
    caretVisible = focused && !caretVisible;
    if (wasVisible == caretVisible)
        return;
    // Only the caret's column is painted again.
    if (caretRect != NO_RECT)
        RefreshRect(wxRect(caretRect.x - 1, caretRect.y, caretRect.width + 3, caretRect.height + 1));
}
