// Mixin of the items that can carry a memo: codes, groups, texts, comments.
#pragma once

#include <memory>
#include <string>

#include "data/DataItem.h"

class Memo;
class Range;

class Memoable : public virtual DataItem {
public:
    using Ptr = std::shared_ptr<Memoable>;
    using WeakPtr = std::weak_ptr<Memoable>;

    // Starts with the null memo.
    Memoable();
    explicit Memoable(const std::shared_ptr<Memo>& memo);

    bool isMemoable() const override { return true; }

    // False while the held memo is the null memo.
    virtual bool hasMemo() const;
    virtual std::shared_ptr<Memo> getMemo() const { return memo; }
    // Replaces the memo; the memo's owner link is not touched. An empty handle
    // stands for the null memo.
    virtual void setMemo(const std::shared_ptr<Memo>& memo);
    // Each defaults to the other; every concrete kind overrides one of them.
    virtual std::wstring getTitle() const { return getName(); }
    virtual std::wstring getName() const { return getTitle(); }
    virtual bool canHaveMemo() const { return true; }

    // The caption of a passage (range) of this item's memo, shown in views,
    // pins and exports: a looked-up text and the item's path or title. Empty
    // by default.
    virtual std::wstring getMemoCaption(const Memo& memo, const Range& range) const;

    const std::shared_ptr<Memo>& getMemoRef() const { return memo; }

private:
    std::shared_ptr<Memo> memo;
};
