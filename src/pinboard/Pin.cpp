/*
 * Builds a pin in two stages and keeps its painted header fitted to the canvas. After construction
 * init has to run: it creates the parts, scales them, connects them and then lets the subclass
 * fill in the content. Size changes, rescales and relayouts all end in updateCanvas, which fits
 * the element and hands it to the canvas as one scope. A click on the element's remove scope goes
 * through onCanvasAction to requestClose, which queues an event and returns.
 */
#include "pinboard/Pin.h"

#include "controllers/ToolBarEditorController.h"
#include "editor/Editor.h"
#include "gui/QvButton.h"
#include "gui/QvCanvas.h"
#include "gui/ScrollBar.h"

#include <wx/sizer.h>

#include <cmath>

wxDEFINE_EVENT(EVT_PIN_CLOSE_REQUEST, wxCommandEvent);

const wxColour Pin::highlightColour(255, 230, 30);

namespace pin_look {

BaseSize<int> headerHeight() { return BaseSize<int>(44).setStyle0(32); }

const char* const kebabIcon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 18 18" width="18" height="18">)"
    R"(<circle cx="9" cy="3.5" r="1.5" fill="#ffffff"/><circle cx="9" cy="9" r="1.5" fill="#ffffff"/>)"
    R"(<circle cx="9" cy="14.5" r="1.5" fill="#ffffff"/></svg>)";

// Counts from 1, so the 0 that a command event carries by default names no pin.
int nextPinId()
{
    static int last = 0;
    return ++last;
}

} // namespace pin_look

// Creates no parts: init calls virtual methods, which would not reach the subclass from this
// constructor.
Pin::Pin(wxWindow* parent, const Pinable& item)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel")
    , PPISupport(this)
    , pinable(item)
    , pinId(pin_look::nextPinId())
{
    SetBackgroundColour(parent->GetBackgroundColour());
}

Pin::~Pin()
{
    memoLink.end();
    if (editor)
        editor->setActive(false);
    // The canvas is a child window and outlives the members, while its scope points at the element
    // this pin owns. Emptied here, it holds no pointer to a destroyed element.
    if (canvas)
        canvas->setScopes({});
}

void Pin::init(std::unique_ptr<Painted> headerElement)
{
    initElements(std::move(headerElement));
    rescale();
    initConnections();
    updateContent();
}

void Pin::initElements(std::unique_ptr<Painted> headerElement)
{
    element = std::move(headerElement);
    canvas = new QvCanvas(this, wxID_ANY, wxTAB_TRAVERSAL);
    const BaseSize<int> header = pin_look::headerHeight();
    // Width 0 leaves the width to the sizer, where the canvas takes all that the more button
    // leaves.
    BaseSize<wxSize> canvasSize(wxSize(0, header.get(2)));
    canvasSize.setStyle0(wxSize(0, header.get(0)));
    setWindowSize(canvas, canvasSize);

    moreButton = new QvButton(this, MORE_BUTTON_ID, BaseSize<wxSize>(wxSize(18, 18)).setStyle0(wxSize(14, 14)),
                              pin_look::kebabIcon, wxALIGN_CENTRE);
    moreButton->SetBackgroundColour(GetBackgroundColour());
    moreButton->setMinHeight(header);
    moreButton->setMinWidth(header);
    moreButton->Hide();

    editor = new Editor(this, EDITOR_ID);
    editor->setFlags(44);
    editor->setPaddingTop(BaseSize<int>(25));
    // A fifth of the header height, rounded: 44 gives 8.8 and so 9, 32 gives 6.4 and so 6.
    const auto thumb = [](int height) { return static_cast<int>(std::lround(height / 5.0)); };
    editor->getScrollBar()->setThickness(header, BaseSize<int>(thumb(header.get(2))).setStyle0(thumb(header.get(0))));

    auto* headerRow = new wxBoxSizer(wxHORIZONTAL);
    headerRow->Add(canvas, 1);
    headerRow->Add(moreButton, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(headerRow, 0, wxEXPAND);
    column->Add(editor, 1, wxEXPAND);
    SetSizer(column);
}

void Pin::initConnections()
{
    canvas->connect(QvCanvasAction::LEFT_CLICK, &Pin::onCanvasAction, this);
    canvas->Bind(wxEVT_SIZE, &Pin::onCanvasSize, this);
    memoLink = ToolBarEditorController::getInstance()->registerEditor(editor);
}

void Pin::showMoreButton(bool show)
{
    if (!moreButton)
        return;
    moreButton->Show(show);
    // The header row is laid out again so that the canvas gives up or regains the button's width.
    if (wxSizer* sizer = moreButton->GetContainingSizer())
        sizer->Layout();
    Layout();
}

void Pin::setEditorActive(bool active)
{
    if (editor)
        editor->setActive(active);
}

void Pin::setColour(const wxColour& value)
{
    // Kept besides being applied, because setHighlighted(false) restores the editor and the
    // element from it.
    colour = value;
    if (editor)
        editor->SetBackgroundColour(value);
    if (element)
        element->setBackgroundColour(value);
}

void Pin::requestClose()
{
    // Queued, not processed at once, so the pin is not destroyed inside its own click handler. As
    // a command event it travels up from the direct parent to the window that handles it.
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    // The request names the pin by its id: the board looks it up among its
    // current pins, so a pin destroyed meanwhile is never touched.
    auto* event = new wxCommandEvent(EVT_PIN_CLOSE_REQUEST, CLOSE_REQUEST_ID);
    event->SetInt(pinId);
    wxQueueEvent(parent->GetEventHandler(), event);
}

void Pin::relayout()
{
    Layout();
    updateCanvas();
}

void Pin::afterRescale()
{
    // The scale can change while the canvas keeps its size and sends no size event, so the element
    // is updated here as well.
    Layout();
    updateCanvas();
}

void Pin::setHighlighted(bool on)
{
    if (editor) {
        editor->SetBackgroundColour(on ? highlightColour : colour);
        editor->Refresh();
    }
    if (auto* highlightable = dynamic_cast<Highlightable*>(element.get()))
        highlightable->setHighlighted(on);
    // Comes after the element's own switch, so that the pin's colour is the background that
    // remains.
    if (!on && element)
        element->setBackgroundColour(colour);
    refreshHeader();
}

void Pin::refreshHeader()
{
    if (canvas)
        canvas->Refresh(true);
}

SlotResult Pin::onCanvasAction(QvCanvasActionSlotData)
{
    const PaintedScope& clicked = canvas->getClickedScope();
    if (!clicked.isEmpty() && clicked.getId() == removeScopeId)
        requestClose();
    return SlotResult::NEXT_SLOT;
}

void Pin::onCanvasSize(wxSizeEvent& event)
{
    updateCanvas();
    event.Skip();
}

void Pin::updateCanvas()
{
    if (!canvas || !element)
        return;
    const wxSize size = canvas->GetSize();
    // Before the first layout the canvas has no area; the size event that follows brings the
    // update.
    if (size.x <= 0 || size.y <= 0)
        return;
    element->setSize(size);
    element->setScaling(getScale(), getElementStyle());
    canvas->setScopes({PaintedScope(element.get(), wxRect(wxPoint(0, 0), size), -1)});
}
