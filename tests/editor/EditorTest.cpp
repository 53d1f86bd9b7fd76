/*
 * Exercises a real editor window inside a test frame: its block chain, layout, zoom, scrolling,
 * search repaints, comment markers and shared text measuring. A test fills the editor with
 * addDocumentRange or setData, brings the layout up to date by relayout, a paint or the event
 * loop, and then reads geometry or pixels. Geometry read before that step would be stale. Painting
 * is checked in two ways: drawIntoDC into a bitmap, or genuine paint events on a shown frame,
 * which need pumpEvents to arrive.
 */
#include "editor/Editor.h"
#include "editor/EditorContext.h"
#include "editor/text/Block.h"

#include "GuiTest.h"
#include "TimerSeam.h"
#include "data/Code.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/ScrollBar.h"

#include <gtest/gtest.h>
#include <wx/region.h>

namespace {

using namespace qvtest;

// Positions run through the whole document with one position between paragraphs: after "first
// paragraph" (0 to 15) the next paragraph starts at 16. The tests compute their ranges from this.
std::shared_ptr<Text> text(const std::vector<std::wstring>& paragraphs)
{
    return std::make_shared<Text>(L"Interview", paragraphs, nullptr, nullptr);
}

// Keeps the percentages in the order they arrive and drops the text, so a test can tell whether
// progress was shown and how far it went.
struct StatusSpy : EditorServices {
    void showStatus(const std::wstring&, int percent) override { shown.push_back(percent); }
    std::vector<int> shown;
};

// Ignores which action arrived, so a test needs one counter for each action it wants to tell
// apart.
struct ActionCounter : ActionListener {
    SlotResult onAction(EditorActionSlotData)
    {
        ++count;
        return SlotResult::NEXT_SLOT;
    }
    int count = 0;
};

class EditorTest : public testing::Test {
protected:
    EditorTest() : frame(wxSize(500, 400))
    {
        // The parent window owns the editor and deletes it with the frame, so the raw pointer is
        // not deleted here.
        editor = new Editor(frame.frame(), 284);
        editor->SetSize(0, 0, 500, 400);
        // Lets the size event be handled before the test body starts, so that it does not count as
        // a relayout inside a test.
        pumpEvents();
    }
    // Four paragraphs of some lines each at the editor's width.
    std::shared_ptr<Text> fourParagraphs()
    {
        // The paragraphs repeat the sentence two, one, three and one times, so neighbouring blocks
        // differ in height and a mix-up between them shows.
        const std::wstring words = L"Some words of an interview that wrap over more than one line here. ";
        return text({words + words, words, words + words + words, words});
    }

    TestFrame frame;
    Editor* editor = nullptr;
};

TEST_F(EditorTest, DataComesBackAsItWasSet)
{
    const auto a = text({L"first paragraph", L"second one"});
    const auto b = text({L"other text"});
    EditorData data;
    // The ranges are not in document order, and the last two come from the same text. Each lies
    // within one paragraph (16+10 is the whole second one), so none is split and the three come
    // back one to one.
    data.ranges.emplace_back(b, Range(0, 5));
    data.ranges.emplace_back(a, Range(0, 5));
    data.ranges.emplace_back(a, Range(16, 10));
    editor->setData(data);
    EXPECT_TRUE(editor->IsEnabled());
    const EditorData back = editor->getData();
    ASSERT_EQ(back.ranges.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.ranges[i].getDocument(), data.ranges[i].getDocument());
        EXPECT_EQ(back.ranges[i].getRange(), data.ranges[i].getRange());
    }

    // Empty data is a valid state: it removes the content, disables the editor and sets scroll
    // position and content size back to zero.
    editor->setData(EditorData{});
    EXPECT_FALSE(editor->IsEnabled());
    EXPECT_TRUE(editor->getData().ranges.empty());
    EXPECT_EQ(editor->getScrollPosition(), 0);
    EXPECT_EQ(editor->getContentSize(), wxSize(0, 0));
}

TEST_F(EditorTest, WholeDocumentIsSplitIntoParagraphBlocks)
{
    const auto doc = text({L"one", L"two", L"", L"four"});
    // Start 0 and end 0 stand for the whole document. The empty third paragraph still gets a
    // block, which is why there are four and the last starts at 9: three characters, separator,
    // three, separator, none, separator.
    editor->addDocumentRange(doc, 0, 0, false);
    const EditorData back = editor->getData();
    ASSERT_EQ(back.ranges.size(), 4u);
    EXPECT_EQ(back.ranges[0].getRange(), Range(0, 3));
    EXPECT_EQ(back.ranges[3].getRange(), Range(9, 4));
    // A null document adds nothing.
    editor->addDocumentRange(nullptr, 0, 0, false);
    EXPECT_EQ(editor->getData().ranges.size(), 4u);
}

// Undo and redo move the caret of the editor activated last, and never of
// one that is gone.
TEST_F(EditorTest, ActiveEditorIsTheLastActivatedAndForgottenWhenDestroyed)
{
    const auto doc = text({L"alpha beta", L"gamma"});
    auto* second = new Editor(frame.frame(), 274);
    editor->addDocumentRange(doc, 0, 0, false);
    second->addDocumentRange(doc, 0, 0, false);
    editor->setActive(true);
    second->setActive(true);
    EXPECT_EQ(Editor::getActiveEditor(), second);

    // The command names a document and a position but no editor. Both editors show this document,
    // so only the activation order decides that the second one's caret moves to 7.
    EditorCommand(doc, 7).execute();
    ASSERT_TRUE(second->getCaret());
    EXPECT_EQ(second->getCaret()->position, 7);
    EXPECT_EQ(editor->getCaret()->position, 0);

    // Both chains go with the editor (the leak check of the test build
    // would report them).
    second->addDocumentRange(doc, 0, 0, true);
    second->Destroy();
    pumpEvents();
    EXPECT_EQ(Editor::getActiveEditor(), nullptr);
    // The first editor is still alive and was activated earlier, but it does not take over from
    // the destroyed one, so its caret stays at 0.
    EditorCommand(doc, 3).execute(); // reaches no editor
    EXPECT_EQ(editor->getCaret()->position, 0);
}

TEST_F(EditorTest, DeactivatingWithoutSelectionsFiresNothing)
{
    ActionCounter cleared, active;
    editor->connect(EditorAction::SELECTIONS_CLEARED, &ActionCounter::onAction, &cleared);
    editor->connect(EditorAction::ACTIVE, &ActionCounter::onAction, &active);
    editor->setActive(true);
    EXPECT_TRUE(editor->isCaretTimerRunning());
    editor->setActive(false);
    EXPECT_FALSE(editor->isCaretTimerRunning());
    // One in total after switching on and off again: the activation is announced, the deactivation
    // does not fire ACTIVE.
    EXPECT_EQ(active.count, 1);
    EXPECT_EQ(cleared.count, 0);
}

TEST_F(EditorTest, CommitShowsProgressAndKeepsUnchangedBlocks)
{
    const auto doc = fourParagraphs();
    editor->addDocumentRange(doc, 0, 0, false);
    editor->relayout(false, L"");
    // Remembered as a pointer, because the commit must put this very block into the new chain and
    // not an equal one built afresh. Its size then survives without a new layout.
    Block* kept = editor->getFirstBlock()->getNext();
    const wxSize keptSize = kept->getSize();

    auto spy = std::make_shared<StatusSpy>();
    editor->setServices(spy);
    editor->addDocumentRange(doc, 0, 0, true);
    editor->commitPendingChain(L"Loading");
    // Four blocks make steps of 25 percent; the commit itself reports no 100.
    EXPECT_EQ(spy->shown, (std::vector<int>{25, 50, 75}));
    EXPECT_EQ(editor->getPendingChain(), nullptr);
    EXPECT_EQ(editor->getFirstBlock()->getNext(), kept);
    EXPECT_EQ(kept->getSize(), keptSize);
    EXPECT_EQ(editor->getData().ranges.size(), 4u);

    // Without a status text nothing is shown.
    spy->shown.clear();
    // A commit replaces the shown chain instead of adding to it: the one block of the new text is
    // left where four stood.
    editor->addDocumentRange(text({L"x"}), 0, 0, true);
    editor->commitPendingChain(L"");
    EXPECT_TRUE(spy->shown.empty());
    EXPECT_EQ(editor->getData().ranges.size(), 1u);
}

TEST_F(EditorTest, ZoomStaysInItsBounds)
{
    editor->addDocumentRange(text({L"words"}), 0, 0, false);
    const struct {
        double from, delta, to;
        bool relaid;
    } cases[] = {{2.4, 0.2, 2.5, true}, {2.5, 0.2, 2.5, false}, {1.0, -0.2, 1.0, false}, {1.4, -0.2, 1.2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // Brings the zoom to the case's start by a relative step. The relayout count is read after
        // this, so the step does not count.
        editor->zoomBy(c.from - editor->getZoom());
        ASSERT_DOUBLE_EQ(editor->getZoom(), c.from);
        editor->getScrollBar()->setWheelStep(-1);
        const int before = editor->getRelayoutCount();
        editor->zoomBy(c.delta);
        // Compared with a tolerance because a sum such as 1.4 - 0.2 need not be exactly 1.2 in
        // floating point.
        EXPECT_NEAR(editor->getZoom(), c.to, 1e-9);
        EXPECT_EQ(editor->getRelayoutCount() - before, c.relaid ? 1 : 0);
    }
}

TEST_F(EditorTest, RelayoutRequestsRunAtMostTwicePerWindow)
{
    editor->addDocumentRange(fourParagraphs(), 0, 0, false);
    const int before = editor->getRelayoutCount();
    auto spy = std::make_shared<StatusSpy>();
    editor->setServices(spy);
    // The first request runs at once and opens the window. The next two are gathered into one run
    // when the timer ends, which makes two layouts for three requests.
    editor->requestRelayout(false, L"");
    editor->requestRelayout(true, L"");
    editor->requestRelayout(false, L"third");
    EXPECT_EQ(editor->getRelayoutCount(), before + 1);
    EXPECT_TRUE(spy->shown.empty());
    // Ends the one-shot timer from the test instead of waiting for the window to pass.
    expireOneShot(editor->getRelayoutTimer(), Editor::RELAYOUT_WINDOW_MS);
    EXPECT_EQ(editor->getRelayoutCount(), before + 2);
    EXPECT_FALSE(spy->shown.empty()); // the third request's text
    EXPECT_EQ(spy->shown.back(), 100);
}

TEST_F(EditorTest, OnlyWidthChangesLayOut)
{
    editor->addDocumentRange(fourParagraphs(), 0, 0, false);
    editor->relayout(false, L"");
    // The cases build on each other, starting from the fixture's 500 by 400: height only, then one
    // pixel of width, then height only again. Height moves no line break, so it needs no layout.
    const struct {
        wxSize size;
        bool relaid;
    } cases[] = {{{500, 300}, false}, {{501, 300}, true}, {{501, 320}, false}};
    for (const auto& c : cases) {
        const int before = editor->getRelayoutCount();
        editor->SetSize(c.size);
        pumpEvents();
        EXPECT_EQ(editor->getRelayoutCount() > before, c.relaid) << c.size.x << "x" << c.size.y;
    }
    // The text starts 60 pixels from the left and ends 74 before the right edge, which leaves 367
    // at this width.
    EXPECT_EQ(editor->getTextWidth(), 501 - 60 - 74);
}

TEST_F(EditorTest, BlocksAreFoundByContentY)
{
    editor->addDocumentRange(fourParagraphs(), 0, 0, false);
    editor->relayout(false, L"");
    Block* first = editor->getFirstBlock();
    Block* second = first->getNext();
    // The content has 20 pixels of padding above and below. The border row still belongs to the
    // upper block: with a first block 100 high, y 120 finds the first and 121 the second, although
    // getBlockTop gives 120 for the second. The top padding counts as the first block; below the
    // last one there is none.
    const int border = 20 + first->getSize().y;
    const int bottom = editor->getContentSize().y - 20;
    const struct {
        int y;
        Block* expected;
    } cases[] = {{border, first}, {border + 1, second}, {0, first}, {bottom + 1, nullptr}};
    for (const auto& c : cases) {
        wxPoint origin;
        EXPECT_EQ(editor->getBlockAt(0, c.y, &origin), c.expected) << c.y;
    }
    EXPECT_EQ(editor->getBlockTop(second), border);
    // Below the content the hit test uses the last block.
    Block* hit = nullptr;
    wxRect rect;
    // Unlike getBlockAt, the hit test must come up with a block here and an offset that is not
    // negative.
    const int offset = editor->hitTest(200, bottom + 50, hit, rect);
    EXPECT_EQ(hit, first->lastOfChain());
    EXPECT_GE(offset, 0);
}

TEST_F(EditorTest, ScrollingToAPositionKeepsItsLineInView)
{
    const std::wstring line = L"A paragraph of a long interview.";
    editor->addDocumentRange(text(std::vector<std::wstring>(60, line)), 0, 0, false);
    editor->relayout(false, L"");
    pumpEvents();
    // Start of the last paragraph: 59 paragraphs of 32 characters plus one separator each, 59 * 33
    // = 1947.
    const int last = 59 * static_cast<int>(line.size() + 1);
    Document* doc = editor->getFirstBlock()->getDocument().get();
    editor->scrollToPosition(doc, last, 0, ScrollBar::SCROLL_END);
    pumpEvents();
    const int scroll = editor->getScrollPosition();
    EXPECT_GT(scroll, 0);
    Block* hit = nullptr;
    wxRect rect;
    // One pixel above the 20 pixels of bottom padding, where the last line must stand after
    // scrolling to the end.
    editor->hitTest(100, editor->GetClientSize().y - 21, hit, rect);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->getStart(), last);

    // A relayout that changes the heights above keeps the top line in place.
    const ViewAnchor before = editor->getVisibleAnchor();
    editor->zoomBy(0.2);
    pumpEvents();
    const ViewAnchor after = editor->getVisibleAnchor();
    EXPECT_EQ(after.position, before.position);
    EXPECT_EQ(after.offset, before.offset);
}

// A comment's memo shown inline takes 95 % of the text width against the
// right edge; an editor that edits the memo itself gives it the full width,
// and so does a memo whose comment is gone.
TEST_F(EditorTest, InlineCommentMemosAreNarrowerAgainstTheRightEdge)
{
    const auto doc = text({L"Words that carry a comment."});
    auto comment = std::make_shared<Comment>(doc, Range(0, 5), nullptr);
    const auto memo = std::make_shared<Memo>(comment, std::vector<std::wstring>{L"What the comment says."});
    const struct {
        unsigned flags;
        bool ownerAlive;
        bool narrow;
    } cases[] = {{0, true, true}, {Editor::EDITS_MEMO, true, false}, {0, false, false}};
    // The orphan's comment is a temporary that dies at the end of the statement building the memo.
    // The memo does not keep it alive, so by the time of the layout the owner is gone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        const auto shown = c.ownerAlive ? memo : std::make_shared<Memo>(std::make_shared<Comment>(doc, Range(0, 5), nullptr),
                                                                        std::vector<std::wstring>{L"Orphan."});
        editor->setFlags(c.flags);
        editor->setData(EditorData{{DocRange(doc, Range(0, doc->getLength())), DocRange(shown, Range(0, shown->getLength()))}});
        editor->relayout(false, L"");
        Block* memoBlock = editor->getFirstBlock()->getNext();
        ASSERT_TRUE(memoBlock);
        const int width = editor->getTextWidth();
        // The cast cuts off the fraction: a text width of 366 gives 347.7 and so 347, which puts
        // the memo's left edge at 60 + 366 - 347 = 79.
        const int expected = c.narrow ? static_cast<int>(width * 0.95) : width;
        EXPECT_EQ(memoBlock->getSize().x, expected);
        // GetRight names the last pixel column inside the rectangle, hence the 1 added to compare
        // it with the edge at 60 + width.
        EXPECT_EQ(editor->getBlockRect(memoBlock).GetRight() + 1, 60 + width);
    }
}

// A paint right after content arrived draws the text: blocks waiting for
// layout are laid out first.
TEST_F(EditorTest, PaintLaysOutWaitingBlocks)
{
    editor->addDocumentRange(text({L"WWWWWWWWWWWWWWWWWWWW"}), 0, 0, false);
    // Asserted first, because a chain already laid out would let the test pass without the paint
    // doing any layout.
    ASSERT_TRUE(editor->needsLayout());
    const wxBitmap picture = renderPaint(editor->GetClientSize(), [this](wxDC& dc) { editor->drawIntoDC(dc); });
    const wxImage image = picture.ConvertToImage();
    int dark = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            dark += image.GetRed(x, y) < 100 ? 1 : 0;
    EXPECT_GT(dark, 20);
    EXPECT_FALSE(editor->needsLayout());
}

// What a paint shows: search hits and selections in their colours over the
// text, paragraph numbers in the left padding unless hidden.
TEST_F(EditorTest, PaintShowsHighlightsAndParagraphNumbers)
{
    const auto doc = text({L"first words of the text", L"second words"});
    // Counts exact matches of the colour, so blended glyph edges do not add to it. The callers ask
    // just whether there are some.
    auto countColour = [](const wxImage& image, const wxRect& area, const wxColour& colour) {
        int n = 0;
        for (int y = area.y; y < area.GetBottom(); ++y)
            for (int x = area.x; x < area.GetRight(); ++x)
                n += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                     image.GetBlue(x, y) == colour.Blue();
        return n;
    };
    // The selection covers "first" (0 to 5) and the search hits are "words", so neither highlight
    // can hide the other in the last case.
    const struct {
        const wchar_t* search;
        bool select;
        unsigned flags;
        bool hit, selected, numbers;
    } cases[] = {
        {L"", false, 0, false, false, true},
        {L"words", false, 0, true, false, true},
        {L"words", true, Editor::HIDE_PARAGRAPH_NUMBERS, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.search << c.select << c.flags);
        editor->setFlags(c.flags);
        editor->setData(EditorData{{DocRange(doc, Range(0, doc->getLength()))}});
        editor->setSearch(c.search, 0);
        editor->setSelections(c.select ? std::vector<std::shared_ptr<Passage>>{std::make_shared<DocRange>(doc, Range(0, 5))}
                                       : std::vector<std::shared_ptr<Passage>>{});
        const wxImage image =
            renderPaint(editor->GetClientSize(), [this](wxDC& dc) { editor->drawIntoDC(dc); }).ConvertToImage();
        // The text area begins at 60; the paragraph numbers are looked for further left, in
        // columns 0 to 46, so text pixels cannot be taken for numbers.
        const wxRect text(60, 0, editor->getTextWidth(), 150);
        EXPECT_EQ(countColour(image, text, Editor::SEARCH_HIT_COLOUR) > 0, c.hit);
        EXPECT_EQ(countColour(image, text, wxColour(255, 90, 30)) > 0, c.selected);
        int numberPixels = 0;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 47; ++x)
                numberPixels += image.GetRed(x, y) < 200;
        EXPECT_EQ(numberPixels > 0, c.numbers);
    }
}

// A changed search term repaints only the lines whose hits changed; the
// screen then shows what a paint of the whole window shows, hits across a
// line break and a coded line included.
TEST_F(EditorTest, ChangedSearchHitsRepaintTheirLinesAndMatchAWholePaint)
{
    // Paint events and the screen grab below need a window that is really shown.
    frame.show();
    // Repeating the sentence lets "cabin. a" match where one copy ends and the next begins with "A
    // cab". Such a long hit can run over a line end, and it shows that this search ignores case.
    const std::wstring words = L"A cab in a tab about abc and the abstract lab of Abba near the blue cabin. ";
    const std::wstring nothing = L"Nothing to find here at all.";
    const auto doc = text({nothing, words + words + words, nothing, words + words, nothing});
    editor->setData(EditorData{{DocRange(doc, Range(0, doc->getLength()))}});
    PassageRegistry::addCodings({PassageRegistry::createCoding(doc, 2, 20, std::make_shared<Code>(L"Red", nullptr))});
    // As while the search bar has the keyboard: no caret blinks.
    editor->setCaretBlink(false);
    const wxRect client(wxPoint(0, 0), editor->GetClientSize());
    const struct {
        const wchar_t* from;
        const wchar_t* to;
    } cases[] = {{L"ab", L"abc"}, {L"abc", L"ab"}, {L"", L"ab"}, {L"ab", L""}, {L"cabin. a", L"cabin. a cab"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.from << "' to '" << c.to << "'");
        editor->setSearch(c.from, 0);
        // Settles the outstanding paints of the old term first, so that the watch sees the ones
        // caused by the new term.
        captureWindow(editor);
        wxRegion painted;
        // Collects the area handed to each paint. Skip passes the event on to the editor's own
        // handler, without which nothing would be drawn.
        const auto watch = [&](wxPaintEvent& event) {
            painted.Union(editor->GetUpdateRegion());
            event.Skip();
        };
        editor->Bind(wxEVT_PAINT, watch);
        editor->setSearch(c.to, 0);
        ASSERT_TRUE(pumpUntil([&] { return !painted.IsEmpty(); }));
        pumpEvents();
        // A change may be painted in several steps, so events are handled for 60 more milliseconds
        // before the region is judged.
        const wxLongLong settled = wxGetLocalTimeMillis();
        pumpUntil([&] { return (wxGetLocalTimeMillis() - settled).GetValue() > 60; });
        // Unbind finds the handler by the same function object, which is why the lambda has a
        // name.
        editor->Unbind(wxEVT_PAINT, watch);
        // Not the whole view: the toolkit hands the paint the box around
        // the changed lines, here below the first paragraph, which has no hit.
        Block* quiet = editor->getFirstBlock();
        // Block tops are in content coordinates; taking off the scroll position gives the window
        // coordinates of the paint region.
        const wxRect quietBand(0, editor->getBlockTop(quiet) - editor->getScrollPosition(), client.width,
                               quiet->getSize().y);
        EXPECT_EQ(painted.Contains(quietBand), wxOutRegion);
        // The screen is grabbed before captureWindow, since a paint of the whole window would
        // cover up what the partial repaint left behind.
        const wxImage partly = grabScreen(wxRect(editor->ClientToScreen(wxPoint(0, 0)), client.GetSize())).ConvertToImage();
        const wxImage whole = captureWindow(editor).ConvertToImage();
        ASSERT_TRUE(partly.IsOk() && whole.IsOk());
        int differing = 0;
        for (int y = 0; y < client.height; ++y)
            for (int x = 0; x < client.width; ++x)
                differing += pixelAt(partly, wxPoint(x, y)) != pixelAt(whole, wxPoint(x, y));
        EXPECT_EQ(differing, 0);
    }
}

// Next to a hit far below paints the view once it stands at the hit, never
// at the place it leaves (the scroll bar paints itself at once as it moves).
TEST_F(EditorTest, NextToAFarHitPaintsOnlyTheViewAtTheHit)
{
    frame.show();
    // Two hundred paragraphs put the single hit at the very end, far outside the view, while the
    // caret is set to 0 so that the search starts at the top.
    std::vector<std::wstring> paragraphs(200, L"Plain words of an interview that fill the lines of the view.");
    paragraphs.back() += L" needle";
    const auto doc = text(paragraphs);
    editor->setData(EditorData{{DocRange(doc, Range(0, doc->getLength()))}});
    editor->setCaretBlink(false);
    captureWindow(editor);
    editor->setSearch(L"needle", 0);
    editor->setCaret(0, doc.get());
    pumpEvents();
    // The position at the view's top as each paint finds it.
    std::vector<int> paintedAt;
    // Notes where the view stands when a paint comes in, before the editor's own handler runs.
    const auto watch = [&](wxPaintEvent& event) {
        paintedAt.push_back(editor->getVisibleAnchor().position);
        event.Skip();
    };
    editor->Bind(wxEVT_PAINT, watch);
    ASSERT_TRUE(editor->findNext(false));
    pumpUntil([&] { return !paintedAt.empty(); });
    pumpEvents();
    editor->Unbind(wxEVT_PAINT, watch);
    EXPECT_GT(editor->getScrollPosition(), 0);
    // Compares the whole list: a paint at the old place or a second one at the new place would add
    // an entry and fail.
    EXPECT_EQ(paintedAt, std::vector<int>{editor->getVisibleAnchor().position});
}

// The comment button goes beside the handled passage's end handle after the
// paint, never from inside it; a passage that dies takes the button away.
TEST_F(EditorTest, CommentButtonFollowsTheEndHandleAfterPainting)
{
    const auto doc = text({L"Words that carry a comment."});
    editor->setData(EditorData{{DocRange(doc, Range(0, doc->getLength()))}});
    // The test holds the only owner of this comment, as it is not registered. The handled passage
    // refers to it without keeping it alive, so the reset further down ends it.
    auto comment = std::make_shared<Comment>(doc, Range(6, 4), nullptr);
    editor->getHandledPassage().setPassage(comment);
    QvButton* button = editor->getCommentButton();
    const wxPoint before = button->GetPosition();
    // The position is compared inside the paint callback, right after drawing: moving a window
    // while painting is what must not happen. The move comes with the events pumped afterwards.
    renderPaint(editor->GetClientSize(), [this, button, before](wxDC& dc) {
        editor->drawIntoDC(dc);
        EXPECT_EQ(button->GetPosition(), before);
    });
    const wxRect end = editor->getHandledPassage().getEndHandleRect();
    ASSERT_NE(end, NO_RECT);
    EXPECT_GT(end.x, editor->getHandledPassage().getStartHandleRect().x);
    pumpEvents();
    // The button stands with a gap to the right of the end handle and level with its top.
    EXPECT_EQ(button->GetPosition(), wxPoint(end.GetRight() + 5, end.y));

    // Shown by hand so that the check at the end sees a real change from visible to hidden.
    button->Show();
    comment.reset();
    renderPaint(editor->GetClientSize(), [this](wxDC& dc) { editor->drawIntoDC(dc); });
    pumpEvents();
    EXPECT_FALSE(button->IsShown());
}

// One marker per visible comment in the right padding, level with the line
// where it begins; a click after the chain changed finds no marker that
// names a block or comment that went.
TEST_F(EditorTest, CommentMarkersStandBesideTheirLines)
{
    const auto project = ProjectRegistry::createProject();
    // The current project is shared by the whole program, so the end of the test unsets it before
    // closing the project.
    ProjectRegistry::setCurrentProject(project);
    const auto doc = text({L"first paragraph", L"second paragraph", L"third paragraph"});
    DocumentRegistry::addDocument(doc, -1, project, false);
    const int third = doc->getParagraphStart(2);
    // Paragraph three starts at 33, so this comment runs from 3 to 35 and touches three blocks,
    // yet it gets one marker, at its first line.
    const auto spanning = PassageRegistry::createComment(doc, Range(3, third - 3 + 2), nullptr);
    const auto late = PassageRegistry::createComment(doc, Range(third + 6, 4), nullptr);
    PassageRegistry::addComment(spanning, false);
    PassageRegistry::addComment(late, false);
    editor->setData(EditorData{{DocRange(doc, Range(0, doc->getLength()))}});
    renderPaint(editor->GetClientSize(), [this](wxDC& dc) { editor->drawIntoDC(dc); });

    const auto& markers = editor->getVisibleComments().getMarkers();
    ASSERT_EQ(markers.size(), 2u);
    // Markers are 24 pixels square and stand directly left of the scroll bar.
    const int x = editor->GetClientSize().x - editor->getScrollBar()->GetSize().x - 24;
    Block* first = editor->getFirstBlock();
    Block* last = first->lastOfChain();
    EXPECT_EQ(markers[0].rect, wxRect(x, 20 + first->rectOfPosition(3).y, 24, 24));
    // A rectangle from rectOfPosition is relative to its block, so the block's top is added. For
    // the first block that top is the padding of 20.
    EXPECT_EQ(markers[1].rect.GetPosition(),
              wxPoint(x, editor->getBlockTop(last) + last->rectOfPosition(third + 6).y));
    EXPECT_EQ(editor->markerAt(markers[1].rect.GetPosition() + wxPoint(2, 2)).comment.lock(), late);

    // Copied as a point because markers refers to the editor's own list, which clear() may change.
    const wxPoint onFirst = markers[0].rect.GetPosition() + wxPoint(2, 2);
    editor->clear();
    EXPECT_TRUE(editor->markerAt(onFirst).isEmpty());
    ProjectRegistry::setCurrentProject(nullptr);
    ProjectRegistry::closeProject(project);
}

} // namespace

namespace {

// What a layout decided: every token's size and every line of every block.
struct LaidOut {
    struct Token {
        std::wstring text;
        int width, height, kerning;
        bool operator==(const Token&) const = default;
    };
    struct Line {
        int offset;
        wxRect start, end;
        bool operator==(const Line&) const = default;
    };
    std::vector<Token> tokens;
    std::vector<Line> lines;
    std::vector<wxRect> blocks;
    bool operator==(const LaidOut&) const = default;
    // The first difference, for a failure's message.
    friend std::ostream& operator<<(std::ostream& out, const LaidOut& laid)
    {
        out << laid.tokens.size() << " tokens, " << laid.lines.size() << " lines, " << laid.blocks.size()
            << " blocks:";
        for (const Token& token : laid.tokens)
            out << " [" << wxString(token.text).utf8_string() << "] " << token.width << "x" << token.height << "-"
                << token.kerning;
        for (const Line& line : laid.lines)
            out << " @" << line.offset << " " << line.start.x << "," << line.start.y << " " << line.end.x << ","
                << line.end.y;
        for (const wxRect& block : laid.blocks)
            out << " {" << block.x << "," << block.y << " " << block.width << "x" << block.height << "}";
        return out;
    }
};

LaidOut laidOut(Editor& editor)
{
    LaidOut result;
    for (Block* block = editor.getFirstBlock(); block; block = block->getNext()) {
        result.blocks.emplace_back(block->getOrigin(), block->getSize());
        // Held in a variable so that the list lives as long as the loop over its tokens.
        const StyledTokenList tokens = block->copyTokens();
        for (const auto& token : tokens.getTokens())
            result.tokens.push_back({token->text.ToStdWstring(), token->width, token->height, token->kerning});
        // Starts and ends of lines are matched by their offset. A start without an end gets an
        // empty rectangle, so it still takes part in the comparison and at() is not called for a
        // missing key.
        const auto& ends = block->getLineEnds();
        for (const auto& [offset, rect] : block->getLineStarts())
            result.lines.push_back({offset, rect, ends.count(offset) ? ends.at(offset) : wxRect()});
    }
    return result;
}

} // namespace

// An editor built after another one measured the same words takes their
// sizes without measuring, and lays out exactly as one measuring afresh: at
// the first zoom, after a zoom change and after a new font.
TEST_F(EditorTest, SizesMeasuredByAnotherEditorLayOutAsMeasuringAfresh)
{
    const std::wstring words = L"Wavy Toffee, AVATAR fifty-five: \"Lyft office\" (interviewer) yes. ";
    const auto doc = text({words + words + words, L"W", words, L"Interviewer:\tWell\t\tyes  no"});
    // A copy of the shared font: changing its size leaves the standard font as it was for other
    // editors.
    wxFont larger = Fonts::getFont(EDITOR_STANDARD_FONT);
    larger.SetPointSize(larger.GetPointSize() + 2);
    // The steps add up. At index 3 an editor has gone through the zoom of +0.4, the larger font
    // and the zoom of -0.2, so it stands 0.2 above its first zoom with the larger font.
    const std::function<void(Editor&)> changes[] = {
        [](Editor&) {},
        [](Editor& editor) { editor.zoomBy(0.4); },
        [&larger](Editor& editor) { editor.setFont(larger); },
        [](Editor& editor) { editor.zoomBy(-0.2); },
    };
    const auto fill = [&doc](Editor& editor) {
        editor.SetSize(0, 0, 500, 400);
        editor.addDocumentRange(doc, 0, 0, false);
        editor.relayout(false, L"");
    };
    // An editor of its own sizes, its zoom and font set before it measures.
    const auto fresh = [this, &fill, &changes](std::size_t upTo) {
        EditorContext own;
        own.measuredTexts = std::make_shared<MeasuredTexts>();
        auto* made = new Editor(frame.frame(), wxID_ANY);
        for (std::size_t i = 0; i <= upTo; ++i)
            changes[i](*made);
        fill(*made);
        const LaidOut result = laidOut(*made);
        made->Destroy();
        return result;
    };

    // The first and second editor share the measured sizes of this context, which outlives them:
    // both are destroyed at the end of the test, before it goes.
    EditorContext program;
    program.measuredTexts = std::make_shared<MeasuredTexts>();
    auto* first = new Editor(frame.frame(), wxID_ANY);
    fill(*first);
    const std::size_t measured = program.measuredTexts->getKeptCount();
    // Without this, a store that keeps nothing would pass the comparisons of the count below as 0
    // equal to 0.
    ASSERT_GT(measured, 0u);
    auto* second = new Editor(frame.frame(), wxID_ANY);
    fill(*second);
    EXPECT_EQ(program.measuredTexts->getKeptCount(), measured); // nothing measured again
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        changes[i](*first);
        first->relayout(false, L"");
        // Read between the two layouts: the first editor may add sizes for the new zoom or font,
        // the second one must then find them there and leave the count as it is.
        const std::size_t kept = program.measuredTexts->getKeptCount();
        changes[i](*second);
        second->relayout(false, L"");
        EXPECT_EQ(program.measuredTexts->getKeptCount(), kept);
        const LaidOut expected = fresh(i);
        // Two empty layouts would be equal as well, so the reference must hold tokens before it is
        // compared.
        ASSERT_FALSE(expected.tokens.empty());
        EXPECT_EQ(laidOut(*first), expected);
        EXPECT_EQ(laidOut(*second), expected);
    }
    first->Destroy();
    second->Destroy();
}
