// A preference with fixed values: a drop-down of the item's options, each
// shown by its text and stored as its value.
#pragma once

#include "dialogs/PrefCtrl.h"
#include "dialogs/PrefData.h"

#include <memory>
#include <vector>

class DropDownCtrl;
class DropDownOption;

class DropDownPrefCtrl : public PrefCtrl, public PreferenceObserver {
public:
    // The control makes and owns one option per (text, value) pair.
    DropDownPrefCtrl(wxWindow* parent, int id, const wxString& caption, PreferenceManager* store,
                     const wxString& key, const PrefData::Options& options);

    wxWindow* getControl() const override;
    DropDownCtrl* getDropDown() const { return dropDown; }
    // The value of the chosen option; empty with nothing chosen.
    wxString getSelectedValue() const;
    // The text the control shows.
    wxString getShownText() const;

    void preferenceChanged(const wxString& changedKey, PreferenceChange kind) override;
    virtual void onPreferenceChanged(const wxString& changedKey, PreferenceChange kind);

private:
    void onSelect(wxCommandEvent& event);
    DropDownOption* optionFor(const wxString& value) const;

    std::vector<std::unique_ptr<DropDownOption>> options;
    DropDownCtrl* dropDown = nullptr;
};
