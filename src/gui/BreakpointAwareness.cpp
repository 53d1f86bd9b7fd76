#include "gui/BreakpointAwareness.h"

#include <algorithm>

BreakpointAwareness::BreakpointAwareness()
{
    BreakpointRegistry::getInstance().addAwareness(this);
}

BreakpointAwareness::~BreakpointAwareness()
{
    BreakpointRegistry::getInstance().removeAwareness(this);
}

void BreakpointAwareness::onBreakpointChanged(const BreakpointChange&) {}

BreakpointRegistry& BreakpointRegistry::getInstance()
{
    static BreakpointRegistry registry;
    return registry;
}

void BreakpointRegistry::addAwareness(BreakpointAwareness* awareness)
{
    if (members.insert(awareness).second)
        objects.push_back(awareness);
}

void BreakpointRegistry::removeAwareness(BreakpointAwareness* awareness)
{
    members.erase(awareness);
    std::erase(objects, awareness);
}

void BreakpointRegistry::forEach(const std::function<void(BreakpointAwareness&)>& visit) const
{
    const std::vector<BreakpointAwareness*> snapshot = objects;
    for (BreakpointAwareness* awareness : snapshot)
        if (contains(awareness))
            visit(*awareness);
}
