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

// Each block as "start-end", memo blocks as "[memo]".
std::string placed(Block* first)
{
    std::string out;
    for (Block* x = first; x; x = x->getNext()) {
        out += out.empty() ? "" : " ";
        out += x->getDocument()->getType() == Document::MEMO
                   ? "[memo]"
                   : std::to_string(x->getStart()) + "-" + std::to_string(x->getEnd());
    }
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

// The owner seeks each place from the end it remembers: the blocks land
// where a search from the chain's true end puts them, whatever came between
// (merges that free the last block, splits behind it, memos placed back).
TEST_F(BlockTest, AnOwnedChainPlacesBlocksAsTheWholeChainSearchDoes)
{
    const auto doc = text({L"alpha beta", L"gamma delta", L"epsilon"});
    const auto other = text({L"other text"}, L"Other");
    const auto note = comment(doc, Range(6, 4));
    const auto late = comment(doc, Range(23, 4));
    struct Add {
        std::shared_ptr<Document> document;
        int start;
        int length;
    };
    const std::vector<std::vector<Add>> cases = {
        {{doc, 0, 3}, {doc, 6, 4}, {doc, 11, 5}, {doc, 25, 3}},
        {{doc, 11, 5}, {doc, 0, 3}, {doc, 25, 3}, {doc, 6, 4}},
        // Touching and overlapping ranges merge, the last block with them.
        {{doc, 0, 3}, {doc, 3, 3}, {doc, 11, 5}, {doc, 14, 8}, {doc, 22, 6}},
        // Ranges across paragraph breaks are split behind the added block.
        {{doc, 0, 15}, {doc, 16, 10}, {doc, 2, 3}},
        {{doc, 0, 28}, {late->getMemo(), 0, 0}, {note->getMemo(), 0, 0}, {other, 0, 0}},
        {{other, 0, 0}, {doc, 6, 12}, {note->getMemo(), 0, 0}, {doc, 20, 8}, {late->getMemo(), 0, 0}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        OwnedBlockChain owned;
        Block* whole = nullptr;
        for (const Add& step : cases[i]) {
            const int length = step.length > 0 ? step.length : step.document->getLength();
            Block* made = block(step.document, step.start, length);
            owned.add(made);
            made->splitIntoParagraphs();
            Block* reference = block(step.document, step.start, length);
            whole = Block::addToChain(whole, reference);
            reference->splitIntoParagraphs();
            while (whole->getPrev())
                whole = whole->getPrev();
        }
        EXPECT_EQ(placed(owned.head()), placed(whole)) << "case " << i;
        Block::deleteChain(whole);
    }
}

// Filling a chain in document order, merges included, looks at a bounded
// number of blocks per add, however long the chain already is.
TEST_F(BlockTest, AFillInDocumentOrderLooksAtFewBlocksPerAdd)
{
    const auto doc = text({std::wstring(100000, L'x')});
    for (const int count : {500, 4000}) {
        OwnedBlockChain owned;
        for (int i = 0; i < count; ++i) {
            // Every third range touches the one before and merges into it.
            const int start = i * 10 - (i % 3 == 2 ? 5 : 0);
            Block* made = block(doc, start, 5);
            owned.add(made);
            made->splitIntoParagraphs();
        }
        EXPECT_LE(owned.visitedBlocks(), static_cast<std::size_t>(3 * count)) << count << " ranges";
    }
}

} // namespace
