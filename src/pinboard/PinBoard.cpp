/*
 * Distributes pinned items between pins in a horizontal sizer and a popup for those that do not
 * fit. addPinable, close requests and width changes move items between the two, and each path then
 * brings the empty state, the more buttons, the search controller and the popup's inside windows
 * into line. The sizer is the one record of which pins are on the board. Highlight and popup
 * anchor are raw pointers into that set, so they are dropped or replaced before their pin is
 * destroyed.
 */
#include "pinboard/PinBoard.h"

#include "base/PreferenceManager.h"
#include "editor/Editor.h"
#include "gui/QvButton.h"
#include "gui/QvExtendedLabel.h"
#include "gui/WindowStacking.h"
#include "panels/SearchBar.h"
#include "pinboard/PinPopup.h"
#include "pinboard/Pins.h"

#include <wx/sizer.h>
#include <wx/weakref.h>

namespace board_look {

const wxColour background(71, 71, 71);
constexpr int margin = 9;
constexpr int gap = 4;

// A weak reference, so it reads null again after the board is destroyed and getInstance can then
// create another.
wxWeakRef<PinBoard>& instance()
{
    static wxWeakRef<PinBoard> board;
    return board;
}

} // namespace board_look

PinBoard* PinBoard::getInstance(wxWindow* parent)
{
    wxWeakRef<PinBoard>& board = board_look::instance();
    if (!board && parent)
        board = new PinBoard(parent);
    return board.get();
}

PinBoard::PinBoard(wxWindow* parent)
    : QvDialog(parent, BOARD_ID, wxDefaultSize, true, wxFRAME_TOOL_WINDOW)
    , highlightTimer(this, HIGHLIGHT_TIMER_ID)
{
    // Both values are read through their pointers by SetMinSize below and by applyWidth on each
    // size event, so they have to exist before anything is sized or connected.
    pinWidth = createScaledInt(BaseSize<int>(300));
    minHeight = createScaledInt(BaseSize<int>(300));
    SetTitle(PreferenceManager::texts().getString("PINBOARD"));
    // The first show stands over the main window, not where a window
    // manager would put a new window.
    centreOnShow = true;
    addEscapeExemptId(253);
    disableCancelOnMouseLeave();
    disableCancelOnClickOutside();
    initElements();
    initLayout();
    SetMinSize(wxSize(*pinWidth, *minHeight));
    // Three pin widths, so at this size a fourth item goes to the popup.
    setDialogSize(wxSize(3 * *pinWidth, 550));
    updateEmptyState();
    initConnections();
    CentreOnScreen();
    close();
    rescale();
}

PinBoard::~PinBoard()
{
    // Subscriptions and timer end first, so that no notice or timeout reaches a board that is
    // being taken apart.
    endSubscriptions(*this);
    highlightTimer.Stop();
    highlighted = nullptr;
}

void PinBoard::initElements()
{
    const auto text = [](const wxString& key) { return PreferenceManager::texts().getString(key); };
    setDialogBackgroundColour(board_look::background);
    wxPanel* content = getContentPanel();
    content->SetBackgroundColour(board_look::background);
    for (wxPanel** panel : {&buttonPanel, &emptyPanel, &pinsPanel}) {
        *panel = new wxPanel(content, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                             "panel");
        (*panel)->SetBackgroundColour(board_look::background);
    }
    emptyLabel = new QvExtendedLabel(emptyPanel, text("PINBOARD_EMPTY"));
    emptyLabel->setTextColour(*wxWHITE);
    emptyLabel->setFontKind(20);
    emptyLabel->SetBackgroundColour(board_look::background);
    emptyLabel->setMultiline(true);
    clearButton = new QvButton(buttonPanel, CLEAR_ID, text("PINBOARD_CLEAR"), wxALIGN_CENTER);
    clearButton->applyAccentColours();
    clearButton->setAutoSize(true);
    closeButton = new QvButton(buttonPanel, CLOSE_ID, text("CLOSE"), wxALIGN_CENTER);
    closeButton->setAutoSize(true);
    closeButton->applyAccentColours();
    popup = new PinPopup(this);
    searchBar = new SearchBar(content);
    searchBar->hideLabel();
    // Limits the width alone; -1 leaves the height open. afterRescale applies it.
    searchBarMaxSize = createScaledSize(BaseSize<wxSize>(wxSize(1000, -1)));
    searchController = std::make_unique<SearchBarEditorController>();
}

void PinBoard::initLayout()
{
    using namespace board_look;
    wxPanel* content = getContentPanel();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    addSpacer(sizer, BaseSize<int>(margin));
    sizer->Add(emptyPanel, 1, wxEXPAND);
    // Shares its place with emptyPanel: updateEmptyState shows exactly one of the two, and that
    // one takes the free height.
    wxSizerItem* pins = sizer->Add(pinsPanel, 1, wxEXPAND | wxLEFT | wxRIGHT);
    // Each pin adds gap / 2 = 2 on both sides, so the panel's border is 9 - 2 = 7: the outer pins
    // stand 9 from the edge and neighbours 4 apart.
    setBorder(pins, BaseSize<int>(margin - gap / 2));
    // The search bar grows with the board up to its maximum, centred.
    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    searchRow->AddStretchSpacer(1);
    searchRow->Add(searchBar, 1000);
    searchRow->AddStretchSpacer(1);
    sizer->Add(searchRow, 0, wxEXPAND);
    addSpacer(sizer, BaseSize<int>(9));
    sizer->Add(buttonPanel, 0, wxEXPAND);
    addSpacer(sizer, BaseSize<int>(margin));
    content->SetSizer(sizer);

    auto* empty = new wxBoxSizer(wxHORIZONTAL);
    empty->AddStretchSpacer(1);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    wxSizerItem* middleItem = empty->Add(middle, 1, wxEXPAND | wxLEFT | wxRIGHT);
    setBorder(middleItem, BaseSize<int>(32).setStyle0(24));
    // One share of free height above the label and two below put it above the middle.
    middle->AddStretchSpacer(1);
    middle->Add(emptyLabel, 0, wxEXPAND);
    middle->AddStretchSpacer(2);
    empty->AddStretchSpacer(1);
    emptyPanel->SetSizer(empty);

    pinsSizer = new wxBoxSizer(wxHORIZONTAL);
    pinsPanel->SetSizer(pinsSizer);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer(1);
    buttons->Add(clearButton, 0);
    wxSizerItem* close = buttons->Add(closeButton, 0, wxLEFT);
    setBorder(close, BaseSize<int>(9));
    addSpacer(buttons, BaseSize<int>(margin));
    buttonPanel->SetSizer(buttons);
}

void PinBoard::initConnections()
{
    popup->PinPopupActionObserveable::connect(PinPopupAction::ON_ITEM_SELECT, &PinBoard::onPopupEntryChosen, this);
    popup->PinPopupActionObserveable::connect(PinPopupAction::LAST_REMOVED, &PinBoard::onPopupEmptied, this);
    // Pins post this to their parent, pinsPanel, from which it travels up to the board. The more
    // buttons' clicks come the same way, all with one id, so onMoreButton tells them apart by the
    // event's object.
    Bind(EVT_PIN_CLOSE_REQUEST, &PinBoard::onPinClose, this);
    Bind(wxEVT_BUTTON, &PinBoard::onMoreButton, this, Pin::MORE_BUTTON_ID);
    Bind(wxEVT_BUTTON, &PinBoard::onCloseButton, this, CLOSE_ID);
    Bind(wxEVT_BUTTON, &PinBoard::onClearButton, this, CLEAR_ID);
    Bind(wxEVT_SIZE, &PinBoard::onSize, this);
    Bind(wxEVT_TIMER, &PinBoard::onHighlightTimer, this, HIGHLIGHT_TIMER_ID);
    ProjectRegistry::addObserver(this, true);
    searchController->setSearchBar(searchBar);
    // Opened by the search key or the tool bars' switch while a pin's editor is the active one.
    searchBar->Show(false);
}

// Reads the sizer anew on each call, so a detached pin stops counting at once. Empty until
// initLayout has made the sizer.
std::vector<Pin*> PinBoard::getPins() const
{
    std::vector<Pin*> pins;
    if (!pinsSizer)
        return pins;
    for (wxSizerItem* item : pinsSizer->GetChildren())
        if (auto* pin = dynamic_cast<Pin*>(item->GetWindow()))
            pins.push_back(pin);
    return pins;
}

bool PinBoard::isOnBoard(const Pinable& item) const
{
    for (Pin* pin : getPins())
        if (pin->getPinable() == item)
            return true;
    return false;
}

Pin* PinBoard::findPin(int pinId) const
{
    for (Pin* pin : getPins())
        if (pin->getPinId() == pinId)
            return pin;
    return nullptr;
}

bool PinBoard::holds(const wxWindow* window) const
{
    for (Pin* pin : getPins())
        if (pin == window)
            return true;
    return false;
}

// An item already on the board or in the popup skips straight to the highlight. A new one becomes
// a pin if nothing waits and a whole pin width is free: at width 900 and 300 per pin, 900 / 300 =
// 3 admits a third pin but not a fourth. Otherwise it joins the waiting items, so it cannot
// overtake them.
void PinBoard::addPinable(const Pinable& item)
{
    if (!isOnBoard(item) && !popup->contains(item)) {
        const int width = GetSize().x;
        const int pins = static_cast<int>(getPins().size());
        if (popup->isEmpty() && width / *pinWidth > pins) {
            if (Pin* pin = createPin(item))
                addPin(pin);
        } else {
            popup->addPinable(item);
            // The more buttons and the board are shown before the popup is placed, because
            // showPopupAt reads the button's position on screen.
            updateMoreButtons();
            Show(true);
            showPopupAtLastPin();
        }
    }
    endHighlight();
    highlight(item, true);
}

Pin* PinBoard::createPin(const Pinable& item)
{
    Pin* pin = ::createPin(pinsPanel, item);
    // The more button is registered with the popup here; whoever destroys the pin has to remove it
    // first, as removePin, swap and clear do.
    if (pin)
        popup->addInsideWindow(pin->getMoreButton());
    return pin;
}

void PinBoard::addPin(Pin* pin)
{
    // Layout and Show can send size events. While busy is set applyWidth ignores them, so no pin
    // is moved out or in halfway through this change.
    busy = true;
    wxSizerItem* item = pinsSizer->Add(pin, 1, wxEXPAND | wxLEFT | wxRIGHT);
    setBorder(item, BaseSize<int>(board_look::gap / 2));
    pin->setEditorActive(IsShown());
    searchController->addEditor(pin->getEditor());
    getContentPanel()->Layout();
    pinsPanel->Layout();
    updateEmptyState();
    updateMoreButtons();
    Show(true);
    busy = false;
}

void PinBoard::removePin(Pin* pin)
{
    busy = true;
    // Has to come before Detach: endHighlight looks for the pin among those in the sizer and would
    // not switch it off afterwards.
    if (highlighted == static_cast<Highlightable*>(pin))
        endHighlight();
    // Detach leaves the window alive and fails for a pin that is not on the board, which is then
    // left alone. Destroy comes after the editor and button have been read from the pin.
    if (pinsSizer->Detach(pin)) {
        searchController->removeEditor(pin->getEditor());
        popup->removeInsideWindow(pin->getMoreButton());
        if (popupAnchor == pin)
            popupAnchor = nullptr;
        pin->Destroy();
        updateEmptyState();
    }
    busy = false;
}

// Brings at most one waiting item back, at the right end of the row. Unlike addPin it does not
// show the board, so it can run for a resize or a close request without bringing up a hidden one.
void PinBoard::refillFromPopup()
{
    if (popup->isEmpty())
        return;
    Pin* pin = createPin(popup->takeLast());
    // The popup stood under a pin's more button: empty, it would stay there
    // over the pins' headers.
    if (popup->isEmpty())
        popup->close();
    if (!pin)
        return;
    wxSizerItem* item = pinsSizer->Add(pin, 1, wxEXPAND | wxLEFT | wxRIGHT);
    setBorder(item, BaseSize<int>(board_look::gap / 2));
    pin->setEditorActive(IsShown());
    searchController->addEditor(pin->getEditor());
    pinsPanel->Layout();
    updateEmptyState();
    updateMoreButtons();
}

void PinBoard::updateEmptyState()
{
    const bool anyPin = !getPins().empty();
    // The hint appears when neither a pin nor a waiting item exists; the clear button depends on
    // pins alone.
    emptyPanel->Show(!anyPin && popup->isEmpty());
    pinsPanel->Show(anyPin || !popup->isEmpty());
    clearButton->Show(anyPin);
    getContentPanel()->Layout();
}

void PinBoard::updateMoreButtons()
{
    const bool show = !popup->isEmpty();
    for (Pin* pin : getPins())
        pin->showMoreButton(show);
}

// Compares the width with lastWidth, so an equal width moves nothing. Shrinking from 900 to 800
// with three pins of 300 moves one to the popup, as 900 > 800 but 600 fits. Growing brings back at
// most one item per call: with two pins the board has to measure at least 900 and the given width
// has to exceed 750.
void PinBoard::applyWidth(int width)
{
    if (busy)
        return;
    const auto pinCount = [this] { return static_cast<int>(getPins().size()); };
    if (width < lastWidth) {
        // The last pin stays on the board however narrow it gets, so no item
        // becomes unreachable.
        while (pinCount() > 1 && *pinWidth * pinCount() > width) {
            Pin* last = getPins().back();
            // The item is handed over first: getPinable returns a reference into the pin, which
            // removePin destroys. The popup is then also filled when removePin updates the empty
            // state.
            popup->addPinable(last->getPinable());
            removePin(last);
            updateMoreButtons();
        }
    } else if (width > lastWidth) {
        if (GetSize().x / *pinWidth > pinCount() && width > *pinWidth * pinCount() + *pinWidth / 2)
            refillFromPopup();
    }
}

void PinBoard::onSize(wxSizeEvent& event)
{
    // Has to run before lastWidth is updated, since the difference between the two tells shrinking
    // from growing.
    applyWidth(event.GetSize().x);
    lastWidth = event.GetSize().x;
    lastHeight = event.GetSize().y;
    event.Skip();
}

void PinBoard::afterRescale()
{
    SetMinSize(wxSize(*pinWidth, *minHeight));
    if (searchBar)
        searchBar->SetMaxSize(*searchBarMaxSize);
    // A new scale changes the pin width, but pins move only if the board's width differs from
    // lastWidth too.
    applyWidth(GetSize().x);
}

void PinBoard::highlight(const Pinable& item, bool on)
{
    Show(true);
    // Drops the old pointer without switching its highlight off; addPinable calls endHighlight
    // beforehand for that.
    highlighted = nullptr;
    for (Pin* pin : getPins())
        if (pin->getPinable() == item) {
            highlighted = pin;
            pin->setHighlighted(on);
            break;
        }
    // Not among the pins, so the item is looked for in the popup, which is then opened to make the
    // flash visible.
    if (!highlighted) {
        highlighted = popup->highlight(item, on);
        showPopupAtLastPin();
    }
    if (on)
        highlightTimer.StartOnce(HIGHLIGHT_MS);
}

// Can be called at any time: with nothing highlighted it just stops the timer. Code that takes a
// pin away calls it while the pin is still in the sizer, so that the check below finds it.
void PinBoard::endHighlight()
{
    highlightTimer.Stop();
    if (!highlighted)
        return;
    // Only a pin or element that is still there is touched.
    bool present = popup->containsHighlightable(highlighted);
    for (Pin* pin : getPins())
        present |= static_cast<Highlightable*>(pin) == highlighted;
    if (present) {
        highlighted->setHighlighted(false);
        if (popup->IsShown())
            popup->Refresh(true);
    }
    highlighted = nullptr;
}

void PinBoard::onHighlightTimer(wxTimerEvent&) { endHighlight(); }

void PinBoard::showPopupAt(wxWindow* button, bool toggle)
{
    const wxPoint origin = button->GetScreenPosition();
    const wxSize size = button->GetSize();
    // Right edges line up and the popup overlaps the button by one pixel: a 44 by 44 button at
    // (500, 100) and a popup 200 wide give (344, 143).
    const wxPoint place(origin.x + size.x - popup->GetSize().x, origin.y + size.y - 1);
    // A second click on the same button closes the popup, while a click on another pin's button
    // moves it there.
    if (toggle && popup->IsShown() && popup->GetScreenPosition() == place) {
        popup->close();
        return;
    }
    popup->moveInsideDisplay(place);
    // The button's parent is its pin, the one that a chosen entry will replace.
    popupAnchor = button->GetParent();
    popup->Show(true);
    popup->Raise();
}

void PinBoard::showPopupAtLastPin()
{
    const std::vector<Pin*> pins = getPins();
    if (!pins.empty() && !popup->isEmpty())
        showPopupAt(pins.back()->getMoreButton(), false);
}

void PinBoard::onMoreButton(wxCommandEvent& event)
{
    // Set again by showPopupAt if the popup opens; after a click that closes it no anchor remains.
    popupAnchor = nullptr;
    auto* button = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (button && holds(button->GetParent()))
        showPopupAt(button, true);
}

SlotResult PinBoard::onPopupEntryChosen(PinPopupActionSlotData)
{
    const std::optional<Pinable> chosen = popup->getChosen();
    auto* anchor = dynamic_cast<Pin*>(popupAnchor);
    // The anchor moves on to the new pin, so a further choice replaces that one. If no pin could
    // be created, swap returns the old pin and the anchor stays.
    if (chosen && anchor && holds(anchor))
        popupAnchor = swap(anchor, *chosen);
    return SlotResult::NEXT_SLOT;
}

// Exchanges a pin for a waiting item; the number of pins stays the same, so no width check is
// needed. The new pin is created first, and if that fails the board and the popup are left as they
// were.
Pin* PinBoard::swap(Pin* old, const Pinable& item)
{
    Pin* pin = createPin(item);
    if (!pin)
        return old;
    // The old item goes into the popup, so there is still something for the button to show.
    pin->showMoreButton(true);
    pin->setEditorActive(IsShown());
    if (highlighted == static_cast<Highlightable*>(old))
        endHighlight();
    // Replace keeps the sizer item, and with it the place in the row, the share of the width and
    // the border. The highlight was ended above because the old pin is no longer found after this.
    pinsSizer->Replace(old, pin);
    searchController->replaceEditor(old->getEditor(), pin->getEditor());
    // A copy, so the item does not depend on the old pin, which is destroyed below.
    const Pinable oldItem = old->getPinable();
    popup->replace(item, oldItem);
    popup->removeInsideWindow(old->getMoreButton());
    old->Destroy();
    pinsPanel->Layout();
    getContentPanel()->Layout();
    return pin;
}

SlotResult PinBoard::onPopupEmptied(PinPopupActionSlotData)
{
    updateMoreButtons();
    return SlotResult::NEXT_SLOT;
}

void PinBoard::onPinClose(wxCommandEvent& event)
{
    // The request names its pin by id: a pin that went meanwhile (a clear, a
    // swap, an overflow or an earlier request) is not found and not touched.
    if (Pin* pin = findPin(event.GetInt())) {
        removePin(pin);
        // Fills the freed room from the popup. The buttons are updated afterwards in any case,
        // since the refill returns early when nothing waits or no pin results.
        refillFromPopup();
        updateMoreButtons();
    }
}

void PinBoard::onClearButton(wxCommandEvent& event)
{
    clear();
    event.Skip();
}

void PinBoard::onCloseButton(wxCommandEvent&) { close(); }

void PinBoard::clear()
{
    // Runs while the pins are still in the sizer, so a highlighted one is found and switched off.
    endHighlight();
    // The pins leave the layout before the search bar hides: hiding it lays
    // the board out again, which would size and lay out every pin that goes.
    const std::vector<Pin*> pins = getPins();
    for (Pin* pin : pins) {
        popup->removeInsideWindow(pin->getMoreButton());
        pinsSizer->Detach(pin);
    }
    // The search controller lets go of the editors before their pins are destroyed.
    searchController->removeEditors();
    for (Pin* pin : pins)
        pin->Destroy();
    popupAnchor = nullptr;
    popup->clear();
    popup->close();
    // Comes last, as it reads both the pins and the popup, which are empty by now.
    updateEmptyState();
}

bool PinBoard::catchGlobalEvent(wxEvent& event)
{
    // Escape in a pin whose coding popup is open closes the popup only: the
    // pin's editor closes it on the key, as the text view's does.
    if (event.GetEventType() == wxEVT_KEY_DOWN && static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE)
        for (Pin* pin : getPins())
            if (pin->getEditor() == event.GetEventObject() && pin->getEditor()->isCodingPopupShown())
                return true;
    return QvDialog::catchGlobalEvent(event);
}

void PinBoard::projectWillBeRemoved(Project* project)
{
    // Only the removal of the current project empties the board, not that of
    // a fusion source or another secondary project.
    const Project::Ptr current = ProjectRegistry::getCurrentProject();
    // Compared by address; with no current project the board keeps its pins.
    if (current && current.get() == project)
        clear();
}

bool PinBoard::Show(bool show)
{
    const bool changed = QvDialog::Show(show);
    // Shown again while it stands behind the main window (raised since by a
    // question or a chooser), it comes to the front: the button that shows
    // it lit then means a board the user sees.
    if (show)
        raiseWithoutActivating(this);
    // The editors' active state follows each call, even one that leaves the visibility as it was.
    // The result reports just the change of visibility, so raising a board already shown does not
    // count.
    for (Pin* pin : getPins())
        pin->setEditorActive(show);
    return changed;
}
