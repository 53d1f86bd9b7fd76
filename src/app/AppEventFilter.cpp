#include "app/AppEventFilter.h"

#include "app/ShellContext.h"
#include "app/core/AppContext.h"
#include "base/ActionTable.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "base/PreferenceManager.h"
#include "gui/DrawingUtils.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/MessageDlg.h"
#include "gui/ModalScope.h"
#include "gui/UrlOpener.h"
#include "managers/DragState.h"

#include <wx/event.h>
#include <wx/log.h>
#include <wx/window.h>

#include <array>
#include <cstdio>
#include <exception>
#include <new>
#include <utility>
#include <vector>

namespace {

// The input a modal window keeps for itself. Motion, enter, leave, the wheel
// and focus changes are not among them: hovering must keep working.
bool isGuardedType(wxEventType type)
{
    // The char hook too: a button clicks itself on Enter or Space there.
    static const std::array<wxEventType, 15> guarded = {
        wxEVT_LEFT_DOWN,   wxEVT_LEFT_UP,     wxEVT_MIDDLE_DOWN,   wxEVT_MIDDLE_UP,    wxEVT_RIGHT_DOWN,
        wxEVT_RIGHT_UP,    wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DCLICK, wxEVT_CHAR,
        wxEVT_KEY_DOWN,    wxEVT_KEY_UP,      wxEVT_CHAR_HOOK,     wxEVT_NAVIGATION_KEY, wxEVT_CLOSE_WINDOW,
    };
    for (wxEventType candidate : guarded)
        if (candidate == type)
            return true;
    return false;
}

using ApplicationHandler = void (*)(FilteredMainWindow& mainWindow);

// The handlers of the action table's application rows.
const std::vector<std::pair<int, ApplicationHandler>>& applicationActions()
{
    namespace ids = command_ids;
    static const std::vector<std::pair<int, ApplicationHandler>> actions = {
        {ids::fullScreen, [](FilteredMainWindow& mainWindow) { mainWindow.toggleFullScreen(); }},
        {ids::help, [](FilteredMainWindow&) { openUrl(PreferenceManager::texts().getString(L"MANUAL_LINK")); }},
        {ids::mediaForward,
         [](FilteredMainWindow& mainWindow) {
             if (MediaTransport* media = mainWindow.getMediaTransport())
                 media->seekForward();
         }},
        {ids::mediaRewind,
         [](FilteredMainWindow& mainWindow) {
             if (MediaTransport* media = mainWindow.getMediaTransport())
                 media->seekBackward();
         }},
        {ids::mediaStop,
         [](FilteredMainWindow& mainWindow) {
             if (MediaTransport* media = mainWindow.getMediaTransport())
                 media->stop();
         }},
    };
    return actions;
}

// The application hotkeys of a key press; true when one was served.
bool handleApplicationHotkey(wxKeyEvent& key, FilteredMainWindow& mainWindow)
{
    HotkeyManager& hotkeys = *HotkeyManager::getInstance();
    // Only a combination bound to some hotkey is compared with the table.
    if (hotkeys.getHotkeyForEvent(key).empty())
        return false;
    // The main window's key handler finds its row again.
    if (hotkeys.findMatchingAction(key, ActionPart::mainWindow) != nullptr) {
        mainWindow.handleHotkey(key);
        return true;
    }
    const ActionRow* row = hotkeys.findMatchingAction(key, ActionPart::application);
    if (row == nullptr)
        return false;
    for (const auto& [id, handler] : applicationActions()) {
        if (id == row->id)
            handler(mainWindow);
    }
    return true;
}

void trackDrag(const wxEvent& event)
{
    DragState* currentDragState = ShellContext::provided(&ShellContext::dragState);
    if (!currentDragState)
        return;
    if (event.GetEventType() == wxEVT_LEFT_DOWN) {
        // A drag object left over from an earlier drag must not be dropped
        // by this press's release.
        if (currentDragState->hasCurrentDrag())
            currentDragState->clearCurrentDrag();
    } else if (event.GetEventType() == wxEVT_LEFT_UP) {
        currentDragState->finishCurrentDrag();
    }
}

void showExceptionReport(const wxString& report)
{
    MessageDlg* dialog = MessageDlg::createOk(wxWindow::FindWindowById(mainWindowId), report);
    dialog->showModal();
    dialog->Destroy();
}

// A key, a button or the wheel: input that acts, unlike the pointer passing by.
bool isActingInput(const wxEvent& event)
{
    if (event.GetEventCategory() != wxEVT_CATEGORY_USER_INPUT)
        return false;
    if (dynamic_cast<const wxKeyEvent*>(&event))
        return true;
    const auto* mouse = dynamic_cast<const wxMouseEvent*>(&event);
    return mouse && (mouse->ButtonDown() || mouse->ButtonDClick() || event.GetEventType() == wxEVT_MOUSEWHEEL);
}

} // namespace

std::vector<int> applicationHandledActions()
{
    std::vector<int> ids;
    for (const auto& action : applicationActions())
        ids.push_back(action.first);
    return ids;
}

bool isOutsideModalWindow(const wxWindow* mainWindow, const wxWindow* window)
{
    if (!window || ModalScope::countScopes() == 0)
        return false;
    const wxWindow* top = ModalScope::getCurrentWindow();
    if (!top || isWindowWithin(top, window))
        return false;
    return isWindowWithin(mainWindow, window);
}

int filterApplicationEvent(wxEvent& event, FilteredMainWindow* mainWindow)
{
    const wxEventType type = event.GetEventType();
    if (mainWindow && isActingInput(event))
        mainWindow->finishStartupWork();
    if (mainWindow && ModalScope::countScopes() > 0 && isGuardedType(type)) {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (isOutsideModalWindow(mainWindow->getFilterWindow(), window)) {
            // A question that long work asks on its way (a load's repairs)
            // meets the input given while it worked: dropped by the work all
            // the same, and counted with it.
            ModalScope::noteDroppedInput();
            return 1;
        }
        // Long work holding the main thread: what was given meanwhile would
        // act on what it leaves behind.
        if (ModalScope::dropsInput() && isWindowWithin(mainWindow->getFilterWindow(), window)) {
            ModalScope::noteDroppedInput();
            return 1;
        }
        // Neither hotkeys nor the drag state while modal work runs.
        return GlobalEventCatcher::dispatchEvent(event, ModalScope::getCurrentWindow()) ? -1 : 1;
    }
    if (!GlobalEventCatcher::dispatchEvent(event, nullptr))
        return 1;
    if (ModalScope::countScopes() > 0) {
        // A scope without a window (long work that lets the loop turn): no
        // hotkeys and no drag tracking until it ends.
        return -1;
    }
    if (mainWindow && type == wxEVT_KEY_DOWN) {
        if (auto* key = dynamic_cast<wxKeyEvent*>(&event); key && handleApplicationHotkey(*key, *mainWindow))
            return 1;
    }
    trackDrag(event);
    return -1;
}

bool reportMainLoopException(const FailureHandling& failures)
{
    wxString what = "unknown exception";
    bool recoverable = true;
    try {
        throw;
    } catch (const std::bad_alloc& error) {
        what = wxString::FromUTF8(error.what());
        recoverable = false;
    } catch (const std::exception& error) {
        what = wxString::FromUTF8(error.what());
    } catch (...) {
    }
    std::puts("ERROR: Main Loop Exception");
    std::fflush(stdout);
    wxLogError("ERROR: Main Loop Exception: %s", what);
    // Save first: the report may itself fail when memory is short.
    if (failures.emergencyAutosave)
        failures.emergencyAutosave();
    const wxString report =
        wxString("An unexpected error interrupted the last action; it may be incomplete.\n\n") + what;
    try {
        if (failures.reports)
            failures.reports->showMessage(report);
        else
            showExceptionReport(report);
    } catch (...) {
        wxLogError("ERROR: The error report could not be shown");
    }
    return recoverable;
}
