/*
 * Switches a part of the window from its first state to its second, by button press or hotkey.
 * Both routes run switchVisibility() and then notify, so listeners find the new state already in
 * place. The windows, buttons and sizers are held as plain pointers and must outlive their use
 * here.
 */
#include "controllers/QvButtonVisibilityController.h"

#include "base/HotkeyManager.h"
#include "gui/QvButton.h"

#include <wx/sizer.h>
#include <wx/window.h>

void QvButtonVisibilityController::setHotkey(const wxString& key)
{
    hotkeyKey = key;
    registerCatcher(this, wxEVT_KEY_DOWN, false);
}

void QvButtonVisibilityController::setFirstButton(QvButton* button)
{
    firstButton = button;
    if (button)
        button->connect(QvButtonAction::PRESSED, &QvButtonVisibilityController::onFirstButtonPressed, this);
}

void QvButtonVisibilityController::recordBuffered(wxWindow* window)
{
    // Whether a window is buffered is decided here, at registration, not at the switch. A parent
    // shared by several windows may be recorded more than once, which merely repeats the same call
    // on it.
    if (window && !window->IsDoubleBuffered())
        bufferedWindows.push_back(window);
}

void QvButtonVisibilityController::addFirstWindow(wxWindow* window)
{
    firstWindows.push_back(window);
    recordBuffered(window);
    if (window)
        recordBuffered(window->GetParent());
}

void QvButtonVisibilityController::addSecondWindow(wxWindow* window)
{
    secondWindows.push_back(window);
    recordBuffered(window);
    if (window)
        recordBuffered(window->GetParent());
}

void QvButtonVisibilityController::addBufferedWindow(wxWindow* window)
{
    recordBuffered(window);
}

bool QvButtonVisibilityController::isFirstButtonShown() const
{
    return firstButton && firstButton->IsShown();
}

void QvButtonVisibilityController::switchVisibility()
{
    // Buffered while the panels change, against flicker; windows that were
    // buffered before were never recorded and keep their buffering.
    for (wxWindow* window : bufferedWindows)
        window->SetDoubleBuffered(true);
    if (firstButton)
        firstButton->Hide();
    for (wxWindow* window : firstWindows)
        window->Hide();
    if (secondButton)
        secondButton->Show();
    for (wxWindow* window : secondWindows)
        window->Show();
    // Layout comes after all hiding and showing, since a sizer gives no room to hidden windows by
    // default and would otherwise arrange the old state.
    for (wxSizer* sizer : sizers)
        sizer->Layout();
    for (wxWindow* window : bufferedWindows)
        window->SetDoubleBuffered(false);
}

SlotResult QvButtonVisibilityController::onFirstButtonPressed(QvButtonActionSlotData)
{
    switchVisibility();
    notify(QvButtonVisibilityControllerAction::VISIBILITY_SWITCHED);
    return SlotResult::NEXT_SLOT;
}

// True lets the key travel on, false consumes it.
bool QvButtonVisibilityController::catchGlobalEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_KEY_DOWN || hotkeyKey.empty())
        return true;
    const auto* key = dynamic_cast<const wxKeyEvent*>(&event);
    if (!key || !HotkeyManager::getInstance()->matches(*key, hotkeyKey))
        return true;
    // The front window alone stands for the first state; without one the hotkey does nothing.
    // Consuming the key after a switch matters for a pair sharing it: the partner's first windows
    // have just appeared, and it would switch straight back if it got the same press.
    if (firstWindows.empty() || !firstWindows.front()->IsShown())
        return true;
    switchVisibility();
    notify(QvButtonVisibilityControllerAction::VISIBILITY_SWITCHED);
    return false;
}
