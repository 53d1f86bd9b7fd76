/*
 * Holds the member list of a group and edits it by identity: an item is a member when a living
 * entry locks to the same address, as findLive decides. Adding, removing, moving and position
 * queries go through that lookup, so expired entries never match but still take up positions.
 * Nothing here tells observers; callers announce changes through GroupRegistry.
 */
#include "data/Group.h"

#include <algorithm>
#include <sstream>

#include <wx/log.h>

#include "data/Memo.h"
#include "data/Text.h"
#include "data/TextLookup.h"

Group::Group(std::wstring nameIn)
    : name(std::move(nameIn))
{
}

Group::~Group() = default;

int Group::hashCode() const
{
    return HashCodeBuilder().append(name).toHashCode();
}

std::wstring Group::toString() const
{
    std::wostringstream text;
    text << name << L" (" << static_cast<const void*>(this) << L")";
    return text.str();
}

std::wstring Group::getMemoCaption(const Memo&, const Range&) const
{
    return lookupText(L"COMMENT_OF_GROUP") + L": " + getTitle();
}

std::vector<Groupable::WeakPtr>::const_iterator Group::findLive(const Groupable* item) const
{
    // An expired entry locks to null, so without the test on item a null argument would match the
    // first dead entry.
    return std::find_if(members.begin(), members.end(),
                        [&](const Groupable::WeakPtr& entry) { return item && entry.lock().get() == item; });
}

bool Group::hasMember(const Groupable::WeakPtr& item) const
{
    auto locked = item.lock();
    return locked && findLive(locked.get()) != members.end();
}

bool Group::addMember(const Groupable::WeakPtr& item)
{
    if (hasMember(item))
        return false;
    members.push_back(item);
    return true;
}

bool Group::removeMember(const Groupable::WeakPtr& item)
{
    auto locked = item.lock();
    if (!locked)
        return false;
    auto found = findLive(locked.get());
    if (found == members.end())
        return false;
    members.erase(found);
    return true;
}

void Group::moveMemberBefore(const Groupable::WeakPtr& member, const Groupable::WeakPtr& before)
{
    auto moved = member.lock();
    auto target = before.lock();
    if (moved && moved == target)
        return;
    if (!removeMember(member))
        wxLogWarning("Group::moveBefore: GroupMember not in group");
    if (!moved)
        return;
    // Looked up only after the removal, which shifts later entries. Moving A before C in [A, B, C]
    // leaves [B, C], finds C at 1 and gives [B, A, C].
    auto at = target ? findLive(target.get()) : members.end();
    members.insert(members.begin() + (at - members.begin()), member);
}

int Group::indexOfMember(const Groupable::WeakPtr& item) const
{
    auto locked = item.lock();
    if (!locked)
        return 0;
    return static_cast<int>(findLive(locked.get()) - members.begin());
}

Groupable::Ptr Group::getMemberAfter(const Groupable::WeakPtr& item) const
{
    auto locked = item.lock();
    // A gone item passes null here, which findLive answers with the end.
    auto found = findLive(locked.get());
    if (found == members.end() || std::next(found) == members.end())
        return nullptr;
    return std::next(found)->lock();
}

std::shared_ptr<Text> Group::findTextByTitle(const std::wstring& title) const
{
    // Expired entries and members of other kinds both cast to null and are skipped.
    for (const auto& entry : members)
        if (auto text = std::dynamic_pointer_cast<Text>(entry.lock()); text && text->getTitle() == title)
            return text;
    return nullptr;
}
