// A page of painted elements for the gallery: captions and elements placed
// on a plain background, drawn into a bitmap.
#pragma once

#include "gui/DrawingSupport.h"
#include "gui/Fonts.h"
#include "gui/Painted.h"

#include <wx/dcmemory.h>

#include <utility>
#include <vector>

namespace gallery {

class PaintedSheet : public DrawingSupport {
public:
    explicit PaintedSheet(const wxColour& background) : background(background) {}

    // Sizes the element (without a DC, as containers do) and puts it there.
    void place(Painted& element, wxPoint at)
    {
        element.update();
        placed.emplace_back(&element, at);
    }
    void caption(const wxString& text, wxPoint at) { captions.emplace_back(text, at); }

    void draw() override
    {
        fillRectangle(wxRect(wxPoint(0, 0), getCurrentDC()->GetSize()), background);
        for (const auto& [text, at] : captions)
            drawText(text, CAPTION_FONT, wxColour(207, 205, 210), at);
        for (const auto& [element, at] : placed)
            element->drawInto(*this, at);
    }

    wxBitmap picture(wxSize size)
    {
        wxBitmap bitmap(size, 24);
        wxMemoryDC dc(bitmap);
        drawIntoDC(dc);
        dc.SelectObject(wxNullBitmap);
        return bitmap;
    }

private:
    wxColour background;
    std::vector<std::pair<Painted*, wxPoint>> placed;
    std::vector<std::pair<wxString, wxPoint>> captions;
};

} // namespace gallery
