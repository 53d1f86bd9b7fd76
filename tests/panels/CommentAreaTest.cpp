// The comment area: the memo created by the first typing key (and only by
// one), undo and redo of it, the place each entity's memo is left with, and
// the font that follows the preference.
#include "DrawnThumb.h"
#include "PanelFixture.h"
#include "base/Constants.h"
#include "data/Memo.h"
#include "gui/DrawingUtils.h"
#include "gui/GlobalEventCatcher.h"
#include "panels/CommentArea.h"
#include "panels/CommentSelector.h"

namespace {

// The tests drive one area through its selector and through keys given to the global catchers,
// then read the outcome from the entity's memo, the editor's first block and the command stack.
class CommentAreaTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // wxWidgets stretches the only child of a frame over its client area. This second child
        // prevents that, so the area keeps the 480 by 300 pixels given below.
        new wxPanel(frame->frame(), wxID_ANY, wxPoint(0, 390), wxSize(5, 5));
        area = new CommentArea(frame->frame(), wxID_ANY);
        area->SetSize(0, 0, 480, 300);
        frame->show();
    }
    void select(const std::shared_ptr<Memoable>& entity)
    {
        area->getCommentSelector()->setData(CommentSelectorData{{entity}});
    }
    // A key down as the application's event filter hands it to the catchers.
    static void key(wxWindow* from, int code, int modifiers = wxMOD_NONE, wxChar unicode = WXK_NONE)
    {
        wxKeyEvent event = madeKeyEvent(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.m_uniChar = unicode;
        event.SetControlDown(modifiers & wxMOD_CONTROL);
        // On macOS wxWidgets takes the Command key for Control and reports the real one as raw
        // Control, so both are set and the key reads the same on each platform.
        event.SetRawControlDown(modifiers & wxMOD_CONTROL);
        event.SetAltDown(modifiers & wxMOD_ALT);
        event.SetShiftDown(modifiers & wxMOD_SHIFT);
        event.SetEventObject(from);
        GlobalEventCatcher::dispatchEvent(event, nullptr);
    }
    static bool hasMemo(const std::shared_ptr<Memoable>& entity)
    {
        // Having no memo shows either as a null pointer or as the registry's null memo, and both
        // count as none.
        const auto memo = entity->getMemo();
        return memo && memo != DocumentRegistry::getNullMemo();
    }
    std::shared_ptr<Document> shown() { return area->getEditor()->getFirstBlock()->getDocument(); }

    CommentArea* area = nullptr;
};

} // namespace

TEST_F(CommentAreaTest, TypingIntoThePlaceholderCreatesTheMemoOnce)
{
    const Code::Ptr p = codes["P"];
    select(p);
    ASSERT_TRUE(area->showsPlaceholder());
    // Events left over from the selection run first, so that none of them can mark the project
    // modified after the saved point set on the next line.
    qvtest::pumpEvents();
    stack->setModified(false);
    key(area->getEditor(), 'X', wxMOD_NONE, 'x');
    ASSERT_TRUE(hasMemo(p));
    EXPECT_EQ(shown(), p->getMemo());
    EXPECT_FALSE(area->showsPlaceholder());
    // A second key finds the memo there.
    const auto memo = p->getMemo();
    key(area->getEditor(), 'Y', wxMOD_NONE, 'y');
    EXPECT_EQ(p->getMemo(), memo);

    // One undo must take the memo away. Had the second key added a step of its own, this call
    // would revert only that step and the memo would still be there.
    stack->undo();
    EXPECT_FALSE(hasMemo(p));
    EXPECT_TRUE(area->showsPlaceholder());
    stack->redo();
    ASSERT_TRUE(hasMemo(p));
    EXPECT_EQ(shown(), p->getMemo());
    EXPECT_TRUE(stack->isModified());
    // The creation is a single step above the saved point: redo goes one past it and reads as
    // modified, this undo returns to it and reads as unmodified.
    stack->undo();
    EXPECT_FALSE(stack->isModified());
}

TEST_F(CommentAreaTest, KeysThatTypeNothingCreateNothing)
{
    auto* other = new CommentArea(frame->frame(), wxID_ANY);
    const Code::Ptr q = codes["Q"];
    struct Case {
        const char* what;
        bool select;
        bool fromOther;
        int code;
        int modifiers;
        wxChar unicode;
    };
    // Ctrl+C and Alt+x carry a character and Esc carries 27, so a character in the event is not
    // enough to create a memo; the modifiers and the kind of character count too.
    const Case cases[] = {
        {"Shift alone", true, false, WXK_SHIFT, wxMOD_SHIFT, WXK_NONE},
        {"Ctrl alone", true, false, WXK_CONTROL, wxMOD_CONTROL, WXK_NONE},
        {"Ctrl+C", true, false, 'C', wxMOD_CONTROL, 'c'},
        {"an arrow", true, false, WXK_LEFT, wxMOD_NONE, WXK_NONE},
        {"Esc", true, false, WXK_ESCAPE, wxMOD_NONE, 27},
        {"F2", true, false, WXK_F2, wxMOD_NONE, WXK_NONE},
        {"Alt+x", true, false, 'X', wxMOD_ALT, 'x'},
        {"a letter in the other area", true, true, 'X', wxMOD_NONE, 'x'},
        {"a letter with nothing selected", false, false, 'X', wxMOD_NONE, 'x'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.select)
            select(q);
        else
            area->getCommentSelector()->setData(CommentSelectorData{});
        // Saved now: any new undo step would leave the project modified.
        qvtest::pumpEvents();
        stack->setModified(false);
        key(c.fromOther ? other->getEditor() : area->getEditor(), c.code, c.modifiers, c.unicode);
        EXPECT_FALSE(hasMemo(q));
        qvtest::pumpEvents();
        EXPECT_FALSE(stack->isModified());
    }
    // Keys that do type: Enter, Tab, paste.
    for (auto [code, modifiers] : {std::pair{int(WXK_RETURN), int(wxMOD_NONE)}, std::pair{int(WXK_TAB), int(wxMOD_NONE)},
                                   std::pair{int('V'), int(wxMOD_CONTROL)}}) {
        select(q);
        key(area->getEditor(), code, modifiers);
        EXPECT_TRUE(hasMemo(q)) << code;
        // The undo takes the memo away again, so that the next key also starts from an entity
        // without one.
        stack->undo();
    }
}

TEST_F(CommentAreaTest, EachEntityKeepsItsPlace)
{
    CommandStack::execute(Command::createNewEmptyDocumentCommand(texts[0]));
    auto memo = texts[0]->getMemo();
    ASSERT_TRUE(memo);
    memo->insertText(0, L"A memo of some length for the caret", {});
    CommentSelectorData both{{texts[0], codes["P"]}};
    area->getCommentSelector()->setData(both);
    // setData selects the last entity of the list, here P, so T1 has to be selected by a call of
    // its own.
    area->getCommentSelector()->select(texts[0], false);
    Editor* editor = area->getEditor();
    ASSERT_EQ(shown(), memo);
    // Position 7 lies after "A memo ", inside the 35 characters, and differs from 0, where a memo
    // without a stored place opens.
    editor->setCaret(7, memo.get());
    area->getCommentSelector()->select(codes["P"], false);
    EXPECT_NE(shown(), memo);
    area->getCommentSelector()->select(texts[0], false);
    EXPECT_EQ(editor->getCaretPosition(), 7);

    // After a reset the memo opens at its start.
    area->reset();
    EXPECT_EQ(area->getCurrentItem(), 0);
    EXPECT_EQ(area->countPlaces(), 0u);
    area->getCommentSelector()->setData(CommentSelectorData{{texts[0]}});
    EXPECT_EQ(editor->getCaretPosition(), 0);

    // The place of a deleted entity goes with it.
    area->getCommentSelector()->setData(both);
    area->getCommentSelector()->select(texts[0], false);
    // With no place stored, before - 1 below would wrap round to the largest size_t, so the test
    // stops here first.
    ASSERT_GT(area->countPlaces(), 0u);
    const size_t before = area->countPlaces();
    CommandStack::execute(Command::createDeleteCodeCommand(codes["P"]));
    EXPECT_EQ(area->countPlaces(), before - 1);
}

TEST_F(CommentAreaTest, FontFollowsTheMonospacePreference)
{
    PreferenceManager& prefs = PreferenceManager::preferences();
    for (const char* value : {"1", "0", "1"}) {
        prefs.set(COMMENT_AS_MONO, value);
        // No events are pumped in between, so the editor has to change within the call of set.
        // std::string makes this a comparison of characters, not of addresses.
        EXPECT_EQ(area->getEditor()->isMonospace(), std::string(value) == "1") << value;
    }
    prefs.set(COMMENT_AS_MONO, "0");
}

TEST_F(CommentAreaTest, ScrollBarKeepsItsEndMargin)
{
    // The thumb scrolled to the end stops this many pixels above the bar's
    // bottom; at the start it touches the top.
    ElementStyleRegistry& styles = ElementStyleRegistry::getInstance();
    std::wstring lines;
    for (int i = 0; i < 60; ++i)
        lines += L"A line of the memo\n";
    CommandStack::execute(Command::createNewEmptyDocumentCommand(texts[2]));
    texts[2]->getMemo()->insertText(0, lines, {});
    // Each pair is a style and the margin expected with it: on a bar 300 pixels high the thumb's
    // last row is 300 - 1 - 6 = 293 with style 2 and 299 with style 0.
    for (const auto& [style, margin] : {std::pair{2, 6}, std::pair{0, 0}}) {
        SCOPED_TRACE(style);
        styles.distribute(ElementStyleChange(style, 0));
        auto* shown = new CommentArea(frame->frame(), wxID_ANY);
        shown->SetSize(0, 0, 480, 300);
        shown->getCommentSelector()->setData(CommentSelectorData{{texts[2]}});
        qvtest::pumpEvents();
        ScrollBar* bar = shown->getEditor()->getScrollBar();
        ASSERT_TRUE(bar->contentExceedsView());
        bar->scrollTo(0, ScrollBar::SCROLL_PLAIN);
        EXPECT_EQ(qvtest::drawnThumb(bar).GetTop(), 0);
        bar->scrollTo(bar->getContentLength(), ScrollBar::SCROLL_PLAIN);
        EXPECT_EQ(qvtest::drawnThumb(bar).GetBottom(), bar->GetSize().y - 1 - margin);
        shown->Destroy();
    }
    // The registry outlives the test, so the initial style is put back for the tests that follow.
    styles.distribute(ElementStyleChange(ElementStyleRegistry::initialStyle, 0));
}
