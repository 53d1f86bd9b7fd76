// A range the user marked in an editor, with the position where the marking
// started, and the builders of the clipboard text made from a list of them.
#pragma once

#include "data/Passage.h"

#include <memory>
#include <string>
#include <vector>

class Block;
class Comment;

class Selection : public Passage {
public:
    using Ptr = std::shared_ptr<Selection>;

    // Anchored at the range's start.
    Selection(DocumentPtr document, const Range& range);

    Passage* clone() const override;
    int getPassageType() const override { return SELECTION; }

    // The range becomes the hull of both when the passage is a selection;
    // anything else is ignored.
    void unite(const Passage::Ptr& other);
    // The range becomes the span between the anchor and the position.
    void extendTo(int position);
    // Widens the range to hold the position; false when it already did.
    bool include(int position);
    int getAnchor() const { return anchor; }

private:
    int anchor;
};

using SelectionList = std::vector<std::shared_ptr<Passage>>;

namespace SelectionUtils {

// Whether the passage lies in the memo of a comment of the selection's
// document whose last character the selection holds.
bool isInMemoOfCommentIn(const Passage& selection, const Passage& passage);
// The selections of the list made in the comment's memo, in list order.
SelectionList selectionsInMemoOf(const Comment& comment, const SelectionList& list);
// The list with each selection made in a comment's memo moved right behind
// the commented words of a text selection that holds the comment's end; the
// text selections are cut there (as new selections: the given ones stay as
// they are).
SelectionList insertCommentMemos(const SelectionList& list);
// The selections in the order of the blocks that show them, each block's in
// text order; selections that no block shows are left out.
SelectionList orderByBlocks(const SelectionList& list, Block* first);
// Plain text with CR LF line ends; with references each run of touching
// pieces is quoted and followed by its location in parentheses. Selections in
// a comment's memo that follow its commented words go inline as
// "[MEMO: ...]".
std::wstring toClipboardText(const SelectionList& list, bool withReference);

} // namespace SelectionUtils
