// A menu popup that adds to its owner's entries the most recently opened
// files, kept in the preferences (LastFilesList), and an entry that clears
// the list. Choosing a file queues on the owner (the menu's parent) a
// wxEVT_BUTTON with the menu's window id and the file's full path as string.
#pragma once

#include "gui/QvMenuPopup.h"
#include "base/LastFilesList.h"

class QvLastFilesMenuPopup : public QvMenuPopup {
public:
    static constexpr int pathEntryId = 184;
    static constexpr int pathsSeparatorId = 185;
    static constexpr int clearEntryId = 186;
    static constexpr int clearSeparatorId = 187;
    static constexpr int headingId = 188;

    // The list lives in the process-wide preferences under the key prefix.
    QvLastFilesMenuPopup(wxWindow* parent, int id, int unused, const wxString& keyPrefix, bool withClearEntry);

    // The menu's own entries before the owner's (the default) or after them.
    void setEntriesAtFront(bool value) { entriesAtFront = value; }
    // A heading above the paths; shown only with the entries at the front.
    void setShowHeading(bool value) { showHeading = value; }

    // Reads the list from the preferences and builds the entries.
    void load();
    // Each change rebuilds the entries and is stored at once.
    void addFile(const wxString& path);
    void replaceMostRecent(const wxString& path);
    // Removes the list and the menu's own entries; the owner's entries stay.
    void clearList();

    const std::vector<wxString>& getPaths() const { return list.getPaths(); }

private:
    void buildEntries();
    void removeOwnEntries();
    void onFileChosen(wxCommandEvent& event);
    void onClearList(wxCommandEvent& event);

    LastFilesList list;
    bool withClearEntry;
    bool entriesAtFront = true;
    bool showHeading = false;
};
