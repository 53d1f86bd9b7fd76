/*
 * Passes preference values on to the editors registered for them. addEditor() files an editor
 * under a key and applies the current value; preferenceChanged() later repeats that for the key's
 * live editors. Both go through applyPreference(), which chooses between codings, font and line
 * width. The font depends on several keys at once, so applyFonts() looks the editor up in the
 * shared map again.
 */
#include "controllers/PreferenceEditorController.h"

#include "base/Constants.h"
#include "gui/Fonts.h"

#include <algorithm>

PreferenceEditorController& PreferenceEditorController::getInstance()
{
    static PreferenceEditorController* const instance = new PreferenceEditorController;
    return *instance;
}

// Null means the key was never registered; an empty list means it was, but its editors are gone.
// addEditor() relies on the difference to start observing a key only once, so an emptied list must
// stay in the map.
std::vector<PreferenceEditorController::Entry>* PreferenceEditorController::liveEditors(const wxString& key) const
{
    const auto entry = editorsByKey.find(key);
    if (entry == editorsByKey.end())
        return nullptr;
    // A destroyed editor's address may come back for a new one: forget it
    // before anybody compares addresses.
    auto& editors = entry->second;
    editors.erase(std::remove_if(editors.begin(), editors.end(), [](const Entry& e) { return e.alive.expired(); }),
                  editors.end());
    return &editors;
}

void PreferenceEditorController::addEditor(PreferenceEditor* editor, const wxString& key)
{
    auto* editors = liveEditors(key);
    if (!editors) {
        PreferenceManager::preferences().addObserver(this, key);
        editors = &editorsByKey[key];
    }
    // The entry must be in the list before the value is applied: applyFonts() counts a flag only
    // if hasEditor() finds the editor under that key.
    editors->push_back(Entry{editor, editor->getLifetime()});
    applyPreference(editor, key);
}

void PreferenceEditorController::removeEditor(PreferenceEditor* editor, const wxString& key)
{
    // Takes out one entry, so an editor added twice stays registered once. Its look is left as it
    // is, and the key stays observed.
    auto* editors = liveEditors(key);
    if (!editors)
        return;
    const auto found =
        std::find_if(editors->begin(), editors->end(), [editor](const Entry& e) { return e.editor == editor; });
    if (found != editors->end())
        editors->erase(found);
}

bool PreferenceEditorController::hasEditor(PreferenceEditor* editor, const wxString& key) const
{
    const auto* editors = liveEditors(key);
    return editors && std::any_of(editors->begin(), editors->end(),
                                  [editor](const Entry& e) { return e.editor == editor; });
}

void PreferenceEditorController::preferenceChanged(const wxString& key, PreferenceChange kind)
{
    if (kind != PreferenceChange::Set)
        return;
    const auto* editors = liveEditors(key);
    if (!editors)
        return;
    // A copy: an editor may register or leave while it applies the change.
    std::vector<PreferenceEditor*> targets;
    for (const Entry& e : *editors)
        targets.push_back(e.editor);
    // Registration is checked again before each call, because an earlier editor's update may have
    // removed or destroyed this one. The pointer is only compared, not dereferenced, until then.
    for (PreferenceEditor* editor : targets)
        if (hasEditor(editor, key))
            applyPreference(editor, key);
}

void PreferenceEditorController::applyPreference(PreferenceEditor* editor, const wxString& key)
{
    const PreferenceManager& preferences = PreferenceManager::preferences();
    if (key == VISIBLE_CODINGS_IN_COMMENTS || key == VISIBLE_CODINGS_IN_EDITOR) {
        editor->setVisibleCodings(preferences.getInt(key));
    } else if (key == COMMENT_AS_MONO || key == TEXT_AS_MONO) {
        applyFonts(editor);
    } else if (key == FIXED_WIDTH_MODE) {
        applyFonts(editor);
        // Switched on, the mode sets a width of 62; switched off, it passes -1 instead.
        editor->setFixedLineWidth(preferences.getBool(key) ? fixedLineWidth : -1);
    }
}

void PreferenceEditorController::applyFonts(PreferenceEditor* editor)
{
    const PreferenceManager& preferences = PreferenceManager::preferences();
    // A flag counts only for an editor registered under it: a comment editor
    // ignores the setting for texts.
    bool monospace = false;
    // One flag that counts is enough. An editor under COMMENT_AS_MONO and FIXED_WIDTH_MODE stays
    // monospaced when the first is switched off while the second is still on.
    for (const wxString& key : {COMMENT_AS_MONO, TEXT_AS_MONO, FIXED_WIDTH_MODE})
        monospace = monospace || (hasEditor(editor, key) && preferences.getBool(key));
    if (monospace != editor->isMonospace())
        editor->setFont(Fonts::getFont(monospace ? EDITOR_MONO_FONT : EDITOR_STANDARD_FONT));
}
