/*
 * Ties a memo document to its owner through a weak link that supplies the caption, the project and
 * part of the hash. Once the owner is gone, each of these falls back to what the memo has itself,
 * or to an empty caption.
 */
#include "data/Memo.h"

#include "data/Project.h"

Memo::Memo(const Memoable::WeakPtr& ownerIn)
    : owner(ownerIn)
{
}

Memo::Memo(const Memoable::WeakPtr& ownerIn, const std::vector<std::wstring>& paragraphs)
    : Document(paragraphs)
    , owner(ownerIn)
{
}

Memo::Memo(const Memoable::WeakPtr& ownerIn, std::wstring content, std::vector<int> paragraphStarts)
    : Document(std::move(content), std::move(paragraphStarts))
    , owner(ownerIn)
{
}

Memo::Memo(const Memo& other, const Memoable::WeakPtr& ownerIn)
    : DataItem(other)
    , Document(other)
    , Groupable()
    , owner(ownerIn)
{
}

Document::Ptr Memo::getNullObject() const
{
    return NullMemo::getShared();
}

std::wstring Memo::getPassageLocation(const Range& range) const
{
    auto holder = owner.lock();
    if (!holder)
        return {};
    return holder->getMemoCaption(*this, range);
}

int Memo::hashCode() const
{
    HashCodeBuilder builder;
    builder.append(Document::hashCode());
    // The hash can therefore change when the owner dies, even if the text stays the same.
    if (auto holder = owner.lock())
        builder.append(*holder);
    return builder.toHashCode();
}

Memo::Ptr Memo::cloneFor(const Memoable::WeakPtr& newOwner) const
{
    // The new owner is only linked; the copy becomes its memo through setMemo.
    return std::make_shared<Memo>(*this, newOwner);
}

std::shared_ptr<Project> Memo::getProject() const
{
    if (auto holder = owner.lock())
        return holder->getProject();
    return DataItem::getProject();
}

NullMemo::NullMemo()
{
    freeze();
}

NullMemo& NullMemo::getInstance()
{
    // A single instance, so Memoable::hasMemo can recognise it by address.
    static NullMemo instance;
    return instance;
}

const Memo::Ptr& NullMemo::getShared()
{
    return sharedNullHandle<Memo>(getInstance());
}
