// Keeps, per preference key, the editors whose look depends on that
// preference (monospace fonts, the fixed line width, the number of visible
// codings), gives a newly registered editor the current value and every
// later change to all editors registered under the key.
#pragma once

#include "PreferenceManager.h"

#include <wx/font.h>

#include <map>
#include <vector>

// What the controller needs of an editor; the text editor implements it.
class PreferenceEditor {
public:
    virtual ~PreferenceEditor() = default;
    virtual void setVisibleCodings(int count) = 0;
    // In average character widths of the editor's font; -1 for none.
    virtual void setFixedLineWidth(int characters) = 0;
    virtual bool isMonospace() const = 0;
    virtual void setFont(const wxFont& font) = 0;
};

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
    ~PreferenceEditorController() override;

private:
    void applyPreference(PreferenceEditor* editor, const wxString& key);
    void applyFonts(PreferenceEditor* editor);

    std::map<wxString, std::vector<PreferenceEditor*>> editorsByKey;
};
