/*
 * Keeps a list of paths, newest first, in step with numbered preference keys: the prefix followed
 * by 1 up to the maximum. Loading reads the keys in order, and each change rewrites them and drops
 * the leftovers.
 */
#include "utils/LastFilesList.h"

#include "PreferenceManager.h"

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
    // With a limit of 30, 31 characters become 29 plus the ellipsis, exactly 30 again.
    return text.length() > limit ? text.Left(limit - 1) + ellipsis : text;
}

} // namespace

LastFilesList::LastFilesList(PreferenceManager& store, const wxString& keyPrefix, int maximum)
    : store(store), keyPrefix(keyPrefix), maximum(std::max(maximum, 0))
{
}

wxString LastFilesList::keyAt(int position) const
{
    return keyPrefix + wxString::Format("%i", position);
}

void LastFilesList::load()
{
    paths.clear();
    for (int n = 1; n <= maximum; ++n) {
        const wxString path = store.getString(keyAt(n));
        // Numbers are written without gaps, so the first empty one ends the list.
        if (path.empty())
            break;
        paths.push_back(path);
    }
}

void LastFilesList::addFile(const wxString& path)
{
    // Removing the path first moves a known file to the front instead of listing it twice.
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    paths.insert(paths.begin(), path);
    if (paths.size() > size_t(maximum))
        paths.resize(size_t(maximum));
    save();
}

bool LastFilesList::replaceMostRecent(const wxString& path)
{
    if (paths.empty())
        return false;
    paths.erase(paths.begin());
    addFile(path);
    return true;
}

bool LastFilesList::clear()
{
    if (paths.empty())
        return false;
    paths.clear();
    // Removing does not write the file: without the save a cleared list
    // would come back after the next start.
    if (removeFrom(1))
        store.save();
    return true;
}

void LastFilesList::save()
{
    for (size_t i = 0; i < paths.size(); ++i)
        store.set(keyAt(int(i) + 1), paths[i]);
    // A shorter list leaves old keys behind: with 3 paths and a maximum of 5, keys 4 and 5 go.
    if (removeFrom(int(paths.size()) + 1))
        store.save();
}

bool LastFilesList::removeFrom(int from)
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
    // The slash stays with the name part. The two limits add up to 80, the length up to which a
    // path is shown whole.
    return cutTo(path.Left(separator), folderLength) + cutTo(path.Mid(separator), namePartLength);
}
