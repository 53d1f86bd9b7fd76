// Moving the keyboard focus through a list of windows with Tab and the arrows.
#include "GuiTest.h"
#include "gui/DrawingUtils.h"
#include "gui/KeyNavable.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace {

// A button on which the arrows navigate, as the system's buttons do.
class ArrowButton : public wxButton, public ArrowNavigable {
public:
    ArrowButton(wxWindow* parent, const wxString& label) : wxButton(parent, wxID_ANY, label) {}
};

// A field that hands its focus to the text control inside it.
class WrappedField : public wxPanel, public FocusDelegating {
public:
    // The panel is the control's parent, so wxWidgets destroys the control together with it.
    explicit WrappedField(wxWindow* parent) : wxPanel(parent), text(new wxTextCtrl(this, wxID_ANY)) {}
    wxWindow* getFocusWindow() const override { return text; }
    wxTextCtrl* text;
};

wxKeyEvent keyEvent(int keyCode, int modifiers = wxMOD_NONE)
{
    wxKeyEvent event = madeKeyEvent(wxEVT_KEY_DOWN);
    event.m_keyCode = keyCode;
    event.SetShiftDown(modifiers & wxMOD_SHIFT);
    event.SetControlDown(modifiers & wxMOD_CONTROL);
    return event;
}

class KeyNavableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel = new wxPanel(frame.frame());
        a = new ArrowButton(panel, "A");
        b = new ArrowButton(panel, "B");
        c = new ArrowButton(panel, "C");
        a->SetPosition({10, 10});
        b->SetPosition({10, 50});
        c->SetPosition({10, 90});
        frame.show();
        // The order of adding is the order of navigation: a, b, c.
        for (wxWindow* window : {a, b, c})
            nav.addWindow(window);
    }

    // Gives the window the focus and waits until GTK agrees.
    static void focus(wxWindow* window)
    {
        window->SetFocus();
        // A failed wait marks the test as failed but leaves only this helper; the calling test
        // runs on.
        ASSERT_TRUE(qvtest::pumpUntil([window] { return wxWindow::FindFocus() == window; }));
    }

    // Hands the key to the navigation and reports where the focus is then.
    wxWindow* press(int keyCode, int modifiers = wxMOD_NONE, bool expectUsed = true)
    {
        // The answer tells whether the key was used, not whether the focus moved: both can differ
        // when the focus is outside the list.
        EXPECT_EQ(nav.handleKey(keyEvent(keyCode, modifiers)), expectUsed) << keyCode;
        // The focus change may need pending events to be handled before FindFocus reports it.
        qvtest::pumpEvents();
        return wxWindow::FindFocus();
    }

public:
    // Public because the step table names members as &KeyNavableTest::a. The test bodies are in
    // derived classes, and C++ does not let those form such a pointer to a protected member of the
    // base.
    qvtest::TestFrame frame;
    KeyNavable nav;
    wxPanel* panel = nullptr;
    wxWindow* a = nullptr;
    wxWindow* b = nullptr;
    wxWindow* c = nullptr;
};

TEST_F(KeyNavableTest, TabAndArrowsStepAndWrapBothWays)
{
    struct Step {
        int keyCode;
        int modifiers;
        wxWindow* KeyNavableTest::*from;
        wxWindow* KeyNavableTest::*to;
    };
    const Step steps[] = {
        {WXK_TAB, wxMOD_NONE, &KeyNavableTest::a, &KeyNavableTest::b},
        {WXK_TAB, wxMOD_NONE, &KeyNavableTest::c, &KeyNavableTest::a},
        {WXK_TAB, wxMOD_SHIFT, &KeyNavableTest::a, &KeyNavableTest::c},
        {WXK_TAB, wxMOD_SHIFT, &KeyNavableTest::b, &KeyNavableTest::a},
        // Other modifiers are not looked at.
        {WXK_TAB, wxMOD_CONTROL, &KeyNavableTest::b, &KeyNavableTest::c},
        {WXK_RIGHT, wxMOD_NONE, &KeyNavableTest::a, &KeyNavableTest::b},
        {WXK_DOWN, wxMOD_NONE, &KeyNavableTest::c, &KeyNavableTest::a},
        {WXK_LEFT, wxMOD_NONE, &KeyNavableTest::a, &KeyNavableTest::c},
        {WXK_UP, wxMOD_NONE, &KeyNavableTest::c, &KeyNavableTest::b},
    };
    for (const Step& step : steps) {
        // Each step sets its own starting point, so a wrong move does not carry over into the next
        // step.
        focus(this->*step.from);
        EXPECT_EQ(press(step.keyCode, step.modifiers), this->*step.to)
            << "key " << step.keyCode << " from " << (this->*step.from)->GetLabel();
    }
    focus(a);
    // True means forward, and the window that got the focus is returned.
    EXPECT_EQ(nav.moveFocus(true), b);
}

TEST_F(KeyNavableTest, SkipsHiddenDisabledAndDestroyedWindows)
{
    b->Hide();
    focus(a);
    EXPECT_EQ(press(WXK_TAB), c);
    // Shown again before it is disabled, so each check has a single reason for passing over b.
    b->Show();
    b->Disable();
    focus(a);
    EXPECT_EQ(press(WXK_TAB), c);
    b->Enable();

    // Inside a hidden parent.
    auto* hidden = new wxPanel(panel);
    auto* inner = new ArrowButton(hidden, "inner");
    // The inner button's own shown flag stays set; it is invisible only through its parent.
    // Looking at that flag alone would give it the focus.
    hidden->Hide();
    KeyNavable nested;
    // The cast gives the braced list one element type; with mixed pointer types it could not be
    // deduced.
    for (wxWindow* window : {a, static_cast<wxWindow*>(inner), c})
        nested.addWindow(window);
    focus(a);
    nested.moveFocus(true);
    qvtest::pumpEvents();
    EXPECT_EQ(wxWindow::FindFocus(), c);

    // A destroyed window drops out of the list instead of being touched.
    b->Destroy();
    qvtest::pumpEvents();
    // The entry stays as null instead of being erased, so c keeps its index 2 and both directions
    // have to step over the gap.
    EXPECT_EQ(nav.getNavigationList()[1].get(), nullptr);
    focus(a);
    EXPECT_EQ(press(WXK_TAB), c);
    EXPECT_EQ(press(WXK_TAB, wxMOD_SHIFT), a);
}

TEST_F(KeyNavableTest, OnlyEligibleWindowKeepsTheFocus)
{
    b->Disable();
    c->Hide();
    focus(a);
    // The search goes round past b and c and comes back to its start, so it returns a and not
    // null.
    EXPECT_EQ(nav.moveFocus(true), a);
    EXPECT_EQ(nav.moveFocus(false), a);
    EXPECT_EQ(wxWindow::FindFocus(), a);
}

TEST_F(KeyNavableTest, ArrowsOnlyOnButtonsAndCheckBoxes)
{
    auto* field = new WrappedField(panel);
    auto* check = new wxCheckBox(panel, wxID_ANY, "check");
    auto* plain = new wxButton(panel, wxID_ANY, "plain");
    field->SetPosition({200, 10});
    check->SetPosition({200, 50});
    plain->SetPosition({200, 90});
    KeyNavable list;
    for (wxWindow* window : std::initializer_list<wxWindow*>{a, field, check, plain})
        list.addWindow(window);
    // The field's inner text control is the entry, so Tab works in the field.
    EXPECT_EQ(list.getNavigationList()[1].get(), field->text);

    focus(field->text);
    // In a text control the arrows belong to the caret, so the key must be reported as unused and
    // the focus must stay.
    EXPECT_FALSE(list.handleKey(keyEvent(WXK_RIGHT)));
    EXPECT_EQ(wxWindow::FindFocus(), field->text);
    EXPECT_TRUE(list.handleKey(keyEvent(WXK_TAB)));
    qvtest::pumpEvents();
    EXPECT_EQ(wxWindow::FindFocus(), check);
    // The check box does not carry the ArrowNavigable mark, yet the arrows move on from it.
    EXPECT_TRUE(list.handleKey(keyEvent(WXK_DOWN)));
    qvtest::pumpEvents();
    EXPECT_EQ(wxWindow::FindFocus(), plain);
    // A button without the mark keeps its arrows, and other keys are not used.
    EXPECT_FALSE(list.handleKey(keyEvent(WXK_RIGHT)));
    // Arrows do work on this button, so the refusals that follow are due to the keys themselves.
    focus(a);
    EXPECT_FALSE(list.handleKey(keyEvent('X')));
    EXPECT_FALSE(list.handleKey(keyEvent(WXK_RETURN)));
}

TEST_F(KeyNavableTest, FocusOutsideTheListMovesNothing)
{
    // A sibling of the listed buttons on the same panel, but never added to the list.
    auto* outside = new ArrowButton(panel, "outside");
    outside->SetPosition({200, 10});
    focus(outside);
    // Without a listed window that has the focus there is no starting point, so the result is
    // null, unlike the case where the search comes back to its start.
    EXPECT_EQ(nav.moveFocus(true), nullptr);
    // Tab and the arrow count as used even though nothing moves.
    EXPECT_TRUE(nav.handleKey(keyEvent(WXK_TAB)));
    EXPECT_TRUE(nav.handleKey(keyEvent(WXK_RIGHT)));
    qvtest::pumpEvents();
    EXPECT_EQ(wxWindow::FindFocus(), outside);

    KeyNavable empty;
    EXPECT_EQ(empty.moveFocus(true), nullptr);
    // An empty list treats Tab the same way: used, with no move.
    EXPECT_TRUE(empty.handleKey(keyEvent(WXK_TAB)));

    wxNavigationKeyEvent backward;
    // Backward from a, the first entry, wraps round to c, as Shift+Tab does.
    backward.SetDirection(false);
    focus(a);
    EXPECT_TRUE(nav.handleNavigationKey(backward));
    qvtest::pumpEvents();
    EXPECT_EQ(wxWindow::FindFocus(), c);
}

} // namespace
