#include "views/ViewArea.h"

ViewArea::ViewArea(wxWindow* parent, int viewId)
    : wxPanel(parent, viewId, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "panel")
{
}

ViewArea::~ViewArea() = default;

void ViewArea::ensureBuilt()
{
    if (isBuilt() || building)
        return;
    building = true;
    init();
    building = false;
    // An action may subscribe another: each runs once, in the order given.
    while (!waiting.empty()) {
        std::function<void()> action = std::move(waiting.front().action);
        waiting.erase(waiting.begin());
        action();
    }
}

Subscription ViewArea::whenBuilt(std::function<void()> action)
{
    if (isBuilt()) {
        action();
        return Subscription();
    }
    const int key = nextWaitingKey++;
    waiting.push_back({key, std::move(action)});
    return Subscription(alive, [this, key] { std::erase_if(waiting, [key](const Waiting& w) { return w.key == key; }); });
}

bool ViewArea::readyFor(bool active)
{
    if (active)
        ensureBuilt();
    return isBuilt();
}
