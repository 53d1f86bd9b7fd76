#include "gui/QvScrollPanel.h"

#include "gui/ScrollBar.h"
#include "gui/ScrollPanelWindow.h"

#include <wx/sizer.h>

namespace {

// Pixels per vertical scroll unit of the content window.
constexpr int contentScrollRate = 5;

} // namespace

QvScrollPanel::QvScrollPanel(wxWindow* parent, wxWindowID id, wxWindowID scrollBarId, const wxPoint& position,
                             const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, position, size, style, name)
{
    scrollBar = new ScrollBar(this, scrollBarId);
    scrollBar->SetBackgroundColour(GetBackgroundColour());
    content = new ScrollPanelWindow(this, scrollBar, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxVSCROLL | wxTAB_TRAVERSAL, wxPanelNameStr);
    content->SetScrollRate(0, contentScrollRate);
    scrollBar->setScrollable(content, true);
    scrollBar->registerBar();

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(content, 1, wxEXPAND);
    sizer->Add(scrollBar, 0, wxEXPAND);
    SetSizer(sizer);
    Bind(wxEVT_SIZE, &QvScrollPanel::onSize, this);
}

QvScrollPanel::~QvScrollPanel()
{
    scrollBar->unregisterBar();
}

void QvScrollPanel::updateLayout()
{
    Layout();
    content->FitInside();
    Refresh();
}

void QvScrollPanel::onSize(wxSizeEvent& event)
{
    updateLayout();
    event.Skip();
}

void QvScrollPanel::scrollTo(int pos, int flags)
{
    scrollBar->scrollTo(pos, flags);
}

void QvScrollPanel::setScrollBarThickness(const BaseSize<int>& bar, const BaseSize<int>& thumb)
{
    scrollBar->setThickness(bar, thumb);
}

void QvScrollPanel::setScrollBarThickness(int bar, int thumb)
{
    scrollBar->setThickness(bar, thumb);
}

void QvScrollPanel::setScrollBarColour(const wxColour& colour)
{
    scrollBar->setColour(colour);
}

void QvScrollPanel::setAutoShowDisabled(bool disabled)
{
    scrollBar->setAutoShowDisabled(disabled);
}

void QvScrollPanel::setAlignment(int alignment)
{
    scrollBar->setAlignment(alignment);
}

void QvScrollPanel::setLayoutOnScroll(bool on)
{
    content->setLayoutOnScroll(on);
}

void QvScrollPanel::setDragTracking(bool on)
{
    content->setSmartLayout(on);
}

void QvScrollPanel::setSkipNextTrackingPass(bool skip)
{
    content->setForcePlainLayout(skip);
}

bool QvScrollPanel::SetBackgroundColour(const wxColour& colour)
{
    const bool changed = wxPanel::SetBackgroundColour(colour);
    if (scrollBar)
        scrollBar->SetBackgroundColour(colour);
    if (content)
        content->SetBackgroundColour(colour);
    return changed;
}
