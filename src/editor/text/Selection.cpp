/*
 * Turns marked ranges into clipboard text. orderByBlocks lists ranges as the blocks show them, and
 * insertCommentMemos cuts text ranges at comment ends to slot memo ranges in between.
 * toClipboardText keeps the order it is given and writes a memo inline only behind a text piece
 * that holds the comment's end, so memo ranges have to be slotted in before it runs.
 */
#include "editor/text/Selection.h"

#include "data/Comment.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/TextLookup.h"
#include "editor/text/Block.h"

#include <wx/string.h>

#include <algorithm>

Selection::Selection(DocumentPtr document, const Range& range)
    : Passage(std::move(document), range),
      anchor(range.getStart())
{
}

// The constructor anchors at the range's start, so a backward selection, say anchor 10 over 4 to
// 10, would come out with anchor 4 if the anchor were not copied as well. The caller owns the
// result.
Passage* Selection::clone() const
{
    auto* copy = new Selection(getDocument(), getRange());
    copy->anchor = anchor;
    return copy;
}

// The anchor stays where it is, so a later extendTo measures from it again and drops whatever the
// hull had added.
void Selection::unite(const Passage::Ptr& other)
{
    if (!other || other->getPassageType() != SELECTION)
        return;
    Range hull = getRange();
    hull.unite(other->getRange());
    setRange(hull);
}

void Selection::extendTo(int position)
{
    // Works on both sides of the anchor: anchor 10 and position 4 give start 4 and length 6.
    setRange(Range(std::min(anchor, position), std::abs(position - anchor)));
}

bool Selection::include(int position)
{
    Range range = getRange();
    if (!range.extendTo(position))
        return false;
    setRange(range);
    return true;
}

namespace SelectionUtils {

namespace {

bool inMemo(const Passage& passage)
{
    return passage.getDocument() && passage.getDocument()->getType() == Document::MEMO;
}

// The comment whose memo holds the passage; none outside a comment's memo.
std::shared_ptr<Comment> commentOwning(const Passage& passage)
{
    if (!inMemo(passage))
        return nullptr;
    const auto memo = std::dynamic_pointer_cast<Memo>(passage.getDocument());
    return memo ? std::dynamic_pointer_cast<Comment>(memo->getOwner().lock()) : nullptr;
}

// The comment's last character lies inside the range.
bool endsInside(const Passage& comment, const Range& range)
{
    // A comment over 5 to 10 ends inside 0 to 10 but not inside 10 to 20, so after a cut at 10 its
    // memo belongs to the first piece alone. An empty comment has no last character and is
    // refused.
    return comment.getLength() > 0 && range.getStart() < comment.getEnd() && comment.getEnd() <= range.getEnd();
}

// The selection's text with time stamps written out; a selection that ran
// past a shortened document gives what is left.
std::wstring textOf(const Passage& selection)
{
    const auto& document = *selection.getDocument();
    const Range range = selection.getRange().intersection(0, document.getLength());
    return range.getLength() > 0 ? document.getSubstring(range) : std::wstring();
}

std::wstring upper(const std::wstring& text)
{
    return wxString(text).Upper().ToStdWstring();
}

} // namespace

bool isInMemoOfCommentIn(const Passage& selection, const Passage& passage)
{
    const auto comment = commentOwning(passage);
    return comment && comment->getDocument() == selection.getDocument() &&
           endsInside(*comment, selection.getRange());
}

SelectionList selectionsInMemoOf(const Comment& comment, const SelectionList& list)
{
    SelectionList out;
    const auto memo = comment.getMemo();
    if (!memo)
        return out;
    for (const auto& selection : list)
        if (selection->getDocument() == memo)
            out.push_back(selection);
    return out;
}

SelectionList insertCommentMemos(const SelectionList& list)
{
    SelectionList out;
    for (const auto& selection : list) {
        if (inMemo(*selection)) {
            // Such a memo selection is put out when the text selection has its turn below; keeping
            // it here too would list it twice.
            const bool placedBehindText = std::any_of(list.begin(), list.end(), [&](const auto& other) {
                return isInMemoOfCommentIn(*other, *selection);
            });
            if (!placedBehindText)
                out.push_back(selection);
            continue;
        }
        const auto& document = selection->getDocument();
        // Start of the part not yet put out. A selection of 0 to 20, with a comment over 5 to 10
        // and a mark in its memo, gives 0 to 10, the memo's selections, then 10 to 20.
        int v = selection->getStart();
        for (const auto& comment : PassageRegistry::getCommentsOverlapping(document, selection->getRange())) {
            if (!endsInside(*comment, selection->getRange()))
                continue;
            const SelectionList memoSelections = selectionsInMemoOf(*comment, list);
            if (memoSelections.empty())
                continue;
            out.push_back(std::make_shared<Selection>(document, Range(v, comment->getEnd() - v)));
            v = comment->getEnd();
            out.insert(out.end(), memoSelections.begin(), memoSelections.end());
        }
        // Nothing is left when the last cut fell on the selection's end; an empty selection yields
        // no piece at all.
        if (v < selection->getEnd())
            out.push_back(std::make_shared<Selection>(document, Range(v, selection->getEnd() - v)));
    }
    return out;
}

SelectionList orderByBlocks(const SelectionList& list, Block* first)
{
    SelectionList remaining = list;
    SelectionList out;
    for (Block* block = first; block && !remaining.empty(); block = block->getNext()) {
        SelectionList shown;
        // The first block that shows a selection takes it out of the remaining ones, so one
        // spanning several blocks is listed once.
        std::erase_if(remaining, [&](const std::shared_ptr<Passage>& selection) {
            if (selection->getDocument() != block->getDocument() || !selection->overlaps(block->getRange()))
                return false;
            shown.push_back(selection);
            return true;
        });
        std::stable_sort(shown.begin(), shown.end(),
                         [](const auto& a, const auto& b) { return a->isBefore(b.get()); });
        out.insert(out.end(), shown.begin(), shown.end());
    }
    return out;
}

std::wstring toClipboardText(const SelectionList& list, bool withReference)
{
    std::wstring out;
    int piece = 1;
    bool quoteOpen = false;
    Passage::DocumentPtr quoteDocument;
    Range quoteRange = Range::NONE;
    std::shared_ptr<Passage> previous;
    const auto closeQuote = [&] {
        out += lookupText(L"QUOTE_CLOSESIGN") + L" (" + quoteDocument->getPassageLocation(quoteRange) + L")";
        quoteOpen = false;
    };
    for (const auto& selection : list) {
        const bool memo = inMemo(*selection);
        // A memo selection without such a text piece before it falls through and is written like
        // ordinary text, with its own quote when references are wanted.
        if (memo && previous && isInMemoOfCommentIn(*previous, *selection)) {
            if (piece != 1)
                out += L"\r\n";
            out += L"[" + upper(lookupText(L"MEMO")) + L": " +
                   textOf(*selection) + L"]";
            ++piece;
            continue;
        }
        std::wstring text;
        const bool continuesQuote = withReference && quoteOpen && previous &&
                                    selection->getDocument() == previous->getDocument() &&
                                    selection->getStart() == previous->getEnd();
        if (continuesQuote) {
            // Pieces 0 to 10 and 10 to 20 grow into one quote over 0 to 20, with a single location
            // behind the last.
            quoteRange = Range(quoteRange.getStart(), selection->getEnd() - quoteRange.getStart());
        } else {
            if (withReference && quoteOpen)
                closeQuote();
            if (withReference) {
                text = lookupText(L"QUOTE_OPENSIGN");
                quoteOpen = true;
                quoteDocument = selection->getDocument();
                quoteRange = selection->getRange();
            }
        }
        text += textOf(*selection);
        // A piece that starts with a paragraph separator brings its own line break, so adding
        // another would leave an empty line.
        if (piece != 1 && (text.empty() || text.front() != L'\u2029'))
            out += L"\r\n";
        out += text;
        ++piece;
        // Memos are not recorded, so several in a row are checked against the same text piece, and
        // text resuming behind an inline memo can carry on its quote.
        if (!memo)
            previous = selection;
    }
    if (withReference && quoteOpen)
        closeQuote();
    size_t at = 0;
    while ((at = out.find(L'\u2029', at)) != std::wstring::npos) {
        out.replace(at, 1, L"\r\n");
        at += 2;
    }
    return out;
}

} // namespace SelectionUtils
