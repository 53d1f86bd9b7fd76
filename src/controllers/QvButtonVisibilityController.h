// Swaps two states of a part of the main window: a first button with its
// windows, and a second button with its windows. Pressing the first button,
// or the controller's hotkey while the first windows are shown, hides the
// first button and windows, shows the second ones, lays out the sizers and
// announces VISIBILITY_SWITCHED. It never switches back by itself: a second
// controller with the roles exchanged does that, so one hotkey shared by the
// pair toggles the part.
#pragma once

#include "components/ControlSignals.h"
#include "gui/GlobalEventCatcher.h"

#include <wx/string.h>

#include <vector>

class QvButton;
class wxSizer;
class wxWindow;

class QvButtonVisibilityController : public GlobalEventCatcher,
                                     public QvButtonVisibilityControllerActionObserveable,
                                     public ActionListener {
public:
    QvButtonVisibilityController() = default;

    // Registers for key presses, behind the catchers already there; an empty
    // key never matches.
    void setHotkey(const wxString& key);
    // Switches when the button is pressed.
    void setFirstButton(QvButton* button);
    void setSecondButton(QvButton* button) { secondButton = button; }
    // The window, and its parent, are painted double-buffered during a switch
    // unless they already are.
    void addFirstWindow(wxWindow* window);
    void addSecondWindow(wxWindow* window);
    void addSizer(wxSizer* sizer) { sizers.push_back(sizer); }
    void addBufferedWindow(wxWindow* window);

    QvButton* getFirstButton() const { return firstButton; }
    QvButton* getSecondButton() const { return secondButton; }
    const wxString& getHotkey() const { return hotkeyKey; }
    bool isFirstButtonShown() const;

    // Hides the first button and windows, shows the second ones, lays out the
    // sizers. Announces nothing: callers that adapt the window to its width
    // switch silently.
    void switchVisibility();
    SlotResult onFirstButtonPressed(QvButtonActionSlotData data);
    // The hotkey while the first windows are shown: switches, announces and
    // consumes the key.
    bool catchGlobalEvent(wxEvent& event) override;

private:
    void recordBuffered(wxWindow* window);

    QvButton* firstButton = nullptr;
    QvButton* secondButton = nullptr;
    std::vector<wxWindow*> firstWindows;
    std::vector<wxWindow*> secondWindows;
    std::vector<wxWindow*> bufferedWindows;
    std::vector<wxSizer*> sizers;
    wxString hotkeyKey;
};
