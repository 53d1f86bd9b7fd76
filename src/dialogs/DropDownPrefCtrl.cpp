/*
 * Ties a drop-down to one stored preference in both directions. The constructor turns the choices
 * into options, selects the one matching the stored value and starts observing the key. From then
 * on onSelect writes the user's choice to the store, while onPreferenceChanged brings outside
 * changes into the drop-down. Both directions translate between options and values through
 * ValueOption.
 */
#include "dialogs/DropDownPrefCtrl.h"

#include "gui/DropDownCtrl.h"
#include "gui/QvTextCtrl.h"

using ValueOption = TypedDropDownOption<wxString>;

DropDownPrefCtrl::DropDownPrefCtrl(wxWindow* parent, int id, const wxString& caption, PreferenceManager* store,
                                   const wxString& key, const PrefData::Options& choices)
    : PrefCtrl(parent, id, caption, store, key)
{
    // The member owns the options and this list only points at them. Each option is allocated on
    // its own, so the pointers stay valid while the vector grows. Both must be filled before
    // optionFor looks up the stored value.
    std::vector<DropDownOption*> list;
    for (const auto& [text, value] : choices) {
        options.push_back(std::make_unique<ValueOption>(text, wxString(), value));
        list.push_back(options.back().get());
    }
    // A stored value that matches no option leaves the drop-down without a
    // choice.
    DropDownOption* selected = store ? optionFor(store->getString(key)) : nullptr;
    dropDown = new DropDownCtrl(this, id, list, selected, BaseSize<int>(32));
    dropDown->initElements();
    dropDown->initConnections();
    dropDown->postInit();
    addControl(dropDown, wxEXPAND);
    Bind(wxEVT_TEXT, &DropDownPrefCtrl::onSelect, this, id);
    if (store)
        store->addObserver(this, key);
}

wxWindow* DropDownPrefCtrl::getControl() const
{
    return dropDown->getTextCtrl();
}

DropDownOption* DropDownPrefCtrl::optionFor(const wxString& value) const
{
    // With duplicate values the first option wins.
    for (const auto& option : options)
        if (const wxString* optionValue = ValueOption::valueOf(option.get()); optionValue && *optionValue == value)
            return option.get();
    return nullptr;
}

wxString DropDownPrefCtrl::getSelectedValue() const
{
    // An empty result can also be the value of a chosen option, so onSelect tests the pointer
    // instead.
    const wxString* value = ValueOption::valueOf(dropDown->getSelectedOption());
    return value ? *value : wxString();
}

wxString DropDownPrefCtrl::getShownText() const
{
    return dropDown->getText();
}

void DropDownPrefCtrl::onSelect(wxCommandEvent&)
{
    // With nothing chosen nothing is written: an empty value would wipe the
    // preference.
    const wxString* value = ValueOption::valueOf(dropDown->getSelectedOption());
    if (store && !key.empty() && value)
        store->set(key, *value);
}

void DropDownPrefCtrl::preferenceChanged(const wxString& changedKey, PreferenceChange kind)
{
    onPreferenceChanged(changedKey, kind);
}

void DropDownPrefCtrl::onPreferenceChanged(const wxString&, PreferenceChange kind)
{
    switch (kind) {
    case PreferenceChange::Set: {
        // Needs a store; the constructor registers as observer only when there is one. After the
        // control's own write the stored value equals the selected one, so nothing is selected
        // again.
        const wxString stored = store->getString(key);
        // A value no option has keeps the old choice.
        if (stored != getSelectedValue())
            if (DropDownOption* option = optionFor(stored))
                dropDown->selectOption(option, false);
        break;
    }
    case PreferenceChange::Unavailable:
        dropDown->Enable(false);
        break;
    case PreferenceChange::Available:
        dropDown->Enable(true);
        break;
    // The last choice stays shown.
    case PreferenceChange::Removed:
        break;
    }
}
