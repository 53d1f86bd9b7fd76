// The annotation document of one memoable item (code, group, text, comment).
// The item holds its memo; the memo knows its owner only weakly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Document.h"
#include "data/Groupable.h"
#include "data/Memoable.h"

class Memo : public Document, public Groupable {
public:
    using Ptr = std::shared_ptr<Memo>;

    Memo() = default;
    explicit Memo(const Memoable::WeakPtr& owner);
    Memo(const Memoable::WeakPtr& owner, const std::vector<std::wstring>& paragraphs);
    Memo(const Memoable::WeakPtr& owner, std::wstring content, std::vector<int> paragraphStarts);
    // A copy of the other's content, paragraph starts and style runs for a new
    // owner; new id, not in any project.
    Memo(const Memo& other, const Memoable::WeakPtr& owner);

    Memoable::WeakPtr getOwner() const { return owner; }
    int getType() const override { return MEMO; }
    Document::Ptr getNullObject() const override;
    // The caption its owner gives a passage of it (empty when the owner is
    // gone): "Comment to Code: A — B", "Memo in: Interview, Paragraph 2", ...
    std::wstring getPassageLocation(const Range& range) const override;
    // Document hash, then the owner's hash while it lives.
    int hashCode() const override;
    virtual Ptr cloneFor(const Memoable::WeakPtr& owner) const;
    // The owner's project while the owner lives, else the memo's own.
    std::shared_ptr<Project> getProject() const override;

private:
    Memoable::WeakPtr owner;
};

// Stands for no memo: empty, without owner, never changed.
class NullMemo : public Memo {
public:
    static NullMemo& getInstance();
    // A handle that owns nothing; every call answers a copy of the same one.
    static const Memo::Ptr& getShared();

private:
    NullMemo();
};
