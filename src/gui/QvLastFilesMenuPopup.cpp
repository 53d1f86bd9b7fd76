/*
 * Keeps a block of recent-file entries in a menu in step with a stored list and turns a click on a
 * path into an event for the menu's parent. Changes to the list remove the block by its entry ids
 * and build it again where paths remain. Path entries share one id, so a click is matched to its
 * path by position, which relies on the entries standing in the order of the list.
 */
#include "gui/QvLastFilesMenuPopup.h"

#include "base/PreferenceManager.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"

namespace {

wxString text(const char* key)
{
    return PreferenceManager::texts().getString(key);
}

} // namespace

QvLastFilesMenuPopup::QvLastFilesMenuPopup(wxWindow* parent, int id, int, const wxString& keyPrefix,
                                           bool withClearEntry)
    : QvMenuPopup(parent), list(keyPrefix), withClearEntry(withClearEntry)
{
    // The owner tells this menu's result from others by the id.
    SetId(id);
    // Bound after the base class's general handler and therefore called before it. onFileChosen
    // can thus end the event, while onClearList passes it on.
    Bind(wxEVT_BUTTON, &QvLastFilesMenuPopup::onFileChosen, this, pathEntryId);
    if (withClearEntry)
        Bind(wxEVT_BUTTON, &QvLastFilesMenuPopup::onClearList, this, clearEntryId);
}

void QvLastFilesMenuPopup::load()
{
    list.load(PreferenceManager::preferences());
    // Removed even when the loaded list is empty, so a repeated load neither doubles entries nor
    // leaves old ones.
    removeOwnEntries();
    if (!list.getPaths().empty())
        buildEntries();
}

void QvLastFilesMenuPopup::addFile(const wxString& path)
{
    list.addFile(PreferenceManager::preferences(), path);
    removeOwnEntries();
    buildEntries();
}

void QvLastFilesMenuPopup::replaceMostRecent(const wxString& path)
{
    if (!list.replaceMostRecent(PreferenceManager::preferences(), path))
        return;
    removeOwnEntries();
    buildEntries();
}

void QvLastFilesMenuPopup::clearList()
{
    if (list.clear(PreferenceManager::preferences()))
        removeOwnEntries();
}

void QvLastFilesMenuPopup::buildEntries()
{
    const std::vector<wxString>& paths = list.getPaths();
    // Insertion at the front builds the block from the bottom up. From the top it reads: heading,
    // paths, clear separator, clear entry, paths separator, owner's entries.
    if (entriesAtFront) {
        if (!getEntries().empty())
            insertSeparatorAtFront(pathsSeparatorId);
        if (withClearEntry) {
            insertButtonAtFront(text("CLEAR_LIST"), clearEntryId, wxString());
            insertSeparatorAtFront(clearSeparatorId);
        }
        // From the oldest on, so that the most recent path ends up first.
        for (auto path = paths.rbegin(); path != paths.rend(); ++path)
            insertButtonAtFront(shortenPath(*path), pathEntryId, *path);
        if (showHeading)
            insertLabelAtFront(text("LAST_OPENED"), headingId, Fonts::getFont(TEXT_FONT_BOLD));
        return;
    }
    if (withClearEntry) {
        addSeparator(clearSeparatorId);
        addButton(text("CLEAR_LIST"), clearEntryId, wxString());
    }
    addSeparator(pathsSeparatorId);
    for (const wxString& path : paths)
        addButton(shortenPath(path), pathEntryId, path);
}

void QvLastFilesMenuPopup::removeOwnEntries()
{
    // Removal goes by id alone, so an owner's entry that used one of these ids would disappear
    // too.
    if (withClearEntry) {
        removeEntries(clearSeparatorId);
        removeEntries(clearEntryId);
    }
    for (int id : {pathsSeparatorId, pathEntryId, headingId})
        removeEntries(id);
}

void QvLastFilesMenuPopup::onFileChosen(wxCommandEvent& event)
{
    // The event ends here for a matched path and does not reach the general handler that closes
    // the menu, so the menu is closed first.
    close();
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    size_t position = 0;
    for (wxWindow* entry : getEntries()) {
        // Other entries do not count: a click on the third path entry arrives with position 2 and
        // yields paths[2], wherever the separators stand.
        if (entry->GetId() != pathEntryId)
            continue;
        if (source && isWindowWithin(entry, source)) {
            const std::vector<wxString>& paths = list.getPaths();
            if (position >= paths.size())
                break;
            wxCommandEvent chosen(wxEVT_BUTTON, GetId());
            chosen.SetString(paths[position]);
            chosen.SetEventObject(this);
            // Queued as a copy, so the owner handles it after this handler has returned and the
            // local event is gone.
            if (wxWindow* owner = GetParent())
                owner->GetEventHandler()->AddPendingEvent(chosen);
            // The path entry's own event ends here.
            return;
        }
        ++position;
    }
    event.Skip();
}

void QvLastFilesMenuPopup::onClearList(wxCommandEvent& event)
{
    clearList();
    // The menu's general entry handling closes it, and the owner sees the
    // clear entry's event.
    event.Skip();
}
