// The owner of one chain of blocks: every block of the chain is freed when
// the owner is cleared or goes, so no early return leaks a block and no
// block outlives the editor that laid it out.
#pragma once

#include "editor/text/Block.h"

class OwnedBlockChain {
public:
    OwnedBlockChain() = default;
    ~OwnedBlockChain() { clear(); }
    OwnedBlockChain(const OwnedBlockChain&) = delete;
    OwnedBlockChain& operator=(const OwnedBlockChain&) = delete;

    // The block held as the head, as it was last set; null for no chain.
    Block* get() const { return start; }
    // The chain's first block, found again after splitting or merging put a
    // block before the one held.
    Block* head()
    {
        if (start)
            while (start->getPrev())
                start = start->getPrev();
        return start;
    }
    // Another block of the same chain (or null once the chain was emptied
    // by the block operations) becomes the one held.
    void setHead(Block* block)
    {
        start = block;
        forgetTail();
    }
    // Puts the block into the chain in document order; it may be merged into
    // a neighbour, and then the reference names that one. Blocks added in
    // document order cost the same at any chain length: the search starts
    // at the end remembered from the last add, or, for a block of a text
    // counting in a tally, at its document's last block.
    void add(Block*& block)
    {
        Block* first = head();
        const std::uint64_t destroyed = Block::destroyedCount();
        const bool hintHeld = tailHint && tailStamp == destroyed;
        Block* last = Block::placedByDocumentEnds(*block) ? nullptr : tail();
        start = Block::addToChain(first, block, last, visited);
        // A merge may have freed the old last block; the added one lives.
        if (last)
            tailHint = Block::destroyedCount() == destroyed ? last : block;
        else if (!hintHeld || Block::destroyedCount() != destroyed)
            tailHint = block;
        tailStamp = Block::destroyedCount();
    }
    // Frees every block of the chain.
    void clear()
    {
        Block::deleteChain(head());
        start = nullptr;
        forgetTail();
    }
    // Frees this chain and takes the other's blocks; the other is left empty.
    void takeOver(OwnedBlockChain& other)
    {
        clear();
        start = other.head();
        tailHint = other.tailHint;
        tailStamp = other.tailStamp;
        other.start = nullptr;
        other.forgetTail();
    }
    // The blocks looked at while adding, for keeping the adds linear.
    std::size_t visitedBlocks() const { return visited; }

private:
    // The chain's last block, walked to from the remembered one while no
    // block was freed since (a freed block may have been that one).
    Block* tail()
    {
        Block* x = tailHint && tailStamp == Block::destroyedCount() ? tailHint : head();
        for (; x && x->getNext(); x = x->getNext())
            ++visited;
        return x;
    }
    void forgetTail() { tailHint = nullptr; }

    Block* start = nullptr;
    Block* tailHint = nullptr;
    std::uint64_t tailStamp = 0;
    std::size_t visited = 0;
};
