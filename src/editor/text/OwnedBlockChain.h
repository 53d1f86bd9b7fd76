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
    void setHead(Block* block) { start = block; }
    // Puts the block into the chain in document order; it may be merged into
    // a neighbour, and then the reference names that one.
    void add(Block*& block) { start = Block::addToChain(head(), block); }
    // Frees every block of the chain.
    void clear()
    {
        Block::deleteChain(head());
        start = nullptr;
    }
    // Frees this chain and takes the other's blocks; the other is left empty.
    void takeOver(OwnedBlockChain& other)
    {
        clear();
        start = other.head();
        other.start = nullptr;
    }

private:
    Block* start = nullptr;
};
