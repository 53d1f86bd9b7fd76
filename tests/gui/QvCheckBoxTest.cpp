// The check box: its queued event after a click or a key, the silent
// setChecked, the label that neither clicks nor shows when empty, the white
// style, and the arrow keys that move on from its box.
#include "GuiTest.h"
#include "gui/DrawingUtils.h"
#include "gui/KeyNavable.h"
#include "gui/QvButton.h"
#include "gui/QvCheckBox.h"
#include "gui/QvExtendedLabel.h"

#include <wx/panel.h>

#include <string>
#include <vector>

namespace {

// The fixture puts a check box with id 500 on a pale panel and gathers what happens in one log:
// the inner button's PRESSED action, and the check box and button events that reach the panel.
// Tests act on the inner button or the label, pump the event queue and then compare the log, so a
// missing, extra or misplaced entry fails. The rendering and navigation tests look at pixels and
// the keyboard focus instead.
class QvCheckBoxTest : public ::testing::Test, public ActionListener {
protected:
    QvCheckBoxTest()
    {
        panel = new wxPanel(frame.frame());
        panel->SetBackgroundColour(wxColour(250, 250, 250));
        panel->SetSize(400, 300);
        box = new QvCheckBox(panel, 500, "Never show again");
        box->SetSize(box->GetBestSize());
        // The state is read when the event is delivered, so "on" or "off" tells what a handler
        // would see then.
        panel->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
            log.push_back("checkbox " + std::to_string(event.GetId()) + (box->isChecked() ? " on" : " off"));
        });
        // A button event that got through to the panel would add an entry here and break the exact
        // log comparisons.
        panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { log.push_back("button"); });
        box->getButton()->connect(QvButtonAction::PRESSED, &QvCheckBoxTest::onPressed, this);
    }

    SlotResult onPressed(QvButtonActionSlotData)
    {
        log.push_back("pressed");
        return SlotResult::NEXT_SLOT;
    }

    qvtest::TestFrame frame{wxSize(400, 300)};
    // As wxWidgets parents delete their children, the frame frees the panel and the panel frees
    // the box.
    wxPanel* panel;
    QvCheckBox* box;
    std::vector<std::string> log;
};

TEST_F(QvCheckBoxTest, ClickAndKeysQueueOneCheckBoxEvent)
{
    box->getButton()->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(log, std::vector<std::string>({"pressed"})); // the event waits
    qvtest::pumpEvents();
    EXPECT_EQ(log, std::vector<std::string>({"pressed", "checkbox 500 on"}));

    log.clear();
    qvtest::sendKey(box->getButton(), wxEVT_CHAR_HOOK, WXK_SPACE);
    qvtest::pumpEvents();
    EXPECT_EQ(log, std::vector<std::string>({"pressed", "checkbox 500 off"}));

    log.clear();
    // Space left the box off, so this is a real change; an event queued by it would show up in the
    // log after the pump below.
    box->setChecked(true);
    qvtest::sendMouse(box->getLabel(), wxEVT_LEFT_DOWN, {2, 2});
    qvtest::sendMouse(box->getLabel(), wxEVT_LEFT_UP, {2, 2});
    qvtest::pumpEvents();
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(log.empty());
}

TEST_F(QvCheckBoxTest, EmptyTextHidesTheLabel)
{
    EXPECT_TRUE(box->getLabel()->IsShown());
    auto* bare = new QvCheckBox(panel, wxID_ANY, "");
    EXPECT_FALSE(bare->getLabel()->IsShown());
    EXPECT_EQ(bare->GetBestSize(), wxSize(18, 18));
    EXPECT_GT(box->GetBestSize().x, 18 + 6);
}

TEST_F(QvCheckBoxTest, BoxStrokesFollowTheStyle)
{
    QvButton* button = box->getButton();
    button->SetSize(18, 18);
    // Samples the left column of the 18 by 18 picture, half way down, where the stroke runs.
    auto edge = [button] {
        return qvtest::pixelAt(qvtest::renderPaint(wxSize(18, 18), [button](wxDC& dc) { button->draw(dc, 0); }),
                               {0, 9});
    };
    EXPECT_LT(edge().r, 200); // dark stroke on the pale background
    box->SetBackgroundColour(wxColour(40, 40, 40));
    box->applyLightOnDarkStyle();
    // The background is now 40, so a red value above 120 cannot come from it.
    EXPECT_GT(edge().r, 120);
    box->setChecked(true);
    EXPECT_GT(edge().r, 120);
    const qvtest::Pixel tick = qvtest::pixelAt(
        qvtest::renderPaint(wxSize(18, 18), [button](wxDC& dc) { button->draw(dc, 0); }), {7, 14});
    EXPECT_GT(tick.r, 120);
}

TEST_F(QvCheckBoxTest, NavigationFocusesTheBoxAndArrowsMoveOn)
{
    auto* second = new QvCheckBox(panel, wxID_ANY, "Second");
    auto* button = new QvButton(panel, wxID_ANY, "Go", wxALIGN_CENTER);
    second->SetPosition({10, 60});
    button->SetPosition({10, 110});
    button->SetSize(button->GetBestSize());
    KeyNavable navigation;
    // The list type is spelled out because the three pointers differ in type and a plain braced
    // list would not compile.
    for (wxWindow* window : std::initializer_list<wxWindow*>{box, second, button})
        navigation.addWindow(window);
    // Adding the check box registers its inner button, which is why the focus checks below compare
    // against getButton().
    EXPECT_EQ(navigation.getNavigationList()[0].get(), box->getButton());
    frame.show();
    box->getButton()->SetFocus();
    ASSERT_TRUE(qvtest::pumpUntil([this] { return wxWindow::FindFocus() == box->getButton(); }));
    EXPECT_TRUE(box->getButton()->isFocused());

    const auto press = [&navigation](int key) {
        wxKeyEvent event = madeKeyEvent(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        EXPECT_TRUE(navigation.handleKey(event)) << key;
        qvtest::pumpEvents();
        return wxWindow::FindFocus();
    };
    EXPECT_EQ(press(WXK_DOWN), second->getButton());
    // The button stands below the second box at the same x, so Right here steps onward in the list
    // just as Down does.
    EXPECT_EQ(press(WXK_RIGHT), button);
    EXPECT_EQ(press(WXK_UP), second->getButton());
    EXPECT_FALSE(box->getButton()->isFocused());
}

} // namespace
