// A named, ordered set of project items (texts, codes, memos) that can carry a
// memo. Members are held weakly: a group never keeps an item alive, and the
// entry of an item that died stays, reading as expired, until it is removed.
// The group registry owns the groups; the group commands change them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Groupable.h"
#include "data/Memoable.h"

class Text;

class Group : public Memoable {
public:
    using Ptr = std::shared_ptr<Group>;
    using WeakPtr = std::weak_ptr<Group>;

    // No members, the null memo; the registry gives it its project.
    explicit Group(std::wstring name);
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    ~Group() override;

    std::wstring getName() const override { return name; }
    // No check, no notice.
    void setName(const std::wstring& value) { name = value; }
    // The name only.
    int hashCode() const override;
    // The name and the group's address.
    std::wstring toString() const override;
    // "Comment to Group: <name>".
    std::wstring getMemoCaption(const Memo& memo, const Range& range) const override;

    // Only living entries count as members.
    bool hasMember(const Groupable::WeakPtr& item) const;
    // Appends the item unless it is a member already (false then). No notice.
    bool addMember(const Groupable::WeakPtr& item);
    // The first living entry of the item; false when there is none.
    bool removeMember(const Groupable::WeakPtr& item);
    // Puts member in front of `before`, or at the end when `before` is empty,
    // gone or not a member. Before itself changes nothing. A member that was
    // not in the group is logged as a warning and put in all the same.
    void moveMemberBefore(const Groupable::WeakPtr& member, const Groupable::WeakPtr& before);
    // Position of the item's first entry, expired entries counted; the entry
    // count when it has none; 0 for an item that is gone.
    int indexOfMember(const Groupable::WeakPtr& item) const;
    // The living member after the item's entry; empty when that entry is the
    // last, its follower expired, or the item is no member.
    Groupable::Ptr getMemberAfter(const Groupable::WeakPtr& item) const;
    // Every entry, expired ones included, in order.
    const std::vector<Groupable::WeakPtr>& getMembers() const { return members; }
    int getMemberCount() const { return static_cast<int>(members.size()); }
    bool isEmpty() const { return members.empty(); }
    void clearMembers() { members.clear(); }
    // The first living text member with exactly that title.
    std::shared_ptr<Text> findTextByTitle(const std::wstring& title) const;

private:
    // The first living entry that is the item, or the end.
    std::vector<Groupable::WeakPtr>::const_iterator findLive(const Groupable* item) const;

    std::wstring name;
    std::vector<Groupable::WeakPtr> members;
};
