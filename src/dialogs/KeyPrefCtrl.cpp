/*
 * Captures a key combination for one hotkey and stores it as its binding. Toggling the button
 * registers the control for the capture's event types; catchGlobalEvent sorts what arrives, and
 * onKeyPress ends the capture and hands the combination to applyCombination once the event is
 * done. That method settles conflicts and writes through HotkeyManager, whose change notices lead
 * back to updateLabel.
 */
#include "dialogs/KeyPrefCtrl.h"

#include "base/HotkeyManager.h"
#include "dialogs/PreferencePrompts.h"
#include "dialogs/PrefTexts.h"
#include "gui/Fonts.h"
#include "gui/DrawingUtils.h"
#include "gui/MessageDlg.h"
#include "gui/QvButton.h"
#include "utils/KeyNames.h"

#include <wx/weakref.h>

namespace {

// The event types a capture takes. The key press arrives first as a char
// hook, which buttons would otherwise use for a click, then (when nobody
// took the hook) as a key press.
const int captureTypes[] = {wxEVT_CHAR_HOOK, wxEVT_KEY_DOWN, wxEVT_KEY_UP, wxEVT_KILL_FOCUS};

} // namespace

KeyPrefCtrl::KeyPrefCtrl(wxWindow* parent, const wxString& caption, const wxString& hotkeyKey)
    : PrefCtrl(parent, controlId, caption, nullptr, hotkeyKey)
{
    keyText = HotkeyManager::getInstance()->getKeyText(key);
    keyButton = new QvButton(this, wxID_ANY, keyText, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    keyButton->setNormalBackground(*wxWHITE);
    keyButton->setToggledBackground(wxColour(247, 107, 50));
    keyButton->setHoverBackground(wxColour(254, 216, 177));
    keyButton->setMinHeight(BaseSize<int>(32));
    keyButton->setToggleable(true);
    keyButton->SetToolTip(keyText);
    addControl(keyButton, wxEXPAND);

    HotkeyManager::getInstance()->addObserver(this, key);
    Bind(wxEVT_BUTTON, &KeyPrefCtrl::onButton, this);
    keyButton->Bind(wxEVT_KILL_FOCUS, &KeyPrefCtrl::onButtonFocusLost, this);
}

KeyPrefCtrl::~KeyPrefCtrl()
{
    unregisterFromAll(this);
}

wxWindow* KeyPrefCtrl::getControl() const
{
    return keyButton;
}

bool KeyPrefCtrl::isAcceptable(int keyCode, bool control, bool, bool alt, bool meta) const
{
    // Tested first, so that Ctrl with the meta key is refused too. Shift does not count: Shift+A
    // is refused unless A is an allowed key, while F5 passes alone.
    if (meta)
        return false;
    if (control || alt)
        return true;
    if (allowedKeys.count(keyCode) != 0)
        return true;
    return keyCode >= WXK_F1 && keyCode <= WXK_F12;
}

void KeyPrefCtrl::startCapture()
{
    capturing = true;
    // The button needs the focus, because losing it is what ends an abandoned capture.
    keyButton->SetFocus();
    for (int type : captureTypes)
        registerCatcher(this, type, true);
}

void KeyPrefCtrl::endCapture()
{
    for (int type : captureTypes)
        unregisterCatcher(this, type);
    capturing = false;
    // onButton reads the toggle state, so it must be off again for the next click to start a new
    // capture.
    keyButton->setToggled(false);
    keyButton->Refresh();
}

void KeyPrefCtrl::onButton(wxCommandEvent& event)
{
    if (event.GetEventObject() != keyButton)
        return;
    // A second click switches the toggle off and ends the capture with the binding unchanged.
    if (keyButton->isToggled())
        startCapture();
    else if (capturing)
        endCapture();
}

void KeyPrefCtrl::onButtonFocusLost(wxFocusEvent& event)
{
    // The capture may already have been ended by the catcher or a key press. The event is skipped
    // either way, as wxWidgets needs focus events for its own handling.
    if (capturing)
        endCapture();
    event.Skip();
}

bool KeyPrefCtrl::catchGlobalEvent(wxEvent& event)
{
    // True lets the event go on to its window, false keeps it here.
    if (!capturing)
        return true;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_KILL_FOCUS) {
        if (event.GetEventObject() != keyButton)
            return true;
        // GetWindow is the window that gains the focus. For a move within this row, false also
        // keeps the event from onButtonFocusLost, which would end the capture.
        if (isWindowWithin(this, static_cast<wxFocusEvent&>(event).GetWindow()))
            return false;
        endCapture();
        return true;
    }
    // Releases decide nothing: the combination was read at the key press,
    // with the modifiers held then.
    if (type == wxEVT_KEY_UP)
        return false;
    // Of the captured types only the char hook and the key press are left here, and both carry a
    // wxKeyEvent, so the cast holds.
    return onKeyPress(static_cast<wxKeyEvent&>(event));
}

bool KeyPrefCtrl::onKeyPress(const wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // Tab goes on with the capture still running; if it moves the focus off the row, that loss
    // ends the capture.
    if (code == WXK_TAB)
        return true;
    // Escape ends the capture and nothing else: the dialog stays open.
    if (code == WXK_ESCAPE) {
        endCapture();
        return false;
    }
    // Lone modifiers have no name; the capture waits for the named key.
    if (getKeyName(code).empty())
        return false;
    wxString modifiers;
    getKeyCombinationText(code, event.ControlDown(), event.ShiftDown(), event.AltDown(), modifiers);
    // The binding is the modifier text followed by the decimal key code: for K, code 75, it ends
    // in "75".
    const wxString binding = modifiers + wxString::Format("%d", code);
    const bool acceptable =
        isAcceptable(code, event.ControlDown(), event.ShiftDown(), event.AltDown(), event.MetaDown());
    endCapture();
    // Messages and questions run their own loop: not inside the event filter.
    wxWeakRef<KeyPrefCtrl> self(this);
    // The lambda takes copies because the event is gone when it runs; the weak reference is null
    // if the control was destroyed in between.
    CallAfter([self, binding, acceptable] {
        if (self)
            self->applyCombination(binding, acceptable);
    });
    return false;
}

void KeyPrefCtrl::applyCombination(const wxString& binding, bool acceptable)
{
    HotkeyManager* hotkeys = HotkeyManager::getInstance();
    // Pressing the current combination again changes nothing and brings up no message, even if
    // isAcceptable refused it.
    if (binding == hotkeys->getBinding(key))
        return;
    PreferencePrompts& prompts = PreferencePrompts::get();
    if (!acceptable) {
        prompts.showMessage(GetParent(), prefText("HOTKEY_UNAVAILABLE"));
        keyButton->SetFocus();
        return;
    }
    const wxString holder = hotkeys->getHotkeyForBinding(binding);
    // An empty holder means the combination is free, so it is stored without a question.
    if (holder.empty()) {
        hotkeys->setBinding(key, binding);
        return;
    }
    if (hotkeys->isFixedHotkey(holder)) {
        prompts.showMessage(this, prefText("HOTKEY_UNAVAILABLE"));
        return;
    }
    const wxString question =
        fillTexts(prefText("HOTKEY_USED"), {hotkeys->getBindingText(binding), hotkeys->getLabelForBinding(binding)})
        + "\n" + prefText("HOTKEY_MOVE_QUESTION");
    // Every answer but yes leaves both hotkeys as they were.
    if (prompts.askYesNo(this, question) != ID_MSG_YES)
        return;
    // The old holder is emptied first, so that the combination does not belong to two hotkeys at
    // once.
    hotkeys->setBinding(holder, wxString());
    hotkeys->setBinding(key, binding);
}

void KeyPrefCtrl::preferenceChanged(const wxString& changedKey, PreferenceChange kind)
{
    onPreferenceChanged(changedKey, kind);
}

void KeyPrefCtrl::onPreferenceChanged(const wxString&, PreferenceChange kind)
{
    switch (kind) {
    case PreferenceChange::Set:
    case PreferenceChange::Removed:
        // The text is read anew from the manager, so setting and removing a binding need no
        // separate handling.
        updateLabel();
        break;
    case PreferenceChange::Unavailable:
        keyButton->Enable(false);
        break;
    case PreferenceChange::Available:
        keyButton->Enable(true);
        break;
    }
}

void KeyPrefCtrl::updateLabel()
{
    keyText = HotkeyManager::getInstance()->getKeyText(key);
    keyButton->setLabel(keyText, BUTTON_FONT, wxNullColour);
    keyButton->SetToolTip(keyText);
}
