#include "gui/GlobalEventCatcher.h"

#include "gui/DrawingUtils.h"

#include <wx/window.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The catchers of one event type, in calling order. The generation counts the
// changes that move entries (an insertion at the front, a removal): a dispatch
// that sees it change starts again from the front. It belongs to the list, so
// a nested event loop's dispatches cannot hide a change from an outer one.
struct CatcherList {
    std::vector<GlobalEventCatcher*> catchers;
    unsigned long generation = 0;
};

// GUI thread only. Lists are never erased, so a dispatch may hold a reference
// to its list while catchers change the registry.
std::map<int, CatcherList>& registry()
{
    static std::map<int, CatcherList> lists;
    return lists;
}

bool contains(const std::vector<GlobalEventCatcher*>& catchers, const GlobalEventCatcher* catcher)
{
    return std::find(catchers.begin(), catchers.end(), catcher) != catchers.end();
}

// An event from a window outside the restriction window.
bool isRestricted(const wxEvent& event, const wxWindow* restriction)
{
    if (!restriction)
        return false;
    const auto* source = dynamic_cast<const wxWindow*>(event.GetEventObject());
    return source && !isWindowWithin(restriction, source);
}

} // namespace

GlobalEventCatcher::~GlobalEventCatcher()
{
    unregisterFromAll(this);
}

void GlobalEventCatcher::registerCatcher(GlobalEventCatcher* catcher, int eventType, bool front)
{
    CatcherList& list = registry()[eventType];
    if (!catcher || contains(list.catchers, catcher))
        return;
    if (front) {
        list.catchers.insert(list.catchers.begin(), catcher);
        ++list.generation;
    } else {
        list.catchers.push_back(catcher);
    }
}

void GlobalEventCatcher::unregisterCatcher(GlobalEventCatcher* catcher, int eventType)
{
    CatcherList& list = registry()[eventType];
    const auto found = std::find(list.catchers.begin(), list.catchers.end(), catcher);
    if (found == list.catchers.end())
        return;
    list.catchers.erase(found);
    ++list.generation;
}

void GlobalEventCatcher::unregisterFromAll(GlobalEventCatcher* catcher)
{
    for (auto& [type, list] : registry())
        unregisterCatcher(catcher, type);
}

int GlobalEventCatcher::countCatchers()
{
    int count = 0;
    for (const auto& [type, list] : registry())
        count += int(list.catchers.size());
    return count;
}

bool GlobalEventCatcher::dispatchEvent(wxEvent& event, wxWindow* restriction)
{
    // The modal restriction holds whether or not anyone catches this type.
    if (isRestricted(event, restriction))
        return false;
    CatcherList& list = registry()[event.GetEventType()];
    if (list.catchers.empty())
        return true;
    std::vector<GlobalEventCatcher*> visited;
    unsigned long seen = list.generation;
    for (std::size_t i = 0; i < list.catchers.size();) {
        GlobalEventCatcher* catcher = list.catchers[i];
        if (contains(visited, catcher)) {
            ++i;
            continue;
        }
        if (!catcher->catchGlobalEvent(event))
            return false;
        visited.push_back(catcher);
        if (list.generation != seen) {
            // Entries moved: start again, passing over those already called.
            seen = list.generation;
            i = 0;
        } else {
            ++i;
        }
    }
    return true;
}
