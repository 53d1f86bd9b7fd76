// The canvas: a grid of painted labels with a raised area on a higher layer
// over some of them, one label hovered; at the top and scrolled down.
#include "Gallery.h"

#include "GuiTest.h"
#include "gui/PaintedElements.h"
#include "gui/QvCanvas.h"

#include <memory>
#include <vector>

namespace {

const wxColour dark(71, 71, 71);
const wxColour hoverText(250, 122, 32);

gallery::Pictures canvasPage()
{
    qvtest::TestFrame frame(wxSize(420, 260));
    auto* canvas = new QvCanvas(frame.frame());
    canvas->SetSize(wxSize(420, 260));
    canvas->SetBackgroundColour(*wxWHITE);

    std::vector<std::unique_ptr<Painted>> elements;
    std::vector<PaintedScope> scopes;
    for (int i = 0; i < 60; ++i) {
        auto label = PaintedLabel::create(1.0, 1, wxString::Format("Entry %d", i + 1), "");
        label->setBackgroundColour(dark);
        label->setForegroundColour(*wxWHITE);
        label->setHoverColour(hoverText);
        label->setPadding(BaseSize<int>(8));
        label->setWidth(120);
        scopes.push_back(label->placeAt(wxPoint(10 + (i % 3) * 135, 10 + (i / 3) * 40), 1.0, 1));
        elements.push_back(std::move(label));
    }
    // A higher layer drawn over two entries whatever its place in the list.
    auto raised = std::make_unique<PaintedArea>(1.0, 1, 1);
    raised->setDefaultWidth(BaseSize<int>(90));
    raised->setDefaultHeight(BaseSize<int>(50));
    raised->setBackgroundColour(wxColour(255, 25, 84));
    scopes.insert(scopes.begin(), raised->placeAt(wxPoint(100, 60), 1.0, 1));
    elements.push_back(std::move(raised));
    canvas->setScopes(scopes);

    const auto shoot = [canvas] {
        return qvtest::renderPaint(canvas->GetSize(), [canvas](wxDC& dc) { canvas->drawIntoDC(dc); });
    };
    canvas->updateHover(wxPoint(300, 25)); // over entry 3
    const wxBitmap top = shoot();
    canvas->setScrollOffsetY(300);
    canvas->updateHover(wxPoint(20, 40)); // over entry 25
    const wxBitmap scrolled = shoot();
    canvas->setScopes({});
    return {{"canvas-top-hovered", top}, {"canvas-scrolled", scrolled}};
}

} // namespace

QV_GALLERY_PAGE("canvas", canvasPage);
