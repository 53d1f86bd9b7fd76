// What the editor's text layout needs of a drawing surface: text extents and
// character metrics in a font, and the wrapped location label. The layout
// itself opens no window; the GUI measures with the configured wx fonts,
// tests with fixed numbers.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <optional>
#include <vector>

class wxFont;

// The font of a measurement: a block's base font, its point size times the
// scale (truncated), with style flags laid over it once some token carried
// styles. Without style flags the base font keeps its own weight, slant and
// lines.
struct MeasureFont {
    const wxFont* base = nullptr;
    double scale = 1.0;
    std::optional<int> styleFlags;

    bool operator==(const MeasureFont& other) const = default;
};

// A location label wrapped to a width.
struct WrappedLabel {
    std::vector<wxString> lines;
    // Width of the widest line and height of all lines.
    wxSize size;
    // Average character width and character height of the label font.
    int charWidth = 0;
    int charHeight = 0;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Every following measurement uses this font until the next call.
    virtual void setFont(const MeasureFont& font) = 0;
    virtual wxSize textExtent(const wxString& text) = 0;
    virtual int charHeight() = 0;
    // The font's average character width (one cell of monospaced layout).
    virtual int charWidth() = 0;
    // The label text in the label font at the scale, wrapped to width (at
    // most 20 lines).
    virtual WrappedLabel wrapLabel(const wxString& text, int width, double scale) = 0;
};
