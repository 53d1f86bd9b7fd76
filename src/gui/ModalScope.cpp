#include "gui/ModalScope.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<ModalScope*>& scopes()
{
    static std::vector<ModalScope*> list;
    return list;
}

} // namespace

ModalScope::ModalScope(wxWindow* window) : window(window)
{
    scopes().push_back(this);
}

ModalScope::~ModalScope()
{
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
