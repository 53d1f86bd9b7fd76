// What the preference controller needs of an editor; the text editor
// implements it. The controller keeps editors by pointer: the lifetime token
// tells it which of them are gone, so a preference change never reaches a
// destroyed editor.
#pragma once

#include <wx/font.h>

#include <memory>

class PreferenceEditor {
public:
    PreferenceEditor() = default;
    PreferenceEditor(const PreferenceEditor&) = delete;
    PreferenceEditor& operator=(const PreferenceEditor&) = delete;
    virtual ~PreferenceEditor() = default;

    virtual void setVisibleCodings(int count) = 0;
    // In average character widths of the editor's font; -1 for none.
    virtual void setFixedLineWidth(int characters) = 0;
    virtual bool isMonospace() const = 0;
    virtual void setFont(const wxFont& font) = 0;

    // Expires with the editor.
    std::weak_ptr<const void> getLifetime() const { return lifetime; }

private:
    std::shared_ptr<const void> lifetime = std::make_shared<char>(0);
};
