/*
 * Holds a filter's selection as separate lists of texts, codes and groups, with a further list,
 * items, for the order in which texts and groups were chosen. Changes to texts and groups go
 * through replaceOrdered, clearOrdered or the remove methods, which keep items in step; codes are
 * not recorded there. The entries are weak, so every reader locks them and copes with entities
 * that are gone. The take methods replace a list and report whether anything changed.
 */
#include "filters/data/FilterData.h"

#include <algorithm>
#include <iostream>
#include <unordered_set>

#include "data/Code.h"
#include "data/Group.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "filters/data/ListUtils.h"
#include "utils/StringConversion.h"

namespace {
namespace filter_data_detail {

template <class T>
std::vector<std::weak_ptr<T>> weakList(const std::vector<std::shared_ptr<T>>& list)
{
    return std::vector<std::weak_ptr<T>>(list.begin(), list.end());
}

// The selection order refers to an entity through its memo base; an entry
// whose entity is gone becomes an empty one.
template <class T>
std::weak_ptr<Memoable> asItem(const std::weak_ptr<T>& entry)
{
    if (auto locked = entry.lock())
        return std::static_pointer_cast<Memoable>(locked);
    return {};
}

// Gives the address of the Memoable base, which may differ from that of the derived object.
// Untyped comparisons with items work only if both sides use this address. A vanished entity gives
// null.
template <class T>
const Memoable* itemIdentity(const std::weak_ptr<T>& entry)
{
    auto locked = entry.lock();
    return locked ? static_cast<const Memoable*>(locked.get()) : nullptr;
}

// Takes out every entry of the entity, duplicates included. The entity must not be null, because
// expired entries lock to null and would all match; the callers check this.
template <class T>
bool removeLiving(std::vector<std::weak_ptr<T>>& list, const T* entity)
{
    const std::size_t before = list.size();
    std::erase_if(list, [entity](const std::weak_ptr<T>& entry) { return entry.lock().get() == entity; });
    return list.size() != before;
}

// Takes the entries' entities out of the selection order in one sweep, not
// one per entry: "All texts" puts thousands in.
template <class T>
void eraseItemsOf(std::vector<std::weak_ptr<Memoable>>& items, const std::vector<std::weak_ptr<T>>& entries)
{
    std::unordered_set<const void*> gone;
    for (const auto& entry : entries)
        if (const Memoable* entity = itemIdentity(entry))
            gone.insert(entity);
    if (!gone.empty())
        std::erase_if(items, [&gone](const std::weak_ptr<Memoable>& item) {
            // Expired items lock to null, which is never put in the set, so they stay in the
            // order.
            return gone.contains(static_cast<const void*>(item.lock().get()));
        });
}

} // namespace filter_data_detail
} // namespace

using namespace filter_data_detail;

FilterData::CodeList FilterData::getCodes(bool withSubcodesExpanded) const
{
    if (!withSubcodesExpanded)
        return codes;
    // Each code is followed by its descendants and vanished codes are dropped. Nothing is merged:
    // with a parent and its child both selected, the child is listed twice.
    CodeList result;
    for (const auto& entry : codes) {
        auto code = entry.lock();
        if (!code)
            continue;
        result.push_back(code);
        for (const auto& descendant : code->getDescendants())
            result.push_back(descendant);
    }
    return result;
}

template <class T>
void FilterData::replaceOrdered(std::vector<std::weak_ptr<T>>& list, const std::vector<std::weak_ptr<T>>& newList)
{
    if (&list == &newList)
        return;
    // Both differences need the old list, so they come before the assignment. With texts A and B,
    // order A, G, B and new texts B and C, A is dropped and C added, giving G, B, C: entries that
    // stay keep their place.
    const auto dropped = ListUtils::difference(list, newList);
    const auto added = ListUtils::difference(newList, list);
    list = newList;
    eraseItemsOf(items, dropped);
    for (const auto& entry : added)
        items.push_back(asItem(entry));
}

template <class T>
void FilterData::clearOrdered(std::vector<std::weak_ptr<T>>& list)
{
    // The order is cleaned first, while the list still tells which entries to take out.
    eraseItemsOf(items, list);
    list.clear();
}

// Expects the address of the Memoable base and not null, which would match every expired entry.
void FilterData::removeFromItems(const void* entity)
{
    std::erase_if(items, [entity](const std::weak_ptr<Memoable>& entry) {
        return static_cast<const void*>(entry.lock().get()) == entity;
    });
}

void FilterData::setTexts(const TextList& newTexts) { replaceOrdered(texts, newTexts); }
void FilterData::setTexts(const std::vector<std::shared_ptr<Text>>& newTexts) { setTexts(weakList(newTexts)); }
void FilterData::setGroups(const GroupList& newGroups) { replaceOrdered(groups, newGroups); }
void FilterData::setGroups(const std::vector<std::shared_ptr<Group>>& newGroups) { setGroups(weakList(newGroups)); }

void FilterData::setCodes(const CodeList& newCodes)
{
    if (&codes != &newCodes)
        codes = newCodes;
}

void FilterData::setCodes(const std::vector<std::shared_ptr<Code>>& newCodes) { setCodes(weakList(newCodes)); }
void FilterData::addCode(const std::weak_ptr<Code>& code) { codes.push_back(code); }

bool FilterData::takeTexts(const TextList& newTexts)
{
    // Returning false for an equal list lets a caller skip the announcement.
    if (ListUtils::sameEntries(texts, newTexts))
        return false;
    setTexts(newTexts);
    return true;
}

bool FilterData::takeGroups(const GroupList& newGroups)
{
    if (ListUtils::sameEntries(groups, newGroups))
        return false;
    setGroups(newGroups);
    return true;
}

bool FilterData::takeCodes(const CodeFilterData& newCodes)
{
    // A change of the operator or the sub-code switch counts as a change even when the codes are
    // the same.
    if (ListUtils::sameEntries(codes, newCodes.codes) && newCodes.withSubcodes == withSubcodes
        && newCodes.codeOperator == codeOperator)
        return false;
    setCodes(newCodes.codes);
    codeOperator = newCodes.codeOperator;
    withSubcodes = newCodes.withSubcodes;
    return true;
}

// The result follows from the type of the entity alone, so it names the list concerned even if the
// entity was not in it. A null entity gives NOTHING.
FilterData::RemovedFrom FilterData::removeEntity(const std::shared_ptr<Memoable>& entity)
{
    if (auto text = std::dynamic_pointer_cast<Text>(entity)) {
        removeText(text);
        return RemovedFrom::TEXTS_AND_GROUPS;
    }
    if (auto code = std::dynamic_pointer_cast<Code>(entity)) {
        removeCode(std::weak_ptr<Code>(code));
        return RemovedFrom::CODES;
    }
    if (auto group = std::dynamic_pointer_cast<Group>(entity)) {
        removeGroup(group);
        return RemovedFrom::TEXTS_AND_GROUPS;
    }
    return RemovedFrom::NOTHING;
}

// With A above B above C, and A and B selected, C gives 2; with sub-codes switched off the answer
// is 0, as ancestors then cover nothing.
int FilterData::countSelectedAncestors(const Code& code) const
{
    if (!withSubcodes)
        return 0;
    int count = 0;
    for (const auto& entry : codes)
        if (auto selected = entry.lock(); selected && code.isDescendantOf(selected.get()))
            ++count;
    return count;
}

bool FilterData::removeText(const std::weak_ptr<Text>& text)
{
    auto entity = text.lock();
    if (!entity || !removeLiving(texts, entity.get()))
        return false;
    removeFromItems(static_cast<const Memoable*>(entity.get()));
    return true;
}

bool FilterData::removeGroup(const std::weak_ptr<Group>& group)
{
    auto entity = group.lock();
    if (!entity || !removeLiving(groups, entity.get()))
        return false;
    removeFromItems(static_cast<const Memoable*>(entity.get()));
    return true;
}

bool FilterData::removeCode(const std::weak_ptr<Code>& code)
{
    auto entity = code.lock();
    return entity && removeLiving(codes, entity.get());
}

bool FilterData::removeCode(const Code* code)
{
    bool changed = false;
    std::erase_if(codes, [&](const std::weak_ptr<Code>& entry) {
        auto selected = entry.lock();
        if (!selected)
            return false;
        if (selected.get() == code) {
            changed = true;
            return true;
        }
        // The list keeps its entries here, yet the selection has changed: with A selected
        // including sub-codes, removing its sub-code B reduces what A covers, so the caller must
        // hear of it.
        if (withSubcodes && code && code->isDescendantOf(selected.get()))
            changed = true;
        return false;
    });
    return changed;
}

void FilterData::clearTexts() { clearOrdered(texts); }
void FilterData::clearGroups() { clearOrdered(groups); }

// Empties the lists but leaves the operator and the sub-code switch as they are.
void FilterData::clear()
{
    clearTexts();
    codes.clear();
    clearGroups();
}

std::vector<std::shared_ptr<Text>> FilterData::getAllTexts() const
{
    std::vector<std::shared_ptr<Text>> result;
    std::unordered_set<const Text*> listed;
    for (const auto& entry : texts)
        if (auto text = entry.lock()) {
            result.push_back(text);
            listed.insert(text.get());
        }
    for (const auto& entry : groups) {
        auto group = entry.lock();
        if (!group)
            continue;
        for (const auto& member : group->getMembers()) {
            auto text = std::dynamic_pointer_cast<Text>(member.lock());
            // insert reports whether the text is new, so a group adds only what is not listed yet:
            // text T1 and a group of T1 and T2 give T1, T2. Members that are not texts fall out
            // through the null cast.
            if (text && listed.insert(text.get()).second)
                result.push_back(text);
        }
    }
    return result;
}

bool FilterData::operator==(const FilterData& other) const
{
    bool sameSubcodes = withSubcodes == other.withSubcodes;
    // Different switches can still be equal when both sides are table selections and each holds
    // the all-memo code as its single code.
    if (!sameSubcodes && tableSelection && other.tableSelection) {
        // The sub-code switch means nothing for a cell of the all-memo code,
        // whichever side holds it.
        auto isAllMemoAlone = [](const FilterData& data) {
            if (data.codes.size() != 1)
                return false;
            auto code = data.codes.front().lock();
            auto project = ProjectRegistry::getCurrentProject();
            return code && project && code == project->getAllMemoCode();
        };
        sameSubcodes = isAllMemoAlone(*this) && isAllMemoAlone(other);
    }
    // Comparing items as well means that the recorded order of selection takes part in equality,
    // not just the three lists.
    return sameSubcodes && codeOperator == other.codeOperator && ListUtils::sameEntries(texts, other.texts) &&
           ListUtils::sameEntries(codes, other.codes) && ListUtils::sameEntries(groups, other.groups) &&
           ListUtils::sameEntries(items, other.items);
}

void FilterData::dump() const { dump(std::cout); }

// Prints titles and names as UTF-8 under their headings and passes over entries whose entity is
// gone.
void FilterData::dump(std::ostream& out) const
{
    out << "FilterData\n* Texts\n";
    for (const auto& entry : texts)
        if (auto text = entry.lock())
            out << '\t' << utf8FromWString(text->getTitle()) << '\n';
    out << "* Codes\n";
    for (const auto& entry : codes)
        if (auto code = entry.lock())
            out << '\t' << utf8FromWString(code->getName()) << '\n';
    out << "* Groups\n";
    for (const auto& entry : groups)
        if (auto group = entry.lock())
            out << '\t' << utf8FromWString(group->getName()) << '\n';
    out.flush();
}
