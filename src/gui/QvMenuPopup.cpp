#include "gui/QvMenuPopup.h"

#include "gui/DropDownCtrl.h"
#include "gui/QvButton.h"
#include "gui/QvCheckBox.h"
#include "gui/QvLabel.h"

#include <wx/mousestate.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

std::vector<QvMenuPopup*>& menus()
{
    static std::vector<QvMenuPopup*> list;
    return list;
}

constexpr int separatorBorder = 5;
constexpr int checkBoxMinHeight = 25;
// Leaving the anchor through this many pixels of its lower edge leads into
// the menu below it, which then stays open.
constexpr int anchorExitMargin = 4;

// The window that takes the focus for an entry: the entry itself or its first
// child that does, when shown and enabled; null when none can now.
wxWindow* focusTargetOf(wxWindow* window)
{
    if (!window->IsShown() || !window->IsEnabled())
        return nullptr;
    for (wxWindow* child : window->GetChildren())
        if (wxWindow* target = focusTargetOf(child))
            return target;
    return window->AcceptsFocusFromKeyboard() ? window : nullptr;
}

// The entry's buttons (a check box entry holds one) leave their hovered look.
void forgetHover(wxWindow* entry)
{
    if (auto* button = dynamic_cast<QvButton*>(entry))
        button->setHovered(false);
    for (wxWindow* child : entry->GetChildren())
        forgetHover(child);
}

} // namespace

QvMenuPopup::QvMenuPopup(wxWindow* parent) : QvDialog(parent, wxID_ANY, wxSize(100, 40), false, wxTAB_TRAVERSAL)
{
    setDialogBackgroundColour(backgroundColour);
    backgroundColour = GetBackgroundColour();
    disableDrag();
    setHideOnFrameMove(true);
    initElements();
    initConnections();
    menus().push_back(this);
}

QvMenuPopup::~QvMenuPopup()
{
    detachFromAnchor();
    auto& list = menus();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<QvMenuPopup*>& QvMenuPopup::getMenus()
{
    return menus();
}

void QvMenuPopup::initElements()
{
    entrySizer = new wxBoxSizer(wxVERTICAL);
    getContentPanel()->SetSizer(entrySizer);
    setContentBorder(BaseSize<int>(5));
}

void QvMenuPopup::initConnections()
{
    Bind(wxEVT_BUTTON, &QvMenuPopup::onEntryChosen, this);
    Bind(wxEVT_CHECKBOX, &QvMenuPopup::onEntryChosen, this);
}

void QvMenuPopup::fit()
{
    // The size set last is also the minimum size, under which the best size
    // never falls: without clearing it a menu could only grow.
    SetMinSize(wxDefaultSize);
    getContentPanel()->InvalidateBestSize();
    setDialogSize(GetBestSize());
}

void QvMenuPopup::afterRescale()
{
    fit();
}

// ---- Entries

void QvMenuPopup::append(wxWindow* entry, int flags, int border)
{
    entries.push_back(entry);
    entrySizer->Add(entry, 0, flags, border);
}

void QvMenuPopup::insertAtFront(wxWindow* entry, int flags, int border)
{
    if (!entries.empty())
        entry->MoveBeforeInTabOrder(entries.front());
    entries.insert(entries.begin(), entry);
    entrySizer->Insert(0, entry, 0, flags, border);
}

void QvMenuPopup::styleButton(QvButton* button)
{
    button->setNormalTextColour(textColour);
    button->setHoverTextColour(textColour);
    button->setNormalBackground(backgroundColour);
    button->setDisabledBackground(backgroundColour);
    button->setNormalBorderColour(backgroundColour);
    button->setDisabledBorderColour(backgroundColour);
    button->setHoverBackground(hoverColour);
    button->setHoverBorderColour(hoverColour);
    button->setFocusBorderColour(hoverColour);
    button->setAlignment(0);
}

QvButton* QvMenuPopup::createButton(const wxString& text, int id, const wxString& toolTip)
{
    auto* button = new QvButton(getContentPanel(), id, text, wxALIGN_CENTER);
    button->SetToolTip(toolTip);
    styleButton(button);
    return button;
}

wxSizerItem* QvMenuPopup::addButton(const wxString& text, int id, const wxString& toolTip)
{
    append(createButton(text, id, toolTip), wxEXPAND, 0);
    return entrySizer->GetItem(entrySizer->GetItemCount() - 1);
}

void QvMenuPopup::insertButtonAtFront(const wxString& text, int id, const wxString& toolTip)
{
    insertAtFront(createButton(text, id, toolTip), wxEXPAND, 0);
}

wxSizerItem* QvMenuPopup::addIconButton(const wxString& label, const std::string& svg, int id,
                                        const wxString& toolTip)
{
    QvButton* button =
        QvButton::createWithIconAndLabel(getContentPanel(), id, wxSize(18, 18), svg, label, wxALIGN_CENTER);
    button->setIconSize(BaseSize<wxSize>(18, 18).setStyle0(16, 16));
    button->SetToolTip(toolTip);
    // Painted with its state background and border like a text entry.
    button->setFramelessIcon(false);
    styleButton(button);
    button->setAlignment(wxALIGN_CENTER_VERTICAL);
    append(button, wxEXPAND, 0);
    return entrySizer->GetItem(entrySizer->GetItemCount() - 1);
}

void QvMenuPopup::addCheckBox(const wxString& text, int id, bool state)
{
    auto* box = new QvCheckBox(getContentPanel(), id, text);
    box->setChecked(state);
    box->SetMinSize(wxSize(-1, checkBoxMinHeight));
    append(box, wxEXPAND, 0);
}

wxWindow* QvMenuPopup::createLabel(const wxString& text, int id, const wxFont& font)
{
    auto* label = new QvLabel(getContentPanel(), text);
    label->SetId(id);
    label->SetFont(font);
    label->SetForegroundColour(textColour);
    label->SetBackgroundColour(backgroundColour);
    return label;
}

void QvMenuPopup::addLabel(const wxString& text, int id, const wxFont& font)
{
    append(createLabel(text, id, font), wxEXPAND | wxLEFT, labelInset);
}

void QvMenuPopup::insertLabelAtFront(const wxString& text, int id, const wxFont& font)
{
    insertAtFront(createLabel(text, id, font), wxEXPAND | wxLEFT, labelInset);
}

wxWindow* QvMenuPopup::createSeparator(int id)
{
    separatorIds.insert(id);
    auto* line = new NoKeyPanel(getContentPanel(), id);
    line->SetBackgroundColour(separatorColour);
    return line;
}

void QvMenuPopup::addSeparator(int id)
{
    if (entries.empty())
        return;
    wxWindow* line = createSeparator(id);
    // One pixel at every scale.
    line->SetMinSize(wxSize(-1, 1));
    append(line, wxEXPAND | wxTOP | wxBOTTOM, separatorBorder);
}

void QvMenuPopup::insertSeparatorAtFront(int id)
{
    wxWindow* line = createSeparator(id);
    setWindowSize(line, BaseSize<wxSize>(-1, 1));
    insertAtFront(line, wxEXPAND | wxTOP | wxBOTTOM, separatorBorder);
}

void QvMenuPopup::removeEntries(int id)
{
    std::vector<wxWindow*> removed;
    std::erase_if(entries, [id, &removed](wxWindow* entry) {
        if (entry->GetId() != id)
            return false;
        removed.push_back(entry);
        return true;
    });
    for (wxWindow* entry : removed) {
        entrySizer->Detach(entry);
        entry->Hide();
        // Destroyed once the current event is done: the entry may be the
        // source of the event being handled (the clear entry of the last
        // files menu removes itself), and the owner may still look at it.
        CallAfter([gone = wxWeakRef<wxWindow>(entry)] {
            if (gone)
                delete gone.get();
        });
    }
}

void QvMenuPopup::setEntryChecked(int id, bool state)
{
    for (wxWindow* entry : entries)
        if (auto* box = dynamic_cast<QvCheckBox*>(entry); box && box->GetId() == id && box->isChecked() != state)
            box->setChecked(state);
}

void QvMenuPopup::setEntryToolTip(int id, const wxString& text)
{
    for (wxWindow* entry : entries)
        if (entry->GetId() == id)
            entry->SetToolTip(text);
}

void QvMenuPopup::enableEntry(int id, bool enabled)
{
    for (wxWindow* entry : entries)
        if (entry->GetId() == id) {
            entry->Enable(enabled);
            entry->Refresh();
        }
}

void QvMenuPopup::onEntryChosen(wxCommandEvent& event)
{
    // The close request cancels (the dialog base's close handling); the
    // entry's event then goes on to the owner.
    Close(false);
    event.Skip();
}

// ---- Anchor and opening

void QvMenuPopup::attachTo(wxWindow* window, bool hover)
{
    detachFromAnchor();
    anchor = window;
    hoverMode = hover;
    setCancelOnMouseLeave(hover);
    setCancelOnClickOutside(!hover);
    if (!window)
        return;
    if (hover) {
        window->Bind(wxEVT_ENTER_WINDOW, &QvMenuPopup::onAnchorEnter, this);
        window->Bind(wxEVT_LEAVE_WINDOW, &QvMenuPopup::onAnchorLeave, this);
    } else {
        if (wxWindow* parent = window->GetParent())
            parent->Bind(wxEVT_BUTTON, &QvMenuPopup::onAnchorClicked, this, window->GetId());
        // A click on the anchor toggles the menu; it is no click outside.
        addInsideWindow(window);
    }
}

void QvMenuPopup::detachFromAnchor()
{
    wxWindow* window = anchor;
    if (!window)
        return;
    if (hoverMode) {
        window->Unbind(wxEVT_ENTER_WINDOW, &QvMenuPopup::onAnchorEnter, this);
        window->Unbind(wxEVT_LEAVE_WINDOW, &QvMenuPopup::onAnchorLeave, this);
    } else {
        if (wxWindow* parent = window->GetParent())
            parent->Unbind(wxEVT_BUTTON, &QvMenuPopup::onAnchorClicked, this, window->GetId());
        removeInsideWindow(window);
    }
    anchor = nullptr;
}

void QvMenuPopup::onAnchorEnter(wxMouseEvent& event)
{
    event.Skip();
    if (!wxGetMouseState().LeftIsDown())
        popup();
}

void QvMenuPopup::onAnchorLeave(wxMouseEvent& event)
{
    event.Skip();
    wxWindow* window = anchor;
    if (window && event.GetPosition().y >= window->GetSize().y - anchorExitMargin)
        return;
    close();
}

void QvMenuPopup::onAnchorClicked(wxCommandEvent& event)
{
    event.Skip();
    if (IsShown())
        close();
    else
        popup();
}

bool QvMenuPopup::catchGlobalEvent(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_KEY_DOWN && IsShown() &&
        static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE) {
        auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
        wxWindow* owner = anchor ? wxGetTopLevelParent(anchor.get()) : nullptr;
        if (source && owner && owner != this && wxGetTopLevelParent(source) == owner) {
            cancel();
            return false;
        }
    }
    return QvDialog::catchGlobalEvent(event);
}

void QvMenuPopup::placeBelowAnchor()
{
    wxWindow* window = anchor;
    if (!window)
        return;
    const wxPoint at = window->GetScreenPosition();
    const wxSize size = window->GetSize();
    moveInsideDisplay(wxPoint(at.x + size.x / 2, at.y + size.y - 1));
}

void QvMenuPopup::updateSeparators()
{
    for (wxWindow* entry : entries)
        if (isSeparatorId(entry->GetId()))
            entry->Show();
    if (!entries.empty() && isSeparatorId(entries.back()->GetId()))
        entries.back()->Hide();
}

void QvMenuPopup::focusFirstEntry()
{
    for (wxWindow* entry : entries)
        if (wxWindow* target = focusTargetOf(entry)) {
            target->SetFocus();
            return;
        }
}

void QvMenuPopup::popup()
{
    // A window the chosen entry opened (a modal dialog) takes the pointer's
    // crossings while the menu hides, so the entry that was under the pointer
    // never hears it leave; what lies under the pointer now is entered anew.
    for (wxWindow* entry : entries)
        forgetHover(entry);
    updateSeparators();
    rescale();
    Layout();
    // Placed at its new size, so that a menu near the display's edge is kept
    // inside it already at its first opening.
    placeBelowAnchor();
    Show(true);
    focusFirstEntry();
    Refresh();
    // A menu's close notice may destroy another menu on the way.
    std::vector<wxWeakRef<QvMenuPopup>> others(menus().begin(), menus().end());
    for (const wxWeakRef<QvMenuPopup>& menu : others)
        if (menu && menu.get() != this)
            menu->close();
}
