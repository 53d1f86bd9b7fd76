// The status line at the bottom of the main window: one line of text shown
// right-aligned, optionally followed by a small progress bar. A message stays
// until the next one, or disappears by itself after its duration. Messages
// come through the status controller.
#pragma once

#include "gui/PPISupport.h"

#include <wx/colour.h>
#include <wx/panel.h>
#include <wx/timer.h>

class wxPaintEvent;

// Where a status line puts its parts for a given size.
struct StatusLayout {
    wxString text;      // the message as shown, shortened with the ellipsis when too long
    wxRect textRect;    // where it is drawn, with its measured width and line height
    int textRoom = 0;   // the width the text may take
    wxRect bar;         // the progress bar's outline; empty without a bar
    wxRect fill;        // its filled part, 1 pixel inside the outline; may be empty
};

class StatusCtrl : public wxPanel, public PPISupport {
public:
    static constexpr int clearTimerId = 216;
    // The value that shows no progress bar.
    static constexpr int noProgress = -1;

    // preferredWidth is a base size; negative asks for no width.
    StatusCtrl(wxWindow* parent, wxWindowID id, int preferredWidth);
    ~StatusCtrl() override;

    // Shows the text with a progress value in percent (held within 0 to 100;
    // any negative value shows no bar) in the colour (the null colour: the
    // window's text colour). A positive duration in milliseconds clears the
    // message when it has passed; otherwise it stays until the next message.
    // Repaints at once, so the message shows even while the caller keeps the
    // event loop busy.
    void showMessage(const wxString& text, int durationMs, int value, const wxColour& colour);
    // The same message painted at the event loop's next pass: for work that
    // lets the loop run between its steps, where painting at once would only
    // add to the steps' stand-still.
    void showMessageLater(const wxString& text, int durationMs, int value, const wxColour& colour);
    // No text, no bar, the default colour; does not repaint.
    void clearMessage();
    // Draws itself on the screen at once, outside the toolkit's paint
    // cycle: while a load holds the main thread the toolkit may paint
    // nothing (it paints on its frame clock, which then does not run).
    // Only once the toolkit has painted it; false when it drew nothing.
    bool paintNow();

    const wxString& getMessage() const { return message; }
    int getValue() const { return value; }
    const wxColour& getColour() const { return colour; }
    // The one-shot clear timer; tests expire it instead of waiting.
    wxTimer& getClearTimer() { return clearTimer; }

    // The parts for a window of that size, measured in the status font, which
    // is selected into dc.
    StatusLayout layout(wxDC& dc, wxSize size) const;
    // Paints the whole status line of that size into dc.
    void draw(wxDC& dc, wxSize size) const;

protected:
    wxSize DoGetBestClientSize() const override;
    void afterRescale() override;

private:
    void onPaint(wxPaintEvent& event);
    void onClearTimer(wxTimerEvent& event);

    wxString message;
    int value = noProgress;
    wxColour colour;
    wxTimer clearTimer;
    bool paintedOnce = false;

    // Scaled sizes, kept by PPISupport for the element style and resolution.
    int* barHeight;
    int* minBarWidth;
    int* maxBarWidth;
    int* gap;
    int* leftMargin;
    int* rightMargin;
    int* textOffset;
    int* preferredWidth;
    int* height;
};
