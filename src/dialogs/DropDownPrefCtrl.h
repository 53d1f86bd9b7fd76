// A preference with fixed values: a choice among the item's options, each
// shown by its text and stored as its value.
#pragma once

#include "dialogs/PrefCtrl.h"
#include "dialogs/PrefData.h"

class wxChoice;

class DropDownPrefCtrl : public PrefCtrl, public PreferenceObserver {
public:
    DropDownPrefCtrl(wxWindow* parent, int id, const wxString& caption, PreferenceManager* store,
                     const wxString& key, const PrefData::Options& options);
    ~DropDownPrefCtrl() override;

    wxWindow* getControl() const override;
    // The value of the chosen option; empty with nothing chosen.
    wxString getSelectedValue() const;
    // The text the control shows.
    wxString getShownText() const;
    // Chooses the option with the value as the user would, or clears the
    // choice for a value no option has.
    void chooseValue(const wxString& value);

    void preferenceChanged(const wxString& changedKey, PreferenceChange kind) override;
    virtual void onPreferenceChanged(const wxString& changedKey, PreferenceChange kind);

private:
    void onSelect(wxCommandEvent& event);
    int indexOf(const wxString& value) const;

    PrefData::Options options;
    wxChoice* choice;
};
