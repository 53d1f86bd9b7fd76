/*
 * Builds and searches the nodes of the preferences tree. Creation resolves the caption and assigns
 * the id, the chaining setters fill in the rest, and the finished tree can be searched by id from
 * whichever node the caller holds.
 */
#include "dialogs/PrefData.h"

#include "base/PreferenceManager.h"

namespace {

// Used from the GUI thread only.
int nextAutomaticId = PrefData::firstAutomaticId;

} // namespace

// An id of -1 draws from the shared counter: the first such item gets 9000, the next 9001. Other
// ids are not checked for duplicates.
PrefData::PrefData(PrefKind kind, const wxString& caption, const wxString& key, int id)
    : id(id == -1 ? nextAutomaticId++ : id), key(key), caption(caption), kind(kind)
{
}

PrefData::Ptr PrefData::create(PrefKind kind, const wxString& captionKey, const wxString& key, int id)
{
    const wxString caption = captionKey.empty() ? wxString() : PreferenceManager::texts().getString(captionKey);
    // The constructor is private, so std::make_shared could not reach it.
    return Ptr(new PrefData(kind, caption, key, id));
}

void PrefData::addChild(Ptr child)
{
    // A null child is dropped, so findById can dereference every entry it meets.
    if (child)
        children.push_back(std::move(child));
}

PrefData::Ptr PrefData::setDescription(const wxString& value)
{
    description = value;
    return shared_from_this();
}

PrefData::Ptr PrefData::setValueText(const wxString& value)
{
    valueText = value;
    return shared_from_this();
}

PrefData::Ptr PrefData::setRequestText(const wxString& value)
{
    requestText = value;
    return shared_from_this();
}

PrefData::Ptr PrefData::setOptions(Options value)
{
    options = std::move(value);
    return shared_from_this();
}

PrefData::Ptr PrefData::addAllowedKey(int keyCode)
{
    allowedKeys.push_back(keyCode);
    return shared_from_this();
}

PrefData::Ptr PrefData::setNumeric(bool value)
{
    numeric = value;
    return shared_from_this();
}

PrefData::Ptr PrefData::setNeedsRestart(bool value)
{
    restart = value;
    return shared_from_this();
}

PrefData::Ptr PrefData::setRange(int min, int max)
{
    minimum = min;
    maximum = max;
    return shared_from_this();
}

PrefData::Ptr PrefData::findById(int wanted)
{
    // Depth-first pre-order without recursion: the page tree is shallow, but a
    // walk that cannot run out of stack costs nothing more.
    std::vector<Ptr> pending{shared_from_this()};
    while (!pending.empty()) {
        Ptr item = std::move(pending.back());
        pending.pop_back();
        if (item->id == wanted)
            return item;
        // Reversed because the last entry is popped first: with children A and B, B goes in below
        // A, so A's whole subtree is searched before B.
        pending.insert(pending.end(), item->children.rbegin(), item->children.rend());
    }
    return nullptr;
}
