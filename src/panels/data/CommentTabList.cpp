#include "panels/data/CommentTabList.h"

#include "filters/data/ListUtils.h"

#include <algorithm>
#include <set>
#include <unordered_set>

CommentTabList::Update CommentTabList::setData(const List& newEntities)
{
    Update update;
    if (ListUtils::sameEntries(newEntities, entities)) {
        update.unchanged = true;
        return update;
    }
    entities = newEntities;
    if (entities.empty()) {
        update.removed = shown;
        clear();
        update.cleared = true;
        return update;
    }
    Entity candidate;
    bool added = false;
    // Each new entity goes in front of the tabs, so the last one added comes
    // first. Membership by identity in a set: thousands of codes stay linear.
    std::unordered_set<const void*> tabbed;
    tabbed.reserve(shown.size() + entities.size());
    for (const Entity& entity : shown)
        tabbed.insert(ListUtils::identityOf(entity));
    List newTabs;
    // Empty and expired entries get no tab.
    for (const Entity& entity : entities) {
        const void* id = ListUtils::identityOf(entity);
        if (id && tabbed.insert(id).second) {
            newTabs.push_back(entity);
            candidate = entity;
            added = true;
        }
    }
    shown.insert(shown.begin(), newTabs.rbegin(), newTabs.rend());
    // Always looked for: a list with repeats may keep its length while an
    // entity leaves.
    update.removed = ListUtils::difference(shown, entities);
    if (!update.removed.empty()) {
        const std::set<Entity, std::owner_less<Entity>> gone(update.removed.begin(), update.removed.end());
        auto isRemoved = [&](const Entity& entity) { return gone.count(entity) > 0; };
        if (!added && isRemoved(selected)) {
            for (size_t i = 0; i + 1 < shown.size(); ++i)
                if (isRemoved(shown[i]) && !isRemoved(shown[i + 1]))
                    candidate = shown[i + 1];
            if (candidate.expired())
                for (auto it = shown.rbegin(); it != shown.rend(); ++it)
                    if (!isRemoved(*it)) {
                        candidate = *it;
                        break;
                    }
        }
        std::erase_if(shown, isRemoved);
    }
    update.selectionChanged = select(candidate, added);
    // Every tab gone (the list holds only entities that are gone): nothing
    // is selected any more, as after an empty list.
    if (shown.empty()) {
        selected.reset();
        update.cleared = true;
    }
    return update;
}

bool CommentTabList::select(const Entity& entity, bool toFront)
{
    const auto wanted = entity.lock();
    if (!wanted || shown.empty() || wanted == selected.lock() || !ListUtils::contains(entity, shown))
        return false;
    selected = entity;
    if (toFront) {
        std::erase_if(shown, [&](const Entity& tab) { return tab.lock() == wanted; });
        shown.insert(shown.begin(), entity);
    }
    return true;
}

void CommentTabList::clear()
{
    selected.reset();
    shown.clear();
    entities.clear();
}
