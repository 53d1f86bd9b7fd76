#include "dialogs/PrefCtrl.h"

#include "dialogs/PreferencePrompts.h"
#include "dialogs/PrefTexts.h"
#include "gui/Fonts.h"
#include "gui/MessageDlg.h"
#include "gui/QvButton.h"
#include "gui/QvCheckBox.h"
#include "gui/QvLabel.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

namespace {

const wxColour textColour(36, 36, 36);
const wxColour unavailableColour(165, 176, 185);

} // namespace

PrefCtrl::PrefCtrl(wxWindow* parent, int id, const wxString& caption, PreferenceManager* store, const wxString& key)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      PPISupport(this), store(store), key(key)
{
    gap = createScaledInt(BaseSize<int>(20));
    SetBackgroundColour(parent->GetBackgroundColour());
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    captionLabel = new QvLabel(this, caption);
    captionLabel->setFontKind(TEXT_FONT_NORMAL);
    captionLabel->SetForegroundColour(textColour);

    sizer = new wxGridSizer(1, 2, 0, 0);
    // The caption fills its column and sits in the middle of the row's height.
    auto* captionColumn = new wxBoxSizer(wxVERTICAL);
    captionColumn->AddStretchSpacer(1);
    captionColumn->Add(captionLabel, 0, wxEXPAND, 0);
    captionColumn->AddStretchSpacer(1);
    sizer->Add(captionColumn, 0, wxEXPAND, 0);
    SetSizer(sizer);

    Bind(wxEVT_PAINT, &PrefCtrl::onPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) { onSize(event); });
    rescale();
}

void PrefCtrl::addControl(wxWindow* control, int flags)
{
    sizer->Add(control, 0, flags, 0);
}

void PrefCtrl::addControl(wxSizer* control, int flags)
{
    sizer->Add(control, 0, flags, 0);
}

void PrefCtrl::afterRescale()
{
    sizer->SetHGap(*gap);
}

void PrefCtrl::onPaint(wxPaintEvent& event)
{
    wxAutoBufferedPaintDC dc(this);
    const wxColour background = GetBackgroundColour();
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(wxPoint(0, 0), GetSize());
    event.Skip();
}

void PrefCtrl::onSize(wxSizeEvent& event)
{
    Layout();
    Refresh();
    event.Skip();
}

// ---- Check box.

CheckBoxPrefCtrl::CheckBoxPrefCtrl(wxWindow* parent, int id, const wxString& caption, PreferenceManager* store,
                                   const wxString& key, const wxString& requestText)
    : PrefCtrl(parent, id, caption, store, key), requestText(requestText)
{
    checkBox = new QvCheckBox(this, id, wxString());
    checkBox->setBoxMinHeight(BaseSize<int>(32));
    addControl(checkBox, 0);
    Bind(wxEVT_CHECKBOX, &CheckBoxPrefCtrl::onCheck, this, id);
    if (store)
        store->addObserver(this, key);
    // A dialog opened at a window size where the setting cannot matter shows
    // it so from the start.
    showAvailability(!store || store->isAvailable(key));
}

wxWindow* CheckBoxPrefCtrl::getControl() const
{
    return checkBox->getButton();
}

void CheckBoxPrefCtrl::onCheck(wxCommandEvent& event)
{
    event.Skip();
    if (!store || key.empty())
        return;
    const bool checked = checkBox->isChecked();
    if (!requestText.empty() && checked
        && PreferencePrompts::get().askYesNo(this, requestText) != ID_MSG_YES) {
        checkBox->setChecked(false);
        return;
    }
    store->set(key, checked ? "1" : "0");
}

void CheckBoxPrefCtrl::showValue()
{
    // One reading of the value everywhere: checked exactly for "1". A greyed
    // box still shows the stored value, which takes effect again with it.
    const bool checked = store && !key.empty() && store->getBool(key);
    if (checked != checkBox->isChecked())
        checkBox->setChecked(checked);
}

void CheckBoxPrefCtrl::showAvailability(bool available)
{
    checkBox->Enable(available);
    getCaptionLabel()->SetForegroundColour(available ? textColour : unavailableColour);
    showValue();
    Refresh();
}

void CheckBoxPrefCtrl::preferenceChanged(const wxString& changedKey, PreferenceChange kind)
{
    onPreferenceChanged(changedKey, kind);
}

void CheckBoxPrefCtrl::onPreferenceChanged(const wxString&, PreferenceChange kind)
{
    switch (kind) {
    case PreferenceChange::Set:
        showValue();
        break;
    case PreferenceChange::Unavailable:
    case PreferenceChange::Available:
        showAvailability(kind == PreferenceChange::Available);
        break;
    case PreferenceChange::Removed:
        break;
    }
}

// ---- Folder.

PathPrefCtrl::PathPrefCtrl(wxWindow* parent, int id, const wxString& caption, PreferenceManager* store,
                           const wxString& key)
    : PrefCtrl(parent, id, caption, store, key)
{
    pathLabel = new QvLabel(this, caption, true);
    pathLabel->setFontKind(TEXT_FONT_NORMAL);
    pathLabel->SetForegroundColour(textColour);
    pathLabel->SetBackgroundColour(*wxWHITE);
    if (store && !key.empty()) {
        pathLabel->setText(store->getString(key));
        pathLabel->SetToolTip(store->getString(key));
    }

    changeButton = new QvButton(this, changeButtonId, wxString(), wxALIGN_CENTER);
    changeButton->setLabel(prefText("CHANGE"), BUTTON_FONT, wxNullColour);
    changeButton->setMinHeight(BaseSize<int>(32));

    auto* column = new wxBoxSizer(wxVERTICAL);
    setBorder(column->Add(pathLabel, 0, wxEXPAND | wxBOTTOM, 0), BaseSize<int>(9));
    column->Add(changeButton, 0, wxEXPAND, 0);
    addControl(column, wxEXPAND);

    Bind(wxEVT_BUTTON, &PathPrefCtrl::onChange, this, changeButtonId);
    rescale();
}

wxWindow* PathPrefCtrl::getControl() const
{
    return changeButton;
}

void PathPrefCtrl::onSize(wxSizeEvent& event)
{
    // A long path stays inside the right-hand column instead of widening it.
    // Before the row has a width there is no column to keep it in.
    const int column = (GetClientSize().x - getGap()) / 2;
    pathLabel->SetMaxSize(wxSize(column > 0 ? column : -1, -1));
    PrefCtrl::onSize(event);
}

void PathPrefCtrl::onChange(wxCommandEvent& event)
{
    // Every folder button has the same id: only this control's own counts.
    if (event.GetEventObject() != changeButton || !store || key.empty())
        return;
    const wxString path =
        PreferencePrompts::get().chooseFolder(this, prefText("SELECT_DIRECTORY"), store->getString(key));
    if (path.empty())
        return;
    pathLabel->setText(path);
    pathLabel->SetToolTip(path);
    store->set(key, path);
    Layout();
}
