/*
 * Keeps two rows of buttons as children of one panel and swaps the sizer that lays them out. No
 * flag stores the mode or the label: the installed sizer tells whether the popup is expanded, and
 * the parent window tells which label it sits on. attach() moves the popup into a label and starts
 * watching pointer motions; a motion or the label's leave event then runs through
 * catchGlobalEvent(), which calls detach() once the pointer is outside the label. Colours flow
 * from the label through adaptToLabelColour() to the panel and its buttons.
 */
#include "panels/ToolPopup.h"

#include "base/PreferenceManager.h"
#include "gui/DrawingUtils.h"
#include "gui/QvButton.h"
#include "managers/DragState.h"
#include "managers/EntityLabel.h"
#include "panels/PanelIcons.h"

#include <wx/sizer.h>

namespace {

BaseSize<wxSize> toolIconSize()
{
    return BaseSize<wxSize>(18, 18).setStyle0(16, 16);
}

wxString lookUp(const char* key)
{
    return PreferenceManager::texts().getString(key);
}

} // namespace

ToolPopup::ToolPopup(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      PPISupport(this),
      homeParent(parent)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    bindBackgroundPaint(this);
    compactLayout = new wxBoxSizer(wxHORIZONTAL);
    firstRow = new wxBoxSizer(wxHORIZONTAL);
    expandedLayout = new wxBoxSizer(wxHORIZONTAL);
    rowItem = compactLayout->Add(firstRow, 1, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, 0);
    setBorder(rowItem, BaseSize<int>(4).setStyle0(2));
    endSpacer = addSpacer(compactLayout, 12);
    bindInt(&buttonGap, 8);
    // The second argument false keeps wx from deleting a replaced sizer. Both layouts must outlive
    // each swap, which is why the destructor deletes the one not installed.
    SetSizer(compactLayout, false);
    rescale();
}

ToolPopup::~ToolPopup()
{
    unregisterFromAll(this);
    if (EntityLabel* label = getLabel())
        label->Unbind(wxEVT_LEAVE_WINDOW, &ToolPopup::onLabelLeave, this);
    // The window deletes the sizer it shows; the other one goes here.
    delete (GetSizer() == compactLayout ? expandedLayout : compactLayout);
}

// Touches the compact layout alone: second-row buttons sit directly in the expanded sizer, without
// this border or end space.
void ToolPopup::setCompactMargins(const BaseSize<int>& rowBorder, const BaseSize<int>& endSpace)
{
    setBorder(rowItem, rowBorder);
    setSpacerSize(endSpacer, endSpace);
    rescale();
    Layout();
    Fit();
}

// The final test compares the button's row with the mode. A second-row button added while compact
// gives true != false and is hidden until setExpanded(true); a first-row one gives false != false
// and stays visible.
void ToolPopup::appendToRow(wxWindow* button, bool secondRow)
{
    wxBoxSizer* row = secondRow ? expandedLayout : firstRow;
    if (!row->IsEmpty()) {
        wxSizerItem* gap = row->AddSpacer(buttonGap);
        registerSpacer(row, gap, 8);
    }
    wxSizerItem* item = row->Add(button, 0, wxALIGN_CENTER_VERTICAL, 0);
    // A row that is not shown keeps its new button hidden.
    if (secondRow != isExpanded())
        item->Show(false);
    Layout();
    Fit();
}

void ToolPopup::addButton(const std::string& svg, int id, const wxString& toolTip, bool secondRow)
{
    auto* button = new QvButton(this, id, toolIconSize().getBase(), svg, wxALIGN_CENTER);
    button->setIconSize(toolIconSize());
    button->setIconBackgroundFromParent(true);
    button->setNormalBackground(GetBackgroundColour());
    if (!toolTip.empty())
        button->SetToolTip(toolTip);
    button->rescale();
    appendToRow(button, secondRow);
}

QvButton* ToolPopup::addTextButton(const wxString& label, int id, const wxString& toolTip, bool secondRow)
{
    auto* button = new QvButton(this, id, label, wxALIGN_CENTER);
    button->setNormalBackground(GetBackgroundColour());
    button->setPermanentReleaseCatching(true);
    // During a drag the pointer is grabbed by the dragged label: the button
    // learns that the pointer is over it from the application's motions.
    button->setGlobalHoverTracking(true);
    if (!toolTip.empty())
        button->SetToolTip(toolTip);
    // Just second-row text buttons are remembered, so adaptToLabelColour() leaves the text colour
    // of a first-row one alone.
    if (secondRow)
        textButtons.push_back(button);
    appendToRow(button, secondRow);
    return button;
}

void ToolPopup::addEditButton()
{
    addButton(whitePencilIconSvg(), editButtonId, lookUp("EDIT"), false);
}

void ToolPopup::addDeleteButton()
{
    addButton(whiteDeleteIconSvg(), deleteButtonId, lookUp("DELETE"), false);
}

void ToolPopup::addPinboardButton()
{
    addButton(whiteCommentIconSvg(), pinboardButtonId, lookUp("PINBOARD"), false);
}

// Swapping the sizer alone would not hide the other row, since its buttons remain children of the
// panel, so the items of both rows are switched too. This shows the whole wanted row again,
// including a button hidden earlier by showButton().
void ToolPopup::setExpanded(bool expanded)
{
    for (wxSizerItem* item : firstRow->GetChildren())
        item->Show(!expanded);
    for (wxSizerItem* item : expandedLayout->GetChildren())
        item->Show(expanded);
    adaptToLabelColour();
    wxBoxSizer* wanted = expanded ? expandedLayout : compactLayout;
    if (GetSizer() != wanted)
        SetSizer(wanted, false);
    // The cached best size belongs to the previous row; Fit() needs a fresh one.
    InvalidateBestSize();
    Layout();
    Fit();
    if (GetParent())
        GetParent()->Layout();
    relayoutParents(this, 1);
}

bool ToolPopup::isExpanded() const
{
    return GetSizer() == expandedLayout;
}

void ToolPopup::adaptToLabelColour()
{
    EntityLabel* label = getLabel();
    if (!label)
        return;
    // The text buttons write in the label's own text colour: their default
    // dark text vanishes on a highlighted label.
    for (QvButton* button : textButtons)
        button->setNormalTextColour(label->getTextColour());
    SetBackgroundColour(label->getDisplayColour());
}

// Buttons hold their own normal background, so a new panel colour must be passed on to them.
bool ToolPopup::SetBackgroundColour(const wxColour& colour)
{
    for (wxWindow* child : GetChildren())
        if (auto* button = dynamic_cast<QvButton*>(child)) {
            button->setNormalBackground(colour);
            button->Refresh();
        }
    const bool changed = wxPanel::SetBackgroundColour(colour);
    Refresh();
    return changed;
}

namespace {

wxSizerItem* findItemOfId(wxSizer* sizer, int id)
{
    // Gaps between buttons are items without a window, hence the null test before the id is read.
    for (wxSizerItem* item : sizer->GetChildren())
        if (item->GetWindow() && item->GetWindow()->GetId() == id)
            return item;
    return nullptr;
}

} // namespace

// Searches both rows, so a button can be switched while its row is hidden. If both rows use the
// id, only the first-row button changes.
void ToolPopup::enableButton(int id, bool enable)
{
    wxSizerItem* item = findItemOfId(firstRow, id);
    if (!item)
        item = findItemOfId(expandedLayout, id);
    if (item)
        item->GetWindow()->Enable(enable);
}

void ToolPopup::showButton(int id, bool show)
{
    wxSizer* current = GetSizer();
    if (!current)
        return;
    for (wxSizerItem* item : current->GetChildren())
        if (item->GetWindow() && item->GetWindow()->GetId() == id)
            item->Show(show);
}

void ToolPopup::setButtonToolTip(int id, const wxString& text)
{
    // FindWindow() also matches the window it is called on, so the popup itself is ruled out.
    if (wxWindow* window = FindWindow(id); window && window != this)
        window->SetToolTip(text);
}

EntityLabel* ToolPopup::getLabel() const
{
    return dynamic_cast<EntityLabel*>(GetParent());
}

// Expects a popup that is not on another label: only detach() removes the old leave binding and
// sizer entry.
void ToolPopup::attach(EntityLabel* label)
{
    Reparent(label);
    // Must follow Reparent(), because the label is found through the parent.
    adaptToLabelColour();
    Show();
    Layout();
    Fit();
    auto* around = new wxBoxSizer(wxVERTICAL);
    around->AddStretchSpacer(1);
    attachmentItem = around->Add(this, 0, wxALIGN_RIGHT, 0);
    around->AddStretchSpacer(1);
    // Deletes any sizer the label had before.
    label->SetSizer(around, true);
    label->Layout();
    relayoutParents(label, 1);
    // GTK sends no motion once the pointer has left the window: the label's
    // own leave event detaches too.
    label->Bind(wxEVT_LEAVE_WINDOW, &ToolPopup::onLabelLeave, this);
    registerCatcher(this, wxEVT_MOTION, false);
}

void ToolPopup::detach()
{
    Hide();
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    unregisterCatcher(this, wxEVT_MOTION);
    attachmentItem = nullptr;
    // The label's sizer holds the popup: it leaves that sizer before the
    // sizer is deleted.
    if (wxSizer* sizer = parent->GetSizer())
        sizer->Detach(this);
    // wx asserts if a window still tied to a sizer is added to another, as the next attach() does.
    SetContainingSizer(nullptr);
    if (auto* label = dynamic_cast<EntityLabel*>(parent)) {
        label->Unbind(wxEVT_LEAVE_WINDOW, &ToolPopup::onLabelLeave, this);
        label->SetSizer(nullptr, true);
    }
    if (parent != homeParent)
        Reparent(homeParent);
}

// False without a label. For a label at screen x 100 with width 150, x 249 is inside and 250
// outside.
bool ToolPopup::pointerOutsideLabel() const
{
    const EntityLabel* label = getLabel();
    return label && !wxRect(label->GetScreenPosition(), label->GetSize()).Contains(getPointerPosition());
}

bool ToolPopup::catchGlobalEvent(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_MOTION && pointerOutsideLabel())
        detach();
    return true;
}

void ToolPopup::onLabelLeave(wxMouseEvent& event)
{
    event.Skip();
    // Judged like a motion, so a subclass that keeps the popup keeps it here too.
    wxMouseEvent motion(wxEVT_MOTION);
    // The event needs no coordinates, as the pointer position is queried directly. Moving onto a
    // child such as the popup can also raise a leave event; the rectangle test then keeps the
    // popup.
    catchGlobalEvent(motion);
}
