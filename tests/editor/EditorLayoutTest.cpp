// The editor's layout on its own: blocks of texts measured by the fake
// measurer (10 pixels a character, 16 a line), stacked under a top padding,
// looked up at their edges; the index of each document's blocks and the
// rows replaced for one document's run answer as a walk of the chain and a
// full rebuild do.
#include "editor/EditorLayout.h"

#include "data/Text.h"
#include "text/FakeMeasurer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int TOP_PADDING = 7;
constexpr int BOTTOM_PADDING = 11;
constexpr int WIDTH = 200;

class EditorLayoutTest : public testing::Test {
protected:
    std::shared_ptr<Text> text(const std::vector<std::wstring>& paragraphs)
    {
        auto made = std::make_shared<Text>(L"Interview", paragraphs, nullptr, nullptr);
        texts.push_back(made);
        return made;
    }
    Block* newBlock(const std::shared_ptr<Document>& document, int start, int length)
    {
        auto* block = new Block(document, start, length, 0, &measurer, testFont(), false, -1, 4, 5);
        block->setTally(&layout.displayedTally);
        return block;
    }
    // A range of the document behind the displayed chain, split into its
    // paragraphs and laid out, as the editor adds a range.
    void show(const std::shared_ptr<Document>& document, int start = 0, int length = -1)
    {
        Block* block = newBlock(document, start, length < 0 ? document->getLength() : length);
        if (Block* last = layout.head() ? layout.head()->lastOfChain() : nullptr)
            Block::link(last, block, false);
        else
            layout.shownBlocks.add(block);
        block->splitIntoParagraphs();
        layOut();
    }
    void layOut()
    {
        for (Block* block = layout.head(); block; block = block->getNext())
            if (block->needsLayout())
                block->layout(block->buildTokens(1.0, WIDTH), WIDTH);
        layout.rowsStale = true;
        layout.refreshRows();
    }
    int bottomOf(std::size_t row) const
    {
        const auto& rows = layout.getRows();
        return rows[row].top + rows[row].block->getSize().y;
    }

    int topPadding = TOP_PADDING;
    int bottomPadding = BOTTOM_PADDING;
    FakeMeasurer measurer;
    std::vector<std::shared_ptr<Text>> texts;
    EditorLayout layout{topPadding, bottomPadding};
};

TEST_F(EditorLayoutTest, RowsStackFromTheTopPaddingAndBordersBelongToTheUpperBlock)
{
    show(text({L"First answer, long enough to take two lines here.", L"Short.", L"Third one."}));
    const auto& rows = layout.getRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].top, TOP_PADDING);
    EXPECT_EQ(rows[1].top, bottomOf(0));
    EXPECT_EQ(layout.contentHeight, bottomOf(2) + BOTTOM_PADDING);

    struct Case {
        const char* what;
        int y;
        std::size_t row;
    };
    const Case cases[] = {
        {"above the content, in the top padding", -50, 0},
        {"the first row's top", TOP_PADDING, 0},
        {"the border of the first two rows", bottomOf(0), 0},
        {"one below that border", bottomOf(0) + 1, 1},
        {"the last row's bottom", bottomOf(2), 2},
        {"below the last row", bottomOf(2) + 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(layout.rowAt(c.y), c.row);
        wxPoint origin;
        Block* found = layout.getBlockAt(c.y, &origin);
        if (c.row < rows.size()) {
            EXPECT_EQ(found, rows[c.row].block);
            EXPECT_EQ(origin.y, rows[c.row].top);
        } else {
            // Below the blocks: no block, the origin at the last one's bottom.
            EXPECT_EQ(found, nullptr);
            EXPECT_EQ(origin.y, bottomOf(2));
        }
    }
}

TEST_F(EditorLayoutTest, HitsAndRectanglesFollowTheScrollPosition)
{
    const auto interview = text({L"First answer.", L"Second answer, a little longer.", L"Third."});
    show(interview);
    layout.textWidth = WIDTH;
    const auto& rows = layout.getRows();
    Block* second = rows[1].block;
    EXPECT_EQ(layout.getBlockTop(second), rows[1].top);
    EXPECT_EQ(layout.getBlockRect(second),
              wxRect(WIDTH - second->getSize().x, rows[1].top - TOP_PADDING, second->getSize().x,
                     second->getSize().y));

    Block* block = nullptr;
    wxRect rect;
    // The view's top edge a pixel below the second block's top (on the
    // border it would belong to the first): its first character.
    layout.scrollY = rows[1].top + 1;
    EXPECT_EQ(layout.hitTest(WIDTH - second->getSize().x, 0, block, rect), 0);
    EXPECT_EQ(block, second);
    const ViewAnchor anchor = layout.getVisibleAnchor();
    EXPECT_EQ(anchor.document, interview.get());
    EXPECT_EQ(anchor.block, second);
    EXPECT_EQ(anchor.position, second->getStart());
    EXPECT_EQ(anchor.offset, layout.scrollY - rows[1].top - second->rectOfPosition(second->getStart()).y);

    // Far below the content the hit is the last block's end.
    layout.scrollY = 0;
    const int offset = layout.hitTest(WIDTH, bottomOf(2) + 500, block, rect);
    EXPECT_EQ(block, rows[2].block);
    EXPECT_EQ(block->getStart() + offset, block->getEnd());
}

TEST_F(EditorLayoutTest, AnEmptyLayoutFindsNothing)
{
    layout.textWidth = WIDTH;
    layout.cachedLeftPadding = 3;
    wxPoint origin;
    EXPECT_EQ(layout.getBlockAt(20, &origin), nullptr);
    EXPECT_EQ(origin, wxPoint(WIDTH + 3, TOP_PADDING));
    Block* block = nullptr;
    wxRect rect;
    EXPECT_EQ(layout.hitTest(0, 0, block, rect), -1);
    EXPECT_EQ(layout.getVisibleAnchor().block, nullptr);
    EXPECT_EQ(layout.getBlockTop(nullptr), -1);
}

// The index answers each position, its blocks' edges included, as a walk of
// the chain from the head does: with the document in order, and with
// ranges of it shown twice and out of order.
TEST_F(EditorLayoutTest, TheDocumentIndexAnswersAsTheWalk)
{
    struct Case {
        const char* what;
        // Start and length; a length of -1 for the rest of the text.
        std::vector<std::pair<int, int>> ranges;
    };
    const Case cases[] = {
        {"the whole text", {{0, -1}}},
        {"two ranges in order", {{0, 8}, {20, 10}}},
        {"a later range before an earlier one", {{20, 10}, {0, 8}}},
        {"the same range twice", {{5, 10}, {5, 10}}},
        {"overlapping ranges", {{0, 15}, {10, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layout.clearChains();
        const auto interview = text({L"One two three.", L"Four five six.", L"Seven eight."});
        const auto other = text({L"Another text."});
        show(other);
        for (const auto& [start, length] : c.ranges)
            show(interview, start, length < 0 ? interview->getLength() - start : length);
        EXPECT_TRUE(layout.showsDocument(interview.get()));
        for (int position = -1; position <= interview->getLength() + 1; ++position) {
            SCOPED_TRACE(position);
            EXPECT_EQ(layout.blockAtPosition(interview.get(), position),
                      Block::blockAtPosition(layout.head(), interview.get(), position));
        }
        // From a block on: the second range's block, when that holds it.
        const std::size_t last = layout.getRows().size() - 1;
        const Block* lastBlock = layout.getRows()[last].block;
        EXPECT_EQ(layout.rowOfPosition(lastBlock, interview.get(), lastBlock->getEnd()), last);
        EXPECT_EQ(layout.rowOfPosition(nullptr, other.get(), 0), 0u);
        EXPECT_EQ(layout.rowOfPosition(lastBlock, other.get(), 0), layout.getRows().size());
        // The first row of either document and the count of a document's
        // blocks, as a walk of the rows finds them.
        const auto& rows = layout.getRows();
        std::size_t firstOfInterview = 0;
        while (rows[firstOfInterview].block->getDocument() != interview)
            ++firstOfInterview;
        const auto shownOf = [&rows](const Document* document) {
            return static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), [document](const auto& row) {
                return row.block->getDocument().get() == document;
            }));
        };
        EXPECT_EQ(layout.firstRowOf({interview.get()}), firstOfInterview);
        EXPECT_EQ(layout.firstRowOf({interview.get(), other.get()}), 0u);
        EXPECT_EQ(layout.firstRowOf({nullptr, interview.get()}), firstOfInterview);
        EXPECT_EQ(layout.firstRowOf({nullptr}), rows.size());
        EXPECT_EQ(layout.shownBlockCount(interview.get()), shownOf(interview.get()));
        EXPECT_EQ(layout.shownBlockCount(other.get()), shownOf(other.get()));
        EXPECT_EQ(layout.shownBlockCount(nullptr), 0u);
    }
    EXPECT_FALSE(layout.showsDocument(nullptr));
}

// One document's run of blocks replaced by new ranges: the rows the layout
// replaces for that run alone equal a full rebuild, with the tops behind
// the run and the content height moved.
TEST_F(EditorLayoutTest, ARunReplacedGivesTheRowsOfARebuild)
{
    struct Case {
        const char* what;
        int replaced;
        std::vector<Range> ranges;
    };
    const Case cases[] = {
        {"the first text by one longer range", 0, {Range(0, 40)}},
        {"the middle text by two ranges", 1, {Range(0, 5), Range(30, 20)}},
        {"the last text by a shorter range", 2, {Range(3, 4)}},
        {"the middle text by nothing", 1, {}},
        {"the first text by nothing", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layout.clearChains();
        std::vector<std::shared_ptr<Text>> shown;
        for (const wchar_t* name : {L"Anna", L"Ben", L"Cleo"}) {
            shown.push_back(text({std::wstring(name) + L": the first paragraph of the interview.",
                                  L"A second paragraph, long enough to wrap twice at this width."}));
            show(shown.back());
        }
        const Document* document = shown[static_cast<std::size_t>(c.replaced)].get();
        // The run's rows, and the block it stands behind.
        const auto& rows = layout.getRows();
        std::size_t from = 0;
        while (rows[from].block->getDocument().get() != document)
            ++from;
        std::size_t to = from;
        while (to < rows.size() && rows[to].block->getDocument().get() == document)
            ++to;
        Block* behind = from > 0 ? rows[from - 1].block : nullptr;
        Block* x = rows[from].block;
        for (std::size_t i = from; i < to; ++i) {
            const bool first = x == layout.shownBlocks.get();
            x = x->unlink();
            if (first)
                layout.shownBlocks.setHead(x ? x : behind);
        }
        Block* previous = behind;
        for (const Range& range : c.ranges) {
            Block* block = newBlock(shown[static_cast<std::size_t>(c.replaced)], range.getStart(), range.getLength());
            if (previous)
                Block::link(previous, block, false);
            else
                Block::link(layout.head(), block, true);
            previous = block;
            layout.shownBlocks.setHead(block);
        }
        for (Block* block = layout.head(); block; block = block->getNext())
            if (block->needsLayout())
                block->layout(block->buildTokens(1.0, WIDTH), WIDTH);

        ASSERT_TRUE(layout.replaceRun(document, from, to, behind).has_value());
        std::vector<std::tuple<Block*, int, const Document*>> replaced;
        for (const auto& row : rows) {
            replaced.emplace_back(row.block, row.top, row.document);
            EXPECT_EQ(row.document, row.block->getDocument().get());
        }
        const int replacedHeight = layout.contentHeight;
        const bool replacedShows = layout.showsDocument(document);
        layout.rebuildRows();
        std::vector<std::tuple<Block*, int, const Document*>> rebuilt;
        for (const auto& row : rows)
            rebuilt.emplace_back(row.block, row.top, row.document);
        EXPECT_EQ(replaced, rebuilt);
        EXPECT_EQ(replacedHeight, layout.contentHeight);
        EXPECT_EQ(replacedShows, !c.ranges.empty());
        EXPECT_EQ(layout.showsDocument(document), !c.ranges.empty());
    }
}

TEST_F(EditorLayoutTest, ARunNotAsTheRowsKnewItIsRefused)
{
    show(text({L"Anna: yes."}));
    show(text({L"Ben: no."}));
    const auto before = layout.getRows().size();
    const int height = layout.contentHeight;
    const Document* second = layout.getRows()[1].block->getDocument().get();
    struct Case {
        const char* what;
        std::size_t from;
        std::size_t to;
        bool behindFirst;
    };
    const Case cases[] = {
        {"rows past the end", 1, 3, true},
        {"an empty range before its start", 2, 1, true},
        {"behind a block that is not the row before", 1, 2, false},
        {"a run holding another document's block", 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Block* behind = c.behindFirst ? layout.getRows()[0].block : nullptr;
        EXPECT_FALSE(layout.replaceRun(second, c.from, c.to, behind).has_value());
        EXPECT_EQ(layout.getRows().size(), before);
        EXPECT_EQ(layout.contentHeight, height);
    }
}

} // namespace
