// Keeps, per preference key, the editors whose look depends on that
// preference (monospace fonts, the fixed line width, the number of visible
// codings), gives a newly registered editor the current value and every
// later change to all editors registered under the key.
#pragma once

#include "base/PreferenceManager.h"
#include "editor/PreferenceEditor.h"

#include <wx/font.h>

#include <map>
#include <memory>
#include <vector>

class PreferenceEditorController : public PreferenceObserver {
public:
    // The line width of the fixed-width mode, in characters.
    static constexpr int fixedLineWidth = 62;

    // Made at first use, never destroyed: editors register until the end.
    static PreferenceEditorController& getInstance();

    // Registers the editor under the key (no duplicate check) and applies the
    // key's current value to it. The first editor of a key makes the
    // controller observe that key.
    void addEditor(PreferenceEditor* editor, const wxString& key);
    // Removes the editor's first registration under the key, if any.
    void removeEditor(PreferenceEditor* editor, const wxString& key);
    bool hasEditor(PreferenceEditor* editor, const wxString& key) const;

    void preferenceChanged(const wxString& key, PreferenceChange kind) override;

protected:
    // Tests make instances of their own; the program uses getInstance.
    PreferenceEditorController() = default;

private:
    void applyPreference(PreferenceEditor* editor, const wxString& key);
    void applyFonts(PreferenceEditor* editor);

    struct Entry {
        PreferenceEditor* editor;
        std::weak_ptr<const void> alive;
    };
    // The editors of a key, without those that are gone.
    std::vector<Entry>* liveEditors(const wxString& key) const;

    mutable std::map<wxString, std::vector<Entry>> editorsByKey;
};
