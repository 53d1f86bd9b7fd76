#include "gui/MessageDlg.h"

#include "base/PreferenceManager.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"

#include <wx/sizer.h>

#include <algorithm>
#include <cmath>

namespace {

const wxColour white(255, 255, 255);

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

MessageDlg::MessageDlg(wxWindow* parent, const wxString& message)
    : QvDialog(parent, wxID_ANY, wxSize(440, -1), false, 0)
{
    widthDivisor = createScaledInt(BaseSize<int>(24));
    widthFactor = createScaledInt(BaseSize<int>(16));
    minimumSize = createScaledSize(BaseSize<wxSize>(wxSize(-1, -1)));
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

namespace {

// The look of every text of a message: white in the widget font.
QvLabel* messageLabel(wxWindow* parent, const wxString& text)
{
    auto* label = new QvLabel(parent, text, false);
    label->setFontKind(WIDGET_FONT);
    label->SetForegroundColour(white);
    return label;
}

} // namespace

QvLabel* MessageDlg::addText(const wxString& message, const BaseSize<int>& gap, bool bullet)
{
    wxPanel* content = getContentPanel();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (bullet) {
        QvLabel* mark = messageLabel(content, bulletText);
        addSpacer(row, BaseSize<int>(5));
        setBorder(row->Add(mark, 0, wxEXPAND | wxRIGHT, 0), BaseSize<int>(5));
        makeDragHandle(mark);
    }
    QvLabel* label = messageLabel(content, message);
    label->SetId(ID_MSG_TEXT);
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

QvLabel* MessageDlg::addStyledText(const wxString& text, const BaseSize<int>& fontKind, const BaseSize<int>& gap,
                                   bool bullet)
{
    QvLabel* label = addText(text, gap, bullet);
    label->setFontKind(fontKind.get(ElementStyleRegistry::getInstance().getStyle()));
    return label;
}

void MessageDlg::setMinimumSize(const BaseSize<wxSize>& size)
{
    bindSize(minimumSize, size);
}

void MessageDlg::addContent(wxWindow* window, const BaseSize<int>& gap, const wxSizerFlags& flags)
{
    insertItem(gap);
    contentSizer->Insert(getContentInsertIndex(), window, flags);
}

QvButton* MessageDlg::addButton(const wxString& label, int id)
{
    auto* button = new QvButton(buttonPanel, id, wxString(), wxALIGN_CENTER);
    button->setLabel(label, BUTTON_FONT, wxNullColour);
    button->applyAccentColours();
    setBorder(buttonSizer->Add(button, stretchButtons ? 1 : 0, wxEXPAND | wxRIGHT, 0), BaseSize<int>(9));
    buttons.push_back(button);
    Bind(wxEVT_BUTTON, &MessageDlg::onButton, this, id);
    return button;
}

void MessageDlg::addStretch()
{
    buttonSizer->AddStretchSpacer(1);
}

QvButton* MessageDlg::findButton(int id) const
{
    for (QvButton* button : buttons)
        if (button->GetId() == id)
            return button;
    return nullptr;
}

void MessageDlg::focusButton(int id)
{
    // A hidden window keeps no focus: the button gets it again when shown.
    if (QvButton* button = findButton(id)) {
        button->SetFocus();
        setInitialFocus(button);
    }
}

void MessageDlg::setDefaultButton(int id)
{
    defaultButtonId = id;
    focusButton(id);
}

void MessageDlg::relayout()
{
    SetMinSize(*minimumSize);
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
    for (QvLabel* label : texts)
        label->wrapToWidth(width);
    InvalidateBestSize();
    const int best = GetBestSize().x;
    const int border = scale(BaseSize<int>(20));
    if (width + 2 * border < best) {
        // Wider content or buttons: the texts fill the inner width.
        for (QvLabel* label : texts)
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
    // A click queued before the dialog was answered another way arrives
    // after it closed: it answers nothing.
    if (!IsShown())
        return;
    setResultCode(event.GetId());
    close();
}

void MessageDlg::onShownChanged(bool shown)
{
    if (shown) {
        registerCatcher(this, wxEVT_KEY_UP, false);
        registerCatcher(this, wxEVT_CHAR_HOOK, false);
    } else {
        unregisterCatcher(this, wxEVT_KEY_UP);
        unregisterCatcher(this, wxEVT_CHAR_HOOK);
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
    if (type == wxEVT_CHAR_HOOK && !onCharHook(static_cast<wxKeyEvent&>(event)))
        return false;
    if (type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP) {
        auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (source && isWindowWithin(this, source) && !onKey(static_cast<wxKeyEvent&>(event)))
            return false;
    }
    return QvDialog::catchGlobalEvent(event);
}

namespace {

bool isAnswerKey(int key)
{
    return key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_SPACE;
}

} // namespace

// A button clicks itself at the press of Enter or Space, but here only the
// release answers: the press is taken from the button and counts as the key
// press of the dialog's rule, so the answer comes once, at the release. The
// toolkit then sends no key-down event for it.
bool MessageDlg::onCharHook(wxKeyEvent& event)
{
    if (!isButton(event.GetEventObject()) || !isAnswerKey(event.GetKeyCode()))
        return true;
    keyDownTarget = event.GetEventObject();
    return false;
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
    if (!isAnswerKey(key))
        return true;
    if (isButton(event.GetEventObject()))
        setResultCode(static_cast<wxWindow*>(event.GetEventObject())->GetId());
    else if (enter)
        // Enter in a content window takes the default button.
        setResultCode(enterButtonId >= 0 ? enterButtonId : defaultButtonId);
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
