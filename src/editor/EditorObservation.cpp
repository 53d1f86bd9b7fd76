// The editor follows the model: registry and command stack notices move,
// cut and refresh the displayed blocks while the change is being made, and
// only the blocks a change touched are laid out again.
#include "editor/Editor.h"

#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "gui/QvButton.h"
#include "gui/ScrollBar.h"

#include <algorithm>
#include <utility>
#include <cstdlib>

namespace {

// Command stack contexts the editor reacts to.
constexpr int CONTEXT_HANDLE_DRAG = 2;
constexpr int CONTEXT_FUSION = 8;
// The caret after a removal: plain scroll, only when outside the view.
constexpr int SCROLL_AFTER_REMOVAL = ScrollBar::SCROLL_PLAIN | ScrollBar::SCROLL_IF_HIDDEN;
// After any shown text change: centre the caret, only when outside the view.
constexpr int SCROLL_AFTER_TEXT_CHANGE = ScrollBar::SCROLL_CENTRE | ScrollBar::SCROLL_IF_HIDDEN;

int currentContext()
{
    return CommandStack::getContextOf(ProjectRegistry::getCurrentProject());
}

} // namespace

void Editor::observeModel()
{
    following.observe();
}

void Editor::Refresh(bool eraseBackground, const wxRect* rect)
{
    ++following.refreshCount;
    // One command can send a notice for every passage behind a keystroke:
    // while the whole window waits for its paint, asking again adds nothing.
    if (following.wholeRefreshPending)
        return;
    following.wholeRefreshPending = rect == nullptr;
    wxWindow::Refresh(eraseBackground, rect);
}

bool Editor::showsDocument(const Document* document)
{
    return layout.showsDocument(document);
}

// ---- Documents

void Editor::documentChanged(DocumentChange change)
{
    Document* document = change.getDocument();
    if (!showsDocument(document))
        return;
    const Range range = change.getRange();
    const int what = change.getWhat();
    if (what == DocumentChange::TIMESTAMPS) {
        // Shifted, changed or replaced marks: their tokens look them up
        // again at their document positions; the text did not change. A
        // block where a mark arrives, leaves or changes measures anew: laid
        // out before its mark came (a paragraph split just after a stamp),
        // it would keep its old height and be drawn over the next one.
        const int from = range.getStart();
        const int to = from + std::abs(range.getLength());
        bool measured = false;
        for (Block* block = Block::firstOfDocument(head(), document); block; block = block->nextOfDocument()) {
            if (block->getEnd() < from)
                continue;
            block->refreshTimestampTokens();
            if (block->getStart() <= to) {
                block->invalidate();
                measured = true;
            }
        }
        if (measured)
            relayout(true, L"");
        else
            Refresh();
        return;
    }
    if (what == DocumentChange::STYLE) {
        for (Block* block = Block::firstOfDocument(head(), document); block; block = block->nextOfDocument())
            if (block->getRange().overlaps(range) || (range.getLength() == 0 && block->getRange().touches(range)))
                block->invalidate();
        relayout(true, L"");
        return;
    }
    if (what & (DocumentChange::TEXT | 2))
        textChanged(document, range, change.getAction() == DocumentChange::REMOVED);
}

void Editor::textChanged(Document* document, const Range& range, bool removal)
{
    clearSelections();
    Block* first = Block::firstOfDocument(head(), document);
    // Whether a displayed block holds the changed text (or its place); a
    // change elsewhere in the document only moves the blocks behind it.
    bool touched = false;
    for (Block* block = first; block && !touched; block = block->nextOfDocument())
        touched = block->getStart() <= range.getStart() + (removal ? range.getLength() : 0) &&
                  range.getStart() <= block->getEnd();
    // Blocks may be merged, cut or deleted below: the row index and the
    // markers must not be used until they are rebuilt.
    layout.rowsStale = true;
    markersDirty = true;
    if (removal) {
        Block* chainHead = head();
        first->adjustForRemoval(range, chainHead);
        layout.shownBlocks.setHead(chainHead);
        if (!head())
            addDocumentRange(NullDocument::getShared(), 0, 0, false);
        // The model moved the text, not the user: pending typing stays
        // pending (committing it here would run a command inside an undo).
        if (touched)
            putCaret(range.getStart(), document);
    } else {
        first->adjustForInsertion(range);
        if (touched)
            putCaret(range.getEnd(), document);
    }
    // A comment ending where the text changed keeps its open memo at its end,
    // not behind the typed text.
    const auto shared = range.getStart() > 0 ? DocumentRegistry::getSharedDocument(document) : nullptr;
    for (const auto& comment : shared ? PassageRegistry::getCommentsOverlapping(shared, range.getStart() - 1, 1)
                                      : PassageRegistry::Comments())
        if (comment->getEnd() == range.getStart())
            moveCommentMemo(comment);
    // Scrolling needs the new geometry: it follows the relayout.
    relayout(true, L"");
    if (const auto caret = getCaret())
        scrollToPosition(head(), caret->position, caret->document.get(), 0,
                         removal && touched ? SCROLL_AFTER_REMOVAL : SCROLL_AFTER_TEXT_CHANGE);
}

void Editor::documentRemoving(Document* document)
{
    if (!head())
        return;
    layout.shownBlocks.setHead(Block::removeDocument(head(), document));
    layout.rowsStale = true;
    if (!layout.shownBlocks.get())
        addDocumentRange(NullDocument::getShared(), 0, 0, false);
    markersDirty = true;
    Refresh();
    relayout(true, L"");
}

// ---- Codes

void Editor::codeChanged(Code*, int kind)
{
    if (kind == 1)
        Refresh();
}

void Editor::codeRemoving(Code* code)
{
    forgetLastAssignedCode(code);
}

// ---- Passages

void Editor::passageEditing(const Passage::Ptr& passage)
{
    const auto comment = std::dynamic_pointer_cast<Comment>(passage);
    if (!comment || currentContext() != CONTEXT_HANDLE_DRAG || following.removedCommentRange != Range::NONE)
        return;
    if (!PassageRegistry::getCommentsOverlapping(comment->getDocument(), comment->getRange()).empty())
        following.removedCommentRange = comment->getRange();
}

void Editor::passageAdded(Passage* passage)
{
    markersDirty = true;
    Refresh();
    // A comment made again by its handle's drag (it took in its neighbours)
    // shows its memo where the old one stood open.
    if (!dynamic_cast<Comment*>(passage) || currentContext() != CONTEXT_HANDLE_DRAG ||
        following.removedCommentRange == Range::NONE || !passage->getRange().overlaps(following.removedCommentRange))
        return;
    if (auto comment = std::dynamic_pointer_cast<Comment>(PassageRegistry::getSharedPassage(passage)))
        showMemosOf({comment}, false);
}

void Editor::passageChanged(PassageChange change)
{
    markersDirty = true;
    Refresh();
    if (change.getAction() != PassageChange::SET || !(change.getWhat() & PassageChange::RANGE))
        return;
    if (auto comment = std::dynamic_pointer_cast<Comment>(PassageRegistry::getSharedPassage(change.getPassage()))) {
        moveCommentMemo(comment);
        relayout(true, L"");
        // An undone conversion of written time stamps gives the passages
        // their ranges back before it gives the text back: the memo finds its
        // place again once the step is over, once for all comments of it.
        if (memosToPlace.empty())
            CallAfter([this] {
                for (const auto& weak : std::exchange(memosToPlace, {}))
                    if (const auto later = weak.lock())
                        moveCommentMemo(later);
                relayout(true, L"");
                Refresh();
            });
        memosToPlace.push_back(comment);
    }
}

void Editor::passagesShifted(const PassageShift&)
{
    markersDirty = true;
    Refresh();
}

void Editor::passageRemoving(Passage* passage)
{
    if (dynamic_cast<Comment*>(passage) && currentContext() == CONTEXT_HANDLE_DRAG)
        following.removedCommentRange = passage->getRange();
}

void Editor::passageRemoved(Passage* passage)
{
    if (passage && handled.lock().get() == passage) {
        handled.reset();
        closeCodingPopup();
        commentButton->Hide();
    }
    markersDirty = true;
    Refresh();
}

// ---- Command stack

void Editor::commandEvent(CommandEvent* event)
{
    const int kind = event->getKind();
    const int context = event->getContext();
    if (kind == CommandEvent::CONTEXT_SET && context == CONTEXT_FUSION) {
        following.fusionAnchor = getVisibleAnchor();
        // The block may not outlive the fusion; only the text position counts.
        following.fusionAnchor.block = nullptr;
        following.fusionDocument = DocumentRegistry::getSharedDocument(following.fusionAnchor.document);
        return;
    }
    if (kind != CommandEvent::CONTEXT_CLEARED)
        return;
    if (context == CONTEXT_HANDLE_DRAG) {
        following.removedCommentRange = Range::NONE;
        return;
    }
    if (context != CONTEXT_FUSION)
        return;
    applyMemosShown();
    std::shared_ptr<Document> kept = std::move(following.fusionDocument);
    following.fusionDocument.reset();
    if (!kept)
        return;
    // A memo whose comment went in the fusion hands over to the comment that
    // now stands over the same text.
    if (const auto memo = std::dynamic_pointer_cast<Memo>(kept)) {
        const auto owner = std::dynamic_pointer_cast<Comment>(memo->getOwner().lock());
        if (owner && !PassageRegistry::getSharedPassage(owner.get())) {
            const auto now = PassageRegistry::getCommentsOverlapping(owner->getDocument(), owner->getRange());
            if (!now.empty() && now.front()->getMemo())
                kept = now.front()->getMemo();
        }
    }
    int position = following.fusionAnchor.position;
    int offset = following.fusionAnchor.offset;
    if (position > kept->getLength()) {
        position = kept->getLength();
        offset = 0;
    }
    scrollToPosition(head(), position, kept.get(), offset, ScrollBar::SCROLL_PLAIN);
}

// ---- Chain index

Block* Editor::blockAtPosition(const Document* document, int position)
{
    return layout.blockAtPosition(document, position);
}
