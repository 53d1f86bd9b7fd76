// One memo visibility for tool bars, editors and the memo hotkey: who follows
// whom, one toggle per key press, and nothing reached after it is gone.
#include "controllers/ToolBarEditorController.h"

#include "FakeToolBar.h"
#include "GuiTest.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "controllers/ToolBarButtonController.h"
#include "editor/Editor.h"
#include "gui/DrawingUtils.h"
#include "gui/QvButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using qvtest::FakeToolBar;

wxKeyEvent memoKey(wxWindow* from, long timestamp)
{
    // Ctrl+Shift+M, the default binding.
    wxKeyEvent event = madeKeyEvent(wxEVT_KEY_DOWN);
    event.m_keyCode = 'M';
    event.SetControlDown(true);
    event.SetRawControlDown(true);
    event.SetShiftDown(true);
    event.SetTimestamp(timestamp);
    event.SetEventObject(from);
    return event;
}

// False when a catcher consumed the key.
bool dispatchKey(wxKeyEvent event)
{
    return GlobalEventCatcher::dispatchEvent(event, nullptr);
}

class ToolBarEditorControllerTest : public ::testing::Test {
protected:
    ToolBarEditorControllerTest()
    {
        HotkeyManager::getInstance()->setBinding(SHOW_HIDE_MEMOS_KEY, "CTRL+SHIFT+77");
    }
    Editor* makeEditor()
    {
        auto* editor = new Editor(frame.frame(), wxID_ANY);
        editor->SetSize(0, 0, 200, 100);
        return editor;
    }

    qvtest::TestFrame frame;
    ToolBarEditorController controller;
};

TEST_F(ToolBarEditorControllerTest, SwitchesAndHotkeyShareOneVisibility)
{
    FakeToolBar horizontal, vertical;
    Editor* first = makeEditor();
    Editor* second = makeEditor();
    Subscription links[] = {controller.registerToolBar(&horizontal), controller.registerToolBar(&vertical),
                            controller.registerEditor(first), controller.registerEditor(second)};
    wxKeyEvent press = memoKey(first, 0);
    struct Step {
        const char* what;
        std::function<bool()> act; // false: the event was consumed
        bool consumed;
        bool shown;
    };
    const Step steps[] = {
        {"click on one bar", [&] { horizontal.clickMemo(); return true; }, false, false},
        {"click on the other", [&] { vertical.clickMemo(); return true; }, false, true},
        {"hotkey", [&] { return GlobalEventCatcher::dispatchEvent(press, nullptr); }, true, false},
        // The same press handed on again, and another event of it.
        {"same press again", [&] { return GlobalEventCatcher::dispatchEvent(press, nullptr); }, false, false},
        {"same press, copy", [&] { return dispatchKey(memoKey(second, 0)); }, false, false},
        // Once the loop has turned, a new press toggles although its stamp is the same.
        {"next press", [&] { qvtest::pumpEvents(); return dispatchKey(memoKey(first, 0)); }, true, true},
        {"stamped press", [&] { qvtest::pumpEvents(); return dispatchKey(memoKey(first, 4711)); }, true, false},
        {"other key", [&] { qvtest::pumpEvents(); wxKeyEvent other = memoKey(first, 5); other.SetShiftDown(false);
             return dispatchKey(other); }, false, false},
        {"setter", [&] { controller.setMemosShown(true); return true; }, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(!step.act(), step.consumed);
        EXPECT_EQ(controller.isMemosShown(), step.shown);
        EXPECT_EQ(horizontal.memo, step.shown);
        EXPECT_EQ(vertical.memo, step.shown);
        EXPECT_EQ(first->isMemosShown(), step.shown);
        EXPECT_EQ(second->isMemosShown(), step.shown);
    }

    // Hidden: what comes later starts hidden.
    controller.setMemosShown(false);
    FakeToolBar late;
    Subscription lateBar = controller.registerToolBar(&late);
    EXPECT_FALSE(late.memo);
    Editor* lateEditor = makeEditor();
    Subscription lateLink = controller.registerEditor(lateEditor);
    EXPECT_FALSE(lateEditor->isMemosShown());
}

TEST_F(ToolBarEditorControllerTest, AnActiveEditorShowsItsOwnStateOnTheSwitchesOnly)
{
    FakeToolBar bar;
    Editor* editor = makeEditor();
    Editor* other = makeEditor();
    Subscription links[] = {controller.registerToolBar(&bar), controller.registerEditor(editor),
                            controller.registerEditor(other)};
    editor->setMemosShown(false);
    editor->setActive(true);
    EXPECT_FALSE(bar.memo);
    EXPECT_TRUE(controller.isMemosShown());
    EXPECT_TRUE(other->isMemosShown());
    // The next press negates the shared state, not the switch's.
    EXPECT_FALSE(dispatchKey(memoKey(editor, 1)));
    EXPECT_FALSE(controller.isMemosShown());
    EXPECT_FALSE(other->isMemosShown());
    editor->setActive(false);
}

TEST_F(ToolBarEditorControllerTest, NothingGoneIsReached)
{
    // An editor added twice leaves with both entries and both handlers.
    auto bar = std::make_unique<FakeToolBar>();
    Subscription barLink = controller.registerToolBar(bar.get());
    Editor* twice = makeEditor();
    controller.addEditor(twice);
    controller.addEditor(twice);
    EXPECT_EQ(controller.getEditorCount(), 2u);
    controller.removeEditor(twice);
    EXPECT_EQ(controller.getEditorCount(), 0u);
    bar->memoSets = 0;
    twice->setActive(true);
    EXPECT_EQ(bar->memoSets, 0);
    twice->setActive(false);
    // Removing one never added changes nothing.
    controller.removeEditor(makeEditor());

    // An editor destroyed with its subscription held, another whose
    // subscription ended, a tool bar whose subscription ended: the hotkey
    // and the setter run clean (the address checks watch).
    Editor* destroyed = makeEditor();
    Subscription kept = controller.registerEditor(destroyed);
    Editor* left = makeEditor();
    controller.registerEditor(left).end();
    destroyed->Destroy();
    qvtest::pumpEvents();
    barLink.end();
    bar.reset();
    EXPECT_FALSE(dispatchKey(memoKey(left, 9)));
    EXPECT_FALSE(controller.isMemosShown());
    EXPECT_TRUE(left->isMemosShown()) << "no longer registered";
    controller.setMemosShown(true);
    kept.end();
    EXPECT_EQ(controller.getEditorCount(), 0u);
}

TEST(ToolBarButtonControllerLinks, EitherBarsIconWidthReachesTheFollowers)
{
    qvtest::TestFrame frame;
    auto* follower = new QvButton(frame.frame(), wxID_ANY, wxSize(18, 18), std::string(), wxALIGN_CENTER);
    follower->followToolBarIconSize();
    FakeToolBar horizontal, vertical;
    ToolBarButtonController* controller = ToolBarButtonController::getInstance();
    controller->setToolBar(&horizontal);
    controller->setToolBar(&vertical);
    struct Case {
        FakeToolBar* bar;
        double width;
        wxSize size;
    };
    const Case cases[] = {{&horizontal, 23.9, {23, 23}}, {&vertical, 0.5, {0, 0}}, {&horizontal, 21.751, {21, 21}}};
    for (const Case& c : cases) {
        c.bar->iconWidth = c.width;
        c.bar->notify(ToolBarAction::ICON_WIDTH_CHANGED);
        EXPECT_EQ(follower->getIconSize(), c.size) << c.width;
    }
}

} // namespace
