// A long text is laid out where it is seen: the blocks out of view carry an
// estimated height until they are shown or asked about. What they show and
// answer then must be what a layout of every block at once gives.
#include "editor/Editor.h"

#include "GuiTest.h"
#include "data/StyleMap.h"
#include "data/Text.h"
#include "editor/text/StyledTokenList.h"
#include "gui/Fonts.h"
#include "gui/ScrollBar.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace qvtest;

struct StyleRun {
    int start, length, flag;
};

struct LayoutCase {
    const char* name;
    std::vector<std::wstring> paragraphs;
    std::vector<StyleRun> styles = {};
    bool mono = false;
};

// Enough paragraphs that most of them lie below the view.
std::vector<std::wstring> repeated(const std::vector<std::wstring>& some, int count = 36)
{
    std::vector<std::wstring> all;
    for (int i = 0; i < count; ++i)
        all.push_back(some[size_t(i) % some.size()]);
    return all;
}

const std::wstring STAMP = TIMESTAMP_CHAR.ToStdWstring();

const std::vector<LayoutCase>& layoutCases()
{
    static const std::vector<LayoutCase> cases = {
        {"prose",
         repeated({L"Anna: I was looking for something with people, at first only a summer job, then I stayed "
                   L"for more years than I had planned, and I do not regret one of them.",
                   L"Interviewer: Why?", L""})},
        {"styles across words",
         repeated({L"Bold half-words and italic runs that start inside one word and end inside another one, "
                   L"over and over again until the line wraps."}),
         {{0, 2, STYLE_BOLD}, {20, 31, STYLE_ITALIC}, {300, 900, STYLE_BOLD},
          {1500, 40, STYLE_UNDERLINE}, {2000, 3000, STYLE_ITALIC}}},
        {"long words and tabs",
         repeated({std::wstring(140, L'w') + L" after a word wider than the line",
                   L"col\tcol\t\tcol and then\ttabs\tinside\ta line that is long enough to wrap at least once"})},
        {"time stamps",
         repeated({STAMP + L"Interviewer: a turn that starts with a time stamp and goes on for a while",
                   L"Anna: one " + STAMP + L"in the middle and one at the end " + STAMP})},
        {"monospaced", repeated({L"Fixed\tcells for every character of a line that is long enough to wrap "
                                 L"twice at the width of the editor here."}),
         {}, true},
    };
    return cases;
}

std::shared_ptr<Text> makeText(const LayoutCase& c)
{
    auto text = std::make_shared<Text>(L"Interview", c.paragraphs, nullptr, nullptr);
    const std::wstring& content = text->getContent();
    int ms = 0;
    for (size_t at = content.find(STAMP); at != std::wstring::npos; at = content.find(STAMP, at + 1))
        text->addTimestamp(int(at), ms += 1500);
    for (const StyleRun& run : c.styles)
        text->addStyle(Range(run.start, run.length), run.flag);
    return text;
}

// What the layout of a block answers.
struct BlockLayout {
    wxSize size;
    std::map<int, wxRect> lineStarts;
    std::map<int, wxRect> lineEnds;
    std::vector<wxRect> carets;
    std::vector<int> hits;

    bool operator==(const BlockLayout&) const = default;
};

BlockLayout layoutOf(Block* block)
{
    BlockLayout out;
    for (int p = block->getStart(); p <= block->getEnd(); ++p)
        out.carets.push_back(block->rectOfPosition(p));
    out.size = block->getSize();
    out.lineStarts = block->getLineStarts();
    out.lineEnds = block->getLineEnds();
    for (int y = 0; y < out.size.y; y += 5) {
        for (const int x : {0, 37, 150, 290, 400}) {
            wxRect caret;
            out.hits.push_back(block->positionAt(x, y, caret));
        }
    }
    return out;
}

class EditorLazyLayoutTest : public testing::Test {
protected:
    EditorLazyLayoutTest() : frame(wxSize(500, 400))
    {
        editor = new Editor(frame.frame(), 284);
        editor->SetSize(0, 0, 500, 400);
        pumpEvents();
    }

    // Opens the text as a shown editor does; lazily only when asked.
    void open(const std::shared_ptr<Text>& text, bool lazy, bool mono)
    {
        editor->setFont(Fonts::getFont(mono ? EDITOR_MONO_FONT : EDITOR_STANDARD_FONT));
        editor->setLazyLayoutCharacters(lazy ? 0 : Editor::LAZY_LAYOUT_CHARACTERS * 1000);
        editor->setData(EditorData{{DocRange(text, Range(0, text->getLength()))}});
        editor->relayout(false, L"");
        pumpEvents();
    }

    std::vector<Block*> blocks()
    {
        std::vector<Block*> all;
        for (Block* block = editor->getFirstBlock(); block; block = block->getNext())
            all.push_back(block);
        return all;
    }

    int estimatedCount()
    {
        int count = 0;
        for (Block* block : blocks())
            count += block->isEstimated() ? 1 : 0;
        return count;
    }

    void paint()
    {
        (void)renderPaint(editor->GetClientSize(), [this](wxDC& dc) { editor->drawIntoDC(dc); });
    }

    // The text position under a point of the view; -1 for none.
    int positionOnScreen(int y)
    {
        Block* block = nullptr;
        wxRect rect;
        const int offset = editor->hitTest(120, y, block, rect);
        return block ? block->getStart() + offset : -1;
    }

    // The text positions under points of the view, from top to bottom.
    std::vector<int> positionsInView()
    {
        std::vector<int> out;
        for (int y = 5; y < editor->GetClientSize().y; y += 17)
            out.push_back(positionOnScreen(y));
        return out;
    }

    // Every block in view is laid out, none estimated.
    void expectViewMeasured()
    {
        for (int y = 0; y < editor->GetClientSize().y; y += 10) {
            Block* block = editor->getBlockAt(0, editor->getScrollPosition() + y);
            ASSERT_TRUE(block);
            EXPECT_FALSE(block->isEstimated()) << y;
        }
    }

    TestFrame frame;
    Editor* editor = nullptr;
};

// Switching the shown text's font lays it out again whole, as opening it in
// that font does: no word keeps the old font's place.
TEST_F(EditorLazyLayoutTest, AFontSwitchLaysTheShownTextOutAgain)
{
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        const auto text = makeText(c);
        open(text, false, !c.mono);
        editor->setFont(Fonts::getFont(c.mono ? EDITOR_MONO_FONT : EDITOR_STANDARD_FONT));
        pumpEvents();
        std::vector<BlockLayout> switched;
        for (Block* block : blocks())
            switched.push_back(layoutOf(block));
        open(text, false, c.mono);
        std::vector<BlockLayout> fresh;
        for (Block* block : blocks())
            fresh.push_back(layoutOf(block));
        EXPECT_TRUE(switched == fresh);
    }
}

TEST_F(EditorLazyLayoutTest, EstimatedBlocksLayOutAsAllAtOnce)
{
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        const auto text = makeText(c);
        open(text, false, c.mono);
        ASSERT_EQ(estimatedCount(), 0);
        std::vector<BlockLayout> eager;
        for (Block* block : blocks())
            eager.push_back(layoutOf(block));
        const int eagerHeight = editor->getContentSize().y;

        open(text, true, c.mono);
        const std::vector<Block*> lazy = blocks();
        ASSERT_EQ(lazy.size(), eager.size());
        EXPECT_GT(estimatedCount(), int(lazy.size()) / 2);
        // Asked from the last block up, so every answer comes from a block
        // laid out on demand behind estimated ones.
        for (size_t i = lazy.size(); i-- > 0;) {
            SCOPED_TRACE(i);
            EXPECT_EQ(layoutOf(lazy[i]), eager[i]);
        }
        EXPECT_EQ(estimatedCount(), 0);
        (void)editor->getBlockAt(0, 0);
        EXPECT_EQ(editor->getContentSize().y, eagerHeight) << "the scroll range ends at the measured end";
    }
}

// A long text just put in is dirty in every block; showing its memos (as
// the window does on showing a text) lays out only what is dirty, and that
// must still be measured only where it is seen.
TEST_F(EditorLazyLayoutTest, ALongTextPutInIsMeasuredWhereItIsSeen)
{
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        const auto text = makeText(c);
        editor->setFont(Fonts::getFont(c.mono ? EDITOR_MONO_FONT : EDITOR_STANDARD_FONT));
        editor->setLazyLayoutCharacters(0);
        editor->setData(EditorData{{DocRange(text, Range(0, text->getLength()))}});
        editor->showAllMemos();
        pumpEvents();
        paint();
        EXPECT_GT(estimatedCount(), int(blocks().size()) / 2);
        expectViewMeasured();
    }
}

// Jumping to the end shows what a fully laid out editor shows there, and a
// paint anywhere leaves no estimate in view.
TEST_F(EditorLazyLayoutTest, JumpToEndLandsWhereTheFullLayoutDoes)
{
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        const auto text = makeText(c);
        std::vector<int> shown[2];
        int endBelowTop[2] = {0, 0};
        for (const bool lazy : {false, true}) {
            open(text, lazy, c.mono);
            paint();
            editor->scrollToPosition(text.get(), text->getLength(), 0, ScrollBar::SCROLL_END);
            pumpEvents();
            paint();
            shown[lazy] = positionsInView();
            endBelowTop[lazy] = editor->getContentSize().y - editor->getScrollPosition();
            Block* last = nullptr;
            wxRect rect;
            editor->hitTest(120, editor->GetClientSize().y - 21, last, rect);
            EXPECT_EQ(last, editor->getFirstBlock()->lastOfChain());
        }
        EXPECT_EQ(shown[1], shown[0]);
        EXPECT_EQ(endBelowTop[1], endBelowTop[0]);

        // Back to the start, then to the middle by the bar: the blocks in
        // view are measured.
        editor->scrollToPosition(text.get(), 0, 0, ScrollBar::SCROLL_PLAIN);
        pumpEvents();
        paint();
        EXPECT_EQ(editor->getBlockAt(0, editor->getScrollPosition()), editor->getFirstBlock());
        editor->scrollTo(editor->getContentSize().y / 2, ScrollBar::SCROLL_PLAIN);
        pumpEvents();
        paint();
        expectViewMeasured();
    }
}

// Blocks measured in place of their estimates above the view do not move
// the text already shown: a page up shows it exactly one page lower.
TEST_F(EditorLazyLayoutTest, ShownTextStaysWhileBlocksAboveAreMeasured)
{
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        const auto text = makeText(c);
        open(text, true, c.mono);
        editor->scrollToPosition(text.get(), text->getLength(), 0, ScrollBar::SCROLL_END);
        pumpEvents();
        paint();
        std::vector<int> before;
        for (int y = 5; y < 95; y += 10)
            before.push_back(positionOnScreen(y));
        const int page = 300;
        editor->scrollTo(editor->getScrollPosition() - page, ScrollBar::SCROLL_PLAIN);
        pumpEvents();
        paint();
        std::vector<int> after;
        for (int y = 5; y < 95; y += 10)
            after.push_back(positionOnScreen(y + page));
        EXPECT_EQ(after, before);
        expectViewMeasured();
    }
}

} // namespace
