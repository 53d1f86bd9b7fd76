#include "gui/MessageDlg.h"

#include "PreferenceManager.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>

namespace {

const wxColour white(255, 255, 255);
const wxColour accentFace(94, 94, 94);
const wxColour accentBorder(170, 170, 170);
const wxColour hoverFace(36, 36, 36);
constexpr int buttonPadding = 9;
constexpr int buttonMinHeight = 32;

wxString text(const char* key)
{
    return PreferenceManager::texts().getString(key);
}

struct ButtonSpec {
    const char* key;
    int id;
};

MessageDlg* create(wxWindow* parent, const wxString& message, std::initializer_list<ButtonSpec> specs,
                   int defaultId)
{
    auto* dialog = new MessageDlg(parent, message);
    for (const ButtonSpec& spec : specs)
        dialog->addButton(text(spec.key), spec.id);
    // Default first, then the first button, which keeps the focus.
    dialog->setDefaultButton(defaultId);
    dialog->focusButton(specs.begin()->id);
    return dialog;
}

} // namespace

int messageWidth(int fontHeight, int textWidth, int divisor, int factor, int minWidth)
{
    if (divisor <= 0)
        divisor = 1;
    int width = int(std::sqrt(double((fontHeight * textWidth) / divisor))) * factor;
    width = std::min(width, textWidth);
    return std::max(width, minWidth);
}

MessageButton::MessageButton(wxWindow* parent, int id, const wxString& label)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS), label(label)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetFont(Fonts::getFont(BUTTON_FONT));
    Bind(wxEVT_PAINT, &MessageButton::onPaint, this);
    Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent&) { hovered = true; Refresh(); });
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { hovered = false; Refresh(); });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { pressed = true; event.Skip(); });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        event.Skip();
        const bool over = GetClientRect().Contains(event.GetPosition());
        if (pressed && over && IsEnabled())
            click();
        pressed = false;
    });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) { Refresh(); event.Skip(); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) { Refresh(); event.Skip(); });
    SetInitialSize();
}

void MessageButton::click()
{
    wxCommandEvent event(wxEVT_BUTTON, GetId());
    event.SetEventObject(this);
    GetEventHandler()->AddPendingEvent(event);
}

wxSize MessageButton::DoGetBestSize() const
{
    const wxSize extent = GetTextExtent(label);
    return wxSize(extent.x + 2 * buttonPadding, std::max(extent.y + 8, buttonMinHeight));
}

void MessageButton::onPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(HasFocus() ? white : accentBorder));
    dc.DrawRectangle(wxRect(size));
    dc.SetBrush(wxBrush(hovered ? hoverFace : accentFace));
    dc.DrawRectangle(wxRect(1, 1, size.x - 2, size.y - 2));
    dc.SetFont(GetFont());
    dc.SetTextForeground(white);
    const wxSize extent = dc.GetTextExtent(label);
    dc.DrawText(label, (size.x - extent.x) / 2, (size.y - extent.y) / 2);
}

MessageText::MessageText(wxWindow* parent, int id, const wxString& text)
    : wxStaticText(parent, id, text), fullText(text)
{
    SetFont(Fonts::getFont(WIDGET_FONT));
    SetForegroundColour(white);
}

void MessageText::resetText()
{
    SetLabel(fullText);
    SetMinSize(wxDefaultSize);
    InvalidateBestSize();
}

void MessageText::wrapToWidth(int width)
{
    resetText();
    Wrap(width);
    // The toolkit's own best size of a wrapped label may be narrower than its
    // longest line, and the label would then wrap once more by itself.
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    SetMinSize(dc.GetMultiLineTextExtent(GetLabel()));
    InvalidateBestSize();
}

MessageDlg::MessageDlg(wxWindow* parent, const wxString& message)
    : QvDialog(parent, wxID_ANY, wxSize(440, -1), false, 0)
{
    widthDivisor = createScaledInt(BaseSize<int>(24));
    widthFactor = createScaledInt(BaseSize<int>(16));
    disableCancelOnClickOutside();
    disableCancelOnMouseLeave();
    wxPanel* content = getContentPanel();
    contentSizer = new wxBoxSizer(wxVERTICAL);
    content->SetSizer(contentSizer);
    buttonPanel = new wxPanel(content, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    buttonPanel->SetBackgroundColour(GetBackgroundColour());
    buttonSizer = new wxBoxSizer(wxHORIZONTAL);
    buttonPanel->SetSizer(buttonSizer);
    addSpacer(contentSizer, BaseSize<int>(20));
    contentSizer->Add(buttonPanel, 1, wxEXPAND, 0);
    if (!message.empty())
        addText(message, BaseSize<int>(0), false);
    setContentBorder(BaseSize<int>(20));
    makeDragHandle(buttonPanel);
}

int MessageDlg::getContentInsertIndex() const
{
    return int(contentSizer->GetItemCount()) - 2;
}

void MessageDlg::insertItem(const BaseSize<int>& gap)
{
    insertSpacer(contentSizer, getContentInsertIndex(), gap);
}

MessageText* MessageDlg::addText(const wxString& message, const BaseSize<int>& gap, bool bullet)
{
    wxPanel* content = getContentPanel();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (bullet) {
        auto* mark = new MessageText(content, wxID_ANY, bulletText);
        addSpacer(row, BaseSize<int>(5));
        setBorder(row->Add(mark, 0, wxEXPAND | wxRIGHT, 0), BaseSize<int>(5));
        makeDragHandle(mark);
    }
    auto* label = new MessageText(content, ID_MSG_TEXT, message);
    row->Add(label, 0, wxEXPAND, 0);
    // A bulleted text always stands close under the item before it.
    insertItem(bullet ? BaseSize<int>(3) : gap);
    contentSizer->Insert(getContentInsertIndex(), row);
    if (!firstText)
        firstText = label;
    texts.push_back(label);
    makeDragHandle(label);
    return label;
}

void MessageDlg::addContent(wxWindow* window, const BaseSize<int>& gap, const wxSizerFlags& flags)
{
    insertItem(gap);
    contentSizer->Insert(getContentInsertIndex(), window, flags);
}

MessageButton* MessageDlg::addButton(const wxString& label, int id)
{
    auto* button = new MessageButton(buttonPanel, id, label);
    setBorder(buttonSizer->Add(button, stretchButtons ? 1 : 0, wxEXPAND | wxRIGHT, 0), BaseSize<int>(9));
    buttons.push_back(button);
    Bind(wxEVT_BUTTON, &MessageDlg::onButton, this, id);
    return button;
}

void MessageDlg::addStretch()
{
    buttonSizer->AddStretchSpacer(1);
}

void MessageDlg::focusButton(int id)
{
    for (MessageButton* button : buttons)
        if (button->GetId() == id) {
            button->SetFocus();
            return;
        }
}

void MessageDlg::setDefaultButton(int id)
{
    defaultButtonId = id;
    focusButton(id);
}

void MessageDlg::relayout()
{
    int minWidth = buttonSizer->CalcMin().x;
    minWidth = std::max(minWidth, GetMinWidth());
    int textWidth = 0, fontHeight = 0;
    if (firstText) {
        firstText->resetText();
        textWidth = firstText->GetBestSize().x;
        fontHeight = firstText->GetCharHeight();
    } else {
        const wxSize best = GetBestSize();
        textWidth = best.x;
        fontHeight = best.y;
    }
    const int width = messageWidth(fontHeight, textWidth, *widthDivisor, *widthFactor, minWidth);
    for (MessageText* label : texts)
        label->wrapToWidth(width);
    InvalidateBestSize();
    const int best = GetBestSize().x;
    const int border = scale(BaseSize<int>(20));
    if (width + 2 * border < best) {
        // Wider content or buttons: the texts fill the inner width.
        for (MessageText* label : texts)
            label->wrapToWidth(best - 2 * border);
        InvalidateBestSize();
    }
    setDialogSize(GetBestSize());
    // The size may not have changed, so no size event lays the panels out.
    Layout();
    getFramePanel()->Layout();
    getContentPanel()->Layout();
    buttonPanel->Layout();
    centreOn(GetParent());
}

int MessageDlg::showModal()
{
    // An element style change while it is shown lays it out again.
    registerElement();
    rescale();
    relayout();
    return QvDialog::showModal();
}

void MessageDlg::cancel()
{
    setResultCode(defaultButtonId);
    close();
}

void MessageDlg::onButton(wxCommandEvent& event)
{
    setResultCode(event.GetId());
    close();
}

void MessageDlg::onShownChanged(bool shown)
{
    if (shown)
        registerCatcher(this, wxEVT_KEY_UP, false);
    else {
        unregisterCatcher(this, wxEVT_KEY_UP);
        keyDownTarget = nullptr;
    }
}

bool MessageDlg::isButton(const wxObject* object) const
{
    return std::find(buttons.begin(), buttons.end(), object) != buttons.end();
}

bool MessageDlg::catchGlobalEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP) {
        auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (source && isWindowWithin(this, source) && !onKey(static_cast<wxKeyEvent&>(event)))
            return false;
    }
    return QvDialog::catchGlobalEvent(event);
}

// The keys of any window of the dialog reach it through the global catchers.
// False when the key answered the dialog.
bool MessageDlg::onKey(wxKeyEvent& event)
{
    if (event.GetEventType() == wxEVT_KEY_DOWN) {
        keyDownTarget = event.GetEventObject();
        return true;
    }
    // A key pressed before the dialog saw it, or in another window, answers nothing.
    if (event.GetEventObject() != keyDownTarget)
        return true;
    const int key = event.GetKeyCode();
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    if (!enter && key != WXK_SPACE)
        return true;
    if (isButton(event.GetEventObject()))
        setResultCode(static_cast<wxWindow*>(event.GetEventObject())->GetId());
    else if (enter)
        // Enter in a content window takes the default button.
        setResultCode(defaultButtonId);
    else
        // Space elsewhere belongs to its window (it ticks a check box).
        return true;
    close();
    return false;
}

MessageDlg* MessageDlg::createOk(wxWindow* parent, const wxString& message)
{
    return create(parent, message, {{"OK", ID_MSG_OK}}, ID_MSG_OK);
}

MessageDlg* MessageDlg::createOkCancel(wxWindow* parent, const wxString& message)
{
    return create(parent, message, {{"OK", ID_MSG_OK}, {"CANCEL", ID_MSG_CANCEL}}, ID_MSG_CANCEL);
}

MessageDlg* MessageDlg::createYesNo(wxWindow* parent, const wxString& message)
{
    return create(parent, message, {{"YES", ID_MSG_YES}, {"NO", ID_MSG_NO}}, ID_MSG_NO);
}

MessageDlg* MessageDlg::createYesNoForMainFrame(const wxString& message)
{
    return createYesNo(wxWindow::FindWindowById(mainWindowId), message);
}

MessageDlg* MessageDlg::createYesNoCancel(wxWindow* parent, const wxString& message)
{
    return create(parent, message, {{"YES", ID_MSG_YES}, {"NO", ID_MSG_NO}, {"CANCEL", ID_MSG_CANCEL}},
                  ID_MSG_CANCEL);
}

MessageDlg* MessageDlg::createContinueCancel(wxWindow* parent, const wxString& message)
{
    return create(parent, message, {{"CONTINUE", ID_MSG_CONTINUE}, {"CANCEL", ID_MSG_CANCEL}}, ID_MSG_CANCEL);
}
