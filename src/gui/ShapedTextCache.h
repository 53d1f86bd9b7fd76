// Texts shaped once and drawn from their kept shapes at every paint.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>

class wxGraphicsContext;

// The shaped texts of the words drawn, kept from paint to paint: shaping a
// word costs several times drawing it, and a repaint shows mostly the words
// of the last one. What it draws is what the graphics context draws for the
// same font, text and colour; a context whose font options or transformation
// differ from the last one's starts it afresh. It keeps shapes to draw, tied
// to one graphics context's settings, not sizes: the sizes of texts are kept
// in MeasuredTexts.
class ShapedTextCache {
public:
    // Texts kept by default; past the bound they start afresh.
    static constexpr std::size_t MAX_KEPT = 10000;

    explicit ShapedTextCache(std::size_t bound = MAX_KEPT);
    ~ShapedTextCache();
    ShapedTextCache(const ShapedTextCache&) = delete;
    ShapedTextCache& operator=(const ShapedTextCache&) = delete;

    std::size_t getKeptCount() const;

    // Draws the text with its top left corner at the point. False when this
    // context's texts cannot be kept, or the text is empty or holds a line
    // break; the caller then draws it itself.
    bool draw(wxGraphicsContext& context, const wxFont& font, const wxString& text, const wxPoint& at,
              const wxColour& colour);
    // The same turned by the angle (degrees, counter-clockwise) about the
    // point, as wxDC::DrawRotatedText turns it. A cache that draws turned
    // texts should draw only those: each change of the turn starts afresh.
    bool drawRotated(wxGraphicsContext& context, const wxFont& font, const wxString& text, const wxPoint& at,
                     const wxColour& colour, double angle);

private:
    struct Kept;
    std::unique_ptr<Kept> kept;
};

