// Orders passages, and pieces of passages, after a list of items (texts and
// codes): the passages of the first item first, and within one item its own
// content, then the memos of its comments, then its own memo. Also the start
// and end marks of passages that the editor lays out.
#pragma once

#include <memory>
#include <vector>

#include "data/Passage.h"
#include "data/PassagePiece.h"

class Block;
class Memoable;

struct PassageOrderKey {
    // Index of the passage's item in the order's list; -1 when not listed.
    int itemIndex = 0;
    // 0 the item's content (or a code's memo), 1 the memo of a comment on the
    // item, 2 the item's own memo.
    int section = 0;
    // The start; in a comment's memo the item's length minus the comment's
    // start.
    int offset = 0;

    bool operator<(const PassageOrderKey& other) const;
};

class PassageOrder {
public:
    explicit PassageOrder(std::vector<std::shared_ptr<Memoable>> items);
    // Any list of texts, codes or other memoable items.
    template <typename Item>
    explicit PassageOrder(const std::vector<std::shared_ptr<Item>>& items)
        : PassageOrder(std::vector<std::shared_ptr<Memoable>>(items.begin(), items.end()))
    {
    }
    virtual ~PassageOrder() = default;

    virtual PassageOrderKey getOrderKey(const Passage::Ptr& passage) const;
    // Of the first entry that is the same object; -1 when none is.
    int indexOf(const std::shared_ptr<Memoable>& item) const;
    // A strict weak order for a stable sort.
    bool operator()(const Passage::Ptr& a, const Passage::Ptr& b) const;

private:
    int indexOfObject(const Memoable* item) const;

    // The items, kept alive, and each one's first index sorted by address,
    // so a key costs no walk of the list and the index no node per item;
    // shared, since sorting copies the order many times.
    struct Index {
        std::vector<std::shared_ptr<Memoable>> items;
        std::vector<std::pair<const Memoable*, int>> first;
    };
    std::shared_ptr<const Index> index;
};

// The same for pieces, which order by their own start within one item.
class SubPassageOrder : public PassageOrder {
public:
    using PassageOrder::PassageOrder;
    using PassageOrder::getOrderKey;
    using PassageOrder::operator();

    virtual PassageOrderKey getOrderKey(const PassagePiece& piece) const;
    bool operator()(const PassagePiece& a, const PassagePiece& b) const;
};

// The start or end mark of a passage at a position. At one position an end
// mark comes before a start mark.
class PassageBoundary {
public:
    PassageBoundary(int position, bool isStart)
        : position(position)
        , start(isStart)
    {
    }

    int getPosition() const { return position; }
    bool isStart() const { return start; }
    bool operator<(const PassageBoundary& other) const
    {
        if (position != other.position)
            return position < other.position;
        return !start && other.start;
    }

private:
    int position;
    bool start;
};

// A mark of either an editor block (not owned) or a passage.
class BlockPassageBoundary : public PassageBoundary {
public:
    BlockPassageBoundary(int position, bool isStart, Block* block)
        : PassageBoundary(position, isStart)
        , block(block)
    {
    }
    BlockPassageBoundary(int position, bool isStart, Passage::Ptr passage)
        : PassageBoundary(position, isStart)
        , passage(std::move(passage))
    {
    }

    Block* getBlock() const { return block; }
    const Passage::Ptr& getPassage() const { return passage; }

private:
    Block* block = nullptr;
    Passage::Ptr passage;
};
