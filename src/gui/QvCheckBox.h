// The system's check box: an 18 x 18 toggle button showing an empty or ticked
// box, and an extended label beside it. A click on the box (or Space or Enter
// while it has the focus) toggles it and queues a wxEVT_CHECKBOX with the
// check box's id on the parent; receivers ask isChecked. The keyboard focus
// sits on the box, where the arrow keys move it on like Tab.
#pragma once

#include "gui/KeyNavable.h"
#include "gui/PPISupport.h"

#include <wx/panel.h>

class QvButton;
class QvExtendedLabel;
class wxCommandEvent;

class QvCheckBox : public wxPanel, public PPISupport, public ArrowNavigable, public FocusDelegating {
public:
    QvCheckBox(wxWindow* parent, wxWindowID id, const wxString& text);

    virtual QvButton* getButton() const { return button; }
    QvExtendedLabel* getLabel() const { return label; }
    wxWindow* getFocusWindow() const override;

    // Changes the box without any event.
    void setChecked(bool checked);
    bool isChecked() const;
    void setFontKind(int kind);
    void setBoxMinHeight(const BaseSize<int>& value);
    // White box strokes and text, for dark dialogs.
    void applyLightOnDarkStyle();

    bool SetBackgroundColour(const wxColour& colour) override;

private:
    void onBoxClicked(wxCommandEvent& event);

    QvButton* button;
    QvExtendedLabel* label;
};
