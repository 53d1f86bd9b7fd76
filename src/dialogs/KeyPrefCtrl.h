// The row of the hotkeys page that shows one hotkey's binding on a toggle
// button. Clicking the button starts a capture: the control takes the
// application's key events through the global event catchers, and the key
// press of a named key (with the modifiers held at that moment) becomes the
// new binding after it was checked; a binding held by another hotkey moves
// only when the user agrees.
#pragma once

#include "dialogs/PrefCtrl.h"
#include "gui/GlobalEventCatcher.h"

#include <set>

class wxKeyEvent;

class KeyPrefCtrl : public PrefCtrl, public GlobalEventCatcher, public PreferenceObserver {
public:
    static constexpr int controlId = 256;

    KeyPrefCtrl(wxWindow* parent, const wxString& caption, const wxString& hotkeyKey);
    ~KeyPrefCtrl() override;

    wxWindow* getControl() const override;
    QvButton* getKeyButton() const { return keyButton; }
    bool isCapturing() const { return capturing; }

    // A key accepted without Ctrl or Alt (with or without Shift).
    void addAllowedKey(int keyCode) { allowedKeys.insert(keyCode); }
    // Whether the combination may become a binding. The Windows (meta) key
    // has no word in a binding text, so a combination with it is refused
    // rather than stored as its bare key.
    bool isAcceptable(int keyCode, bool control, bool shift, bool alt, bool meta) const;

    bool catchGlobalEvent(wxEvent& event) override;
    void preferenceChanged(const wxString& changedKey, PreferenceChange kind) override;
    virtual void onPreferenceChanged(const wxString& changedKey, PreferenceChange kind);

private:
    void startCapture();
    void endCapture();
    void onButton(wxCommandEvent& event);
    void onButtonFocusLost(wxFocusEvent& event);
    bool onKeyPress(const wxKeyEvent& event);
    // Checks the combination and stores it, asking or refusing as needed.
    void applyCombination(const wxString& binding, bool acceptable);
    void updateLabel();

    QvButton* keyButton;
    bool capturing = false;
    wxString keyText;
    std::set<int> allowedKeys;
};
