#include "gui/ModalScope.h"

#include <wx/evtloop.h>
#include <wx/log.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

std::vector<ModalScope*>& scopes()
{
    static std::vector<ModalScope*> list;
    return list;
}

} // namespace

ModalScope::ModalScope(wxWindow* window, Input input) : window(window), input(input)
{
    scopes().push_back(this);
    // Paired with the line at its end, so a scripted session knows when the
    // program takes input again.
    if (input == Input::Dropped)
        wxLogMessage("Input is dropped during long work");
}

ModalScope::~ModalScope()
{
    // Only the input passes, and the event filter drops it while this is
    // the newest scope.
    if (input == Input::Dropped && dropsInput()) {
        // Before the main loop runs (a load at start-up) a loop of its own.
        std::unique_ptr<wxGUIEventLoop> own;
        std::unique_ptr<wxEventLoopActivator> activator;
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (!loop) {
            own = std::make_unique<wxGUIEventLoop>();
            activator = std::make_unique<wxEventLoopActivator>(own.get());
            loop = own.get();
        }
        if (!loop->IsYielding())
            loop->YieldFor(wxEVT_CATEGORY_USER_INPUT);
    }
    // Where a user (or a scripted session) can see that input is taken again.
    if (input == Input::Dropped)
        wxLogMessage("Input is taken again after long work (%d input events given meanwhile were dropped)", droppedInputs);
    auto& list = scopes();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

wxWindow* ModalScope::getCurrentWindow()
{
    const auto& list = scopes();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->window)
            return (*it)->window;
    return nullptr;
}

void ModalScope::dropWindow(const wxWindow* window)
{
    for (ModalScope* scope : scopes())
        if (scope->window == window)
            scope->window = nullptr;
}

int ModalScope::countScopes()
{
    return static_cast<int>(scopes().size());
}

void ModalScope::noteDroppedInput()
{
    const auto& list = scopes();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->input == Input::Dropped) {
            ++(*it)->droppedInputs;
            return;
        }
}

bool ModalScope::dropsInput()
{
    // Work inside the dropping one (a rebuild that lets the loop turn) drops
    // too; a dialog opened meanwhile owns its input.
    const auto& list = scopes();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->window)
            return false;
        if ((*it)->input == Input::Dropped)
            return true;
    }
    return false;
}
