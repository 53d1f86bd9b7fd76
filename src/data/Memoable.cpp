#include "data/Memoable.h"

#include "data/Memo.h"

Memoable::Memoable()
    : memo(NullMemo::getShared())
{
}

Memoable::Memoable(const std::shared_ptr<Memo>& memoIn)
    : memo(memoIn ? memoIn : NullMemo::getShared())
{
}

bool Memoable::hasMemo() const
{
    return memo.get() != NullMemo::getShared().get();
}

void Memoable::setMemo(const std::shared_ptr<Memo>& newMemo)
{
    // Never hold an empty handle: "no memo" is the null memo.
    memo = newMemo ? newMemo : NullMemo::getShared();
}

std::wstring Memoable::getMemoCaption(const Memo&, const Range&) const
{
    return {};
}
