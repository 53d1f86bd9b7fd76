#include "gui/QvTextCtrl.h"

#include "base/ActionTable.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "gui/DrawingUtils.h"
#include "gui/Fonts.h"
#include "gui/UnicodeTyper.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/sizer.h>

namespace {

const wxColour FIELD_BACKGROUND(255, 255, 255);
const wxColour FIELD_TEXT(36, 36, 36);
const wxColour FIELD_FRAME(207, 205, 210);
constexpr int INSET = 4;

enum Modifier { MOD_ALT = 1, MOD_CTRL = 2, MOD_SHIFT = 4, MOD_META = 8 };

int modifierMask(const wxKeyEvent& event)
{
    return (event.AltDown() ? MOD_ALT : 0) | (event.ControlDown() ? MOD_CTRL : 0) |
           (event.ShiftDown() ? MOD_SHIFT : 0) | (event.MetaDown() ? MOD_META : 0);
}

} // namespace

wxBEGIN_EVENT_TABLE(QvTextCtrl, wxPanel)
    EVT_TIMER(wxID_ANY, QvTextCtrl::onTimer)
wxEND_EVENT_TABLE()

// ---- QvTextCtrlCommand

QvTextCtrlCommand::QvTextCtrlCommand(QvTextCtrl* owner, const wxString& text, long insertionPoint)
    : wxCommand(true, wxString()),
      oldInsertionPoint(insertionPoint),
      newInsertionPoint(insertionPoint),
      oldText(text),
      newText(text),
      owner(owner)
{
}

bool QvTextCtrlCommand::Do()
{
    apply(newText, newInsertionPoint);
    return true;
}

bool QvTextCtrlCommand::Undo()
{
    apply(oldText, oldInsertionPoint);
    return true;
}

void QvTextCtrlCommand::apply(const wxString& text, long point)
{
    owner->setValue(text);
    owner->getTextCtrl()->SetInsertionPoint(point);
}

// ---- QvTextCtrl

QvTextCtrl::QvTextCtrl(wxWindow* parent, wxWindowID id, const wxString& text, bool multiLine)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      PPISupport(this),
      history(-1), // no limit on the steps
      focusTimer(this, wxID_ANY)
{
    createTextCtrl(text, multiLine);
    applyDefaultColours();
    createMeasureDC();
    initLayout();
    bindEvents();
    updateToolTip();
}

QvTextCtrl::~QvTextCtrl()
{
    Fonts::forgetWindow(textCtrl);
    GlobalEventCatcher::unregisterFromAll(this);
    focusTimer.Stop();
}

void QvTextCtrl::createTextCtrl(const wxString& text, bool multiLine)
{
    long style = wxNO_BORDER | wxTE_PROCESS_ENTER;
    if (multiLine)
        style |= wxTE_MULTILINE;
    textCtrl = new wxTextCtrl(this, GetId(), text, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator,
                              "text");
    textCtrl->SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void QvTextCtrl::initLayout()
{
    setFontKind(WIDGET_FONT);
    minHeight = createScaledInt(BaseSize<int>(0));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    leftSpacer = addSpacer(sizer, BaseSize<int>(INSET));
    wxSizerItem* inner = sizer->Add(textCtrl, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 0);
    setBorder(inner, BaseSize<int>(INSET));
    rightSpacer = addSpacer(sizer, BaseSize<int>(INSET));
    SetSizer(sizer);
    rescale();
}

void QvTextCtrl::bindEvents()
{
    textCtrl->Bind(wxEVT_TEXT, &QvTextCtrl::onText, this);
    textCtrl->Bind(wxEVT_TEXT_ENTER, &QvTextCtrl::onText, this);
    textCtrl->Bind(wxEVT_KEY_DOWN, &QvTextCtrl::onKeyDown, this);
    textCtrl->Bind(wxEVT_KEY_UP, &QvTextCtrl::onKeyUp, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &QvTextCtrl::onSysColourChanged, this);
    GlobalEventCatcher::registerCatcher(this, wxEVT_KEY_DOWN, false);
}

void QvTextCtrl::setValue(const wxString& text)
{
    textCtrl->ChangeValue(text);
    updateToolTip();
}

void QvTextCtrl::clear()
{
    textCtrl->ChangeValue(wxString());
    clearHistory();
}

bool QvTextCtrl::Enable(bool enable)
{
    if (!enable)
        commit();
    enabled = enable;
    textCtrl->SetEditable(enable);
    return true;
}

void QvTextCtrl::SetFocus()
{
    focusLater(true);
}

void QvTextCtrl::focusLater(bool selectAll)
{
    selectAllPending = selectAll;
    if (!focusTimer.IsRunning()) {
        focusAtRequest = wxWindow::FindFocus();
        focusTimer.StartOnce(FOCUS_DELAY_MS);
    }
}

void QvTextCtrl::onTimer(wxTimerEvent&)
{
    // A press the user began in another window meanwhile keeps its focus: a
    // drag there would otherwise lose its marks half-way.
    const wxWindow* focus = wxWindow::FindFocus();
    if (wxGetMouseState().LeftIsDown() && focus && focus != focusAtRequest && focus != textCtrl) {
        selectAllPending = false;
        return;
    }
    textCtrl->SetFocus();
    if (selectAllPending) {
        textCtrl->SetSelection(-1, -1);
        selectAllPending = false;
    }
}

void QvTextCtrl::setToolTip(const wxString& tip)
{
    autoToolTip = false;
    textCtrl->SetToolTip(tip);
}

void QvTextCtrl::updateToolTip()
{
    if (!autoToolTip)
        return;
    wxDC* dc = getMeasureDC();
    const wxString text = getValue();
    bool fits = true;
    if (dc && !text.empty()) {
        dc->SetFont(textCtrl->GetFont());
        fits = textCtrl->GetSize().x >= dc->GetTextExtent(text).x;
    }
    if (fits)
        textCtrl->UnsetToolTip();
    else
        textCtrl->SetToolTip(text);
    Refresh();
}

void QvTextCtrl::setFontKind(int kind)
{
    fontKind = kind;
    if (Fonts::getFontSize(kind).hasOverrides())
        registerElement();
    Fonts::applyFont(textCtrl, kind);
}

void QvTextCtrl::setMinHeight(const BaseSize<int>& height)
{
    bindInt(minHeight, height);
    rescale();
}

void QvTextCtrl::setPaddingLeft(const BaseSize<int>& padding)
{
    setSpacerSize(leftSpacer, padding);
}

void QvTextCtrl::setPaddingRight(const BaseSize<int>& padding)
{
    setSpacerSize(rightSpacer, padding);
}

void QvTextCtrl::setPaddingHorizontal(const BaseSize<int>& padding)
{
    setPaddingLeft(padding);
    setPaddingRight(padding);
}

void QvTextCtrl::setBorderSides(int sides)
{
    if (sides != 0 && borderSides == 0) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &QvTextCtrl::onPaint, this);
    }
    borderSides = sides;
    Refresh();
}

bool QvTextCtrl::applyDefaultColours()
{
    SetBackgroundColour(FIELD_BACKGROUND);
    textCtrl->SetBackgroundColour(FIELD_BACKGROUND);
    textCtrl->SetForegroundColour(FIELD_TEXT);
    frameColour = FIELD_FRAME;
    return true;
}

void QvTextCtrl::drawBorder(wxDC& dc, const wxRect& rect)
{
    drawBorderedRectangle(dc, rect, GetBackgroundColour(), borderSides, frameColour, 1);
}

void QvTextCtrl::drawBorderSmooth(wxDC& dc, const wxRect& rect)
{
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    // The graphics-context helper takes the far edges as the line positions;
    // one pixel less puts the lines where drawBorder puts them.
    if (gc)
        drawBorderedRectangleGC(*gc, wxRect(rect.x, rect.y, rect.width - 1, rect.height - 1),
                                GetBackgroundColour(), borderSides, frameColour, 1);
}

void QvTextCtrl::onPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    drawBorder(dc, wxRect(GetSize()));
}

void QvTextCtrl::relayout()
{
    Layout();
    Refresh();
    updateToolTip();
}

void QvTextCtrl::afterRescale()
{
    relayout();
}

wxSize QvTextCtrl::DoGetBestSize() const
{
    wxSize size = GetSizer() ? GetSizer()->GetMinSize() : wxPanel::DoGetBestSize();
    if (minHeight)
        size.y = std::max(size.y, *minHeight);
    return size;
}

void QvTextCtrl::settleLastStep()
{
    if (lastStep && lastStep == history.GetCurrentCommand() && getValue() == lastStep->getNewText())
        lastStep->setNewInsertionPoint(textCtrl->GetInsertionPoint());
    lastStep = nullptr;
}

void QvTextCtrl::onKeyDown(wxKeyEvent& event)
{
    settleLastStep();
    pendingStep = std::make_unique<QvTextCtrlCommand>(this, getValue(), textCtrl->GetInsertionPoint());
    const int mask = modifierMask(event);
    const int code = event.GetKeyCode();
    if (mask == MOD_ALT && code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) {
        altDigits.push_back(code);
        return;
    }
    if (mask == MOD_ALT)
        altDigits.clear();
    else if (mask == MOD_CTRL && (code == 'A' || code == 'a')) {
        textCtrl->SetSelection(-1, -1);
        return;
    }
    event.Skip();
}

void QvTextCtrl::onKeyUp(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ALT) {
        event.Skip();
        return;
    }
    // A lone digit is dropped at the release, so it cannot join the next code.
    const bool enough = altDigits.size() >= 2;
    const std::uint32_t code = numpadCodesToNumber(altDigits);
    altDigits.clear();
    if (!enough) {
        event.Skip();
        return;
    }
    typeUnicodeCharacter(code);
}

void QvTextCtrl::storePendingStep()
{
    if (!pendingStep)
        return;
    updateStep(pendingStep.get());
    const bool wasEmpty = history.GetCommands().empty();
    currentStep = pendingStep.release();
    lastStep = currentStep;
    history.Store(currentStep);
    if (wasEmpty)
        history.Initialize();
}

void QvTextCtrl::updateStep(QvTextCtrlCommand* step) const
{
    step->setNewText(getValue());
    step->setNewInsertionPoint(textCtrl->GetInsertionPoint());
}

void QvTextCtrl::onText(wxCommandEvent& event)
{
    if (!enabled)
        return;
    currentStep = nullptr;
    if (event.GetEventType() == wxEVT_TEXT) {
        GlobalEventCatcher::registerCatcher(this, wxEVT_SET_FOCUS, false);
        changed = true;
        storePendingStep();
    } else {
        GlobalEventCatcher::unregisterCatcher(this, wxEVT_SET_FOCUS);
        changed = false;
    }
    event.Skip();
    updateToolTip();
}

bool QvTextCtrl::catchGlobalEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SET_FOCUS) {
        if (!isWindowWithin(this, wxWindow::FindFocus()))
            commit();
        return true;
    }
    if (type != wxEVT_KEY_DOWN || wxWindow::FindFocus() != textCtrl)
        return true;
    const auto& key = static_cast<const wxKeyEvent&>(event);
    settleLastStep();
    if (HotkeyManager::getInstance()->matchesAction(key, command_ids::undo)) {
        if (history.CanUndo())
            history.Undo();
        return false;
    }
    if (HotkeyManager::getInstance()->matchesAction(key, command_ids::redo)) {
        if (history.CanRedo())
            history.Redo();
        return false;
    }
    return true;
}

void QvTextCtrl::commit()
{
    GlobalEventCatcher::unregisterCatcher(this, wxEVT_SET_FOCUS);
    if (textCtrl && changed && commitOnLeave) {
        auto* enter = new wxCommandEvent(wxEVT_TEXT_ENTER, GetId());
        enter->SetEventObject(this);
        QueueEvent(enter);
    }
    changed = false;
}

void QvTextCtrl::onSysColourChanged(wxSysColourChangedEvent& event)
{
    applyDefaultColours();
    event.Skip();
}
