// A remark on a passage of a text or memo: a passage that carries a memo, in
// which the remark is written. Through the memo it is a memoable item.
#pragma once

#include <memory>
#include <string>

#include "data/Memoable.h"
#include "data/Passage.h"

class Memo;

class Comment : public Passage, public Memoable {
public:
    using Ptr = std::shared_ptr<Comment>;

    // Belongs to the document's project at the time it is made. The memo's
    // owner link is set by whoever pairs the two.
    Comment(DocumentPtr document, const Range& range, const std::shared_ptr<Memo>& memo);
    // A new item (new id) on the same document and range, sharing the memo.
    Comment(const Comment& other);
    Comment& operator=(const Comment&) = delete;

    Passage* clone() const override { return new Comment(*this); }
    // Only another comment of the same document touches a comment.
    bool touchesPassage(const Passage::Ptr& other) const override;
    std::wstring toString() const override;
    int hashCode() const override;
    int getPassageType() const override { return COMMENT; }
    // A comment has no name of its own (nor a title).
    std::wstring getName() const override { return {}; }
    // "Memo in: <place>" for the whole memo, "From memo in: <place>" for a
    // part of it.
    std::wstring getMemoCaption(const Memo& memo, const Range& range) const override;

    // The commented text quoted, "- “...” -": whole up to 60 characters,
    // longer ones as their first three and last three words around " ... ".
    // Empty on an empty document or the null document.
    virtual std::wstring getExcerpt() const;
    // "<title>, Paragraph a - b" in a text (the paragraphs of its first and
    // last character); empty elsewhere.
    std::wstring getSource() const;

    // True for the memo of a living comment.
    static bool isCommentMemo(const std::shared_ptr<Document>& document);
};
