// Capturing a hotkey: the key press of a named key decides with the
// modifiers held then; unusable, fixed and taken combinations are refused or
// moved after a question; Escape ends the capture and nothing else.
#include "PrefTestSupport.h"

#include "../gui/FilterEventHarness.h"
#include "base/Constants.h"
#include "dialogs/KeyPrefCtrl.h"
#include "gui/QvButton.h"
#include "dialogs/PrefTexts.h"
#include "gui/QvDialog.h"

namespace {

using qvtest::pumpEvents;

class KeyPrefCtrlTest : public qvtest::RowFixture {
protected:
    KeyPrefCtrl* row(const wxString& hotkey, wxWindow* parent = nullptr)
    {
        auto* control = new KeyPrefCtrl(parent ? parent : frame.frame(), "Caption", hotkey);
        control->SetSize(wxSize(400, 40));
        return control;
    }
    static void startCapture(KeyPrefCtrl* control)
    {
        control->getKeyButton()->click();
        pumpEvents();
        ASSERT_TRUE(control->isCapturing());
    }
    // One key press, as the event filter meets it, then what it led to.
    static bool press(KeyPrefCtrl* control, int code, int modifiers = wxMOD_NONE,
                      wxEventType type = wxEVT_KEY_DOWN)
    {
        const bool handled = qvtest::sendKey(control->getKeyButton(), type, code, modifiers);
        pumpEvents();
        return handled;
    }

    FilterEventHarness filter;
};

TEST_F(KeyPrefCtrlTest, KeyPressBecomesTheBindingWhenUsable)
{
    // ASKED: another hotkey holds it; the question is answered NO.
    enum Outcome { STORED, REFUSED, UNCHANGED, ASKED };
    const struct {
        const char* what;
        const char* hotkey;
        int code;
        int modifiers;
        Outcome outcome;
        const char* binding; // stored afterwards
    } cases[] = {
        {"Ctrl+Shift+J", "BOLD_KEY", 'J', wxMOD_CONTROL | wxMOD_SHIFT, STORED, "CTRL+SHIFT+74"},
        {"Ctrl+Alt+J", "BOLD_KEY", 'J', wxMOD_CONTROL | wxMOD_ALT, STORED, "CTRL+ALT+74"},
        {"Alt+J", "BOLD_KEY", 'J', wxMOD_ALT, STORED, "ALT+74"},
        {"a function key alone", "BOLD_KEY", WXK_F11, wxMOD_NONE, STORED, "350"},
        {"Shift with a function key", "BOLD_KEY", WXK_F12, wxMOD_SHIFT, STORED, "SHIFT+351"},
        {"a letter alone", "BOLD_KEY", 'J', wxMOD_NONE, REFUSED, "CTRL+66"},
        {"Shift with a letter", "BOLD_KEY", 'J', wxMOD_SHIFT, REFUSED, "CTRL+66"},
        {"Enter where it is not allowed", "BOLD_KEY", WXK_RETURN, wxMOD_NONE, REFUSED, "CTRL+66"},
        {"Enter where it is allowed", "FULLSCREEN_KEY", WXK_RETURN, wxMOD_NONE, ASKED, "ALT+13"},
        {"Shift+Enter where Enter is allowed", "FULLSCREEN_KEY", WXK_RETURN, wxMOD_SHIFT, ASKED, "ALT+13"},
        {"a combination of a hotkey that may move", "BOLD_KEY", 'I', wxMOD_CONTROL, ASKED, "CTRL+66"},
        // The Windows key has no word in a binding: refused, not stored bare.
        {"the Windows key with Ctrl", "BOLD_KEY", 'J', wxMOD_CONTROL | wxMOD_META, REFUSED, "CTRL+66"},
        {"the current binding", "BOLD_KEY", 'B', wxMOD_CONTROL, UNCHANGED, "CTRL+66"},
        // A fixed hotkey never gives its binding away.
        {"the copy hotkey's binding", "BOLD_KEY", 'C', wxMOD_CONTROL, REFUSED, "CTRL+66"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::PreferenceStores fresh;
        KeyPrefCtrl* control = row(c.hotkey);
        if (wxString(c.hotkey) == FULLSCREEN_KEY)
            control->addAllowedKey(WXK_RETURN);
        startCapture(control);
        EXPECT_TRUE(press(control, c.code, c.modifiers)) << "the key press went on past the capture";
        EXPECT_FALSE(control->isCapturing());
        EXPECT_FALSE(control->getKeyButton()->isToggled());
        EXPECT_EQ(fresh.hotkeys().getBinding(c.hotkey), c.binding);
        EXPECT_EQ(control->getKeyButton()->getLabel(), fresh.hotkeys().getKeyText(c.hotkey));
        if (c.outcome == REFUSED)
            EXPECT_EQ(fresh.prompts->messages, std::vector<wxString>{prefText("HOTKEY_UNAVAILABLE")});
        else
            EXPECT_TRUE(fresh.prompts->messages.empty());
        EXPECT_EQ(fresh.prompts->questions.size(), c.outcome == ASKED ? 1u : 0u);
        control->Destroy();
        pumpEvents();
    }
}

TEST_F(KeyPrefCtrlTest, TakenBindingMovesOnlyWhenTheUserAgrees)
{
    KeyPrefCtrl* bold = row(BOLD_KEY);
    KeyPrefCtrl* italic = row(ITALIC_KEY);

    startCapture(bold);
    press(bold, 'I', wxMOD_CONTROL);
    ASSERT_EQ(stores.prompts->questions.size(), 1u);
    // The combination as shown to the user and the label of its holder.
    EXPECT_EQ(stores.prompts->questions[0],
              fillTexts(prefText("HOTKEY_USED"), {"Ctrl+I", stores.hotkeys().getLabel(ITALIC_KEY)}) + "\n"
                  + prefText("HOTKEY_MOVE_QUESTION"));
    EXPECT_NE(stores.prompts->questions[0].Find("Ctrl+I"), wxNOT_FOUND);
    EXPECT_EQ(stores.hotkeys().getBinding(BOLD_KEY), "CTRL+66");
    EXPECT_EQ(stores.hotkeys().getBinding(ITALIC_KEY), "CTRL+73");

    stores.prompts->answers = {ID_MSG_YES};
    startCapture(bold);
    press(bold, 'I', wxMOD_CONTROL);
    EXPECT_EQ(stores.hotkeys().getBinding(BOLD_KEY), "CTRL+73");
    EXPECT_EQ(stores.hotkeys().getBinding(ITALIC_KEY), "");
    EXPECT_EQ(bold->getKeyButton()->getLabel(), "Ctrl+I");
    EXPECT_EQ(italic->getKeyButton()->getLabel(), "");
    EXPECT_EQ(italic->getKeyButton()->GetToolTipText(), "");
}

TEST_F(KeyPrefCtrlTest, ModifiersAndReleasesDecideNothing)
{
    KeyPrefCtrl* control = row(BOLD_KEY);
    startCapture(control);
    // Lone modifiers and every release are taken without ending the capture.
    EXPECT_TRUE(press(control, WXK_CONTROL, wxMOD_CONTROL));
    EXPECT_TRUE(press(control, WXK_SHIFT, wxMOD_CONTROL | wxMOD_SHIFT));
    EXPECT_TRUE(press(control, WXK_SHIFT, wxMOD_CONTROL, wxEVT_KEY_UP));
    EXPECT_TRUE(control->isCapturing());
    // The main key's press decides with the modifiers held then, even when
    // Ctrl is let go before the key.
    press(control, 'J', wxMOD_CONTROL);
    press(control, WXK_CONTROL, wxMOD_NONE, wxEVT_KEY_UP);
    press(control, 'J', wxMOD_NONE, wxEVT_KEY_UP);
    EXPECT_EQ(stores.hotkeys().getBinding(BOLD_KEY), "CTRL+74");
    EXPECT_TRUE(stores.prompts->messages.empty());
}

TEST_F(KeyPrefCtrlTest, CharHookOfTheKeyDecidesBeforeTheButtonSeesIt)
{
    // The toolkit delivers a key press first as a char hook, on which the
    // button would click itself off and end the capture without a word.
    KeyPrefCtrl* control = row(FULLSCREEN_KEY);
    control->addAllowedKey(WXK_RETURN);
    stores.prompts->answers = {ID_MSG_YES};
    startCapture(control);
    EXPECT_TRUE(press(control, WXK_RETURN, wxMOD_NONE, wxEVT_CHAR_HOOK));
    ASSERT_EQ(stores.prompts->questions.size(), 1u) << "Enter belongs to the next search result";
    EXPECT_EQ(stores.hotkeys().getBinding(FULLSCREEN_KEY), "13");
    EXPECT_EQ(stores.hotkeys().getBinding(SEARCH_NEXT_KEY), "");
}

TEST_F(KeyPrefCtrlTest, EscapeEndsTheCaptureAndLeavesTheDialogOpen)
{
    QvDialog* dialog = new QvDialog(frame.frame(), wxID_ANY, wxSize(500, 120), true);
    dialog->disableCancelOnMouseLeave();
    dialog->disableCancelOnClickOutside();
    KeyPrefCtrl* control = row(BOLD_KEY, dialog->getContentPanel());
    dialog->Show(true);
    pumpEvents();

    startCapture(control);
    EXPECT_TRUE(press(control, WXK_ESCAPE));
    EXPECT_FALSE(control->isCapturing());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(stores.hotkeys().getBinding(BOLD_KEY), "CTRL+66");
    EXPECT_TRUE(stores.prompts->messages.empty());

    // Without a capture, Escape is the dialog's again.
    press(control, WXK_ESCAPE);
    EXPECT_FALSE(dialog->IsShown());
    dialog->Destroy();
    pumpEvents();
}

TEST_F(KeyPrefCtrlTest, FocusLeavingTheControlEndsTheCapture)
{
    KeyPrefCtrl* control = row(BOLD_KEY);
    wxWindow* elsewhere = new wxWindow(frame.frame(), wxID_ANY);
    auto loseFocusTo = [&](wxWindow* to) {
        wxFocusEvent event(wxEVT_KILL_FOCUS, control->getKeyButton()->GetId());
        event.SetEventObject(control->getKeyButton());
        event.SetWindow(to);
        control->getKeyButton()->ProcessWindowEvent(event);
        pumpEvents();
    };
    startCapture(control);
    // Tab is left to the navigation, and the capture goes on until the
    // focus leaves the control.
    EXPECT_FALSE(press(control, WXK_TAB));
    loseFocusTo(control);
    EXPECT_TRUE(control->isCapturing());
    loseFocusTo(elsewhere);
    EXPECT_FALSE(control->isCapturing());
    EXPECT_FALSE(control->getKeyButton()->isToggled());
    // A second click ends a capture too.
    startCapture(control);
    control->getKeyButton()->click();
    pumpEvents();
    EXPECT_FALSE(control->isCapturing());
}

TEST_F(KeyPrefCtrlTest, LabelFollowsBindingsSetElsewhere)
{
    KeyPrefCtrl* control = row(SAVE_KEY);
    EXPECT_EQ(control->getKeyButton()->getLabel(), "Ctrl+S");
    stores.hotkeys().setBinding(SAVE_KEY, "CTRL+SHIFT+87");
    EXPECT_EQ(control->getKeyButton()->getLabel(), "Ctrl+Shift+W");
    stores.hotkeys().resetToDefaults();
    EXPECT_EQ(control->getKeyButton()->getLabel(), "Ctrl+S");
    EXPECT_EQ(control->getKeyButton()->GetToolTipText(), "Ctrl+S");
}

} // namespace
