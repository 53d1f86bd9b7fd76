#include "controllers/PreferenceEditorController.h"

#include "Constants.h"
#include "gui/Fonts.h"

#include <algorithm>

PreferenceEditorController& PreferenceEditorController::getInstance()
{
    static PreferenceEditorController* const instance = new PreferenceEditorController;
    return *instance;
}

PreferenceEditorController::~PreferenceEditorController()
{
    PreferenceManager::preferences().removeObserverAllKeys(this);
}

void PreferenceEditorController::addEditor(PreferenceEditor* editor, const wxString& key)
{
    auto entry = editorsByKey.find(key);
    if (entry == editorsByKey.end()) {
        PreferenceManager::preferences().addObserver(this, key);
        entry = editorsByKey.emplace(key, std::vector<PreferenceEditor*>()).first;
    }
    entry->second.push_back(editor);
    applyPreference(editor, key);
}

void PreferenceEditorController::removeEditor(PreferenceEditor* editor, const wxString& key)
{
    const auto entry = editorsByKey.find(key);
    if (entry == editorsByKey.end())
        return;
    auto& editors = entry->second;
    const auto found = std::find(editors.begin(), editors.end(), editor);
    if (found != editors.end())
        editors.erase(found);
}

bool PreferenceEditorController::hasEditor(PreferenceEditor* editor, const wxString& key) const
{
    const auto entry = editorsByKey.find(key);
    return entry != editorsByKey.end()
           && std::find(entry->second.begin(), entry->second.end(), editor) != entry->second.end();
}

void PreferenceEditorController::preferenceChanged(const wxString& key, PreferenceChange kind)
{
    if (kind != PreferenceChange::Set)
        return;
    const auto entry = editorsByKey.find(key);
    if (entry == editorsByKey.end())
        return;
    // A copy: an editor may register or leave while it applies the change.
    const std::vector<PreferenceEditor*> editors = entry->second;
    for (PreferenceEditor* editor : editors)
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
        editor->setFixedLineWidth(preferences.getBool(key) ? fixedLineWidth : -1);
    }
}

void PreferenceEditorController::applyFonts(PreferenceEditor* editor)
{
    const PreferenceManager& preferences = PreferenceManager::preferences();
    // A flag counts only for an editor registered under it: a comment editor
    // ignores the setting for texts.
    bool monospace = false;
    for (const wxString& key : {COMMENT_AS_MONO, TEXT_AS_MONO, FIXED_WIDTH_MODE})
        monospace = monospace || (hasEditor(editor, key) && preferences.getBool(key));
    if (monospace != editor->isMonospace())
        editor->setFont(Fonts::getFont(monospace ? EDITOR_MONO_FONT : EDITOR_STANDARD_FONT));
}
