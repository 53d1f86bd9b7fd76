// The editor's paint routine: background, memo boxes, paragraph numbers, the
// visible blocks with their highlights, the caret and the handle rectangles.
#include "editor/Editor.h"

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/RgbColours.h"
#include "gui/ScrollBar.h"

#include <wx/dc.h>
#include <wx/region.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

// The first three fill backgrounds or code marks drawn through the paint tokens or the memo box;
// the last is a text colour used for the numbers in the left margin.
const wxColour Editor::MEMO_BACKGROUND(255, 252, 206);
const wxColour Editor::COMMENT_COLOUR(237, 237, 237);
const wxColour Editor::ACTIVE_COMMENT_COLOUR(190, 190, 190);
const wxColour Editor::SEARCH_HIT_COLOUR(255, 230, 30);
const wxColour Editor::PARAGRAPH_NUMBER_COLOUR(128, 132, 135);

namespace {

// A share of the text width, used for memos without an owner or owned by a comment: 800 pixels of
// text give a memo of 760, moved 40 to the right so that the right edges still line up.
constexpr double INLINE_MEMO_WIDTH = 0.95;
constexpr int CARET_BLINK_MS = 500;
// Lines whose top scrolled just out of view are still drawn.
constexpr int CLIP_ABOVE = 30;
// The code stripe along a code memo's box.
constexpr int MEMO_STRIPE_WIDTH = 4;
// Between the end handle and the comment button.
constexpr int COMMENT_BUTTON_GAP = 4;

// The part of range inside the block, relative to the block start; empty
// when they do not meet.
Range partIn(const Block* block, const Range& range)
{
    // For a block starting at 100 with length 50, a range from 120 with length 50 is cut to length
    // 30 and returned as start 20, length 30. Callers drop results of length zero, so the start of
    // an empty result does not matter.
    const Range part = range.intersection(block->getStart(), block->getLength());
    return Range(part.getStart() - block->getStart(), part.getLength());
}

} // namespace

void Editor::setSearch(const std::wstring& term, int newFlags)
{
    // Setting the same term and flags again costs no paint.
    if (term == searchTerm && newFlags == searchFlags)
        return;
    // The members take the new values before the comparison, because refreshChangedHits reads the
    // new search from them and gets the old one as arguments.
    const std::wstring oldTerm = std::exchange(searchTerm, term);
    const int oldFlags = std::exchange(searchFlags, newFlags);
    // A character typed into the search bar changes a few hits: only their
    // lines are painted again.
    if (!refreshChangedHits(oldTerm, oldFlags))
        Refresh();
}

// Returns true when the requested bands are enough, which includes the case that no visible hit
// changed, and false when the caller must repaint the whole window. Bands are collected first and
// requested at the end, so giving up halfway leaves no half-finished set of requests.
bool Editor::refreshChangedHits(const std::wstring& oldTerm, int oldFlags)
{
    // The bands come from row tops and line starts, so they are right only while the layout is
    // current. With stale rows or a changed text width they would mark the wrong strip of the
    // window.
    if (!IsShownOnScreen() || layout.rowsStale || layout.layoutWidth != layout.textWidth || needsLayout())
        return false;
    // The parameter hides the member of the same name, so the old term can be searched with the
    // old flags after the members have changed. An empty term counts as no hits.
    auto hitsOf = [](const Block* block, const std::wstring& term, int searchFlags) {
        return term.empty() ? std::list<Range>() : block->getDocument()->search(term, block->getRange(), searchFlags);
    };
    std::vector<wxRect> bands;
    const auto& rows = layout.getRows();
    for (size_t i = layout.rowAt(layout.scrollY); layout.isRowInView(i); ++i) {
        Block* block = rows[i].block;
        if (block->isNullDocument())
            continue;
        // Without real line positions a hit cannot be turned into a strip. This check also
        // guarantees that the line lookup below has at least one entry.
        if (block->isEstimated() || block->getLineStarts().empty())
            return false;
        std::list<Range> before = hitsOf(block, oldTerm, oldFlags);
        std::list<Range> after = hitsOf(block, searchTerm, searchFlags);
        if (before == after)
            continue;
        // The set difference needs both lists sorted by the same order it compares with. Length
        // counts too: when "ab" grows to "abc", a hit at 10 of length 2 and one at 10 of length 3
        // both count as changed, so the extra letter is painted.
        auto byStart = [](const Range& a, const Range& b) {
            return a.getStart() != b.getStart() ? a.getStart() < b.getStart() : a.getLength() < b.getLength();
        };
        before.sort(byStart);
        after.sort(byStart);
        std::vector<Range> changed;
        std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                      std::back_inserter(changed), byStart);
        const auto& lines = block->getLineStarts();
        // The line holding an offset: the last line start at or before it.
        auto lineOf = [&](int offset) {
            // With line starts 0, 40 and 80, offset 39 gives the line at 0 and offset 40 the line
            // at 40. The begin check avoids stepping back before the first entry.
            auto found = lines.upper_bound(offset);
            return found == lines.begin() ? found : std::prev(found);
        };
        const int blockY = rows[i].top - layout.scrollY;
        for (const Range& hit : changed) {
            // Hits are in document offsets and line starts in block offsets. In a block starting
            // at 100, a hit from 110 to 115 gives 10 and 14, the last character inside it; using
            // 15 could pull in the next line. The clamps keep an offset from going negative and
            // the end from preceding the start.
            const int from = std::max(hit.getStart() - block->getStart(), 0);
            const int to = std::max(hit.getEnd() - block->getStart() - 1, from);
            // Down to the next line's top, so a taller font in the line or
            // its coding stripes are inside too.
            const auto lastLine = std::next(lineOf(to));
            const int top = lineOf(from)->second.y;
            const int bottom = lastLine == lines.end() ? block->getSize().y : lastLine->second.y;
            // The strip spans the full window width, since the hit's horizontal position is not
            // worked out here.
            bands.emplace_back(0, blockY + top, GetClientSize().x, std::max(bottom - top, 1));
        }
    }
    // False leaves out erasing the background, which draw fills itself.
    for (const wxRect& band : bands)
        RefreshRect(band, false);
    return true;
}

void Editor::setCaretBlink(bool on)
{
    // Switching on shows the caret at once instead of after the first interval; switching off
    // hides it and needs the refresh below to remove it from the window.
    if (on) {
        caretVisible = true;
        caretTimer.Start(CARET_BLINK_MS);
    } else {
        caretTimer.Stop();
        caretVisible = false;
    }
    Refresh();
}

// Styles are laid on in a fixed order: codings, comments, search hits, the handled passage, the
// passage pointed at in the popup, then selections. Moving a pass changes which colour is applied
// last where passages overlap. The colour triples hold background, text and mark.
StyledTokenList Editor::buildPaintTokens(Block* block, const std::vector<std::shared_ptr<Passage>>& passages,
                                         int width)
{
    StyledTokenList tokens = block->buildTokens(layout.zoom, width);
    const auto handledNow = handled.lock();
    // While the handled passage is being dragged, its highlight follows the drag range rather than
    // its stored range. Range::NONE means there is no drag range to use. Identity is tested by
    // address, so another passage with an equal range is not affected.
    auto rangeOf = [&](const Passage& passage) {
        if (&passage == handledNow.get()) {
            const Range drag = handled.getDragRange();
            if (drag != Range::NONE)
                return drag;
        }
        return passage.getRange();
    };
    auto style = [&](const Range& part, const TokenColours& colours) {
        // Passages that miss the block come out of partIn with length zero and are dropped here,
        // so the passes need no test of their own.
        if (part.getLength() > 0)
            tokens.styleRange(part.getStart(), part.getLength(), 0, colours);
    };
    for (const auto& passage : passages) {
        const auto* coding = dynamic_cast<const Coding*>(passage.get());
        // The mark takes its colour from the code, so a coding without one gets no mark.
        if (!coding || !coding->getCode())
            continue;
        // A coding under the pointer shows its mark shaded.
        const wxColour mark = toWxColour(coding->getCode()->getColour());
        const bool hit = input.isHit(passage);
        style(partIn(block, rangeOf(*coding)), TokenColours{{}, {}, toRgbColour(hit ? getShadedColour(mark) : mark)});
    }
    // A second walk over the same passages, so comments are styled after all codings whatever
    // their order in the list.
    for (const auto& passage : passages) {
        if (passage->getPassageType() != Passage::COMMENT)
            continue;
        const Range part = partIn(block, rangeOf(*passage));
        // The handled comment gets the darker mark alone, without the background and mark pair of
        // the other comments.
        if (passage == handledNow)
            style(part, TokenColours{{}, {}, toRgbColour(ACTIVE_COMMENT_COLOUR)});
        else
            style(part, TokenColours{toRgbColour(COMMENT_COLOUR), {}, toRgbColour(COMMENT_COLOUR)});
    }
    if (!searchTerm.empty())
        for (const Range& hit : block->getDocument()->search(searchTerm, block->getRange(), searchFlags))
            style(partIn(block, hit), TokenColours{toRgbColour(SEARCH_HIT_COLOUR), {}, {}});
    markHandledPassage(tokens, block);
    if (services->isCodingPopupShown())
        if (const auto pointed = services->getPointedPassage())
            markPassage(tokens, block, *pointed, pointed->getRange());
    // The selection list spans all documents in the editor, and offsets are relative to a
    // document, so selections of other documents must be left out before the ranges are compared.
    for (const auto& selection : selections)
        if (selection->getDocument() == block->getDocument())
            style(partIn(block, selection->getRange()), TokenColours{toRgbColour(selectionBackground), toRgbColour(selectionText), {}});
    return tokens;
}

// Called for the visible blocks from top to bottom. lastNumber carries the last number dealt with
// from call to call, so a paragraph made of several blocks is numbered once.
void Editor::drawParagraphNumber(wxDC& dc, Block* block, int top, int y, int& lastNumber, const wxRegion* update)
{
    if ((flags & HIDE_PARAGRAPH_NUMBERS) || top + block->getSize().y <= layout.scrollY || block->isEmpty())
        return;
    if (!block->getDocument()->isText() && !(flags & EDITS_MEMO))
        return;
    const int n = block->getParagraphNumber();
    if (n == lastNumber)
        return;
    if (update) {
        // A paint of a few lines skips the numbers it cannot reach: measuring
        // and drawing them shapes their text twice. A number stays at the top
        // edge while the rest of its paragraph is in view, and stands out of
        // a line lower than itself by less than the margin.
        constexpr int margin = 32;
        // With y at -50 and a height of 80 the strip runs from -82 to 62. Including 0 covers a
        // number held at the window's top edge, away from the block's own top.
        const int from = std::min(y, 0) - margin;
        const int to = std::max(y + block->getSize().y, 0) + margin;
        if (update->Contains(wxRect(0, from, leftPadding, to - from)) == wxOutRegion) {
            // This repeats the cases in which the code below would have drawn the number. They
            // must stay in step: otherwise a later block of the same paragraph would draw a number
            // in a partial paint that a whole paint leaves out, or the reverse.
            if (y >= 0 || top + block->getEndRect().y >= layout.scrollY)
                lastNumber = n;
            return;
        }
    }
    dc.SetFont(Fonts::getFont(7));
    dc.SetTextForeground(PARAGRAPH_NUMBER_COLOUR);
    const wxString text = wxString::Format("%d", n + 1);
    const wxSize extent = dc.GetTextExtent(text);
    // The height of the block's first line, used to centre the smaller number on it.
    const int lineHeight = block->rectOfPosition(block->getStart()).height;
    const int numX = leftPadding - paragraphNumberGap - extent.x;
    if (y >= 0) {
        dc.DrawText(text, numX, y + (lineHeight - extent.y) / 2);
    } else {
        // The number stays at the top edge while its paragraph is in view.
        const int lastTop = top + block->getEndRect().y;
        if (lastTop > layout.scrollY)
            dc.DrawText(text, numX, 0);
        else if (lastTop == layout.scrollY)
            dc.DrawText(text, numX, y + (lineHeight - extent.y) / 2);
        else
            return;
    }
    lastNumber = n;
}

// A block of the view where this paint puts it: its row's top in the
// content, its left edge, its top in the window and its width.
struct Editor::PaintPlacement {
    // Placements are built and used within one paint; a layout in between would make their
    // coordinates stale.
    Block* block;
    int top, x, y, w;
};

// The order of steps matters. Layout comes before placement, memo boxes before the text that lies
// on them, and handle rectangles are computed before the handles are drawn. Comment markers go
// last, on top of the rest.
void Editor::draw()
{
    // Refreshes from here on need a paint of their own.
    following.wholeRefreshPending = false;
    wxDC* dc = getCurrentDC();
    if (!dc)
        return;
    painting = true;
    const wxSize size = GetClientSize();
    const wxColour background = GetBackgroundColour();
    dc->SetPen(wxPen(background));
    dc->SetBrush(wxBrush(background));
    dc->DrawRectangle(0, 0, size.x, size.y);
    const size_t first = layOutForPainting();
    // Kept to find out at the end whether this paint moved the handle that the comment button
    // stands beside.
    const wxRect oldEnd = handled.getEndHandleRect();
    // Both are cleared because only visible blocks set them again; a handle scrolled out of view
    // must not keep its old rectangle.
    handled.setStartHandleRect(NO_RECT);
    handled.setEndHandleRect(NO_RECT);
    const wxPoint pointer = input.getPointer();

    const std::vector<PaintPlacement> visible = placeVisibleBlocks(*dc, first, background);
    // A paint of a few lines (the search hits that changed) draws only the
    // blocks, and the lines of them, that meet what is to be painted.
    const wxRegion& update = GetUpdateRegion();
    // An empty region, or one that covers the whole client area, is treated as a full paint, and
    // the helpers then get a null region.
    const bool partial = !update.IsEmpty() && update.Contains(wxRect(size)) != wxInRegion;
    // Paragraph numbers are counted from zero and shown plus one, so -1 matches no paragraph and
    // the first one gets its number.
    int lastNumber = -1;
    for (const PaintPlacement& p : visible)
        drawParagraphNumber(*dc, p.block, p.top, p.y, lastNumber, partial ? &update : nullptr);
    drawBlocks(*dc, visible, partial ? &update : nullptr, pointer);
    drawCaretAndPlaceHandles(*dc, visible);
    drawHandles(*dc);
    updateVisibleComments();
    visibleComments.setPointer(pointer);
    visibleComments.drawInto(*this, wxPoint(0, 0));
    painting = false;
    // The button is a window of its own, so its update is queued until this paint has returned,
    // and only if the end handle changed.
    if (handled.getEndHandleRect() != oldEnd)
        CallAfter([this] { updateCommentButton(); });
}

// Returns the index of the first row in view, valid for the layout as this method leaves it.
size_t Editor::layOutForPainting()
{
    // Blocks that wait for layout are laid out now, so the window is never
    // left blank nor painted with stale geometry.
    if (layout.rowsStale || layout.layoutWidth != layout.textWidth)
        relayout(layout.layoutWidth == layout.textWidth, L"");
    layOutView();
    size_t first = layout.rowAt(layout.scrollY);
    bool dirty = false;
    const auto& rows = layout.getRows();
    // The loop stops at the first visible block that still needs layout, since one is enough to
    // call for another pass.
    for (size_t i = first; layout.isRowInView(i) && !dirty; ++i)
        dirty = rows[i].block->needsLayout();
    if (dirty) {
        relayout(true, L"");
        // The second layout can change row heights above the scroll position, so the index found
        // before it may point to a different row.
        first = layout.rowAt(layout.scrollY);
    }
    return first;
}

// Besides computing positions, this draws the memo boxes. Doing so for all visible blocks before
// any text is painted keeps a box, which reaches beyond its block, from covering a neighbour's
// text.
std::vector<Editor::PaintPlacement> Editor::placeVisibleBlocks(wxDC& dc, size_t first, const wxColour& background)
{
    std::vector<PaintPlacement> visible;
    const auto& rows = layout.getRows();
    for (size_t i = first; layout.isRowInView(i); ++i) {
        Block* block = rows[i].block;
        PaintPlacement p{block, rows[i].top, layout.cachedLeftPadding, rows[i].top - layout.scrollY, layout.textWidth};
        wxColour stripe;
        // A memo opened in its own editor gets no box, and neither does a block that lies wholly
        // above the window.
        const bool inlineMemo = !(flags & EDITS_MEMO) && p.top + block->getSize().y > layout.scrollY &&
                                block->getDocument()->getType() == Document::MEMO;
        if (inlineMemo) {
            p.w = static_cast<int>(layout.textWidth * INLINE_MEMO_WIDTH);
            const auto memo = std::dynamic_pointer_cast<Memo>(block->getDocument());
            const auto owner = memo ? memo->getOwner().lock() : nullptr;
            // A code's memo takes the full width and a stripe in the code's colour. Other owners
            // except comments give full width without a stripe; comment memos and memos without an
            // owner stay narrower.
            if (const auto code = std::dynamic_pointer_cast<Code>(owner)) {
                p.w = layout.textWidth;
                stripe = toWxColour(code->getColour());
            } else if (owner && !std::dynamic_pointer_cast<Comment>(owner)) {
                p.w = layout.textWidth;
            }
            p.x += layout.textWidth - p.w;
            drawMemoBox(dc, p, stripe, background);
        }
        visible.push_back(p);
    }
    return visible;
}

void Editor::drawMemoBox(wxDC& dc, const PaintPlacement& p, const wxColour& stripe, const wxColour& background)
{
    Block* block = p.block;
    // For a block at 200 of height 60, with a margin of 10 and a coding area of 12 above it, the
    // box starts at 178 and is 82 high, ending at 260 with the block. A label 20 high would end it
    // at 240.
    int boxY = p.y - memoBoxMarginY;
    int h = block->getSize().y;
    Block* previous = block->getPrev();
    // For a later block of the same memo the box also covers the coding area above it, so the
    // background runs on between the two blocks.
    if (previous && previous->getDocument() == block->getDocument() && getCodingAreaHeight() > 0) {
        boxY -= getCodingAreaHeight();
        h += getCodingAreaHeight();
    }
    if (block->getLabelRect() != NO_RECT)
        h -= block->getLabelRect().height;
    h += memoBoxMarginY;
    const wxRect rect(p.x - memoBoxMarginX, boxY, p.w + 2 * memoBoxMarginX, h);
    dc.SetPen(wxPen(MEMO_BACKGROUND));
    dc.SetBrush(wxBrush(MEMO_BACKGROUND));
    dc.DrawRectangle(rect);
    // A default wxColour is not OK, which is how a memo without a stripe is told apart.
    if (stripe.IsOk()) {
        dc.SetPen(wxPen(stripe));
        dc.SetBrush(wxBrush(stripe));
        dc.DrawRectangle(rect.x, rect.y, MEMO_STRIPE_WIDTH, rect.height);
    }
    // Puts back the pen and brush that draw had set, for whatever is drawn next.
    dc.SetPen(wxPen(background));
    dc.SetBrush(wxBrush(background));
}

void Editor::drawBlocks(wxDC& dc, const std::vector<PaintPlacement>& visible, const wxRegion* update,
                        const wxPoint& pointer)
{
    DcBlockPainter painter(dc, &shapedTexts);
    const wxRect clip(layout.cachedLeftPadding, -CLIP_ABOVE, layout.textWidth, layout.viewHeight + CLIP_ABOVE);
    const wxSize size = GetClientSize();
    for (const PaintPlacement& p : visible) {
        wxRect blockClip = clip;
        if (update) {
            // A strip of the block's height across the whole window is cut with the update region;
            // a block that misses it is skipped before its passages are looked up or its tokens
            // built.
            wxRegion meeting(wxRect(0, p.y, size.x, p.block->getSize().y));
            meeting.Intersect(*update);
            if (meeting.IsEmpty())
                continue;
            const wxRect box = meeting.GetBox();
            // From the top of the line the box begins in: a line starting
            // above the clip is not drawn at all.
            int lineTop = p.y;
            // With the block at 100, lines at 0, 20 and 40 and a box starting at 130, the result
            // is 120, the top of the line that holds 130.
            for (const auto& [offset, line] : p.block->getLineStarts())
                if (p.y + line.y <= box.y)
                    lineTop = std::max(lineTop, p.y + line.y);
            const int top = std::max(clip.y, lineTop);
            // GetBottom is the last row of pixels inside a rectangle, hence the 1 added before the
            // height is taken. The outer limit keeps the height from going negative.
            blockClip = wxRect(clip.x, top, clip.width, std::max(std::min(clip.GetBottom(), box.GetBottom()) + 1 - top, 0));
        }
        const PassageRegistry::Passages passages =
            p.block->isNullDocument()
                ? PassageRegistry::Passages{}
                : PassageRegistry::getPassagesOverlapping(p.block->getDocument(), p.block->getRange());
        // The pointer is passed relative to the block's own corner, like the other coordinates
        // inside a block.
        p.block->paint(buildPaintTokens(p.block, passages, p.w), p.w, painter, p.x, p.y, pointer.x - p.x,
                       pointer.y - p.y, blockClip);
    }
}

void Editor::drawCaretAndPlaceHandles(wxDC& dc, const std::vector<PaintPlacement>& visible)
{
    const auto passage = handled.lock();
    const Range range = passage ? handled.getDragRange() : Range::NONE;
    const int stripes = getCodingAreaHeight() / 2;
    const int half = static_cast<int>(std::lround(handleSize * 0.5));
    for (const PaintPlacement& p : visible) {
        Block* block = p.block;
        // The stored rectangle is moved from block to window coordinates before the caret is drawn
        // from it.
        if (caretVisible && block->hasCaret()) {
            caretRect = block->caretRect();
            caretRect.Offset(p.x, p.y);
            dc.SetPen(*wxBLACK_PEN);
            dc.DrawLine(caretRect.x, caretRect.y, caretRect.x, caretRect.y + caretRect.height);
        }
        if (!passage || range.getLength() == 0 || passage->getDocument() != block->getDocument())
            continue;
        // Where an offset is both the end of one block and the start of the next, the start handle
        // is overwritten by the later block, while the end handle keeps the first match through
        // its NO_RECT test. Each handle so stays beside the text of its range.
        if (block->getStart() <= range.getStart() && range.getStart() <= block->getEnd()) {
            const wxRect r = block->rectOfPosition(range.getStart());
            // With a handle size of 10, stripes of 4 and a line from 100 to 120, this rectangle
            // runs from 90 to 124 and the end handle's from 96 to 130: one sticks out above the
            // line, the other below.
            handled.setStartHandleRect(
                wxRect(p.x + r.x - half, p.y + r.y - handleSize, handleSize, handleSize + r.height + stripes));
        }
        if (block->getStart() <= range.getEnd() && range.getEnd() <= block->getEnd() &&
            handled.getEndHandleRect() == NO_RECT) {
            const wxRect r = block->rectOfPosition(range.getEnd());
            handled.setEndHandleRect(wxRect(p.x + r.x - half - handleInset, p.y + r.y - stripes, handleSize,
                                            r.height + stripes + handleSize));
        }
    }
}

// This hides or moves the button but does not show it. An end handle at x 100 and 10 wide puts the
// button at 114: the first pixel after the handle plus the gap.
void Editor::placeCommentButton()
{
    const wxRect end = handled.getEndHandleRect();
    if (!handled.isSet() || end == NO_RECT) {
        commentButton->Hide();
        return;
    }
    commentButton->Move(end.GetRight() + 1 + COMMENT_BUTTON_GAP, end.y);
}

void Editor::updateVisibleComments()
{
    // Markers are kept in window coordinates and rebuilt only when marked dirty, so a change to
    // scrolling, layout or comments needs the flag set to show up here.
    if (!markersDirty)
        return;
    visibleComments.clear();
    const int x = GetClientSize().x - scrollBar->GetSize().x - commentMarkerSize;
    const auto& rows = layout.getRows();
    for (size_t i = layout.rowAt(layout.scrollY); layout.isRowInView(i); ++i) {
        Block* block = rows[i].block;
        if (rows[i].top + block->getSize().y <= layout.scrollY || block->isNullDocument())
            continue;
        for (const auto& comment :
             PassageRegistry::getCommentsOverlapping(block->getDocument(), block->getRange())) {
            // A comment that spans several visible blocks gets one marker, at the first of them.
            if (visibleComments.contains(comment.get()))
                continue;
            // A comment that began in an earlier block stands at this block's
            // last line.
            const int at = comment->getStart() < block->getStart() ? block->getEnd() : comment->getStart();
            const wxRect r = block->rectOfPosition(at);
            visibleComments.addMarker(x, rows[i].top + r.y - layout.scrollY, comment);
        }
    }
    markersDirty = false;
}

CommentMarker Editor::markerAt(const wxPoint& point)
{
    // Marker positions come from the rows, so the layout is brought up to date before the markers
    // are rebuilt and tested.
    if (layout.rowsStale || needsLayout())
        relayout(true, L"");
    updateVisibleComments();
    return visibleComments.hitTest(point.x, point.y);
}
