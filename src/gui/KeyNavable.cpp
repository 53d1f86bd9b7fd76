/*
 * Turns key events into a direction and lets moveFocus carry it out: it finds the focused window
 * in the navigation list and tries the others in order from there until one can take the focus.
 * Nothing moves when the focus is outside the list.
 */
#include "gui/KeyNavable.h"

#include <wx/checkbox.h>
#include <wx/event.h>

namespace {

bool isEligible(const wxWindow* window)
{
    for (; window != nullptr; window = window->GetParent()) {
        if (!window->IsShown() || !window->IsEnabled())
            return false;
    }
    return true;
}

bool takesArrowKeys(wxWindow* window)
{
    return dynamic_cast<ArrowNavigable*>(window) != nullptr || dynamic_cast<wxCheckBox*>(window) != nullptr;
}

} // namespace

void KeyNavable::addWindow(wxWindow* window)
{
    // moveFocus looks for the window that really holds the focus, so the list must hold the inner
    // child.
    if (auto* delegating = dynamic_cast<FocusDelegating*>(window); delegating && delegating->getFocusWindow())
        window = delegating->getFocusWindow();
    navigationList.emplace_back(window);
}

bool KeyNavable::handleKey(const wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == WXK_TAB) {
        moveFocus(!event.ShiftDown());
        return true;
    }
    wxWindow* focused = wxWindow::FindFocus();
    if (focused == nullptr || !takesArrowKeys(focused))
        return false;
    switch (code) {
    case WXK_RIGHT:
    case WXK_DOWN:
        moveFocus(true);
        return true;
    case WXK_LEFT:
    case WXK_UP:
        moveFocus(false);
        return true;
    default:
        return false;
    }
}

bool KeyNavable::handleNavigationKey(const wxNavigationKeyEvent& event)
{
    moveFocus(event.GetDirection());
    return true;
}

wxWindow* KeyNavable::moveFocus(bool forward)
{
    const int count = static_cast<int>(navigationList.size());
    wxWindow* focused = wxWindow::FindFocus();
    if (count == 0 || focused == nullptr)
        return nullptr;
    int start = -1;
    for (int i = 0; i < count && start < 0; ++i) {
        if (navigationList[i].get() == focused)
            start = i;
    }
    if (start < 0)
        return nullptr;
    for (int step = 1; step < count; ++step) {
        // The second modulo keeps the index in range when stepping back: with 4 entries, from 0,
        // -1 % 4 is -1, plus 4 is 3.
        const int index = ((start + (forward ? step : -step)) % count + count) % count;
        wxWindow* candidate = navigationList[index].get();
        if (candidate != nullptr && isEligible(candidate)) {
            candidate->SetFocus();
            return candidate;
        }
    }
    // No other entry was eligible, so the focus stays and its window is returned.
    focused->SetFocus();
    return focused;
}
