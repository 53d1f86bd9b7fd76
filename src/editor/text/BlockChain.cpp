// The chain of layout blocks: linking, splitting into paragraphs, merging,
// following the edits of the shown documents, the caret and navigation.
#include "editor/text/Block.h"

#include "data/Code.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"

#include <vector>

namespace {

// The characters that end a paragraph. endsWithParagraphBreak tests for the same two on its own,
// so the two places must change together.
const std::wstring PARAGRAPH_BREAKS = L"\n\u2029";

// Null for a document that is not a memo and for a memo whose owner is gone. The shared pointer
// keeps the owner alive while the caller looks at it.
std::shared_ptr<Memoable> ownerOf(const Document& document)
{
    const auto* memo = document.getType() == Document::MEMO ? dynamic_cast<const Memo*>(&document) : nullptr;
    return memo ? memo->getOwner().lock() : nullptr;
}

// The comment whose memo the document is, if any.
std::shared_ptr<Comment> commentOfMemo(const Document& document)
{
    return std::dynamic_pointer_cast<Comment>(ownerOf(document));
}

bool isMemoOwnedBy(const Document& document, int ownerKind)
{
    const auto owner = ownerOf(document);
    if (!owner)
        return false;
    // Only TEXT asks for a memo of a text. Any other kind, such as the -1 passed by
    // findInsertionPointFrom, asks for a memo of a code.
    if (ownerKind == Document::TEXT)
        return std::dynamic_pointer_cast<Text>(owner) != nullptr;
    return std::dynamic_pointer_cast<Code>(owner) != nullptr;
}

// Moves the range and keeps the caret on its document position, clamped to
// the new range.
void setRangeKeepingCaret(Block& block, const Range& range)
{
    // The caret is stored as a distance from the block end, so its position has to be read before
    // the range changes. In 10..20 a caret at 15 is stored as 5; with the end moved to 18, the
    // same 5 would mean 13.
    const bool caret = block.hasCaret();
    const int position = block.getCaretPosition();
    block.setRange(range);
    if (caret)
        block.setCaret(std::clamp(position, range.getStart(), range.getEnd()), true);
}

// Takes a block out of its chain and deletes it, handing its group on to the
// next member; neighbours are not merged.
void detach(Block* block)
{
    // While the document ends are known, they may name this block as the last of its document.
    // They have to move off it before the delete, or the tally would keep a dangling pointer.
    block->noteUnlinking();
    Block* prev = block->getPrev();
    Block* next = block->getNext();
    const bool lastOfGroup = block->isLastOfGroup();
    block->bridgeOver();
    if (prev && lastOfGroup)
        prev->invalidate(); // the label moves up
    // The members behind a leaving leader still point at it. They take the next block as leader,
    // which is the first remaining member of the group; if the next block belongs to another
    // group, the loop changes nothing.
    if (block->getGroupLeader() == block) {
        for (Block* member = next; member && member->getGroupLeader() == block; member = member->getNext())
            member->setGroupLeader(next);
    }
    delete block;
}

// A block of such a document passes over the blocks of every other one on
// its way back to its place, so it goes behind its own document's last block
// (or to the head when none is shown).
bool passesOverOtherDocuments(const Document& document)
{
    // True for the documents that findInsertionPointFrom places by their own blocks alone: those
    // without a living owner, and memos owned by something other than a text, a code or a comment.
    // The two methods have to agree on these cases.
    const auto owner = ownerOf(document);
    return !owner || !(std::dynamic_pointer_cast<Text>(owner) || std::dynamic_pointer_cast<Code>(owner) ||
                       std::dynamic_pointer_cast<Comment>(owner));
}

// One walk over the chain from its first block learns the last block of each
// document; a block counting in another tally leaves them unknown.
void learnEnds(Block* head, ChainTally* tally, std::size_t& visited)
{
    DocumentEnds& ends = tally->ends;
    ends.forget();
    // The given head may have gained a predecessor, since splitting can link an empty block in
    // front of it.
    while (head->getPrev())
        head = head->getPrev();
    for (Block* x = head; x; x = x->getNext()) {
        ++visited;
        if (x->getTally() != tally) {
            ends.forget();
            return;
        }
        // A later block overwrites the entry of an earlier one, so each entry names the document's
        // last block once the walk is over.
        ends.last[x->getDocument().get()] = x;
    }
    ends.known = true;
}

// Hands the run of blocks that starts at first and shares its leader to another leader. The old
// leader is read up front because the first pass of the loop already replaces it in first.
void takeLeader(Block* first, Block* leader)
{
    Block* old = first->getGroupLeader();
    for (Block* member = first; member && member->getGroupLeader() == old; member = member->getNext())
        member->setGroupLeader(leader);
}

} // namespace

// ---- Linking

bool Block::joinsAfter(const Block* previous) const
{
    // A block also joins the one before it when it shows the memo of a comment that lies on that
    // block's document and overlaps its range. This keeps a memo in the group of the text it
    // comments.
    if (Passage::joinedAcrossBreaks(previous, this))
        return true;
    const auto comment = commentOfMemo(*getDocument());
    return comment && comment->getDocument() == previous->getDocument() && comment->overlaps(previous->getRange());
}

void Block::link(Block* neighbour, Block* block, bool before)
{
    if (!neighbour || !block)
        return;
    if (before) {
        block->next = neighbour;
        block->prev = neighbour->prev;
        if (neighbour->prev)
            neighbour->prev->next = block;
        neighbour->prev = block;
    } else {
        block->prev = neighbour;
        block->next = neighbour->next;
        if (neighbour->next)
            neighbour->next->prev = block;
        neighbour->next = block;
    }
    // Both links must be in place by now, because noteLinked searches the chain in both directions
    // from the block.
    block->noteLinked();
    Block* p = block->prev;
    Block* n = block->next;
    // Placed between two members of one group, the block simply becomes a member too. Otherwise
    // the group would no longer be a run of consecutive blocks.
    if (p && n && n->groupLeader == p->groupLeader) {
        block->groupLeader = p->groupLeader;
        block->invalidate();
        return;
    }
    // Behind a memo shown inside a text, the block to compare with is the earlier piece of the
    // block's own document, not the memo. When there is none, the block keeps the leader it came
    // with.
    if (p && p->getDocument()->getType() == Document::MEMO && p->getDocument() != block->getDocument())
        p = block->prevOfDocument();
    if (p && block->joinsAfter(p)) {
        block->groupLeader = p->groupLeader;
        p->invalidate(); // the group's label may move away from it
        if (n && n->isLastOfGroup())
            n->invalidate();
    }
    // The new block may connect to the group behind it. That group's leading run then takes over
    // the block's leader, so both sides form one group.
    if (n && Passage::joinedAcrossBreaks(block, n))
        takeLeader(n, block->groupLeader);
    block->invalidate();
}

void Block::noteLinked()
{
    chained = true;
    const Block* neighbour = prev ? prev : next;
    ChainTally* tally = state.tally;
    // A block without neighbours, or with one that counts elsewhere, leaves the known ends
    // unreliable. Both tallies forget theirs, and learnEnds collects them again when addToChain
    // needs them.
    if (!neighbour || neighbour->state.tally != tally) {
        forgetDocumentEnds();
        if (neighbour && neighbour->state.tally)
            neighbour->state.tally->ends.forget();
        return;
    }
    if (!tally || !tally->ends.known)
        return;
    DocumentEnds& ends = tally->ends;
    const Document* document = getDocument().get();
    const auto found = ends.last.find(document);
    // The document had no block in the chain so far, so its first one is also its last.
    if (found == ends.last.end()) {
        ends.last.emplace(document, this);
        return;
    }
    // The nearest block of the document on either side tells whether the
    // last one lies behind this one: nothing of it behind, or the last one
    // right before, makes this the last.
    const Block* back = prev;
    // Both directions advance in step, so the cost follows the nearer answer. In A1 B1 A2 B2 B3
    // with A2 just linked, the second step finds A1 going back, which was the last block of A, and
    // A2 replaces it.
    const Block* ahead = next;
    for (;;) {
        ++ends.steps;
        if (!ahead) {
            found->second = this;
            return;
        }
        // A block of the document further on means the recorded last one stays right. So does
        // running out of blocks in front: the document has an entry, so its other blocks must lie
        // behind this one.
        if (ahead->getDocument().get() == document || !back)
            return;
        if (back->getDocument().get() == document) {
            if (back == found->second)
                found->second = this;
            return;
        }
        back = back->prev;
        ahead = ahead->next;
    }
}

void Block::bridgeOver()
{
    // The document ends noteUnlinking kept stay known while the neighbours
    // count in this block's tally.
    const bool sameTally = (!prev || prev->state.tally == state.tally) && (!next || next->state.tally == state.tally);
    if (prev)
        prev->next = next;
    if (next)
        next->prev = prev;
    // With neighbours from different tallies, no single tally describes the joined chain, so every
    // tally involved forgets its ends.
    if (!sameTally) {
        forgetDocumentEnds();
        if (prev)
            prev->forgetDocumentEnds();
        if (next)
            next->forgetDocumentEnds();
    }
}

void Block::noteUnlinking()
{
    ChainTally* tally = state.tally;
    if (!tally || !tally->ends.known)
        return;
    DocumentEnds& ends = tally->ends;
    const auto found = ends.last.find(getDocument().get());
    // Only the removal of the document's last block changes the ends.
    if (found == ends.last.end() || found->second != this)
        return;
    Block* x = prev;
    for (; x && x->getDocument() != getDocument(); x = x->prev)
        ++ends.steps;
    // The nearest earlier block of the document takes over as the last. Without one the entry goes
    // away, so that noteLinked enters the document afresh if it is shown again.
    if (x)
        found->second = x;
    else
        ends.last.erase(found);
}

Block* Block::unlink()
{
    Block* p = prev;
    Block* n = next;
    // This deletes the block itself, so the neighbours were saved before and no member may be used
    // afterwards.
    detach(this);
    // Taking out a memo between two pieces of a text, say 0..5 and 5..12, makes them one block
    // 0..12. The second piece is then deleted, so the first one is answered.
    if (p && n && p->mergeWith(n))
        return p;
    return n;
}

// On success the other block is deleted and callers must drop their pointer to it; on false
// nothing has changed. The other block may be linked or new.
bool Block::mergeWith(Block* other)
{
    if (!other || other == this || other->getDocument() != getDocument() || !getRange().touches(other->getRange()))
        return false;
    // Read as a document position before the end moves, with this block's own caret taking
    // precedence. Merging 0..5 with 5..12 and the caret at 3 turns the stored distance from 2 into
    // 9.
    const int caretPosition = hasCaret() ? getCaretPosition() : other->hasCaret() ? other->getCaretPosition() : -1;
    setRange(Range::hull(getRange(), other->getRange()));
    if (caretPosition >= 0)
        setCaretOffset(getEnd() - caretPosition);
    // This comes before detach, which would otherwise hand the members led by the other block to
    // its successor instead of to this block's leader.
    if (other->groupLeader != groupLeader)
        takeLeader(other, groupLeader);
    invalidate();
    detach(other);
    // The wider range may now reach the following block as well. Filling the gap between 0..5 and
    // 8..12 with 5..8 gives 0..8 first and then 0..12.
    if (next && touches(*next))
        mergeWith(next);
    return true;
}

bool Block::tryMerge(Block* chainBlock, Block*& block)
{
    if (!chainBlock || !block)
        return false;
    if (block->touches(*chainBlock)) {
        // Going back to the earliest block that touches makes the foremost one survive, and
        // mergeWith then absorbs the others forwards.
        while (chainBlock->prev && chainBlock->prev->touches(*block))
            chainBlock = chainBlock->prev;
        chainBlock->mergeWith(block);
        // The caller's block was deleted by the merge, so its pointer is redirected to the
        // survivor.
        block = chainBlock;
        return true;
    }
    if (Block* successor = chainBlock->next; successor && successor->touches(*block)) {
        successor->mergeWith(block);
        block = successor;
        return true;
    }
    return false;
}

// ---- Splitting

void Block::splitAt(int position)
{
    const int n = getEnd() - position;
    // A cut at or behind the end does nothing. A cut exactly at the start is allowed: it leaves
    // this block empty and moves its whole range to the new one, which splitAtParagraphBreak uses
    // for empty paragraphs.
    if (n <= 0 || position < getStart())
        return;
    const int caretPosition = hasCaret() ? getCaretPosition() : -1;
    Block* rest = makeSibling(position, n);
    // Set before linking, because link leaves the leader as it is when it finds no group to join.
    rest->groupLeader = groupLeader;
    setLength(getLength() - n);
    invalidate();
    rest->invalidate();
    link(this, rest, false);
    rest->updateFixedWidthIndent();
    if (caretPosition >= 0) {
        // A caret exactly at the cut goes to the second block. Splitting 0..10 at 4 with the caret
        // at 4 stores 6 in the block 4..10.
        if (caretPosition >= position) {
            setCaretOffset(-1);
            rest->setCaretOffset(rest->getEnd() - caretPosition);
        } else {
            setCaretOffset(getEnd() - caretPosition);
        }
    }
}

// Does one step of the splitting and answers the block to go on with, or null when no break is
// left. The cut falls in front of the break, and the next step drops the break from the second
// block. A block 0..5 with a break at 2 becomes 0..2 and 2..5, then 0..2 and 3..5.
Block* Block::splitAtParagraphBreak()
{
    if (nullDocument)
        return nullptr;
    const Document& document = *getDocument();
    int c = document.findFirstOf(PARAGRAPH_BREAKS, getStart(), getLength());
    if (c < 0)
        return nullptr;
    if (c == getLength() - 1 && next && next->isMemoRightAfterComment()) {
        // The break moves behind the inline memo.
        Block* holder = nextOfDocument();
        // The later piece takes the break at its front, where the next step drops it. With the
        // break at 5, the blocks 0..6 and 6..9 around the memo become 0..5 and 5..9.
        if (holder && holder->touches(*this)) {
            setRangeKeepingCaret(*holder, Range(holder->getStart() - 1, holder->getLength() + 1));
        } else {
            holder = makeSibling(getEnd(), 0);
            // No piece of the text follows directly, so a new block is linked behind the whole run
            // of the memo's blocks and then given just the break.
            Block* runEnd = next;
            while (runEnd->next && runEnd->next->getDocument() == next->getDocument())
                runEnd = runEnd->next;
            link(runEnd, holder, false);
            holder->setRange(Range(holder->getStart() - 1, 1));
        }
        setRangeKeepingCaret(*this, Range(getStart(), getLength() - 1));
        invalidate();
        holder->invalidate();
        return holder;
    }
    if (c == 0) {
        // An empty paragraph right before the break gets its own block: after
        // a gap to the earlier block, or at the start of what is shown.
        const Block* earlier = prevOfDocument();
        const bool emptyBefore = earlier ? earlier->getEnd() < getStart()
                                         : document.getParagraphStartOf(getStart()) == getStart();
        if (emptyBefore) {
            Block* gap = makeSibling(getStart(), 0);
            if (prev)
                link(prev, gap, false);
            else
                link(this, gap, true);
        }
        if (isEmpty())
            return nullptr;
        setRangeKeepingCaret(*this, Range(getStart() + 1, getLength() - 1));
        invalidate();
        // A second break may now be at the front, which means an empty paragraph. With breaks at 1
        // and 2 in 0..4, the second step turns 1..4 into 2..4, and the split at 2 leaves the empty
        // block 2..2 before the rest.
        c = document.findFirstOf(PARAGRAPH_BREAKS, getStart(), getLength());
    }
    if (c < 0)
        return nullptr;
    splitAt(getStart() + c);
    return nextOfDocument();
}

void Block::splitIntoParagraphs()
{
    for (Block* block = this; block; block = block->splitAtParagraphBreak())
        block->updateFixedWidthIndent();
}

// ---- Placing new blocks

Block* Block::findInsertionPoint(Block* head, const Block* block)
{
    std::size_t visited = 0;
    return head ? findInsertionPointFrom(head->lastOfChain(), block, visited) : nullptr;
}

// Walks back from last and answers the block behind which the new one belongs. Null means that no
// place was found and the block goes to the head. The count in visited grows with each block
// looked at.
Block* Block::findInsertionPointFrom(Block* last, const Block* block, std::size_t& visited)
{
    if (!last || !block)
        return nullptr;
    const Document& document = *block->getDocument();
    const auto owner = ownerOf(document);
    const auto comment = std::dynamic_pointer_cast<Comment>(owner);
    for (Block* x = last; x; x = x->prev) {
        ++visited;
        const Document& shown = *x->getDocument();
        // For blocks of the same document the start decides; with equal starts the new block goes
        // behind.
        if (&shown == &document && block->getStart() >= x->getStart())
            return x;
        if (!owner)
            continue;
        if (std::dynamic_pointer_cast<Text>(owner)) {
            // Memos of texts collect behind the last block that is not itself a memo of a text.
            if (!isMemoOwnedBy(shown, Document::TEXT))
                return x;
        } else if (const auto code = std::dynamic_pointer_cast<Code>(owner)) {
            const auto project = code->getProject();
            // The memo of the project's all-memo code goes behind the block the walk starts from.
            // Memos of other codes pass back over the code memos already shown.
            if ((project && project->getAllMemoCode() == code) || !isMemoOwnedBy(shown, -1))
                return x;
        } else if (comment) {
            // The walk stops at the last block of the commented text that starts no later than the
            // comment's end. With a comment ending at 20 and blocks 0..10 and 11..30 this is the
            // second one, which addToChain then cuts at 20.
            if (&shown == comment->getDocument().get() && comment->getEnd() >= x->getStart())
                return x;
            const auto other = commentOfMemo(shown);
            // A memo of an earlier comment on the same document also marks the place, so memos
            // follow the order of their comments.
            if (other && other != comment && other->getDocument() == comment->getDocument() &&
                other->getEnd() < comment->getStart())
                return x;
        }
    }
    return nullptr;
}

Block* Block::addToChain(Block* head, Block*& block)
{
    std::size_t visited = 0;
    return addToChain(head, block, head ? head->lastOfChain() : nullptr, visited);
}

// Answers the block itself as the head when it goes to the front, and otherwise the given head.
// When the block merges into the chain it is deleted, and the reference names the block that
// absorbed it.
Block* Block::addToChain(Block* head, Block*& block, Block* last, std::size_t& visited)
{
    if (!block)
        return head;
    ChainTally* tally = block->state.tally;
    if (!head) {
        block->chained = true;
        if (tally) {
            tally->ends.forget();
            tally->ends.last.emplace(block->getDocument().get(), block);
            tally->ends.known = true;
        }
        return block;
    }
    if (placedByDocumentEnds(*block)) {
        if (!tally->ends.known)
            learnEnds(head, tally, visited);
        if (tally->ends.known) {
            const auto found = tally->ends.last.find(block->getDocument().get());
            // Without an entry the document is not shown yet, and the null start leads straight to
            // the head. A full walk would pass over every block and end there too.
            last = found == tally->ends.last.end() ? nullptr : found->second;
        } else if (!last) {
            // The ends stay unknown when blocks of the chain count in different tallies, so the
            // last block is found by walking.
            for (last = head; last->next; last = last->next)
                ++visited;
        }
    }
    Block* at = findInsertionPointFrom(last, block, visited);
    if (!at) {
        if (head)
            link(head, block, true);
        return block;
    }
    const auto comment = commentOfMemo(*block->getDocument());
    int cut = 0;
    const bool afterComment = comment && comment->getDocument() == at->getDocument();
    if (afterComment) {
        // The text is to be cut where the comment ends, so that its memo can stand there. For a
        // comment 4..9 in the block 0..20 the cut is 9, and the memo goes between 0..9 and 9..20.
        const Range common = comment->getRange().intersection(at->getStart(), at->getLength());
        if (comment->getEnd() == at->getStart())
            cut = at->getStart();
        else if (common.getLength() > 0)
            cut = common.getEnd();
    }
    // Tried before the cut, so that a memo which joins a block already shown does not split the
    // text.
    if (tryMerge(at, block))
        return head;
    if (cut > 0 && cut != at->getStart())
        at->splitAt(cut);
    // A memo of a comment that ends where the block starts goes before it.
    if (afterComment && cut == at->getStart() && at->prev)
        link(at->prev, block, false);
    else
        link(at, block, false);
    return head;
}

bool Block::placedByDocumentEnds(const Block& block)
{
    // addToChain relies on a true answer to mean that the tally is not null.
    return block.state.tally && passesOverOtherDocuments(*block.getDocument());
}

Block* Block::removeDocument(Block* head, const Document* document, const Block* leader)
{
    for (Block* x = head; x;) {
        if (x->getDocument().get() != document || (leader && x->groupLeader != leader)) {
            x = x->next;
            continue;
        }
        const bool wasHead = x == head;
        // The walk goes on with the block unlink answers, which may be an earlier one that has
        // just absorbed its neighbour. A removed head has no predecessor to merge with, so the
        // answer is then the next block and the new head.
        x = x->unlink();
        if (wasHead)
            head = x;
    }
    return head;
}

void Block::deleteChain(Block* head)
{
    while (head) {
        Block* next = head->next;
        delete head;
        head = next;
    }
}

// ---- Following edits

void Block::shiftFrom(int n)
{
    std::vector<Block*> moving;
    for (Block* x = this; x; x = x->nextOfDocument())
        moving.push_back(x);
    for (Block* x : moving) {
        x->setStart(x->getStart() + n);
        x->updateFixedWidthIndent();
    }
    // Moving back can close the gap to the block in front. The merge deletes this block, so it
    // comes last and the caller must not use the block afterwards.
    if (n < 0 && prev && prev->touches(*this))
        prev->mergeWith(this);
}

void Block::adjustForInsertion(const Range& inserted)
{
    Block* growing = nullptr;
    for (Block* x = this; x && !growing; x = x->nextOfDocument()) {
        // Both ends count as inside, so at a position shared by two blocks the earlier one grows.
        // With 0..5 and 5..9 around a memo, two characters inserted at 5 give 0..7 and 7..11.
        if (x->getStart() <= inserted.getStart() && inserted.getStart() <= x->getEnd())
            growing = x;
    }
    // Later blocks move, also one that starts right where the text went in
    // behind the growing block.
    for (Block* x = growing ? growing->nextOfDocument() : this; x; x = x->nextOfDocument()) {
        if (x->getStart() > inserted.getStart() || (growing && x->getStart() == inserted.getStart())) {
            x->setStart(x->getStart() + inserted.getLength());
            x->updateFixedWidthIndent();
        }
    }
    if (!growing)
        return;
    const bool wasEmpty = growing->isEmpty();
    // The caret keeps its distance from the end. Two characters typed at a caret at 3 in 0..5 give
    // 0..7 with the caret at 5, right behind the new text.
    growing->setLength(growing->getLength() + inserted.getLength());
    growing->invalidate();
    if (wasEmpty && growing->prev)
        growing->prev->invalidate();
    // The inserted text may contain paragraph breaks, and no block may keep one.
    growing->splitIntoParagraphs();
}

void Block::adjustForRemoval(const Range& removed, Block*& head)
{
    const int start = removed.getStart();
    const int end = removed.getEnd();
    const int length = removed.getLength();
    for (Block* x = this; x;) {
        // Fetched first, because the block may be deleted below.
        Block* following = x->nextOfDocument();
        if (x->getRange().overlaps(removed)) {
            // A block that ends exactly where the removal ends is kept and becomes empty, so the
            // paragraph still has a block for its place.
            if (x->getStart() >= start && x->getEnd() < end) {
                if (x == head)
                    head = x->next;
                detach(x);
                x = following;
                continue;
            }
            // The part in front of the removal stays, and so does what lies behind it. From 0..10,
            // removing 6..14 leaves 0..6 and removing 3..5 leaves 0..8. A block that starts
            // inside, such as 8..20 with 6..14 removed, becomes 6..12.
            if (x->getStart() < start)
                setRangeKeepingCaret(*x, Range(x->getStart(), x->getEnd() <= end ? start - x->getStart()
                                                                                 : x->getLength() - length));
            else
                setRangeKeepingCaret(*x, Range(start, x->getEnd() - end));
            x->updateFixedWidthIndent();
            x->invalidate();
        } else if (x->getStart() >= end && (x->getStart() > start || !x->isEmpty())) {
            setRangeKeepingCaret(*x, Range(x->getStart() - length, x->getLength()));
            x->updateFixedWidthIndent();
        } else if (x->isEmpty() && x->getStart() > start && x->getStart() < end) {
            // The paragraph break it stood behind was removed.
            if (x == head)
                head = x->next;
            detach(x);
            x = following;
            continue;
        }
        // Removing a break makes its two paragraphs touch. With 0..5 and 6..9 and the break at 5
        // removed, the second block moves to 5..8 and merges into 0..8.
        if (x->prev && x->prev->touches(*x) && x->prev->getDocument() == x->getDocument()) {
            Block* merged = x->prev;
            merged->mergeWith(x);
            // The merge may have absorbed further blocks and deleted the saved following one, so
            // the walk resumes from the merged block.
            x = merged->nextOfDocument();
            continue;
        }
        x = following;
    }
}

// ---- Caret

void Block::clearCarets()
{
    if (ChainTally* tally = state.tally) {
        if (tally->caretBlocks == 0)
            return;
        // The usual case needs no walk, as the tally names the only block with a caret. With
        // several carets, an unknown holder or no tally, the whole chain is cleared.
        if (tally->caretBlocks == 1 && tally->caretHolder) {
            tally->caretHolder->setCaretOffset(-1);
            return;
        }
    }
    Block* first = this;
    while (first->prev)
        first = first->prev;
    for (Block* x = first; x; x = x->next)
        x->setCaretOffset(-1);
}

void Block::setCaret(int position, bool exact)
{
    if (nullDocument) {
        setCaretOffset(getLength());
        return;
    }
    clearCarets();
    if (position < getStart()) {
        Block* earlier = prevOfDocument();
        // Distances count from the end, so the full length puts the caret at the block's start, as
        // there is nothing earlier to move to.
        if (!earlier)
            setCaretOffset(getLength());
        else
            earlier->setCaret(exact && position <= earlier->getEnd() ? position : earlier->getEnd(), false);
        return;
    }
    if (position <= getEnd()) {
        setCaretOffset(getEnd() - position);
        return;
    }
    Block* later = nextOfDocument();
    if (!later)
        setCaretOffset(0);
    else
        later->setCaret(exact && position >= later->getStart() ? position : later->getStart(), false);
}

// ---- Navigation

Block* Block::nextParagraphStart(bool sameType, int type, Block* fallback, bool filter)
{
    Block* result = fallback ? fallback : this;
    const Document* own = getDocument().get();
    for (Block* from = this;;) {
        Block* r = from->next;
        if (!r)
            return result;
        const bool passed = r->isEmptyParagraph() || (filter && r->getDocument().get() != own) ||
                            (sameType && r->getDocument()->getType() != type);
        if (!passed) {
            if (r->getDocument() != from->getDocument() || r->getParagraphIndex() != from->getParagraphIndex() ||
                r->groupLeader != from->groupLeader)
                return r;
            result = from;
        }
        from = r;
    }
}

Block* Block::prevParagraphStart(bool sameType, int type, bool filter)
{
    const Document* own = getDocument().get();
    Block* start = firstOfParagraphRun();
    // With the caret further inside the paragraph, the first step back only goes to the
    // paragraph's own start.
    if (start->isCaretInsideParagraph())
        return start;
    for (;;) {
        // The chain's first run is answered even if the filters would pass over it.
        if (!start->prev)
            return start;
        Block* q = start->prev->firstOfParagraphRun();
        const bool passed = q->isEmptyParagraph() || (filter && q->getDocument().get() != own) ||
                            (sameType && q->getDocument()->getType() != type);
        if (!passed)
            return q;
        start = q;
    }
}

// ---- Lookups

Block* Block::nextOfDocument() const
{
    Block* x = next;
    while (x && x->getDocument() != getDocument())
        x = x->next;
    return x;
}

Block* Block::prevOfDocument() const
{
    Block* x = prev;
    while (x && x->getDocument() != getDocument())
        x = x->prev;
    return x;
}

Block* Block::nextOfType(int type) const
{
    Block* x = next;
    while (x && x->getDocument()->getType() != type)
        x = x->next;
    return x;
}

Block* Block::prevOfType(int type) const
{
    Block* x = prev;
    while (x && x->getDocument()->getType() != type)
        x = x->prev;
    return x;
}

Block* Block::firstOfDocument(Block* head, const Document* document)
{
    Block* x = head;
    while (x && x->getDocument().get() != document)
        x = x->next;
    return x;
}

Block* Block::lastOfDocument(Block* head, const Document* document, bool firstRunOnly)
{
    Block* last = nullptr;
    for (Block* x = head; x; x = x->next) {
        if (x->getDocument().get() == document)
            last = x;
        else if (firstRunOnly && last)
            break;
    }
    return last;
}

Block* Block::lastOfDocumentBackward(Block* block, const Document* document, bool firstRunOnly)
{
    Block* last = nullptr;
    for (Block* x = block; x; x = x->prev) {
        // The walk goes backwards, so the last block met is the foremost in the chain. From A3 in
        // A1 A2 B A3 the first run gives A3, and without the limit the answer is A1.
        if (x->getDocument().get() == document)
            last = x;
        else if (firstRunOnly && last)
            break;
    }
    return last;
}

Block* Block::blockAtPosition(Block* head, const Document* document, int position)
{
    for (Block* x = firstOfDocument(head, document); x; x = x->nextOfDocument()) {
        // Both ends count as inside, so a position shared by two touching blocks gives the earlier
        // one.
        if (x->getStart() <= position && position <= x->getEnd())
            return x;
    }
    return nullptr;
}

Block* Block::blockHoldingPassageEnd(Block* head, const Passage& passage, int& end)
{
    Block* found = nullptr;
    end = 0;
    for (Block* x = firstOfDocument(head, passage.getDocument().get()); x; x = x->nextOfDocument()) {
        if (x->isEmpty())
            continue;
        const Range shown = x->getRange().intersection(passage.getStart(), passage.getLength());
        // Keeps the block that shows the furthest part of the passage. For 3..12 over blocks 0..5,
        // 6..10 and 14..20, this is the second with end 10. When nothing is shown the answer is
        // null and end stays 0.
        if (shown.getLength() > 0 && shown.getEnd() > end) {
            end = shown.getEnd();
            found = x;
        }
    }
    return found;
}

Block* Block::lastStartingBefore(Block* head, const Passage& passage)
{
    Block* x = firstOfDocument(head, passage.getDocument().get());
    if (!x)
        return nullptr;
    // The passage starts before all that is shown of its document. The block in front may then
    // belong to another document, or be null at the head.
    if (x->getStart() > passage.getStart())
        return x->prev;
    for (Block* later = x->nextOfDocument(); later && later->getStart() <= passage.getStart();
         later = later->nextOfDocument())
        x = later;
    return x;
}

Block* Block::lastOfGroup() const
{
    Block* leader = groupLeader;
    // A leader that does not lead itself marks no valid group, so there is no last member to
    // answer.
    if (!leader || leader->groupLeader != leader)
        return nullptr;
    Block* x = const_cast<Block*>(this);
    while (x->next && x->next->groupLeader == leader)
        x = x->next;
    return x;
}

Block* Block::lastOfChain()
{
    Block* x = this;
    while (x->next)
        x = x->next;
    return x;
}

bool Block::isLastOfGroup() const
{
    return !next || next->groupLeader != groupLeader;
}

bool Block::isLastOfDocumentInGroup() const
{
    for (Block* x = next; x && x->groupLeader == groupLeader; x = x->next) {
        if (x->getDocument() == getDocument())
            return false;
    }
    return true;
}

bool Block::endsWithParagraphBreak() const
{
    if (isEmpty() || nullDocument)
        return false;
    const wchar_t last = getDocument()->getContent()[static_cast<size_t>(getEnd() - 1)];
    return last == L'\n' || last == L'\u2029';
}

bool Block::isMemoRightAfterComment() const
{
    const auto comment = commentOfMemo(*getDocument());
    if (!comment || !prev)
        return false;
    // The block in front may still hold the paragraph break behind the comment. With a comment
    // ending at 5 and a break at 5, it ends at 6. splitAtParagraphBreak meets this case before it
    // moves the break.
    return prev->getEnd() == comment->getEnd() ||
           (prev->getEnd() == comment->getEnd() + 1 && prev->endsWithParagraphBreak());
}

int Block::getParagraphNumber() const
{
    return getDocument()->getParagraphNumber(getStart());
}

int Block::getParagraphIndex() const
{
    return getDocument()->getParagraphIndex(getStart());
}

Block* Block::firstOfParagraphRun()
{
    Block* x = this;
    // Only directly adjacent blocks count, so a memo between two pieces of a paragraph ends the
    // run.
    while (x->prev && x->prev->getDocument() == getDocument() &&
           x->prev->getParagraphIndex() == getParagraphIndex() && x->prev->groupLeader == groupLeader)
        x = x->prev;
    return x;
}

bool Block::isEmptyParagraph() const
{
    const int number = getParagraphNumber();
    // Looks from this block onwards only; text in an earlier piece of the same paragraph does not
    // count.
    for (const Block* x = this; x && x->getDocument() == getDocument() && x->getParagraphNumber() == number;
         x = x->next) {
        if (!x->isEmpty())
            return false;
    }
    return true;
}

bool Block::isCaretInsideParagraph() const
{
    const int index = getParagraphIndex();
    for (const Block* x = this; x && x->getDocument() == getDocument() && x->getParagraphIndex() == index;
         x = x->next) {
        const int offset = x->caretOffset();
        // Offset 0 in the block asked is the start and not inside, while offset 0 in a later piece
        // is. A block without a caret answers -1 and fails both tests.
        if (offset > 0 || (offset == 0 && x != this))
            return true;
    }
    return false;
}

// ---- Runs

std::list<std::pair<Block::DocumentPtr, Range>> Block::collectRanges(Block* head)
{
    std::list<std::pair<DocumentPtr, Range>> entries;
    for (Block* x = head; x; x = x->next) {
        bool widened = false;
        // The loop does not stop at the first match, so one block can widen several entries of its
        // document.
        for (auto& [document, range] : entries) {
            if (document != x->getDocument())
                continue;
            const DocRange entry(document, range);
            if (range.overlaps(x->getRange()) || Passage::joinedAcrossBreaks(&entry, x)) {
                range = Range::hull(range, x->getRange());
                widened = true;
            }
        }
        if (!widened)
            entries.emplace_back(x->getDocument(), x->getRange());
    }
    // Empty ranges are dropped only after the walk, since a later block may still widen one.
    entries.remove_if([](const auto& entry) { return entry.second.getLength() == 0; });
    return entries;
}

void Block::dumpChain(Block* head, std::FILE* out)
{
    for (Block* x = head; x; x = x->next)
        std::fprintf(out, "BLOCK: DOC %p RANGE %d -> %d\n", static_cast<const void*>(x->getDocument().get()),
                     x->getStart(), x->getEnd());
    std::fflush(out);
}
