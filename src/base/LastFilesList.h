// The list of the most recently opened files, most recent first, kept in a
// preference store under a key prefix: position n (counting from 1) is stored
// under the prefix followed by n in decimal. The list in the store always
// matches the list in memory after a change, also on disk.
#pragma once

#include <wx/string.h>

#include <vector>

class PreferenceManager;

class LastFilesList {
public:
    static constexpr int defaultMaximum = 4;

    // Each operation names the store it works on: the process-wide store may
    // be replaced while the list lives.
    explicit LastFilesList(const wxString& keyPrefix, int maximum = defaultMaximum);

    const std::vector<wxString>& getPaths() const { return paths; }
    int getMaximum() const { return maximum; }
    // The key of position n, counting from 1.
    wxString keyAt(int position) const;

    // Reads positions 1 up to the maximum; the first empty one ends the list.
    void load(const PreferenceManager& store);
    // Puts the path first (an equal path, compared case-sensitively, moves
    // there), drops what goes beyond the maximum and saves.
    void addFile(PreferenceManager& store, const wxString& path);
    // Replaces the most recent path by this one, as addFile does; false (and
    // nothing changed) when the list is empty.
    bool replaceMostRecent(PreferenceManager& store, const wxString& path);
    // Empties the list and removes its positions from the store; false when
    // it was empty already.
    bool clear(PreferenceManager& store);
    // Stores the paths at positions 1 to n and removes the positions after
    // them, so that no entry of a longer earlier list comes back at the next
    // load; the store's file is rewritten.
    void save(PreferenceManager& store) const;

private:
    // Removes the stored positions from..maximum; whether there were any.
    bool removeFrom(PreferenceManager& store, int from) const;

    wxString keyPrefix;
    int maximum;
    std::vector<wxString> paths;
};

// The text a menu shows for a path: whole up to 80 characters, otherwise its
// folder cut to 49 characters plus an ellipsis when longer than 50, followed
// by its name with the leading separator, cut to 29 characters plus an
// ellipsis when longer than 30.
wxString shortenPath(const wxString& path);
