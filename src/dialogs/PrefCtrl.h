// The rows of a preferences page: a caption on the left and the widget that
// edits one preference on the right, in two equal columns. Every control
// writes its preference into the store at once when the user changes it;
// the check box and the drop-down also follow changes made elsewhere.
#pragma once

#include "base/PreferenceManager.h"
#include "gui/PPISupport.h"

#include <wx/panel.h>

class QvButton;
class QvCheckBox;
class QvLabel;
class wxGridSizer;

class PrefCtrl : public wxPanel, public PPISupport {
public:
    // The store may be null (the hotkey control keeps its bindings in the
    // hotkey manager); the key may be empty.
    PrefCtrl(wxWindow* parent, int id, const wxString& caption, PreferenceManager* store, const wxString& key);

    // The widget that takes the user's input.
    virtual wxWindow* getControl() const = 0;
    QvLabel* getCaptionLabel() const { return captionLabel; }
    const wxString& getKey() const { return key; }

protected:
    virtual void onSize(wxSizeEvent& event);
    void afterRescale() override;
    // Adds the input widget as the right-hand cell.
    void addControl(wxWindow* control, int flags);
    void addControl(wxSizer* control, int flags);
    int getGap() const { return *gap; }

    PreferenceManager* store;
    wxString key;

private:
    void onPaint(wxPaintEvent& event);

    wxGridSizer* sizer;
    int* gap;
    QvLabel* captionLabel;
};

// An on/off preference: "1" checked, "0" unchecked. With a request text the
// user is asked before the box is switched on.
class CheckBoxPrefCtrl : public PrefCtrl, public PreferenceObserver {
public:
    CheckBoxPrefCtrl(wxWindow* parent, int id, const wxString& caption, PreferenceManager* store,
                     const wxString& key, const wxString& requestText);

    wxWindow* getControl() const override;
    QvCheckBox* getCheckBox() const { return checkBox; }
    void preferenceChanged(const wxString& changedKey, PreferenceChange kind) override;
    virtual void onPreferenceChanged(const wxString& changedKey, PreferenceChange kind);

private:
    void onCheck(wxCommandEvent& event);
    void showValue();
    void showAvailability(bool available);

    QvCheckBox* checkBox;
    wxString requestText;
};

// A folder: its path above a button that opens the folder chooser. Changes
// made elsewhere show only when the page is built again.
class PathPrefCtrl : public PrefCtrl {
public:
    static constexpr int changeButtonId = 259;

    PathPrefCtrl(wxWindow* parent, int id, const wxString& caption, PreferenceManager* store, const wxString& key);

    wxWindow* getControl() const override;
    QvLabel* getPathLabel() const { return pathLabel; }

protected:
    void onSize(wxSizeEvent& event) override;

private:
    void onChange(wxCommandEvent& event);
    // The stored folder on as many lines as the column needs.
    void showPath();

    QvButton* changeButton;
    QvLabel* pathLabel;
    wxString path;
    int pathWidth = -1;
};

// The path broken after its separators (inside a name only where the name
// alone is wider) into lines no wider than the width in the window's font.
wxString breakPathIntoLines(const wxString& path, int width, const wxWindow& measure);
