// A panel holding a vertically scrolled content window and the system's own
// vertical ScrollBar side by side. Users put their child windows (and their
// sizer) into the content window and call updateLayout after changing them.
#pragma once

#include "gui/BaseSize.h"

#include <wx/panel.h>

class ScrollBar;
class ScrollPanelWindow;

class QvScrollPanel : public wxPanel {
public:
    QvScrollPanel(wxWindow* parent, wxWindowID id, wxWindowID scrollBarId, const wxPoint& position = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxBORDER_NONE,
                  const wxString& name = wxPanelNameStr);
    // Takes the bar out of the wheel routing before the children go.
    ~QvScrollPanel() override;

    ScrollBar* getScrollBar() const { return scrollBar; }
    ScrollPanelWindow* getContentPanel() const { return content; }

    // Lays the panel out, fits the content window's virtual size to its
    // children and refreshes.
    void updateLayout();
    void scrollTo(int pos, int flags);
    void setScrollBarThickness(const BaseSize<int>& bar, const BaseSize<int>& thumb);
    void setScrollBarThickness(int bar, int thumb);
    void setScrollBarColour(const wxColour& colour);
    // False lets the bar show only while the content exceeds the view.
    void setAutoShowDisabled(bool disabled);
    void setScrollBarAutoShowDisabled(bool disabled) { setAutoShowDisabled(disabled); }
    void setAlignment(int alignment);
    void setLayoutOnScroll(bool on);
    // Drag tracking is the content window's smart layout: with it, drags
    // inside make the next layout a full one.
    void setDragTracking(bool on);
    void setMotionTracking(bool on) { setDragTracking(on); }
    // The next layout of the content window lays out without comparing.
    void setSkipNextTrackingPass(bool skip);

    // Also gives the bar and the content window the colour.
    bool SetBackgroundColour(const wxColour& colour) override;

private:
    void onSize(wxSizeEvent& event);

    ScrollBar* scrollBar = nullptr;
    ScrollPanelWindow* content = nullptr;
};
