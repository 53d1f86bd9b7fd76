#include "dialogs/DropDownPrefCtrl.h"

#include <wx/choice.h>

DropDownPrefCtrl::DropDownPrefCtrl(wxWindow* parent, int id, const wxString& caption, PreferenceManager* store,
                                   const wxString& key, const PrefData::Options& options)
    : PrefCtrl(parent, id, caption, store, key), options(options)
{
    choice = new wxChoice(this, id);
    for (const auto& [text, value] : options)
        choice->Append(text);
    // A stored value that matches no option leaves the choice empty.
    choice->SetSelection(store ? indexOf(store->getString(key)) : wxNOT_FOUND);
    addControl(choice, wxEXPAND);
    choice->Bind(wxEVT_CHOICE, &DropDownPrefCtrl::onSelect, this);
    if (store)
        store->addObserver(this, key);
}

DropDownPrefCtrl::~DropDownPrefCtrl()
{
    if (store)
        store->removeObserver(this, key);
}

wxWindow* DropDownPrefCtrl::getControl() const
{
    return choice;
}

int DropDownPrefCtrl::indexOf(const wxString& value) const
{
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i].second == value)
            return int(i);
    return wxNOT_FOUND;
}

wxString DropDownPrefCtrl::getSelectedValue() const
{
    const int index = choice->GetSelection();
    return index == wxNOT_FOUND ? wxString() : options[size_t(index)].second;
}

wxString DropDownPrefCtrl::getShownText() const
{
    return choice->GetStringSelection();
}

void DropDownPrefCtrl::chooseValue(const wxString& value)
{
    choice->SetSelection(indexOf(value));
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    choice->GetEventHandler()->AddPendingEvent(event);
}

void DropDownPrefCtrl::onSelect(wxCommandEvent&)
{
    // With nothing chosen nothing is written: an empty value would wipe the
    // preference.
    const wxString value = getSelectedValue();
    if (store && !key.empty() && choice->GetSelection() != wxNOT_FOUND)
        store->set(key, value);
}

void DropDownPrefCtrl::preferenceChanged(const wxString& changedKey, PreferenceChange kind)
{
    onPreferenceChanged(changedKey, kind);
}

void DropDownPrefCtrl::onPreferenceChanged(const wxString&, PreferenceChange kind)
{
    switch (kind) {
    case PreferenceChange::Set: {
        const wxString stored = store->getString(key);
        const int index = indexOf(stored);
        // A value no option has keeps the old choice.
        if (stored != getSelectedValue() && index != wxNOT_FOUND)
            choice->SetSelection(index);
        break;
    }
    case PreferenceChange::Unavailable:
        choice->Enable(false);
        break;
    case PreferenceChange::Available:
        choice->Enable(true);
        break;
    case PreferenceChange::Removed:
        break;
    }
}
