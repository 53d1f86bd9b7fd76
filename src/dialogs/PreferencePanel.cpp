/*
 * Turns the preference tree into one scrollable column of windows and shows one page of it by
 * hiding the rest. setRoot walks the tree through addItem, which creates a panel for each item but
 * the root and records panels, controls and buttons in maps keyed by item id. showPage, focusFirst
 * and the click handler go back from ids to tree items and windows through the root and these
 * maps. The maps hold plain pointers to windows the sizer destroys on a rebuild, so maps and
 * windows must be renewed together.
 */
#include "dialogs/PreferencePanel.h"

#include "dialogs/DialogContext.h"
#include "dialogs/DropDownPrefCtrl.h"
#include "dialogs/KeyPrefCtrl.h"
#include "dialogs/PrefCtrl.h"
#include "dialogs/PrefTexts.h"
#include "dialogs/PreferencePrompts.h"
#include "gui/DropDownCtrl.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"
#include "gui/ScrollPanelWindow.h"
#include "gui/UrlOpener.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <algorithm>

namespace {

bool isWebAddress(const wxString& target)
{
    const wxString lower = target.Lower();
    return lower.StartsWith("http://") || lower.StartsWith("https://");
}

} // namespace

PreferencePanel::PreferencePanel(wxWindow* parent)
    : QvScrollPanel(parent, wxID_ANY, scrollBarId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                    "panel"),
      PPISupport(this)
{
    init();
}

// Without an installed factory the controller stays null, which initConnections allows for; clicks
// are then still notified, but no controller of this page handles them.
void PreferencePanel::initControllers()
{
    if (const auto& factory = DialogContext::provided(&DialogContext::preferenceControllers))
        controller = factory();
}

void PreferencePanel::initElements()
{
    setMotionTracking(false);
    SetBackgroundColour(backgroundColour);
    setScrollBarThickness(BaseSize<int>(5), BaseSize<int>(5));
    setScrollBarAutoShowDisabled(false);
    mainSizer = new wxBoxSizer(wxHORIZONTAL);
    itemSizer = new wxBoxSizer(wxVERTICAL);
    setBorder(mainSizer->Add(itemSizer, 1, wxEXPAND | wxLEFT | wxRIGHT, 0), BaseSize<int>(32));
    getContentPanel()->SetSizer(mainSizer);
}

void PreferencePanel::initConnections()
{
    if (controller)
        controller->setPreferencePanel(this);
}

// Takes down the previous tree's windows and registrations before building the new ones. A null
// root leaves an empty page with its two spacers.
void PreferencePanel::setRoot(PrefData::Ptr newRoot)
{
    root = std::move(newRoot);
    // Keys of the previous tree must no longer report here, since the new tree may not contain
    // them; addItem registers the ones it needs.
    PreferenceManager::preferences().removeObserverAllKeys(this);
    itemPanels.clear();
    itemControls.clear();
    itemButtons.clear();
    // The map is the only record of which button ids were bound, so the handlers are unbound
    // before it is emptied.
    for (const auto& [buttonId, itemId] : buttonItems)
        Unbind(wxEVT_BUTTON, &PreferencePanel::onItemButton, this, buttonId);
    buttonItems.clear();
    infoCaptions.clear();
    // Clear(true) destroys the item windows along with their sizer items; the maps above no longer
    // point to them by then.
    itemSizer->Clear(true);

    // Both spacers must exist before the first item, because createItemPanel inserts in front of
    // the last one: with two entries the first panel goes to index 1, the next to index 2, and so
    // on.
    addSpacer(itemSizer, BaseSize<int>(32));
    addSpacer(itemSizer, BaseSize<int>(32) - BaseSize<int>(8));
    if (root) {
        addItem(root);
        // New windows start out visible, so the root's id stands for the whole tree as shown, and
        // the next showPage hides all of it before showing its page.
        shownIds.push_back(root->getId());
    }
    rescale();
}

// Creates the item's own windows before those of its children, so the column follows the tree
// depth first: a page heading, a section heading, then the section's rows.
void PreferencePanel::addItem(const PrefData::Ptr& item)
{
    const PrefData& data = *item;
    // Only items that have a key and need a restart are observed; preferenceChanged can therefore
    // announce the restart without looking at the key.
    if (!data.getKey().empty() && data.needsRestart())
        PreferenceManager::preferences().addObserver(this, data.getKey());

    PreferenceManager* store = &PreferenceManager::preferences();
    switch (data.getKind()) {
    case PrefKind::ACTION:
    case PrefKind::LINK:
        addButtonItem(data);
        break;
    case PrefKind::CATEGORY:
        addPageHeading(data);
        break;
    case PrefKind::CHECK: {
        wxWindow* panel = createItemPanel(data, false);
        addControlItem(data, new CheckBoxPrefCtrl(panel, data.getId(), data.getCaption(), store, data.getKey(),
                                                  data.getRequestText()));
        break;
    }
    case PrefKind::CHOICE: {
        wxWindow* panel = createItemPanel(data, false);
        addControlItem(data, new DropDownPrefCtrl(panel, data.getId(), data.getCaption(), store, data.getKey(),
                                                  data.getOptions()));
        break;
    }
    case PrefKind::FOLDER: {
        wxWindow* panel = createItemPanel(data, false);
        addControlItem(data, new PathPrefCtrl(panel, data.getId(), data.getCaption(), store, data.getKey()));
        break;
    }
    case PrefKind::HOTKEY: {
        wxWindow* panel = createItemPanel(data, false);
        auto* control = new KeyPrefCtrl(panel, data.getCaption(), data.getKey());
        control->SetBackgroundColour(backgroundColour);
        for (int code : data.getAllowedKeys())
            control->addAllowedKey(code);
        addControlItem(data, control);
        break;
    }
    case PrefKind::SECTION:
        addSectionHeading(data);
        break;
    case PrefKind::INFO:
        addInfoItem(data);
        break;
    case PrefKind::ROOT:
        break;
    }
    for (const PrefData::Ptr& child : data.getChildren())
        addItem(child);
}

wxWindow* PreferencePanel::createItemPanel(const PrefData& item, bool keyless)
{
    wxWindow* parent = getContentPanel();
    // Headings and info rows hold nothing to focus: Tab passes over them.
    wxPanel* panel = keyless ? new NoKeyPanel(parent, wxID_ANY)
                             : new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    panel->SetBackgroundColour(backgroundColour);
    panel->SetId(item.getId());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    addSpacer(sizer, BaseSize<int>(8));
    // Just before the bottom spacer.
    itemSizer->Insert(itemSizer->GetItemCount() - 1, panel, 0, wxEXPAND, 0);
    itemPanels[item.getId()] = panel;
    return panel;
}

void PreferencePanel::addPageHeading(const PrefData& item)
{
    wxWindow* panel = createItemPanel(item, true);
    wxSizer* sizer = panel->GetSizer();
    auto* heading = new QvLabel(panel, item.getCaption());
    heading->setFontKind(TEXT_FONT_BOLD);
    heading->SetForegroundColour(pageHeadingColour);
    sizer->Add(heading, 0, wxEXPAND, 0);
    addSpacer(sizer, BaseSize<int>(5));
    auto* line = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(-1, 1), wxTAB_TRAVERSAL | wxBORDER_NONE,
                             "panel");
    line->SetBackgroundColour(wxColour(207, 205, 210));
    sizer->Add(line, 0, wxEXPAND, 0);
}

void PreferencePanel::addSectionHeading(const PrefData& item)
{
    wxWindow* panel = createItemPanel(item, true);
    wxSizer* sizer = panel->GetSizer();
    addSpacer(sizer, BaseSize<int>(20));
    auto* heading = new QvLabel(panel, item.getCaption());
    heading->setFontKind(TEXT_FONT_BOLD);
    heading->SetForegroundColour(sectionHeadingColour);
    sizer->Add(heading, 0, wxEXPAND, 0);
}

// The control's parent must be the panel createItemPanel returned, because the row is added to
// that panel's sizer.
void PreferencePanel::addControlItem(const PrefData& item, PrefCtrl* control)
{
    control->GetParent()->GetSizer()->Add(control, 0, wxEXPAND, 0);
    itemControls[item.getId()] = control;
}

// The empty stretch and the button have equal proportions, which puts the button in the right
// half: a row 420 wide with a gap of 20 leaves 200 for each, as long as the caption fits.
// getNeededWidth relies on this split and on the same gap.
void PreferencePanel::addButtonItem(const PrefData& item)
{
    wxWindow* panel = createItemPanel(item, false);
    auto* row = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                            "panel");
    row->SetBackgroundColour(backgroundColour);
    auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
    row->SetSizer(rowSizer);
    rowSizer->AddStretchSpacer(1);
    addSpacer(rowSizer, BaseSize<int>(20));
    // A window id of its own: the item panel alone carries the item's id.
    auto* button = new QvButton(row, wxID_ANY, item.getCaption(), wxALIGN_CENTER);
    button->setPaddingHorizontal(BaseSize<int>(32));
    rowSizer->Add(button, 1, wxEXPAND, 0);
    panel->GetSizer()->Add(row, 0, wxEXPAND, 0);
    itemButtons[item.getId()] = button;
    buttonItems[button->GetId()] = item.getId();
    // Button events travel up the window hierarchy as command events, so the panel can handle them
    // itself, one binding for each button id.
    Bind(wxEVT_BUTTON, &PreferencePanel::onItemButton, this, button->GetId());
}

void PreferencePanel::addInfoItem(const PrefData& item)
{
    wxWindow* panel = createItemPanel(item, true);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* caption = new QvLabel(panel, item.getCaption());
    caption->setFontKind(TEXT_FONT_NORMAL);
    infoCaptions.push_back(caption);
    row->Add(caption, 1, wxEXPAND, 0);
    auto* value = new QvLabel(panel, item.getValueText());
    value->setFontKind(TEXT_FONT_NORMAL);
    addSpacer(row, BaseSize<int>(20));
    row->Add(value, 1, wxEXPAND, 0);
    panel->GetSizer()->Add(row, 0, wxEXPAND, 0);
}

// SetMinSize takes final pixels, so the row height has to be worked out again after each change of
// scale. The width of -1 leaves that to the sizer.
void PreferencePanel::afterRescale()
{
    const int height = scale(BaseSize<int>(32));
    for (QvLabel* caption : infoCaptions)
        caption->SetMinSize(wxSize(-1, height));
}

wxWindow* PreferencePanel::getItemWindow(int itemId) const
{
    const auto found = itemPanels.find(itemId);
    return found == itemPanels.end() ? nullptr : found->second;
}

PrefCtrl* PreferencePanel::getItemControl(int itemId) const
{
    const auto found = itemControls.find(itemId);
    return found == itemControls.end() ? nullptr : found->second;
}

QvButton* PreferencePanel::getItemButton(int itemId) const
{
    const auto found = itemButtons.find(itemId);
    return found == itemButtons.end() ? nullptr : found->second;
}

// At a scale of 1, a widest button of 150 needs 2 * 150 + 20 + 2 * 32 = 384. The widest button
// counts twice because the empty half beside it grows equally. Cached best sizes are dropped
// first, so that a changed font or scale is measured anew.
int PreferencePanel::getNeededWidth()
{
    int widest = 0;
    for (const auto& [itemId, button] : itemButtons) {
        button->InvalidateBestSize();
        widest = std::max(widest, button->GetBestSize().x);
    }
    // The two halves, the gap between them and the side borders.
    return 2 * widest + scale(BaseSize<int>(20)) + 2 * scale(BaseSize<int>(32));
}

// Hides what is shown before showing the new page, so asking for the current page again leaves it
// visible. An id the tree does not have leaves no page shown and the focus where it was.
void PreferencePanel::showPage(int id)
{
    if (!root)
        return;
    for (int shown : shownIds)
        showItem(false, root->findById(shown));
    shownIds.clear();
    const PrefData::Ptr page = root->findById(id);
    showItem(true, page);
    shownIds.push_back(id);
    // The layout follows the change of visibility, as hidden panels take no room in the sizer, and
    // comes before the focus is set.
    updateLayout();
    if (page)
        focusFirst(page);
}

// Goes on to the children even if the item has no window itself, as is the case for the root; a
// null item is ignored.
void PreferencePanel::showItem(bool show, const PrefData::Ptr& item)
{
    if (!item)
        return;
    if (wxWindow* window = getItemWindow(item->getId()))
        window->Show(show);
    for (const PrefData::Ptr& child : item->getChildren())
        showItem(show, child);
}

// Searches depth first and stops at the first item that has a button or control. Headings and info
// rows are only passed through, so a page made of them alone returns false and leaves the focus
// unchanged.
bool PreferencePanel::focusFirst(const PrefData::Ptr& item)
{
    switch (item->getKind()) {
    case PrefKind::ROOT:
    case PrefKind::CATEGORY:
    case PrefKind::SECTION:
    case PrefKind::INFO:
        for (const PrefData::Ptr& child : item->getChildren())
            if (focusFirst(child))
                return true;
        return false;
    case PrefKind::ACTION:
    case PrefKind::LINK:
        if (QvButton* button = getItemButton(item->getId())) {
            button->SetFocus();
            return true;
        }
        return false;
    case PrefKind::CHECK:
    case PrefKind::CHOICE:
    case PrefKind::FOLDER:
    case PrefKind::HOTKEY:
        if (PrefCtrl* control = getItemControl(item->getId())) {
            // The focus goes to the input window inside the row, not to the row itself.
            control->getControl()->SetFocus();
            return true;
        }
        return false;
    }
    return false;
}

void PreferencePanel::onItemButton(wxCommandEvent& event)
{
    // Two steps lead to the item: the button's window id gives the item id, which the tree then
    // resolves. An event from a button not in the map, or one without a root, ends here.
    const auto found = buttonItems.find(event.GetId());
    const PrefData::Ptr item = found == buttonItems.end() || !root ? nullptr : root->findById(found->second);
    if (!item)
        return;
    if (item->getKind() == PrefKind::LINK) {
        openLink(*item);
    } else if (item->getKind() == PrefKind::ACTION) {
        // Set before the notification, because a handler learns which button was clicked by asking
        // getClickedId.
        clickedId = item->getId();
        PreferencePanelActionObserveable::notify(PreferencePanelAction::BUTTON_CLICKED);
    }
}

// A description in the tree takes precedence as the target; the stored preference is read only
// when the description is empty.
void PreferencePanel::openLink(const PrefData& item)
{
    wxString target = item.getDescription();
    if (target.empty() && !item.getKey().empty())
        target = PreferenceManager::preferences().getString(item.getKey());
    // Web addresses go to the browser as they are; a stored folder becomes a
    // file address. Anything else would hand the browser whatever text the
    // preference holds, so it is reported instead.
    if (isWebAddress(target)) {
        openUrl(target);
        return;
    }
    if (!target.empty() && wxFileName(target).IsAbsolute() && wxFileName::DirExists(target)) {
        // DirName reads the whole path as a folder; otherwise its last part would be taken for a
        // file name.
        openUrl(wxFileSystem::FileNameToURL(wxFileName::DirName(target)));
        return;
    }
    PreferencePrompts::get().showMessage(
        this, fillTexts(prefText("ERROR_FILE_NOT_EXISTS"), {target.empty() ? item.getCaption() : target}));
}

void PreferencePanel::preferenceChanged(const wxString&, PreferenceChange kind)
{
    // Other kinds of change bring no restart notice.
    if (kind != PreferenceChange::Set)
        return;
    // The notice runs its own loop: after the change is complete, never
    // inside the store's notification.
    wxWeakRef<PreferencePanel> self(this);
    // The panel may be destroyed before the deferred call runs; the weak reference is null then
    // and no message appears.
    CallAfter([self] {
        if (self)
            PreferencePrompts::get().showMessage(self.get(), prefText("RESTART_AFTER_CHANGE"));
    });
}
