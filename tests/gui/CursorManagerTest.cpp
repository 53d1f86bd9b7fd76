// The cursor manager: the owner rule, counted busy cursors, owner-checked
// release and the set-cursor events it consumes while a cursor is held.
#include "FilterEventHarness.h"
#include "CallbackScope.h"
#include "GuiTest.h"
#include "gui/CursorManager.h"

#include <wx/panel.h>
#include <wx/utils.h>

namespace {

class CursorManagerTest : public ::testing::Test {
protected:
    CursorManagerTest() : m_frame(wxSize(200, 100)), m_editor(new wxPanel(m_frame.frame())) {}
    ~CursorManagerTest() override { manager().forceReset(); }
    static CursorManager& manager() { return CursorManager::getInstance(); }

    // What a window under the pointer gets when it asks for its cursor.
    bool sendSetCursor(wxWindow* window, wxCursor* cursor)
    {
        wxSetCursorEvent event(5, 5);
        event.SetEventObject(window);
        const bool processed = window->ProcessWindowEvent(event);
        *cursor = event.GetCursor();
        return processed;
    }

    qvtest::TestFrame m_frame;
    wxPanel* m_editor;
    FilterEventHarness m_filter;
    const int m_splitter = 0; // stand-ins for the parts that own the cursor
    const int m_loader = 0;
};

TEST_F(CursorManagerTest, AnOwnerKeepsTheCursor)
{
    manager().setSizeWECursor(nullptr, &m_splitter);
    EXPECT_TRUE(manager().hasOwner());
    // The editor asks without owner: nothing changes.
    manager().setHandCursor(m_editor, nullptr);
    EXPECT_FALSE(m_editor->GetCursor().IsOk());
    // Windows under the pointer get the held cursor in their consumed event.
    wxCursor offered;
    EXPECT_TRUE(sendSetCursor(m_editor, &offered));
    EXPECT_TRUE(offered.IsOk());
    // Someone else's reset leaves the hold alone; the owner's ends it.
    manager().resetCursor(&m_loader);
    manager().resetCursor(nullptr);
    EXPECT_TRUE(manager().hasOwner());
    manager().resetCursor(&m_splitter);
    EXPECT_FALSE(manager().hasOwner());
    EXPECT_FALSE(sendSetCursor(m_editor, &offered));
    manager().setHandCursor(m_editor, nullptr);
    EXPECT_TRUE(m_editor->GetCursor().IsOk());
    EXPECT_FALSE(manager().hasOwner());
}

TEST_F(CursorManagerTest, BusyCursorsAreCountedAndAllEnded)
{
    struct Case {
        const char* what;
        std::vector<std::pair<char, const void*>> steps; // 'b' setBusy, 'r' resetCursor
        int count;
        bool owned;
    };
    const void* loader = &m_loader;
    const void* splitter = &m_splitter;
    const Case cases[] = {
        {"one begin, one reset", {{'b', loader}, {'r', loader}}, 0, false},
        {"two begins by one owner", {{'b', loader}, {'b', loader}}, 2, true},
        {"two begins, one reset ends both", {{'b', loader}, {'b', loader}, {'r', loader}}, 0, false},
        {"two begins, two resets", {{'b', loader}, {'b', loader}, {'r', loader}, {'r', loader}}, 0, false},
        {"a second owner's begin does nothing", {{'b', loader}, {'b', splitter}}, 1, true},
        {"a second owner's reset does nothing", {{'b', loader}, {'r', splitter}}, 1, true},
        {"busy without owner holds nothing", {{'b', nullptr}}, 1, false},
        {"busy without owner, then an owner", {{'b', nullptr}, {'b', loader}, {'r', loader}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [step, owner] : c.steps) {
            if (step == 'b')
                manager().setBusy(owner);
            else
                manager().resetCursor(owner);
        }
        EXPECT_EQ(manager().busyCount(), c.count);
        EXPECT_EQ(wxIsBusy(), c.count > 0);
        EXPECT_EQ(manager().hasOwner(), c.owned);
        manager().forceReset();
        EXPECT_FALSE(wxIsBusy());
    }
}

TEST_F(CursorManagerTest, BusyWithoutOwnerLetsWindowsSetTheirCursors)
{
    manager().setBusy(nullptr);
    wxCursor offered;
    EXPECT_FALSE(sendSetCursor(m_editor, &offered));
    manager().resetCursor(nullptr);
    EXPECT_FALSE(wxIsBusy());
}

TEST_F(CursorManagerTest, FollowsItsWindowAndOutlivesIt)
{
    auto* other = new wxPanel(m_frame.frame());
    manager().setSizeNSCursor(m_editor, &m_splitter);
    EXPECT_TRUE(m_editor->GetCursor().IsOk());
    manager().setSizeNSCursor(other, &m_splitter);
    EXPECT_TRUE(other->GetCursor().IsOk());
    other->Destroy();
    qvtest::pumpEvents();
    // The controlled window is gone: the reset only releases the owner.
    manager().resetCursor(&m_splitter);
    EXPECT_FALSE(manager().hasOwner());
    // Resetting a window's cursor gives it back its own.
    manager().setIBeamCursor(m_editor, nullptr);
    manager().resetCursor(nullptr);
    EXPECT_FALSE(m_editor->GetCursor().IsOk());
}

TEST_F(CursorManagerTest, RealPointerMovesDoNotReachWindowsWhileHeld)
{
    m_frame.show();
    // The pointer enters the window before the hold, wherever an earlier
    // test left it: only moves while held are counted.
    qvtest::realMoveTo(m_editor, {5, 5});
    qvtest::pumpEvents();
    int asked = 0;
    qvtest::CallbackScope scope;
    scope.bind(m_editor, wxEVT_SET_CURSOR, [&asked](wxSetCursorEvent& event) {
        ++asked;
        event.Skip();
    });
    manager().setSizeWECursor(nullptr, &m_splitter);
    qvtest::realMoveTo(m_editor, {10, 10});
    qvtest::realMoveTo(m_editor, {30, 20});
    EXPECT_EQ(asked, 0);
    manager().resetCursor(&m_splitter);
    qvtest::realMoveTo(m_editor, {12, 12});
    qvtest::pumpUntil([&asked] { return asked > 0; }, 1000);
    EXPECT_GT(asked, 0);
}

} // namespace
