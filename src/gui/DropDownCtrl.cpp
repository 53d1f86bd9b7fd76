/*
 * Ties a text field, an arrow button and a popup list into one selector. Keys arrive in onCharHook
 * and button clicks in onButton; both drive the popup, whose actions come back through two slots.
 * A committed option and a previewed one are kept apart: moving or typing changes only the
 * preview, and after construction only selectOption commits. The set-up steps build on each other:
 * initElements creates what initConnections binds and postInit fills.
 */
#include "gui/DropDownCtrl.h"

#include "gui/DropDownPopup.h"
#include "gui/QvButton.h"
#include "gui/QvTextCtrl.h"

#include <unicode/uchar.h>
#include <wx/sizer.h>

#include <atomic>

wxDEFINE_EVENT(EVT_DROPDOWN_ESCAPE, wxCommandEvent);

namespace {

// Increments before returning, so the first id is 1; the atomic keeps ids distinct even when
// options are made on several threads.
int nextOptionId()
{
    static std::atomic<int> counter{0};
    return ++counter;
}

// Lower case per code point through ICU: the C library's towlower knows only
// ASCII under the C locale, which would leave "Ä" and "ä" apart.
wxString lowerCase(const wxString& text)
{
    wxString lowered;
    lowered.reserve(text.length());
    // Each code point gives exactly one back, so "ÄPFEL" becomes "äpfel" with the same length and
    // prefixes stay comparable.
    for (wxUniChar c : text)
        lowered += wxUniChar(static_cast<wxUint32>(u_tolower(static_cast<UChar32>(c.GetValue()))));
    return lowered;
}

} // namespace

// ---- Options and the key-less panel

DropDownOption::DropDownOption() : id(nextOptionId()) {}

DropDownOption::DropDownOption(const wxString& text) : id(nextOptionId()), text(text) {}

DropDownOption::DropDownOption(const wxString& text, const wxString& details)
    : id(nextOptionId()), text(text), details(details)
{
}

NoKeyPanel::NoKeyPanel(wxWindow* parent, int id, wxPoint position, wxSize size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel")
{
}

// ---- DropDownCtrl

wxBEGIN_EVENT_TABLE(DropDownCtrl, wxPanel)
    EVT_CHAR_HOOK(DropDownCtrl::onCharHook)
wxEND_EVENT_TABLE()

DropDownCtrl::DropDownCtrl(wxWindow* parent, int id, const std::vector<DropDownOption*>& options,
                           DropDownOption* selected, BaseSize<int> height)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      PPISupport(this), height(height), searchTimer(this), options(options), selected(selected),
      buttonWidth(createScaledInt(height)), bestHeight(createScaledInt(height))
{
}

DropDownCtrl::~DropDownCtrl()
{
    searchTimer.Stop();
    // Deleted here, the popup leaves the child list before the base class destroys the remaining
    // children, so it is not freed twice. The pointer is null when initElements never ran, which
    // delete accepts.
    delete popup;
}

const char* DropDownCtrl::arrowIconSvg()
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18" viewBox="0 0 18 18">)"
           R"(<polygon points="3,5 15,5 9,14" fill="#FFFFFF"/></svg>)";
}

void DropDownCtrl::initElements()
{
    SetDoubleBuffered(true);
    SetBackgroundColour(wxColour(71, 71, 71));
    textCtrl = new QvTextCtrl(this, textCtrlId, wxString(), false);
    arrowButton = new QvButton(this, arrowButtonId, buttonIconSize.getBase(), arrowIconSvg(), wxALIGN_CENTER);
    arrowButton->setIconSize(buttonIconSize);
    popup = new DropDownPopup(this);
    popup->init();

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(textCtrl, 1, wxEXPAND, 0);
    sizer->Add(arrowButton, 0, wxEXPAND, 0);
    SetSizer(sizer, true);
    // Only stores the value that setData hands to each new row, so it has to be set before
    // postInit builds the rows.
    popup->setRowHeight(height);
    const BaseSize<int> inset(6);
    textCtrl->setPaddingLeft(inset);
    // The field's 1-pixel left frame line comes before its text.
    popup->setTextPadding(inset + BaseSize<int>(1));
}

void DropDownCtrl::initConnections()
{
    Bind(wxEVT_BUTTON, &DropDownCtrl::onButton, this, arrowButtonId);
    // Bound on the inner text control itself, because focus events do not travel up to the parent
    // window.
    textCtrl->getTextCtrl()->Bind(wxEVT_SET_FOCUS, &DropDownCtrl::onFieldFocus, this);
    Bind(wxEVT_TIMER, &DropDownCtrl::onSearchTimer, this, searchTimer.GetId());
    popup->DropDownPopupActionObserveable::connect(DropDownPopupAction::HARD_SELECT,
                                                   &DropDownCtrl::onPopupHardSelect, this);
    popup->DropDownPopupActionObserveable::connect(DropDownPopupAction::SOFT_SELECT,
                                                   &DropDownCtrl::onPopupSoftSelect, this);
}

void DropDownCtrl::postInit()
{
    // The popup keeps its own copy of the list. A later change through getOptions reaches the
    // type-ahead search, but gets a row only after another setData.
    popup->setData(DropDownPopupData{options});
    // The button closes an open popup itself: a release over it is no click
    // outside.
    popup->addInsideWindow(arrowButton);
    textCtrl->setBorderSides(wxLEFT | wxTOP | wxBOTTOM);
    createMeasureDC();
    rescale();
    // Shows the option given to the constructor; without notify, since the user has not chosen
    // anything yet.
    selectOption(selected, false);
}

// Posts even when the option is already the selected one: a click on the current row announces it
// again, while Enter filters that case in onCharHook.
void DropDownCtrl::selectOption(DropDownOption* option, bool notify)
{
    popup->close();
    highlighted = nullptr;
    selected = option;
    showText(option != nullptr ? option->getText() : wxString());
    if (notify)
        postToParent(wxEVT_TEXT);
}

void DropDownCtrl::showText(const wxString& text)
{
    // ChangeValue sends no text event of its own, so showing or previewing an option is not
    // mistaken for a choice.
    textCtrl->getTextCtrl()->ChangeValue(text);
    textCtrl->getTextCtrl()->ShowPosition(0);
}

// Drops the preview and returns to the committed option without any event, since the selection
// itself never changed.
void DropDownCtrl::restoreSelectedText()
{
    highlighted = nullptr;
    textCtrl->getTextCtrl()->ChangeValue(selected != nullptr ? selected->getText() : wxString());
    textCtrl->getTextCtrl()->SetInsertionPointEnd();
}

void DropDownCtrl::onFieldFocus(wxFocusEvent& event)
{
    event.Skip();
    // The field shows a choice, not text to edit: the select-all of a
    // focused text field (the toolkit's on Tab, the field's own when focused
    // by the program) comes right after the focus and is undone then.
    CallAfter([this] { textCtrl->getTextCtrl()->SetInsertionPointEnd(); });
}

void DropDownCtrl::postToParent(wxEventType type)
{
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    // The event carries only its type and the window id. It is queued, so the receiver runs later
    // and reads the choice from the control as it is by then.
    wxCommandEvent event(type, GetId());
    wxPostEvent(parent->GetEventHandler(), event);
}

wxString DropDownCtrl::getText() const
{
    return textCtrl->getValue();
}

void DropDownCtrl::setFontKind(int kind)
{
    textCtrl->setFontKind(kind);
}

void DropDownCtrl::setTextBorder(bool border)
{
    textCtrl->setBorderSides(border ? wxLEFT | wxTOP | wxBOTTOM : 0);
}

void DropDownCtrl::setButtonIconSize(const BaseSize<wxSize>& size)
{
    buttonIconSize = size;
    arrowButton->setIconSize(buttonIconSize);
}

bool DropDownCtrl::Enable(bool enable)
{
    textCtrl->Enable(enable);
    return wxPanel::Enable(enable);
}

wxSize DropDownCtrl::DoGetBestSize() const
{
    // The size can be asked for before initElements has made the field. A field 120 wide beside a
    // button of 32 gives 152; the button's width comes from the control's height, which makes it
    // square.
    const int textWidth = textCtrl != nullptr ? textCtrl->GetBestSize().x : 0;
    return {textWidth + *buttonWidth, *bestHeight};
}

void DropDownCtrl::afterRescale()
{
    // A rescale before initElements finds no button to resize.
    if (arrowButton == nullptr)
        return;
    arrowButton->SetSize(wxDefaultCoord, wxDefaultCoord, *buttonWidth, wxDefaultCoord, wxSIZE_USE_EXISTING);
    // The sizer goes by the minimum size, so it must follow the scale along with the actual width.
    arrowButton->SetMinSize(wxSize(*buttonWidth, -1));
    InvalidateBestSize();
}

void DropDownCtrl::onButton(wxCommandEvent&)
{
    if (popup->IsShown()) {
        popup->close();
        restoreSelectedText();
        return;
    }
    popup->open();
}

SlotResult DropDownCtrl::onPopupHardSelect(DropDownPopupActionSlotData)
{
    selectOption(popup->getCurrentOption(), true);
    return SlotResult::NEXT_SLOT;
}

SlotResult DropDownCtrl::onPopupSoftSelect(DropDownPopupActionSlotData)
{
    // Preview only: the selected option stays as it is and the parent hears nothing until Enter
    // commits.
    highlighted = popup->getCurrentOption();
    showText(highlighted != nullptr ? highlighted->getText() : wxString());
    return SlotResult::NEXT_SLOT;
}

void DropDownCtrl::notifyEscape()
{
    // Queued, so the parent handles it after the two steps below, with the list closed and the
    // committed text back.
    postToParent(EVT_DROPDOWN_ESCAPE);
    popup->close();
    restoreSelectedText();
}

// Sees keys before the focused field does. A key that is not skipped ends here, which is why typed
// characters never edit the field's text.
void DropDownCtrl::onCharHook(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_TAB:
        event.Skip();
        return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // With no selection yet, the previewed option is the choice too.
        if (highlighted != nullptr && (selected == nullptr || highlighted->getId() != selected->getId()))
            selectOption(highlighted, true);
        else
            popup->close();
        return;
    case WXK_ESCAPE: {
        // Must be read first, because notifyEscape closes the popup.
        const bool popupShown = popup->IsShown();
        notifyEscape();
        // With the list closed Escape belongs to the window around: a dialog
        // holding the control cancels.
        if (!popupShown)
            event.Skip();
        return;
    }
    case WXK_UP:
    case WXK_DOWN:
        // Opening marks the selected option, so the move starts from there: with the third option
        // selected, Down on a closed list goes straight to the fourth. On an open list this call
        // does nothing.
        popup->open();
        popup->move(event.GetKeyCode() == WXK_DOWN);
        return;
    default:
        // A combination or a key without a character is no type-ahead: it
        // goes on, so the hotkeys and the view keys work from the field.
        if (event.GetUnicodeKey() == WXK_NONE || event.ControlDown() || event.AltDown()) {
            event.Skip();
            return;
        }
        typeAhead(event.GetUnicodeKey());
        return;
    }
}

// Each character restarts the timer. "b" and then "e" 300 ms later search for "be"; after 700 ms
// the "e" starts a new search.
void DropDownCtrl::typeAhead(wxChar character)
{
    if (searchTimer.IsRunning())
        searchBuffer += character;
    else
        searchBuffer = wxString(character);
    searchTimer.StartOnce(typeAheadMs);
    searchTyped();
}

void DropDownCtrl::onSearchTimer(wxTimerEvent&)
{
    searchBuffer.clear();
}

void DropDownCtrl::searchTyped()
{
    if (searchBuffer.empty())
        return;
    // Opened before the search, as opening marks the selected option and would otherwise override
    // the match. The list opens even when nothing matches.
    popup->open();
    const wxString wanted = lowerCase(searchBuffer);
    // The first match in list order wins: with "Berlin" before "Bern", "b" finds "Berlin" and
    // "bern" finds "Bern". The match is only previewed.
    for (DropDownOption* option : options) {
        if (lowerCase(option->getText()).StartsWith(wanted)) {
            popup->highlight(option, true, false, true);
            return;
        }
    }
}
