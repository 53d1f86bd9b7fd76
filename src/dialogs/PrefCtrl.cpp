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
#include <wx/weakref.h>

#include <algorithm>
#include <vector>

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
    // A path has no blanks to wrap at: the label shows the lines it is
    // broken into, so a deep folder shows whole.
    pathLabel = new QvLabel(this, caption, false);
    pathLabel->setFontKind(TEXT_FONT_NORMAL);
    pathLabel->SetForegroundColour(textColour);
    pathLabel->SetBackgroundColour(*wxWHITE);
    if (store && !key.empty()) {
        path = store->getString(key);
        pathLabel->setText(path);
        pathLabel->SetToolTip(path);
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
    if (column > 0 && column != pathWidth) {
        pathWidth = column;
        showPath();
    }
    PrefCtrl::onSize(event);
}

void PathPrefCtrl::showPath()
{
    const wxString lines = pathWidth > 0 ? breakPathIntoLines(path, pathWidth, *pathLabel) : path;
    if (lines == pathLabel->getFullText())
        return;
    const int before = pathLabel->GetBestSize().y;
    pathLabel->setText(lines);
    const wxSize best = pathLabel->GetBestSize();
    pathLabel->SetMinSize(wxSize(pathWidth > 0 ? std::min(best.x, pathWidth) : best.x, best.y));
    // More lines make the row taller: the page lays its rows out again.
    if (best.y != before && GetParent() && GetParent()->GetSizer())
        GetParent()->CallAfter([parent = wxWeakRef<wxWindow>(GetParent())] {
            if (parent)
                parent->Layout();
        });
}

wxString breakPathIntoLines(const wxString& path, int width, const wxWindow& measure)
{
    // Pieces that end in a separator, and the name after the last one.
    std::vector<wxString> pieces;
    wxString piece;
    for (const wxUniChar character : path) {
        piece += character;
        if (character == '/') {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty())
        pieces.push_back(piece);
    const auto fits = [&](const wxString& text) { return measure.GetTextExtent(text).x <= width; };
    std::vector<wxString> lines;
    wxString line;
    for (const wxString& next : pieces) {
        if (fits(line + next)) {
            line += next;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        line.clear();
        // A name wider than the whole width breaks inside.
        for (const wxUniChar character : next) {
            if (!line.empty() && !fits(line + character)) {
                lines.push_back(line);
                line.clear();
            }
            line += character;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    wxString joined;
    for (const wxString& each : lines)
        joined += (joined.empty() ? wxString() : wxString("\n")) + each;
    return joined;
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
    this->path = path;
    showPath();
    pathLabel->SetToolTip(path);
    store->set(key, path);
    Layout();
}
