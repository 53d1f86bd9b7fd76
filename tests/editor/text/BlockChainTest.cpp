/*
 * Builds chains of Block objects over in-memory documents and checks how they split, join, follow
 * edits, answer lookups and carry the caret. A test fills the fixture's head with add() or
 * append(), acts on the chain, and compares the compact text from chain() with the expected
 * blocks. Tests that edit text turn the document's observers off, change the document first and
 * then pass the same range to the chain's adjust method. head is shared state: calls that may
 * replace the first block have their result stored back in it, and TearDown frees whatever it
 * still points to.
 */
#include "BlockFixture.h"

#include "base/Constants.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string dump(Block* head)
{
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    Block::dumpChain(head, out);
    // Closing flushes the stream and makes buffer and size final, so both may be read only after
    // it. The buffer comes from malloc and belongs to the caller, hence the copy into a string and
    // the free.
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// Formats an address with the same C library that prints the dump, so the spelling of %p agrees on
// any platform.
std::string hex(const void* pointer)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%p", pointer);
    return buffer;
}

TEST_F(BlockTest, SplitsADocumentIntoParagraphBlocksOfOneGroup)
{
    // The text is A, break, B, break, break, C. Breaks sit at 1, 3 and 4 and belong to no block,
    // which is why neighbouring ranges leave a gap of one and the empty paragraph becomes 4-4.
    const auto doc = text({L"A", L"B", L"", L"C"});
    add(doc);
    // The cast matters because a pointer to a base class may hold another address than the pointer
    // to the derived object.
    const std::string d = hex(static_cast<const Document*>(doc.get()));
    EXPECT_EQ(dump(head), "BLOCK: DOC " + d + " RANGE 0 -> 1\nBLOCK: DOC " + d + " RANGE 2 -> 3\nBLOCK: DOC " + d +
                              " RANGE 4 -> 4\nBLOCK: DOC " + d + " RANGE 5 -> 6\n");
    EXPECT_EQ(chain(), "0-1 2-3 4-4 5-6") << "one group";
    for (Block* x = head; x; x = x->getNext()) {
        EXPECT_EQ(x->getDocument()->getText(x->getStart(), x->getLength()).find(PARAGRAPH_SEPARATOR_CHAR),
                  std::wstring::npos)
            << "a block holds a paragraph break";
    }

    // A second text after it starts a group of its own; removing it leaves the first.
    const auto second = text({L"xy"}, L"Other");
    append(second);
    EXPECT_EQ(chain(), "0-1 2-3 4-4 5-6 | 0-2");
    // The returned head has to be stored, since a removal can take away the block that head points
    // to.
    head = Block::removeDocument(head, second.get());
    EXPECT_EQ(chain(), "0-1 2-3 4-4 5-6");
}

TEST_F(BlockTest, PutsCommentMemosBehindTheCommentedWords)
{
    const auto doc = text({L"hello world", L"next"});
    add(doc);
    ASSERT_EQ(chain(), "0-11 12-16");
    const auto hello = comment(doc, Range(0, 5));
    // The memo goes in at position 5, inside the block 0-11. The halves 0-5 and 5-11 share that
    // boundary, unlike paragraphs, which have a break between them.
    add(hello->getMemo());
    EXPECT_EQ(chain(), "0-5 [memo] 5-11 12-16") << "split at the comment end; the memo joins the group";

    // The blocks of one document count as a single range even with a memo between them: 0-5, 5-11
    // and 12-16 give start 0, length 16. The memo's own entry covers the four characters of
    // "note".
    const auto entries = Block::collectRanges(head);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.front().first, doc);
    EXPECT_EQ(entries.front().second, Range(0, 16));
    EXPECT_EQ(entries.back().second, Range(0, 4));

    // Typing at the comment's end grows the first half; the second half,
    // which started there, moves instead of overlapping it.
    doc->setNotifyObservers(false);
    doc->insertText(5, L"X", {});
    // The range is the start and length of what was inserted. The block 5-11 becomes 6-12 and
    // 12-16 becomes 13-17.
    head->adjustForInsertion(Range(5, 1));
    EXPECT_EQ(chain(), "0-6 [memo] 6-12 13-17");

    // Hiding the memo joins the halves again.
    head = Block::removeDocument(head, hello->getMemo().get());
    EXPECT_EQ(chain(), "0-12 13-17");
}

TEST_F(BlockTest, LooksBlocksUpAroundAnInlineMemo)
{
    const auto doc = text({L"hello world", L"next"});
    add(doc);
    add(comment(doc, Range(0, 5))->getMemo());
    ASSERT_EQ(chain(), "0-5 [memo] 5-11 12-16");
    const Document* shown = doc.get();
    Block* first = nth(0);
    Block* memo = nth(1);
    Block* second = nth(2);
    Block* last = nth(3);

    EXPECT_EQ(Block::blockAtPosition(head, shown, 5), first) << "the first block whose end reaches it";
    EXPECT_EQ(Block::blockAtPosition(head, shown, 11), second);
    // The flag decides whether the search stops at the first block of another document or goes on
    // past it to the end of the chain.
    EXPECT_EQ(Block::lastOfDocument(head, shown, true), first) << "the memo ends the first run";
    EXPECT_EQ(Block::lastOfDocument(head, shown, false), last);
    EXPECT_EQ(Block::lastOfDocumentBackward(last, shown, true), second);
    EXPECT_EQ(first->nextOfType(Document::MEMO), memo);
    EXPECT_EQ(last->prevOfType(Document::MEMO), memo);
    EXPECT_EQ(memo->nextOfDocument(), nullptr);
    EXPECT_EQ(second->prevOfDocument(), first);
    EXPECT_FALSE(first->isLastOfDocumentInGroup());
    EXPECT_TRUE(last->isLastOfDocumentInGroup());
    EXPECT_TRUE(memo->isMemoRightAfterComment());

    // Starts at a value no call below produces, so the checks show that the method writes it, also
    // when it finds no block.
    int end = -1;
    // The passage runs from 3 to 9. Its end lies in 5-11, so the second block is returned although
    // the passage begins in the first.
    EXPECT_EQ(Block::blockHoldingPassageEnd(head, DocRange(doc, Range(3, 6)), end), second);
    EXPECT_EQ(end, 9);
    EXPECT_EQ(Block::blockHoldingPassageEnd(head, DocRange(doc, Range(11, 1)), end), nullptr) << "only a break";
    EXPECT_EQ(end, 0);
    EXPECT_EQ(Block::lastStartingBefore(head, DocRange(doc, Range(7, 1))), second);
    // A block that begins exactly where the passage begins still counts.
    EXPECT_EQ(Block::lastStartingBefore(head, DocRange(doc, Range(0, 1))), first);
}

TEST_F(BlockTest, MovesAParagraphBreakBehindAnInlineMemo)
{
    const auto doc = text({L"hello world", L"next"});
    add(doc);
    // The comment ends where the block ends, so adding the memo splits nothing.
    const auto whole = comment(doc, Range(0, 11));
    add(whole->getMemo());
    ASSERT_EQ(chain(), "0-11 [memo] 12-16");

    // A break typed at the comment's end: the block ends with it, and the
    // break moves behind the memo as an empty paragraph.
    doc->setNotifyObservers(false);
    // The last argument lists where new paragraphs start, counted from the beginning of the
    // inserted text: one break starts a paragraph at 1. The document then reads "hello world", two
    // breaks, "next", with the empty paragraph at 12.
    doc->insertText(11, PARAGRAPH_SEPARATOR.ToStdWstring(), {1});
    head->adjustForInsertion(Range(11, 1));
    EXPECT_EQ(chain(), "0-11 [memo] 12-12 13-17");
}

TEST_F(BlockTest, FollowsRemovals)
{
    // "aa␩bb␩cc␩dd": blocks 0-2 3-5 6-8 9-11.
    const struct {
        const char* what;
        Range removed;
        const char* expected;
    } cases[] = {
        {"two whole blocks and half a third, from the head", Range(0, 7), "0-1 2-4"},
        {"a paragraph break: the paragraphs join", Range(2, 1), "0-4 5-7 8-10"},
        {"across a break inside two blocks", Range(1, 3), "0-2 3-5 6-8"},
        {"inside one block", Range(6, 1), "0-2 3-5 6-7 8-10"},
        {"a whole paragraph with its break", Range(3, 3), "0-2 3-5 6-8"},
        {"the text of the last paragraph: it stays, empty", Range(9, 2), "0-2 3-5 6-8 9-9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto doc = text({L"aa", L"bb", L"cc", L"dd"});
        add(doc);
        doc->setNotifyObservers(false);
        doc->removeText(c.removed);
        // head must name the first remaining block afterwards even when the removal begins at it,
        // because chain() and the loop below start there.
        head->adjustForRemoval(c.removed, head);
        EXPECT_EQ(chain(), c.expected);
        for (Block* x = head; x; x = x->getNext())
            EXPECT_LE(x->getEnd(), doc->getLength());
        // Each case needs an empty chain: a head left pointing at deleted blocks would be used by
        // the next add() and deleted again in TearDown.
        Block::deleteChain(head);
        head = nullptr;
    }
}

TEST_F(BlockTest, FollowsInsertions)
{
    const struct {
        const char* what;
        int at;
        std::wstring inserted;
        const char* expected;
    } cases[] = {
        {"paragraphs into a block: re-split, later blocks move", 1, L"x\u2029y", "0-2 3-5 6-8 9-11"},
        {"at a block's start", 3, L"z", "0-2 3-6 7-9"},
        {"at the end", 8, L"!", "0-2 3-5 6-9"},
        {"a break at a block's end makes an empty paragraph", 2, L"\u2029", "0-2 3-3 4-6 7-9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto doc = text({L"aa", L"bb", L"cc"});
        add(doc);
        doc->setNotifyObservers(false);
        std::vector<int> starts;
        for (size_t i = 0; i < c.inserted.size(); ++i)
            if (c.inserted[i] == PARAGRAPH_SEPARATOR_CHAR)
                starts.push_back(static_cast<int>(i) + 1);
        doc->insertText(c.at, c.inserted, starts);
        head->adjustForInsertion(Range(c.at, static_cast<int>(c.inserted.size())));
        EXPECT_EQ(chain(), c.expected);
        EXPECT_EQ(head->lastOfGroup(), head->lastOfChain()) << "still one group";
        Block::deleteChain(head);
        head = nullptr;
    }
}

TEST_F(BlockTest, PlacesTheCaretOnShownPositions)
{
    // "aa␩bb␩cc": blocks 0-2 3-5 6-8.
    const auto doc = text({L"aa", L"bb", L"cc"});
    add(doc);
    const struct {
        const char* what;
        // block is the index of the block that is asked, position a document position. With exact
        // set, the direct neighbour is tried with the position itself, and from there on the caret
        // snaps to the nearest edge: block 2 asked for 0 passes 3-5 and ends at 2, the end of the
        // first block.
        int block, position;
        bool exact;
        int holder, caret;
    } cases[] = {
        {"inside the block", 1, 4, false, 1, 4},
        {"before the block: the previous block's end", 1, 1, false, 0, 2},
        {"before the block, exact", 1, 1, true, 0, 1},
        {"exact reaches one neighbour only", 2, 0, true, 0, 2},
        {"after the block: the next block's start", 0, 7, false, 1, 3},
        {"after the block, exact, one neighbour further", 0, 7, true, 2, 6},
        {"behind the last block", 2, 100, false, 2, 8},
        {"before the first block", 0, -5, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nth(c.block)->setCaret(c.position, c.exact);
        // The cases share one chain, so the caret of the previous case is still set when the next
        // begins. Counting holders shows that the old one gave it up.
        int holders = 0;
        for (Block* x = head; x; x = x->getNext())
            holders += x->hasCaret() ? 1 : 0;
        EXPECT_EQ(holders, 1);
        EXPECT_TRUE(nth(c.holder)->hasCaret());
        EXPECT_EQ(nth(c.holder)->getCaretPosition(), c.caret);
    }

    // The caret follows a split and a merge at its document position.
    nth(1)->setCaret(4, true);
    // Indexes shift with the split: nth(2) is now the new block 4-5, no longer 6-8.
    nth(1)->splitAt(4);
    ASSERT_EQ(chain(), "0-2 3-4 4-5 6-8");
    EXPECT_TRUE(nth(2)->hasCaret()) << "a caret at the split point goes with the new block";
    EXPECT_EQ(nth(2)->getCaretPosition(), 4);
    EXPECT_TRUE(nth(1)->mergeWith(nth(2)));
    EXPECT_EQ(nth(1)->getCaretPosition(), 4);
}

TEST_F(BlockTest, StepsBetweenParagraphStarts)
{
    // "aa␩␩bb cc": blocks 0-2, the empty 3-3, 4-9.
    const auto doc = text({L"aa", L"", L"bb cc"});
    add(doc);
    ASSERT_EQ(chain(), "0-2 3-3 4-9");
    Block* first = nth(0);
    Block* last = nth(2);
    EXPECT_EQ(first->nextParagraphStart(false, 0), last) << "the empty paragraph is passed over";
    EXPECT_EQ(last->nextParagraphStart(false, 0), last) << "nothing later: the fallback";

    last->setCaret(6, true);
    EXPECT_EQ(last->prevParagraphStart(false, 0), last) << "inside a paragraph: its own start first";
    last->setCaret(4, true);
    // With the caret already at the paragraph's start the search goes back one paragraph, again
    // passing over the empty 3-3.
    EXPECT_EQ(last->prevParagraphStart(false, 0), first);

    // Only texts: a memo between them is passed over.
    const auto other = text({L"zz"}, L"Other");
    append(other);
    // With the first argument true only blocks of the given document type count. No memo follows,
    // so the block itself comes back as the fallback.
    EXPECT_EQ(last->nextParagraphStart(true, Document::MEMO), last);
    EXPECT_EQ(last->nextParagraphStart(true, Document::TEXT), nth(3));
    EXPECT_EQ(last->nextParagraphStart(false, 0, nullptr, true), last) << "only its own document";
}

TEST_F(BlockTest, UnlinkingALeaderHandsTheGroupOn)
{
    const auto doc = text({L"a", L"b", L"c"});
    add(doc);
    Block* second = nth(1);
    // The first block leaves the chain, so head must move to the returned one. Both remaining
    // blocks must name it as leader, or the third would still refer to the block taken out.
    Block* rest = head->unlink();
    head = rest;
    EXPECT_EQ(rest, second);
    EXPECT_EQ(second->getGroupLeader(), second);
    EXPECT_EQ(nth(1)->getGroupLeader(), second);
    EXPECT_TRUE(nth(1)->isLastOfGroup());
}

} // namespace
