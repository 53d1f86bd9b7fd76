#include "base/LastFilesList.h"

#include "base/PreferenceManager.h"

#include <algorithm>

namespace {

constexpr size_t wholePathLength = 80;
constexpr size_t folderLength = 50;
constexpr size_t namePartLength = 30;
const wxString ellipsis(L"\u2026");

// The text cut to one character less than the limit plus an ellipsis, when
// it is longer than the limit.
wxString cutTo(const wxString& text, size_t limit)
{
    return text.length() > limit ? text.Left(limit - 1) + ellipsis : text;
}

} // namespace

LastFilesList::LastFilesList(const wxString& keyPrefix, int maximum)
    : keyPrefix(keyPrefix), maximum(std::max(maximum, 0))
{
}

wxString LastFilesList::keyAt(int position) const
{
    return keyPrefix + wxString::Format("%i", position);
}

void LastFilesList::load(const PreferenceManager& store)
{
    paths.clear();
    for (int n = 1; n <= maximum; ++n) {
        const wxString path = store.getString(keyAt(n));
        if (path.empty())
            break;
        paths.push_back(path);
    }
}

void LastFilesList::addFile(PreferenceManager& store, const wxString& path)
{
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    paths.insert(paths.begin(), path);
    if (paths.size() > size_t(maximum))
        paths.resize(size_t(maximum));
    save(store);
}

bool LastFilesList::replaceMostRecent(PreferenceManager& store, const wxString& path)
{
    if (paths.empty())
        return false;
    paths.erase(paths.begin());
    addFile(store, path);
    return true;
}

bool LastFilesList::clear(PreferenceManager& store)
{
    if (paths.empty())
        return false;
    paths.clear();
    // Removing does not write the file: without the save a cleared list
    // would come back after the next start.
    if (removeFrom(store, 1))
        store.save();
    return true;
}

void LastFilesList::save(PreferenceManager& store) const
{
    for (size_t i = 0; i < paths.size(); ++i)
        store.set(keyAt(int(i) + 1), paths[i]);
    if (removeFrom(store, int(paths.size()) + 1))
        store.save();
}

bool LastFilesList::removeFrom(PreferenceManager& store, int from) const
{
    bool removed = false;
    for (int n = from; n <= maximum; ++n) {
        const wxString key = keyAt(n);
        if (!store.hasKey(key))
            continue;
        store.remove(key);
        removed = true;
    }
    return removed;
}

wxString shortenPath(const wxString& path)
{
    if (path.length() <= wholePathLength)
        return path;
    const size_t separator = path.find_last_of(L'/');
    if (separator == wxString::npos)
        return cutTo(path, namePartLength);
    return cutTo(path.Left(separator), folderLength) + cutTo(path.Mid(separator), namePartLength);
}
