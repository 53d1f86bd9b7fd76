// The editor's mouse input: caret placement, clicks, word and block
// selection, selection and handle drags, the coding bar, time stamp clicks,
// hover cursors, and the drag handles of the handled passage.
#include "editor/EditorMouse.h"

#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "gui/CursorManager.h"
#include "gui/DrawingUtils.h"
#include "gui/QvButton.h"
#include "gui/RgbColours.h"
#include "gui/ScrollBar.h"

#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>

namespace {

// The blink restarts with this period after a click and after a drag. onLeftDown and onDragStart
// stop the timer, so the caret does not blink while the button works.
constexpr int CARET_BLINK_MS = 500;
constexpr int SHOW_CARET_FLAGS = ScrollBar::SCROLL_PLAIN | ScrollBar::SCROLL_IF_HIDDEN;

bool isCodingOrComment(const Passage& passage)
{
    return passage.getPassageType() == Passage::CODING || passage.getPassageType() == Passage::COMMENT;
}

} // namespace

// ---- The observer object

EditorMouse::EditorMouse(Editor* editor)
    : ExtendedMouseEventObserver(editor),
      editor(editor)
{
}

EditorMouse::~EditorMouse()
{
    // Done here, while the object is still a whole EditorMouse: once this destructor has run,
    // virtual calls no longer reach the overrides below.
    releaseMouseEvents();
}

void EditorMouse::onClick(int clickCount, wxMouseEvent& firstRelease)
{
    editor->onClick(clickCount, firstRelease);
}

void EditorMouse::onDragStart(wxMouseEvent& event)
{
    editor->onDragStart(event);
}

void EditorMouse::onDragging(wxMouseEvent& event)
{
    editor->dragTo(event.GetX(), event.GetY());
}

void EditorMouse::onDragEnd(wxMouseEvent& event)
{
    editor->onDragEnd(event);
}

void EditorMouse::onMouseEvent(wxMouseEvent& event)
{
    editor->onMouseEvent(event);
}

bool EditorMouse::catchGlobalEvent(wxEvent& event)
{
    // A release anywhere in the program ends the editor's drag; the
    // release goes on to its window.
    if (event.GetEventType() == wxEVT_LEFT_UP && editor->isMouseDragging()) {
        // The detection is stopped before the editor is told, so the two agree that the drag is
        // over. The release built here carries no position, which is enough because onDragEnd does
        // not read its event.
        stopDragging();
        wxMouseEvent release(wxEVT_LEFT_UP);
        editor->onDragEnd(release);
    }
    return true;
}

// ---- Set-up

void Editor::bindMouse()
{
    Bind(wxEVT_LEFT_DOWN, &Editor::onLeftDown, this);
    Bind(wxEVT_LEAVE_WINDOW, &Editor::onLeaveWindow, this);
    // A pointer that jumps in from a neighbouring window may bring no move
    // inside: what it lands on is hovered all the same.
    Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& event) {
        // Entering with a button held is not treated as hovering: it may be a drag coming back in,
        // and the hover code would change the cursor and hit state under it.
        if (event.ButtonIsDown(wxMOUSE_BTN_ANY))
            event.Skip();
        else
            onMouseEvent(event);
    });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &Editor::onMouseCaptureLost, this);
    // Timer events carry this id, and the handler below is bound to the same one, which keeps it
    // apart from the editor's other timers.
    input.autoscrollTimer.SetOwner(this, AUTOSCROLL_TIMER_ID);
    Bind(
        wxEVT_TIMER,
        [this](wxTimerEvent&) {
            // The button is asked directly, since its release may not have reached the editor.
            // Without this check the timer would go on scrolling after the drag is over.
            if (!input.isDragging() || !wxGetMouseState().LeftIsDown()) {
                input.autoscrollTimer.Stop();
                return;
            }
            // A pointer resting outside the window sends no moves, so each tick reads its place
            // from the screen and turns it into client coordinates.
            autoscrollStep(ScreenToClient(wxGetMousePosition()));
        },
        AUTOSCROLL_TIMER_ID);
    // Bound after the editor's own press handler, so it sees presses first
    // and keeps those that belong to a running drag.
    input.mouse = std::make_unique<EditorMouse>(this);
}

void Editor::unbindMouse()
{
    // Timer and capture go before the observer: a tick or a held capture must not outlive the
    // mouse handling. After the reset input.mouse is null.
    input.autoscrollTimer.Stop();
    if (HasCapture())
        ReleaseMouse();
    input.mouse.reset();
}

// ---- Button down and clicks

void Editor::onLeftDown(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    // A press on a comment marker leaves caret, focus and selection alone; the memo is toggled in
    // clickAt when the button comes up.
    if (!markerAt(at).isEmpty()) {
        event.Skip();
        return;
    }
    caretTimer.Stop();
    caretVisible = false;
    closeCodingPopup();
    input.press(at);
    Block* block = nullptr;
    wxRect rect;
    const int offset = hitTest(at.x, at.y, block, rect);
    // A hit gives an offset inside the block, and a negative one means no text there. The document
    // position is their sum: offset 5 in a block starting at 120 is position 125.
    if (block && offset >= 0) {
        const int position = block->getStart() + offset;
        if (event.ShiftDown()) {
            selectToPosition(block, position);
        } else {
            // The caret is kept per block, so it is cleared in the whole chain before one block
            // gets it; otherwise two carets could show. The focus taken here matters later:
            // onDragStart refuses a drag in an editor without it.
            for (Block* x = head(); x; x = x->getNext())
                x->clearCaret();
            block->setCaret(position, true);
            ensureCaretVisible();
            SetFocus();
        }
        if (event.ControlDown()) {
            // Ctrl on an existing selection makes it the active and handled one and moves the
            // caret to its nearer edge. In a selection from 10 to 20, position 14 goes to 10 (4 is
            // less than 6), while the exact middle, 15, goes to 20.
            if (const auto selection = findSelectionAt(block->getDocument().get(), position)) {
                activateSelection(selection);
                handled.setPassage(selection);
                const bool nearerStart = position - selection->getStart() < selection->getEnd() - position;
                placeCaret(nearerStart ? selection->getStart() : selection->getEnd(),
                           selection->getDocument().get(), SHOW_CARET_FLAGS);
            }
        }
    }
    event.Skip();
    setActive(true);
}

void Editor::onClick(int clickCount, wxMouseEvent& event)
{
    // Clicks on a marker only open or close its memo: a double click there
    // selects no word.
    const bool onMarker = !markerAt(event.GetPosition()).isEmpty();
    // The marker test has to stand before this call: clickAt can toggle a memo, and the same point
    // may then give another answer.
    clickAt(event);
    if (onMarker)
        return;
    if (clickCount == 2)
        selectWordAtCaret(event.ControlDown());
    else if (clickCount >= 3)
        selectBlockAt(event.GetX(), event.GetY(), event.ControlDown());
}

// Handles the release of a click in a fixed order: selections, comment marker, time mark, location
// label, then coding bar. The caret is already where onLeftDown put it, and onClick adds word or
// block selection afterwards.
void Editor::clickAt(const wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    input.endPress();
    // A plain click clears the selections, the handled passage and its
    // comment button, and sets a new anchor.
    if (event.ControlDown())
        input.anchorAtNextStep();
    else if (!event.ShiftDown())
        clearSelections();
    // The markers were rebuilt for this hit test, so the comment is one the
    // view shows now.
    if (const CommentMarker marker = markerAt(at); !marker.isEmpty()) {
        // Leaving here skips the restart of the caret timer below, which fits onLeftDown: a press
        // on a marker did not stop it.
        toggleCommentMemo(marker.comment.lock(), false);
        updateCommentButton();
        return;
    }

    wxPoint origin;
    // getBlockAt works in scrolled coordinates and origin comes back in them, so the block's own y
    // is at.y + scrollY - origin.y. With scrollY 400, a click at 50 and a block at 430, that is
    // 20.
    if (Block* block = getBlockAt(at.x, at.y + layout.scrollY, &origin)) {
        const Timestamp stamp = block->timestampAt(at.x - origin.x, at.y + layout.scrollY - origin.y);
        // Zero milliseconds is a valid time; a negative value means that no time mark was hit, and
        // the mark remembered from an earlier click then stays.
        if (stamp.getMilliseconds() >= 0) {
            const auto text = block->getDocument()->isText() ? std::dynamic_pointer_cast<Text>(block->getDocument())
                                                             : nullptr;
            // Both fields change together, because getPlaybackText prefers the clicked text to the
            // caret's. A mark in a document that is not a text clears them.
            state.clickedTimestamp = text ? stamp : Timestamp();
            state.clickedTimestampText = text;
            if (text)
                notify(EditorAction::TIMESTAMP_CLICKED);
        }
        // The location label pins what its group shows of the leader's
        // document.
        if (block->isOnLocationLabel(wxPoint(at.x - origin.x, at.y + layout.scrollY - origin.y))) {
            // A block without a leader counts as its own. The walk covers the whole group and
            // skips members from other documents without stopping at them: a leader from 100 to
            // 150 whose last member of the same document ends at 220 pins 120 characters from 100.
            Block* leader = block->getGroupLeader() ? block->getGroupLeader() : block;
            int end = leader->getEnd();
            for (Block* member = leader->getNext(); member && member->getGroupLeader() == leader;
                 member = member->getNext())
                if (member->getDocument() == leader->getDocument())
                    end = member->getEnd();
            services->pinPassage(leader->getDocument(), leader->getStart(), end - leader->getStart());
        }
    }

    input.setHitPassages(codingBarPassagesAt(at));
    // The popup opens just when nothing is selected, so a Ctrl or Shift click that keeps a
    // selection closes it instead. The caret rectangle is passed in screen coordinates.
    if (selections.empty() && !input.getHitPassages().empty()) {
        services->showCodingPopup(input.getHitPassages(), wxRect(ClientToScreen(caretRect.GetPosition()), caretRect.GetSize()));
        chooseHandledFromHits();
    } else {
        closeCodingPopup();
    }
    // Comes after chooseHandledFromHits, so that the button can go by the passage handled now.
    updateCommentButton();
    // One paint after the click, in the loop: painting here at once too would
    // hold back the coding popup's first paint by a paint of the whole view.
    // The click is told after the double-click time: the focus may have
    // moved on meanwhile, and the caret with it.
    caretVisible = focused;
    caretTimer.Start(CARET_BLINK_MS);
    Refresh();
}

void Editor::onPopupChoice(wxCommandEvent&)
{
    // The popup can report two things, looked at in turn. For a removed passage its old range is
    // selected again with the caret at its end, provided its document still exists.
    if (const auto removed = services->takeRemovedPassage()) {
        if (const auto document = removed->getDocument()) {
            addSelection(document, removed->getStart(), removed->getEnd());
            activateNewestSelection();
            setCaretAndShow(removed->getEnd(), document.get(), 9);
        }
    }
    if (const auto chosen = services->getSelectedPassage()) {
        // The handled passage is taken from the registry by its address. The local pointer keeps
        // the chosen one alive while the popup closes, since its type is still read afterwards.
        handled.setPassage(PassageRegistry::getSharedPassage(chosen.get()));
        closeCodingPopup();
        if (chosen->getPassageType() != Passage::COMMENT)
            updateCommentButton();
        notify(EditorAction::CODING_SELECTED);
    }
    Refresh();
}

// Centres the popup on the caret's x, below the line and its rows, and moves it above when the
// frame's bottom is in the way. With a caret at (300, 200) of height 20, a 200 by 100 popup, 2
// rows of 6 and an 800 by 300 frame at the origin, it starts at (200, 244); its bottom, 343,
// passes 299, so y becomes 244 - 20 - 100 - 12 - 28 = 84.
wxPoint Editor::placeCodingPopup(const wxRect& caret, wxSize popup, int rows, int rowHeight, const wxRect& frame)
{
    const int units = rows * rowHeight;
    int x = caret.x - popup.x / 2;
    int y = caret.GetBottom() - 1 + units + 14;
    if (x + popup.x - 1 >= frame.GetRight())
        x = frame.GetRight() - popup.x;
    // The left edge is applied last and so wins: a popup wider than the frame starts at the
    // frame's left and runs over on the right.
    x = std::max(x, frame.x);
    if (y + popup.y - 1 >= frame.GetBottom()) {
        const int above = y - caret.height - popup.y - units - 28;
        // Where the place above would be negative, the popup stays below even though it overruns
        // the frame.
        if (above >= 0)
            y = above;
    }
    return wxPoint(x, y);
}

// Picks a handled passage just when the hit is unambiguous: a single hit, or a single coding among
// several whose code is in the filter. With hits coded A, B and C, a filter on B chooses B, while
// a filter on A and B matches two and chooses none.
void Editor::chooseHandledFromHits()
{
    std::shared_ptr<Passage> chosen;
    if (input.getHitPassages().size() == 1) {
        chosen = input.getHitPassages().front();
    } else if (!state.filterCodes.empty()) {
        int found = 0;
        for (const auto& passage : input.getHitPassages()) {
            const auto coding = std::dynamic_pointer_cast<Coding>(passage);
            if (!coding)
                continue;
            const bool filtered = std::any_of(state.filterCodes.begin(), state.filterCodes.end(),
                                              [&](const auto& code) { return code.lock() == coding->getCode(); });
            if (filtered) {
                chosen = coding;
                ++found;
            }
        }
        if (found != 1)
            chosen.reset();
    }
    // Without a choice the handled passage stays as it was; clickAt has already cleared it on a
    // plain click.
    if (!chosen)
        return;
    handled.setPassage(chosen);
    if (chosen->getPassageType() == Passage::CODING)
        notify(EditorAction::CODING_SELECTED);
}

// Finds the codings and comments of the character above the pointer when the pointer is in the bar
// under its line. Both clicks and hovering use it, so the hand cursor shows where a click would
// hit.
std::vector<std::shared_ptr<Passage>> Editor::codingBarPassagesAt(wxPoint at)
{
    std::vector<std::shared_ptr<Passage>> out;
    const int bar = getCodingAreaHeight();
    if (bar <= 0 || at.x <= leftPadding || at.x >= GetClientSize().x - rightPadding)
        return out;
    Block* block = nullptr;
    wxRect caret;
    const int offset = hitTest(at.x, at.y, block, caret);
    if (!block || offset < 0 || block->isNullDocument())
        return out;
    int position = block->getStart() + offset;
    // The hit test gives a caret place between two characters. Left of that caret the pointer is
    // over the character before it: with the place at 108, a pointer at x 50 and the caret at x
    // 53, the character is 107.
    if (at.x < caret.x)
        --position;
    // Stepping back can leave the block at its start, and a place at its end has no character
    // after it; neither has passages to show.
    if (position < block->getStart() || position >= block->getEnd())
        return out;
    // The line box of that character, in window coordinates.
    const int lineBottom = caret.GetBottom() + 1 - layout.scrollY;
    // The caret's rectangle is in scrolled coordinates, the pointer's in window ones. A caret
    // bottom of 519 with scrollY 400 gives 120, and a bar of 8 then accepts y from 120 to 126.
    if (at.y < lineBottom || at.y >= lineBottom + bar - 1)
        return out;
    for (const auto& passage : PassageRegistry::getPassagesOverlapping(block->getDocument(), Range(position, 1)))
        if (isCodingOrComment(*passage))
            out.push_back(passage);
    return out;
}

void Editor::selectWordAtCaret(bool keepSelections)
{
    const auto caret = getCaret();
    if (!caret)
        return;
    const Range word = caret->document->getWordRange(caret->position);
    // A double click on white space ends here, before the selections are touched.
    if (word.getLength() <= 0 || caret->document->isWhitespaceRange(word))
        return;
    if (!keepSelections)
        clearSelections();
    // The order matters: the caret goes to the word's start, a new anchor is asked for, and then
    // the selection is extended to the word's end.
    setCaret(word.getStart(), caret->document.get());
    input.anchorAtNextStep();
    // Looks for the block of the word's last character, not of its end. For a word from 40 to 45
    // in a block ending at 45, position 44 is surely in this block, while 45 may already belong to
    // the next.
    if (Block* end = Block::blockAtPosition(head(), caret->document.get(), word.getEnd() - 1))
        selectToPosition(end, word.getEnd());
    activateNewestSelection();
    if (const auto passage = handled.lock())
        placeCaret(passage->getEnd(), passage->getDocument().get(), SHOW_CARET_FLAGS);
}

void Editor::selectBlockAt(int x, int y, bool keepSelections)
{
    const wxPoint at = clampY(x, y + layout.scrollY);
    Block* block = getBlockAt(at.x, at.y);
    if (!block || block->isEmpty())
        return;
    if (!keepSelections)
        clearSelections();
    for (Block* other = head(); other; other = other->getNext())
        other->clearCaret();
    block->setCaret(block->getStart(), true);
    input.anchorAtNextStep();
    selectToPosition(block, block->getEnd());
    activateNewestSelection();
    scrollToPosition(block, block->getEnd(), block->getDocument().get(), 0,
                     ScrollBar::SCROLL_IF_HIDDEN | SCROLL_SHOW_BLOCK);
    Refresh();
}

// ---- Drags

void Editor::onDragStart(wxMouseEvent& event)
{
    // The detection is stopped as well, or it would go on sending moves for a drag that the editor
    // did not take up.
    if (!focused && !HasFocus()) {
        input.mouse->stopDragging();
        return;
    }
    commentButton->Hide();
    caretTimer.Stop();
    caretVisible = false;
    // The press decides what is dragged: the pointer has moved on by now.
    const wxPoint press = input.mouse->getPressPosition();
    // The handles are tested before the text, so a press where they cover it resizes the passage
    // instead of starting a selection. The start handle wins where both contain the point.
    if (handled.isInStartHandle(press)) {
        handled.setDragMode(HandledPassage::DRAG_START);
    } else if (handled.isInEndHandle(press)) {
        handled.setDragMode(HandledPassage::DRAG_END);
    } else {
        const wxPoint at = clampY(press.x, press.y + layout.scrollY);
        Block* block = nullptr;
        wxRect rect;
        if (hitTest(at.x, at.y - layout.scrollY, block, rect) >= 0 && block) {
            if (!event.ControlDown())
                clearSelections();
            input.anchorAtNextStep();
        }
    }
    input.startDrag(press);
    // The catcher hears a release over other windows of the program, and the capture brings moves
    // from outside the editor, which autoscrolling depends on. finishDrag undoes both.
    GlobalEventCatcher::registerCatcher(input.mouse.get(), wxEVT_LEFT_UP, true);
    if (!HasCapture())
        CaptureMouse();
}

void Editor::dragTo(int x, int y)
{
    if (!input.followsPointer())
        return;
    const int mode = handled.getDragMode();
    const bool outside = y < 0 || y >= layout.viewHeight;
    // Started just when it is not running: starting a running timer begins its interval again, so
    // steady pointer moves would keep putting off the next step.
    if (outside && !input.autoscrollTimer.IsRunning())
        input.autoscrollTimer.Start(AUTOSCROLL_MS);
    else if (!outside)
        input.autoscrollTimer.Stop();
    if (mode == HandledPassage::NO_DRAG) {
        y += getCodingAreaHeight() / 2;
    } else {
        // On the handle, the pointer stands for the handle's own line.
        const wxRect r = mode == HandledPassage::DRAG_START ? handled.getStartHandleRect() : handled.getEndHandleRect();
        // The start knob lies above its line, so the pointer is moved just below the knob; the end
        // handle begins at its line, so a point near its top is used. With a start handle at y 100
        // and handleSize 12, a pointer at 105 is tested at 113. Beyond the handle's height the
        // real y counts.
        if (r != NO_RECT && y >= r.y && y <= r.GetBottom())
            y = mode == HandledPassage::DRAG_START ? r.y + handleSize + 1 : r.y + getCodingAreaHeight() / 2 + 1;
    }
    Block* block = nullptr;
    wxRect rect;
    const int offset = hitTest(x, y, block, rect);
    if (!block || offset < 0)
        return;
    const int position = block->getStart() + offset;
    if (!input.dragReaches(position))
        return;
    if (mode == HandledPassage::NO_DRAG) {
        selectToPosition(block, position);
        ensureCaretVisible();
        Refresh();
        return;
    }
    const auto passage = handled.lock();
    // A passage belongs to one document, so its edge does not follow the pointer into a block of
    // another.
    if (!passage || passage->getDocument() != block->getDocument())
        return;
    const Range range = handled.getDragRange();
    int start = range.getStart();
    int end = range.getEnd();
    int newMode = mode;
    if (mode == HandledPassage::DRAG_START) {
        start = position;
        // When the edges cross, they swap and the drag goes on with the other handle. Pulling the
        // start of 10 to 20 to 25 gives 20 to 25 in end mode, so 20 now stays fixed. Equal edges
        // make an empty range and no swap.
        if (start > end) {
            std::swap(start, end);
            newMode = HandledPassage::DRAG_END;
        }
    } else {
        end = position;
        if (end < start) {
            std::swap(start, end);
            newMode = HandledPassage::DRAG_START;
        }
    }
    // This moves the drag range, which markHandledPassage paints as a preview;
    // resizeHandledPassage is called when the drag finishes.
    handled.setDragRange(Range(start, end - start));
    handled.setDragMode(newMode);
    placeCaret(newMode == HandledPassage::DRAG_START ? start : end, passage->getDocument().get(), SHOW_CARET_FLAGS);
}

// Scrolling moves the text under a still pointer without a mouse move, so the drag is repeated at
// the pointer's present place.
void Editor::continueDragAfterScroll()
{
    if (!input.isDragging() || !wxGetMouseState().LeftIsDown())
        return;
    const wxPoint at = ScreenToClient(wxGetMousePosition());
    dragTo(at.x, at.y);
}

void Editor::autoscrollStep(wxPoint pointer)
{
    if (!input.isDragging())
        return;
    // Farther out scrolls faster, a line at most per step.
    const int beyond = pointer.y < 0 ? pointer.y : pointer.y - layout.viewHeight + 1;
    // A tick may come after the pointer is back inside. With a view height of 600, y 599 is still
    // inside, 600 is 1 beyond and -7 is 7 beyond upwards.
    if (pointer.y >= 0 && pointer.y < layout.viewHeight)
        return;
    const int step = std::clamp(beyond, -stripeHeight * 10, stripeHeight * 10);
    setScrollPosition(step == 0 ? 1 : step);
    // The scroll bar tells of the move later; the drag needs it now.
    updateGeometry();
    dragTo(pointer.x, pointer.y);
}

void Editor::onDragEnd(wxMouseEvent&)
{
    finishDrag();
}

void Editor::onMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    // The grab went (another window, a popup): the drag ends here, as a
    // release would end it, and the drag detection with it.
    if (!input.isDragging())
        return;
    // The detection does not see this loss as a release; left running, it would take later moves
    // for the same drag.
    input.mouse->stopDragging();
    finishDrag();
}

void Editor::finishDrag()
{
    // More than one path can report the end of a drag: the detection, the global catcher and a
    // lost capture. endDrag lets just the first through, so the work below is done once.
    if (!input.endDrag())
        return;
    handled.setDragMode(HandledPassage::NO_DRAG);
    // No selection at this point means that a handle was dragged or no text was taken in.
    // Otherwise the selections are put in order first, which can leave none, and so they are
    // tested again.
    if (selections.empty()) {
        resizeHandledPassage();
    } else {
        normaliseSelections();
        if (selections.empty())
            notify(EditorAction::SELECTIONS_CLEARED);
        else
            activateNewestSelection();
    }
    GlobalEventCatcher::unregisterCatcher(input.mouse.get(), wxEVT_LEFT_UP);
    caretVisible = true;
    caretTimer.Start(CARET_BLINK_MS);
    Refresh();
    // After a lost capture there is nothing left to release, and wxWidgets expects ReleaseMouse
    // from the window that holds the capture.
    if (HasCapture())
        ReleaseMouse();
}

// ---- Playback

std::shared_ptr<Text> Editor::getPlaybackText() const
{
    // The text to play is looked for in three steps: that of the last clicked time mark, that of
    // the caret, then the first one shown. It is null when none of them is a text.
    if (state.clickedTimestampText)
        return state.clickedTimestampText;
    const auto caret = getCaret();
    if (caret && caret->document && caret->document->isText())
        return std::dynamic_pointer_cast<Text>(caret->document);
    Block* first = const_cast<Editor*>(this)->head();
    return first && first->getDocument()->isText() ? std::dynamic_pointer_cast<Text>(first->getDocument())
                                                   : nullptr;
}

std::shared_ptr<Document> Editor::getCaretDocument() const
{
    const auto caret = getCaret();
    return caret ? caret->document : nullptr;
}

int Editor::getCaretPosition() const
{
    // Without a caret the playback estimate starts at the text's beginning.
    const auto caret = getCaret();
    return caret ? caret->position : 0;
}

// ---- Hover

void Editor::onMouseEvent(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    input.setPointer(at);
    CursorManager& cursors = CursorManager::getInstance();
    const bool onHandle = handled.isInStartHandle(at) || handled.isInEndHandle(at);
    const bool onMarker = !markerAt(at).isEmpty();
    wxPoint origin;
    Block* block = getBlockAt(at.x, at.y + layout.scrollY, &origin);
    const bool onLabel = block && block->isOnLocationLabel(wxPoint(at.x - origin.x, at.y + layout.scrollY - origin.y));
    std::vector<std::shared_ptr<Passage>> hits;
    // Handles, markers and labels come before the coding bar. Over them hits stays empty, so
    // input.hover is told of no passages there.
    if (onHandle || onMarker || onLabel) {
        cursors.setArrowCursor(this, nullptr);
    } else {
        hits = codingBarPassagesAt(at);
        if (!hits.empty())
            cursors.setHandCursor(this, nullptr);
        else
            cursors.setIBeamCursor(this, nullptr);
        event.Skip();
    }
    // Painting highlights the time mark under the pointer: a move onto,
    // between or off marks paints again.
    EditorInput::StampPlace stamp;
    int stampOffset = -1;
    // timestampAt fills stampOffset, which is read after the call. Document and position together
    // identify the mark, so moving within one mark gives the same place again.
    if (block && block->timestampAt(at.x - origin.x, at.y + layout.scrollY - origin.y, &stampOffset)
                         .getMilliseconds() >= 0)
        stamp = EditorInput::StampPlace{block->getDocument().get(), block->getStart() + stampOffset};
    if (input.hover(std::move(hits), onMarker, onLabel, onHandle, stamp))
        Refresh();
}

void Editor::onLeaveWindow(wxMouseEvent& event)
{
    event.Skip();
    const wxRect client(ClientToScreen(wxPoint(0, 0)), GetClientSize());
    // wxWidgets also sends a leave when the pointer moves onto a child window. Still inside the
    // client area, it keeps its hover state.
    if (client.Contains(wxGetMousePosition()))
        return;
    if (input.leave())
        Refresh();
}

// ---- The drag handles

void Editor::markHandledPassage(StyledTokenList& tokens, const Block* block)
{
    // The drag range is passed instead of the passage's own, so the marking follows a handle while
    // it is being dragged.
    if (const auto passage = handled.lock())
        markPassage(tokens, block, *passage, handled.getDragRange());
}

void Editor::markPassage(StyledTokenList& tokens, const Block* block, const Passage& passage, const Range& whole)
{
    if (passage.getDocument() != block->getDocument() || !isCodingOrComment(passage))
        return;
    // Each block styles its own share, in offsets from its start. A range from 140 to 170 in a
    // block from 100 to 150 is cut to 140 to 150 and styled at offset 40 for 10 characters.
    const Range range = whole.intersection(block->getStart(), block->getLength());
    if (range.getLength() <= 0)
        return;
    wxColour colour = selectionBackground;
    if (const auto* coding = dynamic_cast<const Coding*>(&passage); coding && coding->getCode())
        colour = toWxColour(coding->getCode()->getColour());
    else if (passage.getPassageType() == Passage::COMMENT)
        colour = ACTIVE_COMMENT_COLOUR;
    if (!colour.IsOk())
        return;
    tokens.styleRange(range.getStart() - block->getStart(), range.getLength(), 0,
                      TokenColours{toRgbColour(colour), isDarkColour(colour) ? RgbColour(255, 255, 255) : RgbColour(), {}});
}

// Follows the same choice of colour as markPassage, so the handles match the marked text. A null
// passage fails both tests and gets the selection colour.
wxColour Editor::getHandledPassageColour() const
{
    const auto passage = handled.lock();
    if (const auto coding = std::dynamic_pointer_cast<Coding>(passage); coding && coding->getCode())
        return toWxColour(coding->getCode()->getColour());
    if (passage && passage->getPassageType() == Passage::COMMENT)
        return ACTIVE_COMMENT_COLOUR;
    return selectionBackground;
}

void Editor::drawHandles(wxDC& dc)
{
    if (!handled.hasHandle())
        return;
    const wxRect start = handled.getStartHandleRect();
    const wxRect end = handled.getEndHandleRect();
    // The rectangles cover more than the knob: the start knob is the top handleSize pixels, the
    // end knob the bottom ones. An end rectangle at y 200 with height 60 and handleSize 16 puts
    // its knob at 243.
    if (start != NO_RECT && start.x >= 0 && start.y >= 0)
        drawHandle(dc, wxRect(start.x, start.y, start.width, handleSize), true);
    if (end != NO_RECT)
        drawHandle(dc, wxRect(end.x, end.y + end.height - 1 - handleSize, end.width, handleSize), false);
}

void Editor::drawHandle(wxDC& dc, const wxRect& knob, bool isStart)
{
    const wxColour colour = getHandledPassageColour();
    const int r = handleKnobRadius;
    const int stem = handleStemWidth;
    const int cx = knob.x + knob.width / 2 + stem / 2;
    // Distance from the circle's centre to the far end of the stem. With radius 5 and gap 2 it is
    // 8: a start knob at y 100 of height 16 has its centre at 108 and its stem from there down to
    // the knob's lower edge. The end handle is the mirror image.
    int d = r + handleGap + 1;
    wxRect circle;
    wxRect stemRect;
    if (isStart) {
        const int ey = knob.y + knob.height - d;
        circle = wxRect(cx - r, ey - r, 2 * r, 2 * r);
        stemRect = wxRect(cx - stem / 2, ey, stem, d);
    } else {
        // A coding's end handle gets a stem longer by one stripe, which sets its circle that much
        // lower.
        if (handled.lock() && handled.lock()->getPassageType() == Passage::CODING)
            d += stripeHeight;
        circle = wxRect(cx - r, knob.y + d - r, 2 * r, 2 * r);
        stemRect = wxRect(cx - stem / 2, knob.y, stem, d);
    }
    dc.SetPen(wxPen(colour, 1));
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(stemRect);
    // wxGCDC smooths the circle but has to be built from a concrete kind of DC, hence the casts;
    // another kind gets the plain ellipse. The stem has straight edges and is drawn directly.
    if (auto* window = dynamic_cast<wxWindowDC*>(&dc)) {
        wxGCDC smooth(*window);
        smooth.SetPen(wxPen(colour, 1));
        smooth.SetBrush(wxBrush(colour));
        smooth.DrawEllipse(circle);
    } else if (auto* memory = dynamic_cast<wxMemoryDC*>(&dc)) {
        wxGCDC smooth(*memory);
        smooth.SetPen(wxPen(colour, 1));
        smooth.SetBrush(wxBrush(colour));
        smooth.DrawEllipse(circle);
    } else {
        dc.DrawEllipse(circle);
    }
}
