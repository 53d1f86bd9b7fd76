// The scroll bar and the scroll panel: bars in a few states drawn alone, and
// a shown scroll panel with a long list, at the top and scrolled down, as it
// is on screen (only our own bar may show, never GTK's).
#include "Gallery.h"

#include "GuiTest.h"
#include "gui/QvScrollPanel.h"
#include "gui/ScrollBar.h"
#include "gui/ScrollPanelWindow.h"
#include "gui/Scrollable.h"

#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {

class Lengths : public Scrollable {
public:
    Lengths(int view, int content) : view(view), content(content) {}
    wxSize getViewSize() override { return {view, view}; }
    wxSize getContentSize() override { return {content, content}; }
    void setScrollPosition(int) override {}

private:
    int view;
    int content;
};

// Vertical bars side by side: short and long content, at the start, middle
// and end, on white and grey, with the default and an own thumb colour.
wxBitmap drawBars()
{
    qvtest::TestFrame frame(wxSize(400, 260));
    struct Bar {
        int view, content, position;
        wxColour background, thumb;
    };
    const Bar bars[] = {
        {100, 200, 0, *wxWHITE, wxNullColour},      {100, 200, 100, *wxWHITE, wxNullColour},
        {10, 1000, 0, *wxWHITE, wxNullColour},      {10, 1000, 495, *wxWHITE, wxNullColour},
        {10, 1000, 990, *wxWHITE, wxNullColour},    {100, 200, 50, wxColour(94, 94, 94), wxNullColour},
        {100, 200, 50, *wxWHITE, wxColour(250, 122, 32)}, {100, 100, 0, *wxWHITE, wxNullColour},
    };
    const int width = 40;
    const int height = 240;
    wxBitmap bitmap(width * int(std::size(bars)), height);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(200, 200, 200)));
    dc.Clear();
    int x = 0;
    for (const Bar& spec : bars) {
        Lengths lengths(spec.view, spec.content);
        auto* bar = new ScrollBar(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(24, 230));
        bar->setScrollable(&lengths, true);
        bar->SetBackgroundColour(spec.background);
        bar->setColour(spec.thumb);
        bar->SetSize(wxSize(24, 230));
        bar->layoutTrack();
        bar->setPosition(spec.position);
        bar->drawIntoDC(dc, wxPoint(x + 8, 5));
        bar->setScrollable(nullptr, true);
        bar->Destroy();
        x += width;
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxBitmap capturePanel(int scrolledTo)
{
    qvtest::TestFrame frame(wxSize(320, 240));
    auto* panel = new QvScrollPanel(frame.frame(), wxID_ANY, 118, wxPoint(0, 0), wxSize(320, 240));
    panel->SetBackgroundColour(*wxWHITE);
    ScrollPanelWindow* content = panel->getContentPanel();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (int i = 1; i <= 40; ++i) {
        auto* row = new wxStaticText(content, wxID_ANY, wxString::Format("Row %d of a long list", i));
        row->SetForegroundColour(wxColour(36, 36, 36));
        sizer->Add(row, 0, wxALL, 6);
    }
    content->SetSizer(sizer);
    frame.show();
    panel->updateLayout();
    qvtest::pumpEvents();
    panel->scrollTo(scrolledTo, ScrollBar::SCROLL_PLAIN);
    // GTK redraws the moved children at its next frames, not at once.
    for (int frames = 0; frames < 10; ++frames) {
        qvtest::pumpEvents();
        wxMilliSleep(20);
    }
    return gallery::captureWindow(panel);
}

gallery::Pictures scrollPage()
{
    return {{"scroll-bars", drawBars()},
            {"scroll-panel-top", capturePanel(0)},
            {"scroll-panel-scrolled", capturePanel(400)}};
}

} // namespace

QV_GALLERY_PAGE("scroll", scrollPage);
