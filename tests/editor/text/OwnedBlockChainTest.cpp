// The owner of a block chain: it finds the chain's first block whichever
// block it holds, hands its blocks on, and frees them (the leak check of the
// sanitizer run fails on a block left behind).
#include "BlockFixture.h"
#include "editor/text/OwnedBlockChain.h"

#include <gtest/gtest.h>

namespace {

std::string ranges(Block* first)
{
    std::string out;
    for (Block* x = first; x; x = x->getNext())
        out += (out.empty() ? "" : " ") + std::to_string(x->getStart()) + "-" + std::to_string(x->getEnd());
    return out;
}

TEST_F(BlockTest, AnOwnedChainFindsItsHeadHandsItsBlocksOnAndFreesThem)
{
    const auto document = text({L"A", L"B", L"C"});
    OwnedBlockChain shown;
    OwnedBlockChain pending;
    EXPECT_EQ(shown.head(), nullptr);

    // Added out of document order: each goes to its place.
    for (const auto& [start, length] : {std::pair{4, 1}, std::pair{0, 1}, std::pair{2, 1}}) {
        Block* made = block(document, start, length);
        pending.add(made);
    }
    EXPECT_EQ(ranges(pending.head()), "0-1 2-3 4-5");
    // Holding a later block, the head is still the first.
    pending.setHead(pending.head()->getNext()->getNext());
    EXPECT_EQ(ranges(pending.head()), "0-1 2-3 4-5");
    EXPECT_EQ(pending.get(), pending.head());

    Block* old = block(document, 0, 5);
    shown.add(old);
    shown.takeOver(pending);
    EXPECT_EQ(pending.get(), nullptr);
    EXPECT_EQ(ranges(shown.head()), "0-1 2-3 4-5");

    shown.clear();
    EXPECT_EQ(shown.get(), nullptr);
    // Whatever is held when the owner goes is freed with it.
    Block* last = block(document, 0, 1);
    pending.add(last);
}

} // namespace
