// Comments made from the editor and their memos shown inside the text: a
// comment's memo opens as memo blocks right behind the block that holds the
// comment's end (split there), and closes again.
#include "editor/Editor.h"

#include "commands/CommandStack.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "gui/QvButton.h"

#include <algorithm>

namespace {

// The block that holds the comment's end, with the memo open right behind
// it or not.
struct MemoPlace {
    Block* holder = nullptr;
    int end = 0;
    bool open = false;
};

MemoPlace findMemoPlace(Block* head, const Comment& comment)
{
    MemoPlace place;
    place.holder = Block::blockHoldingPassageEnd(head, comment, place.end);
    const auto memo = comment.getMemo();
    place.open = place.holder && memo && place.holder->getEnd() == place.end && place.holder->getNext() &&
                 place.holder->getNext()->getDocument() == memo;
    return place;
}

} // namespace

bool Editor::showCommentMemo(const std::shared_ptr<Comment>& comment)
{
    if (!insertCommentMemo(comment))
        return false;
    relayout(true, L"");
    Refresh();
    return true;
}

bool Editor::insertCommentMemo(const std::shared_ptr<Comment>& comment, Block* chain)
{
    if (!comment || !comment->getMemo())
        return false;
    const bool displayed = !chain;
    const MemoPlace place = findMemoPlace(displayed ? head() : chain, *comment);
    if (!place.holder || place.open)
        return false;
    const bool caretAtEnd = place.holder->hasCaret() && place.holder->getCaretPosition() == place.end;
    place.holder->splitAt(place.end);
    const auto memo = comment->getMemo();
    Block* memoBlock = newBlock(memo, 0, memo->getLength());
    Block::link(place.holder, memoBlock, false);
    memoBlock->splitIntoParagraphs();
    layout.rowsStale = true;
    markersDirty = true;
    // So the caret stays in the text rather than moving into the memo.
    if (caretAtEnd && displayed)
        putCaret(place.end, comment->getDocument().get());
    return true;
}

bool Editor::removeCommentMemo(const std::shared_ptr<Comment>& comment, Block* chain)
{
    if (!comment)
        return false;
    const bool displayed = !chain;
    const MemoPlace place = findMemoPlace(displayed ? head() : chain, *comment);
    if (!place.open)
        return false;
    const auto memo = comment->getMemo();
    bool caretInMemo = false;
    // Unlinking the last memo block merges the comment's split block again.
    for (Block* block = place.holder->getNext(); block && block->getDocument() == memo;) {
        caretInMemo = caretInMemo || block->hasCaret();
        block = block->unlink();
    }
    layout.rowsStale = true;
    markersDirty = true;
    if (caretInMemo && displayed)
        putCaret(comment->getEnd(), comment->getDocument().get());
    return true;
}

void Editor::moveCommentMemo(const std::shared_ptr<Comment>& comment)
{
    const auto memo = comment ? comment->getMemo() : nullptr;
    if (!memo || findMemoPlace(head(), *comment).open)
        return;
    Block* first = head();
    while (first && first->getDocument() != memo)
        first = first->getNext();
    if (!first)
        return;
    const auto caret = getCaret();
    // Unlinking the last memo block joins the text blocks it stood between.
    for (Block* block = first; block && block->getDocument() == memo;)
        block = block->unlink();
    insertCommentMemo(comment);
    layout.rowsStale = true;
    markersDirty = true;
    if (caret && caret->document)
        putCaret(caret->position, caret->document.get());
}

bool Editor::hideCommentMemo(const std::shared_ptr<Comment>& comment, bool keepCaretVisible)
{
    if (!removeCommentMemo(comment))
        return false;
    relayout(true, L"");
    if (keepCaretVisible)
        ensureCaretVisible();
    Refresh();
    return true;
}

bool Editor::toggleCommentMemo(const std::shared_ptr<Comment>& comment, bool keepCaretVisible)
{
    return hideCommentMemo(comment, keepCaretVisible) || showCommentMemo(comment);
}

bool Editor::toggleCommentMemoAt(const std::shared_ptr<Document>& document, int position)
{
    const auto comments = PassageRegistry::getCommentsOverlapping(document, position, 1);
    if (comments.empty())
        return false;
    toggleCommentMemo(comments.front(), true);
    return true;
}

void Editor::addComment()
{
    const auto passage = handled.lock();
    if (!passage)
        return;
    // A copy: trimming the registered coding itself would change the model
    // behind the undo stack.
    DocRange range(passage->getDocument(), passage->getRange());
    range.trim();
    if (range.getLength() > 0) {
        CommandStack::execute(Command::createNewCommentCommand(range.getDocument(), range.getRange()));
        const auto comment = PassageRegistry::getLastComment();
        if (comment && showCommentMemo(comment)) {
            commitTyping();
            putCaret(0, comment->getMemo().get());
            input.forgetColumn();
            caretVisible = true;
            SetFocus();
        }
    }
    ensureCaretVisible();
}

void Editor::showAllMemos()
{
    hideAllMemos(false);
    // Each memo goes behind its comment's end; the walk goes on behind it,
    // and a comment met again in a later block finds its memo open. The
    // blocks of a text without comments, mostly one run, ask once.
    const Document* asked = nullptr;
    bool commented = false;
    bool inserted = false;
    for (Block* block = head(); block; block = block->getNext()) {
        if (block->isEmpty() || block->getDocument()->getType() == Document::MEMO)
            continue;
        if (block->getDocument().get() != asked) {
            asked = block->getDocument().get();
            commented = !PassageRegistry::getComments(block->getDocument()).empty();
        }
        if (!commented)
            continue;
        for (const auto& comment :
             PassageRegistry::getCommentsOverlapping(block->getDocument(), block->getStart(), block->getLength()))
            inserted = insertCommentMemo(comment) || inserted;
    }
    // Nothing opened in a chain laid out and indexed: nothing to lay out or
    // index again.
    if (inserted || !layout.rowsCurrent()) {
        relayout(true, L"");
        updateContentHeight();
    }
    Refresh();
    notify(EditorAction::ALL_MEMOS_SHOWN);
}

void Editor::hideAllMemos(bool moveCaretOut)
{
    clearSelections();
    // Without a memo in the chain there is none to close, and the comments
    // of a long chain need not be sought.
    bool memoShown = false;
    for (Block* block = head(); block && !memoShown; block = block->getNext())
        memoShown = block->getDocument()->getType() == Document::MEMO;
    std::vector<std::shared_ptr<Comment>> comments;
    for (Block* block = memoShown ? head() : nullptr; block; block = block->getNext()) {
        if (block->isEmpty() || block->getDocument()->getType() == Document::MEMO)
            continue;
        for (const auto& comment :
             PassageRegistry::getCommentsOverlapping(block->getDocument(), block->getStart(), block->getLength()))
            comments.push_back(comment);
    }
    if (!moveCaretOut) {
        // The caret stays where it is: in a memo that goes, it goes too.
        for (const auto& comment : comments) {
            const MemoPlace place = findMemoPlace(head(), *comment);
            for (Block* b = place.open ? place.holder->getNext() : nullptr; b && b->getDocument() == comment->getMemo();
                 b = b->getNext())
                b->clearCaret();
        }
    }
    bool removed = false;
    for (const auto& comment : comments)
        removed = removeCommentMemo(comment) || removed;
    // Without a memo taken out nothing moved: the blocks keep their layout
    // (or their estimate, which a layout of them all would replace).
    if (removed)
        for (Block* block = head(); block; block = block->getNext())
            block->invalidate();
    else if (layout.rowsCurrent())
        return;
    layout.rowsStale = true;
    updateContentHeight();
}

namespace {

// The comments of the list that overlap a non-empty text block of the chain.
std::vector<std::shared_ptr<Comment>> commentsShownIn(Block* chain, const std::vector<std::shared_ptr<Comment>>& comments)
{
    std::vector<std::shared_ptr<Comment>> shown;
    for (const auto& comment : comments) {
        for (Block* block = chain; block; block = block->getNext()) {
            if (!block->isEmpty() && block->getDocument() == comment->getDocument() &&
                block->getRange().overlaps(comment->getRange())) {
                shown.push_back(comment);
                break;
            }
        }
    }
    return shown;
}

} // namespace

void Editor::showMemosOf(const std::vector<std::shared_ptr<Comment>>& comments, bool pendingChain)
{
    Block* chain = pendingChain ? layout.pendingBlocks.get() : head();
    for (const auto& comment : commentsShownIn(chain, comments))
        insertCommentMemo(comment, pendingChain ? layout.pendingBlocks.get() : nullptr);
    if (!pendingChain)
        relayout(true, L"");
}

void Editor::hideMemosOf(const std::vector<std::shared_ptr<Comment>>& comments, bool pendingChain)
{
    Block* chain = pendingChain ? layout.pendingBlocks.get() : head();
    for (const auto& comment : commentsShownIn(chain, comments))
        removeCommentMemo(comment, pendingChain ? layout.pendingBlocks.get() : nullptr);
    if (!pendingChain)
        relayout(true, L"");
}

void Editor::reshowMemos()
{
    std::vector<std::shared_ptr<Comment>> open, closed;
    for (Block* block = head(); block; block = block->getNext()) {
        if (block->isEmpty() || block->getDocument()->getType() == Document::MEMO)
            continue;
        for (const auto& comment :
             PassageRegistry::getCommentsOverlapping(block->getDocument(), block->getStart(), block->getLength())) {
            if (std::find(open.begin(), open.end(), comment) != open.end() ||
                std::find(closed.begin(), closed.end(), comment) != closed.end())
                continue;
            (findMemoPlace(head(), *comment).open ? open : closed).push_back(comment);
        }
    }
    hideMemosOf(closed, true);
    showMemosOf(open, true);
}

void Editor::updateCommentButton()
{
    const auto passage = handled.lock();
    const bool commentable = passage && !passage->isEmpty() && passage->getDocument()->getType() != Document::MEMO &&
                             !passage->isWhitespace() && handled.getEndHandleRect() != NO_RECT;
    if (!commentable) {
        commentButton->Hide();
        return;
    }
    placeCommentButton();
    commentButton->Show();
}

void Editor::onCommentButton(wxCommandEvent&)
{
    if (handled.isSet())
        addComment();
    clearSelections();
    commentButton->Hide();
    Refresh();
}

void Editor::runMemoKey()
{
    if (commentButton->IsShown() && !selections.empty()) {
        addComment();
        clearSelections();
        Refresh();
        return;
    }
    const CaretPlace caret = caretPlace();
    if (!caret.block)
        return;
    const auto& document = caret.block->getDocument();
    // In a comment's memo: the memo closes, the caret back at the comment's end.
    if (const auto memo = std::dynamic_pointer_cast<Memo>(document)) {
        const auto owner = std::dynamic_pointer_cast<Comment>(memo->getOwner().lock());
        if (owner)
            toggleCommentMemoAt(owner->getDocument(), owner->getEnd() - 1);
        return;
    }
    if (!toggleCommentMemoAt(document, caret.position))
        toggleCommentMemoAt(document, caret.position - 1);
}
