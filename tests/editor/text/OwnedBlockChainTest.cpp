// The owner of a block chain: it finds the chain's first block whichever
// block it holds, hands its blocks on, and frees them (the leak check of the
// sanitizer run fails on a block left behind).
#include "BlockFixture.h"
#include "editor/text/OwnedBlockChain.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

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

// Each block as its document, start and end, for chains of many documents.
using Placed = std::vector<std::tuple<const Document*, int, int>>;
Placed placement(Block* first)
{
    Placed out;
    for (Block* x = first; x; x = x->getNext())
        out.emplace_back(x->getDocument().get(), x->getStart(), x->getEnd());
    return out;
}

// What the tally's document ends must say of a chain: its last block of each
// document.
std::unordered_map<const Document*, Block*> lastBlocks(Block* first)
{
    std::unordered_map<const Document*, Block*> out;
    for (Block* x = first; x; x = x->getNext())
        out[x->getDocument().get()] = x;
    return out;
}

// The selective view's fill: the texts from the last to the first, each new
// text going to the head, its ranges in order (some touching and merging,
// some across paragraph breaks). The blocks looked at stay a few per add at
// both sizes, where the search from the chain's end looked at every block of
// the texts added before.
TEST_F(BlockTest, AFillOfManyTextsEachNewOneAtTheHeadLooksAtFewBlocksPerAdd)
{
    for (const int texts : {150, 1200}) {
        std::vector<std::shared_ptr<Text>> shown;
        for (int i = 0; i < texts; ++i)
            shown.push_back(text({L"first paragraph of it", L"second one", L"and the third paragraph"}));
        ChainTally tally;
        OwnedBlockChain owned;
        Block* whole = nullptr;
        int adds = 0;
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            for (const auto& [start, length] : {std::pair{2, 4}, std::pair{6, 3}, std::pair{18, 10}, std::pair{40, 5}}) {
                Block* made = block(*it, start, length);
                made->setTally(&tally);
                owned.add(made);
                made->splitIntoParagraphs();
                Block* reference = block(*it, start, length);
                whole = Block::addToChain(whole, reference);
                reference->splitIntoParagraphs();
                while (whole->getPrev())
                    whole = whole->getPrev();
                ++adds;
            }
        }
        EXPECT_TRUE(placement(owned.head()) == placement(whole)) << texts << " texts";
        EXPECT_LE(owned.visitedBlocks() + tally.ends.steps, static_cast<std::size_t>(4 * adds)) << texts << " texts";
        Block::deleteChain(whole);
    }
}

// Seeded random adds (texts, their comments' memos, a second text shown
// twice), blocks taken out and documents removed: the chain whose blocks
// count in a tally looks like the one searched from its end at every step,
// and the tally's document ends, while known, name each document's last block.
TEST_F(BlockTest, DocumentEndsFollowEveryChangeOfTheChain)
{
    std::vector<std::shared_ptr<Document>> documents;
    for (int i = 0; i < 5; ++i)
        documents.push_back(text({L"alpha beta gamma", L"delta epsilon", L"zeta eta theta iota"}));
    for (int i = 0; i < 3; ++i)
        documents.push_back(comment(documents[size_t(i)], Range(4 + 7 * i, 5))->getMemo());
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        ChainTally tally;
        OwnedBlockChain owned;
        Block* whole = nullptr;
        for (int step = 0; step < 300; ++step) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
            const unsigned kind = random() % 10;
            const auto& document = documents[random() % documents.size()];
            if (kind < 7) {
                const int length = document->getLength();
                const int start = int(random() % unsigned(length));
                const int span = 1 + int(random() % unsigned(std::min(12, length - start)));
                Block* made = block(document, start, span);
                made->setTally(&tally);
                owned.add(made);
                made->splitIntoParagraphs();
                Block* reference = block(document, start, span);
                whole = Block::addToChain(whole, reference);
                reference->splitIntoParagraphs();
            } else if (kind < 9 && whole) {
                // The same block of both chains taken out.
                const std::size_t count = placement(whole).size();
                const std::size_t at = random() % count;
                Block* x = owned.head();
                Block* y = whole;
                for (std::size_t i = 0; i < at; ++i) {
                    x = x->getNext();
                    y = y->getNext();
                }
                const bool heads = x == owned.head();
                Block* nextX = x->unlink();
                Block* nextY = y->unlink();
                if (heads) {
                    owned.setHead(nextX);
                    whole = nextY;
                }
            } else if (whole) {
                owned.setHead(Block::removeDocument(owned.head(), document.get()));
                whole = Block::removeDocument(whole, document.get());
            }
            while (whole && whole->getPrev())
                whole = whole->getPrev();
            ASSERT_TRUE(placement(owned.head()) == placement(whole));
            if (tally.ends.known) {
                ASSERT_TRUE(tally.ends.last == lastBlocks(owned.head()));
            }
        }
        Block::deleteChain(whole);
    }
}

} // namespace
