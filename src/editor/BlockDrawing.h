// The editor's text layout on a real drawing surface: measuring with the
// configured wx fonts in a DC, and painting layout blocks into a DC.
#pragma once

#include "editor/text/Block.h"
#include "editor/text/TextMeasurer.h"
#include "gui/MeasuredTexts.h"
#include "gui/ShapedTextCache.h"

#include <wx/colour.h>
#include <wx/font.h>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <wx/hashmap.h>

class wxDC;
class wxGraphicsContext;

// Weight 700 for bold (1), else 400; italic for 2; underlined for 4; struck
// through for 8. Only properties that differ are changed.
void applyStyleFlags(wxFont& font, int styleFlags);

// The base font (the editor's standard text font when there is none) with its
// point size times the scale, truncated, and the style flags laid over it.
wxFont makeFont(const MeasureFont& font);

// The fonts made for measure fonts, kept, so a style change between tokens
// costs no font creation.
class FontCache {
public:
    const wxFont& get(const MeasureFont& font);
    // The same number for measure fonts whose fonts are equal: a token's
    // plain style flags over a plain base give the base font again, and a
    // DC given it once more would make its graphics font anew.
    std::size_t faceOf(const MeasureFont& font);

private:
    using Key = std::tuple<const wxFont*, double, int>;
    struct Kept {
        wxFont font;
        std::size_t face = 0;
    };
    const Kept& find(const MeasureFont& font);

    std::map<Key, Kept> fonts;
    // One font of each face, in the order the faces came.
    std::vector<const wxFont*> faces;
};

// Measures in a DC, typically the editor's measuring DC. Asking the DC costs
// a text shaping each time, so the character metrics and the extents of the
// texts measured are kept per font, in the measured texts given (shared with
// other editors) or in its own: a layout asks for the same ones over and
// over (the character height for every token).
class DcTextMeasurer : public TextMeasurer {
public:
    explicit DcTextMeasurer(wxDC& dc, std::shared_ptr<MeasuredTexts> shared = nullptr);

    void setFont(const MeasureFont& font) override;
    wxSize textExtent(const wxString& text) override;
    int charHeight() override;
    int charWidth() override;
    WrappedLabel wrapLabel(const wxString& text, int width, double scale) override;

private:
    using Metrics = MeasuredTexts::Metrics;

    wxDC& dc;
    std::shared_ptr<MeasuredTexts> measured;
    FontCache fonts;
    bool fontSet = false;
    MeasureFont current;
    // The face the DC holds; none while it holds the label font.
    std::optional<std::size_t> dcFace;
    std::map<std::size_t, Metrics*> metrics;
    // Those of the font set last; none while the DC holds another font.
    Metrics* currentMetrics = nullptr;
};

// Paints layout blocks into a DC.
class DcBlockPainter : public BlockPainter {
public:
    // Behind a hovered time stamp.
    static const wxColour TIMESTAMP_HIGHLIGHT;

    // Word texts are drawn through the shaped texts when there are some.
    explicit DcBlockPainter(wxDC& dc, ShapedTextCache* shaped = nullptr) : dc(dc), shaped(shaped) {}

    void fillRect(const wxRect& rect, const RgbColour& colour) override;
    void drawText(const wxString& text, const wxPoint& at, const MeasureFont& font, const RgbColour& colour) override;
    void drawTimestamp(const Timestamp& timestamp, const wxPoint& at, const MeasureFont& font, bool hovered) override;
    void drawLabel(const std::vector<wxString>& lines, const wxPoint& at, double scale,
                   const RgbColour& colour) override;
    void drawPin(const wxPoint& at, int size) override;

private:
    // In the DC's font and text colour, the background left as it is.
    void drawTransparentText(const wxString& text, const wxPoint& at);

    wxDC& dc;
    ShapedTextCache* shaped;
    FontCache fonts;
    // What the DC was last given for text, so a run of tokens in one font
    // and colour does not make the graphics context a font per token.
    const wxFont* textFont = nullptr;
    RgbColour textColour;
};
