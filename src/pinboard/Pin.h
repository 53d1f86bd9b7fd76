// One pinned item on the pin board: a header canvas with the item's painted
// element (its close icon asks the board to close the pin), a more button at
// the header's right end that the board shows while its popup holds items,
// and an editor with the item's text. The subclasses decide what the editor
// shows and which model notices close them.
//
// A pin never destroys itself: requestClose posts a close request naming the
// pin's id to its parent, and the board looks the pin up among its current
// pins before it removes it.
#pragma once

#include "gui/PPISupport.h"
#include "gui/Painted.h"
#include "gui/PaintedEntity.h"
#include "pinboard/core/Pinable.h"

#include "base/Subscription.h"
#include "components/ControlSignals.h"

#include <wx/event.h>
#include <wx/panel.h>

#include <memory>

class Editor;
class QvButton;
class QvCanvas;

// A pin's request to be closed; the event's integer names the pin's id.
wxDECLARE_EVENT(EVT_PIN_CLOSE_REQUEST, wxCommandEvent);

class Pin : public wxPanel, public PPISupport, public Highlightable, public ActionListener {
public:
    static constexpr int CLOSE_REQUEST_ID = 135;
    static constexpr int MORE_BUTTON_ID = 136;
    static constexpr int EDITOR_ID = 138;
    static const wxColour highlightColour;

    ~Pin() override;

    // Builds the parts with the header element, scales, connects, fills.
    void init(std::unique_ptr<Painted> headerElement);

    const Pinable& getPinable() const { return pinable; }
    Editor* getEditor() const { return editor; }
    QvButton* getMoreButton() const { return moreButton; }
    QvCanvas* getCanvas() const { return canvas; }
    Painted* getElement() const { return element.get(); }
    const wxColour& getColour() const { return colour; }
    // A number of its own for every pin, never reused.
    int getPinId() const { return pinId; }

    void showMoreButton(bool show);
    void setEditorActive(bool active);
    void setColour(const wxColour& value);

    virtual void updateContent() = 0;
    virtual void requestClose();
    virtual void relayout();
    void setHighlighted(bool on) override;
    void applyDarkScheme() override {}
    void applyLightScheme() override {}

protected:
    Pin(wxWindow* parent, const Pinable& item);

    virtual void initElements(std::unique_ptr<Painted> headerElement);
    virtual void initConnections();
    void afterRescale() override;
    void showHighlight(const wxColour&) override {}
    void refreshHeader();

    SlotResult onCanvasAction(QvCanvasActionSlotData data);
    void onCanvasSize(wxSizeEvent& event);
    void updateCanvas();

    wxColour colour{255, 255, 255};
    Pinable pinable;
    QvButton* moreButton = nullptr;
    Editor* editor = nullptr;
    QvCanvas* canvas = nullptr;
    std::unique_ptr<Painted> element;

private:
    int pinId;
    // The editor's memos follow the window's memo switches while it lives.
    Subscription memoLink;
};
