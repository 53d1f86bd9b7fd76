/*
 * Sorts passages by the place of their item in a given list, then by section and offset. The
 * constructor builds an address index once, which copies of the order share, and each comparison
 * makes two keys through it. Pieces take the key of their passage and put in their own start.
 */
#include "data/PassageOrder.h"

#include <algorithm>
#include <tuple>

#include "data/Code.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/Text.h"

bool PassageOrderKey::operator<(const PassageOrderKey& other) const
{
    return std::tie(itemIndex, section, offset) < std::tie(other.itemIndex, other.section, other.offset);
}

PassageOrder::PassageOrder(std::vector<std::shared_ptr<Memoable>> items)
{
    auto made = std::make_shared<Index>();
    made->first.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        made->first.emplace_back(items[i].get(), static_cast<int>(i));
    // By address, an item listed twice keeping its first index only.
    std::sort(made->first.begin(), made->first.end());
    made->first.erase(std::unique(made->first.begin(), made->first.end(),
                                  [](const auto& a, const auto& b) { return a.first == b.first; }),
                      made->first.end());
    made->items = std::move(items);
    index = std::move(made);
}

int PassageOrder::indexOf(const std::shared_ptr<Memoable>& item) const
{
    return indexOfObject(item.get());
}

int PassageOrder::indexOfObject(const Memoable* item) const
{
    const auto& first = index->first;
    const auto found = std::lower_bound(first.begin(), first.end(), item,
                                        [](const auto& entry, const Memoable* key) { return entry.first < key; });
    // An item not listed gets -1, so its passages sort before those of the listed items.
    return found == first.end() || found->first != item ? -1 : found->second;
}

PassageOrderKey PassageOrder::getOrderKey(const Passage::Ptr& passage) const
{
    const int start = passage->getStart();
    const auto& document = passage->getDocument();
    if (auto* text = dynamic_cast<Text*>(document.get()))
        return {indexOfObject(text), 0, start};
    if (auto* memo = dynamic_cast<Memo*>(document.get())) {
        // An owner that no longer exists gives null, fails the casts below and ends in the
        // fallback key.
        auto owner = memo->getOwner().lock();
        if (auto* text = dynamic_cast<Text*>(owner.get()))
            return {indexOfObject(text), 2, start};
        if (auto* code = dynamic_cast<Code*>(owner.get()))
            return {indexOfObject(code), 0, start};
        // Memos of later comments come first: in a text of length 100, comments starting at 10 and
        // 30 give offsets 90 and 70. Passages within one such memo share a key, so a stable sort
        // keeps their given order.
        if (auto* comment = dynamic_cast<Comment*>(owner.get()))
            if (auto* text = dynamic_cast<Text*>(comment->getDocument().get()))
                return {indexOfObject(text), 1, text->getLength() - comment->getStart()};
    }
    return {0, 0, start};
}

bool PassageOrder::operator()(const Passage::Ptr& a, const Passage::Ptr& b) const
{
    return getOrderKey(a) < getOrderKey(b);
}

PassageOrderKey SubPassageOrder::getOrderKey(const PassagePiece& piece) const
{
    PassageOrderKey key = getOrderKey(piece.passage);
    // Also replaces the reversed offset of a comment's memo, so there pieces order by their own
    // start alone.
    key.offset = piece.range.getStart();
    return key;
}

bool SubPassageOrder::operator()(const PassagePiece& a, const PassagePiece& b) const
{
    return getOrderKey(a) < getOrderKey(b);
}
