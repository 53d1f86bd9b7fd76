/*
 * Checks that two mirrored controllers collapse and expand one side panel, by a shared hotkey, by
 * their buttons or by a direct call. The fixture wires one controller to go from panel to strip
 * and the other to go back, so what the first one hides is what the second one shows. Each
 * announced switch is recorded with its sender, which lets the tests see who acted and in which
 * order. Key presses go through the application-wide catchers, whose result tells whether a
 * controller consumed the key.
 */
#include "controllers/QvButtonVisibilityController.h"

#include "base/Constants.h"
#include "GuiTest.h"
#include "base/HotkeyManager.h"
#include "TempDir.h"
#include "gui/DrawingUtils.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/QvButton.h"

#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

// One side panel with its collapse button, and the strip with the expand
// button that replaces them; a pair of controllers shares one hotkey.
class VisibilityPair : public ::testing::Test, public ActionListener {
protected:
    VisibilityPair()
    {
        HotkeyManager::getInstance()->init(wxString::FromUTF8(dataDir.path().string()) + "/");
        wxWindow* parent = frame.frame();
        panel = new wxPanel(parent, wxID_ANY);
        strip = new wxPanel(parent, wxID_ANY);
        hideButton = new QvButton(parent, wxID_ANY, "<", wxALIGN_CENTER);
        showButton = new QvButton(parent, wxID_ANY, ">", wxALIGN_CENTER);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindow* window : {static_cast<wxWindow*>(showButton), static_cast<wxWindow*>(strip),
                                 static_cast<wxWindow*>(panel), static_cast<wxWindow*>(hideButton)})
            sizer->Add(window, 0, wxEXPAND);
        parent->SetSizer(sizer);
        // The pair starts expanded: strip and expand button are hidden before the controllers are
        // wired, matching expanded().
        strip->Hide();
        showButton->Hide();
        wire(hide, hideButton, panel, showButton, strip, sizer);
        wire(show, showButton, strip, hideButton, panel, sizer);
        frame.show();
    }

    // The first button and window are those shown before the controller switches, the second ones
    // those that replace them.
    void wire(QvButtonVisibilityController& controller, QvButton* first, wxWindow* firstWindow, QvButton* second,
              wxWindow* secondWindow, wxSizer* sizer)
    {
        controller.setHotkey(KEY_SHOW_HIDE_TEXTMANAGER);
        controller.setFirstButton(first);
        controller.addFirstWindow(firstWindow);
        controller.setSecondButton(second);
        controller.addSecondWindow(secondWindow);
        controller.addSizer(sizer);
        controller.connect(QvButtonVisibilityControllerAction::VISIBILITY_SWITCHED, &VisibilityPair::onSwitched, this);
    }
    SlotResult onSwitched(QvButtonVisibilityControllerActionSlotData data)
    {
        // The slot data yields the announcing controller, so the list holds senders in the order
        // of their switches.
        switchedBy.push_back(data.as<QvButtonVisibilityController>());
        return SlotResult::NEXT_SLOT;
    }
    // The hotkey through the application-wide catchers: false when consumed.
    bool pressHotkey(int keyCode = ',', int modifiers = wxMOD_CONTROL)
    {
        wxKeyEvent key = madeKeyEvent(wxEVT_KEY_DOWN);
        // The key has to come from a window that is visible, which is the panel when expanded and
        // the strip when collapsed.
        key.SetEventObject(panel->IsShown() ? static_cast<wxWindow*>(panel) : strip);
        key.m_keyCode = keyCode;
        key.SetControlDown(modifiers & wxMOD_CONTROL);
        return GlobalEventCatcher::dispatchEvent(key, nullptr);
    }
    // Looks at all four windows, so a half-finished switch counts as neither collapsed nor
    // expanded.
    bool collapsed() const { return !panel->IsShown() && strip->IsShown() && !hideButton->IsShown() && showButton->IsShown(); }
    bool expanded() const { return panel->IsShown() && !strip->IsShown() && hideButton->IsShown() && !showButton->IsShown(); }

    qvtest::TempDir dataDir;
    // Declared before the controllers, so they are destroyed first, while the frame's windows
    // still exist.
    qvtest::TestFrame frame;
    wxPanel* panel;
    wxPanel* strip;
    QvButton* hideButton;
    QvButton* showButton;
    QvButtonVisibilityController hide;
    QvButtonVisibilityController show;
    std::vector<QvButtonVisibilityController*> switchedBy;
};

// After the first press the strip is visible, which is the state the other controller waits for.
// If it reacted to that same press, it would undo the switch at once.
TEST_F(VisibilityPair, OneHotkeyTogglesThePanelBothWays)
{
    EXPECT_FALSE(pressHotkey());
    EXPECT_TRUE(collapsed());
    EXPECT_FALSE(pressHotkey());
    EXPECT_TRUE(expanded());
    // Each press switched exactly one controller, the one whose windows were shown.
    EXPECT_EQ(switchedBy, (std::vector<QvButtonVisibilityController*>{&hide, &show}));
    // Another combination passes untouched.
    EXPECT_TRUE(pressHotkey('.', wxMOD_CONTROL));
    // The right key without Ctrl is not the hotkey either.
    EXPECT_TRUE(pressHotkey(',', wxMOD_NONE));
    EXPECT_TRUE(expanded());
}

TEST_F(VisibilityPair, ButtonsSwitchAndAnnounce)
{
    hideButton->click();
    qvtest::pumpEvents();
    EXPECT_TRUE(collapsed());
    showButton->click();
    qvtest::pumpEvents();
    EXPECT_TRUE(expanded());
    EXPECT_EQ(switchedBy, (std::vector<QvButtonVisibilityController*>{&hide, &show}));
}

TEST_F(VisibilityPair, SilentSwitchAndHotkeyWhileHiddenPassesOn)
{
    // Switching directly announces nothing, and twice stays switched.
    hide.switchVisibility();
    hide.switchVisibility();
    EXPECT_TRUE(collapsed());
    EXPECT_TRUE(switchedBy.empty());
    // A controller alone whose windows are hidden leaves the key to others.
    show.unregisterFromAll(&show);
    // The remaining controller still listens for the key, but its panel is already hidden.
    EXPECT_TRUE(pressHotkey());
    EXPECT_TRUE(collapsed());
}

} // namespace
