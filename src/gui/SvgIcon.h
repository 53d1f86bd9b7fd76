// Icons held as SVG text and rasterised on demand, faded by a percent and
// either kept with their alpha channel or composed on a background colour,
// plus the application's icon bundle.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/iconbndl.h>

#include <map>
#include <string>
#include <tuple>

// The process-wide application icons (16 to 256 pixels), for SetIcons of
// every top-level window.
const wxIconBundle& getApplicationIcons();

// Rasterises an SVG document (UTF-8) to `width` × `height` pixels: the picture
// is scaled by width / document width, anchored at the top left, and cut or
// padded with transparency at the bottom. The alpha of every pixel is scaled
// by percent / 100. A text that is no SVG picture gives a fully transparent
// bitmap (and one log line). Alpha is straight, as wxImage keeps it on GTK.
wxBitmap renderSvgWithAlpha(const std::string& svg, int width, int height, int percent);

// The same picture composed on an opaque background: dark pixels are lifted
// toward white by (percent + 10) / 100, light ones scaled by percent / 100,
// then blended by their alpha. A 24-bit bitmap without alpha; a text that is no
// SVG picture gives the plain background.
wxBitmap renderSvgOnColour(const std::string& svg, int width, int height, int percent, const wxColour& background);

// One SVG icon with every bitmap it has handed out. Caches only grow; copies of
// a returned bitmap share one rendering.
class SvgIcon {
public:
    SvgIcon() = default;
    explicit SvgIcon(std::string svg);

    const std::string& getSvg() const { return m_svg; }
    // Replaces the text and renders every cached size, percent and colour again.
    void setSvg(std::string svg);

    // The bitmap for a size and percent: with alpha, or composed on the
    // background (whose own alpha is ignored).
    wxBitmap getBitmap(const wxSize& size, int percent, const wxColour& background, bool withAlpha) const;

private:
    // Sizes by width then height, colours by red, green, blue.
    struct SizeLess {
        bool operator()(const wxSize& a, const wxSize& b) const
        {
            return std::tie(a.x, a.y) < std::tie(b.x, b.y);
        }
    };
    struct ColourLess {
        bool operator()(const wxColour& a, const wxColour& b) const
        {
            return std::make_tuple(a.Red(), a.Green(), a.Blue()) < std::make_tuple(b.Red(), b.Green(), b.Blue());
        }
    };
    using ByPercent = std::map<int, wxBitmap>;
    using ByColour = std::map<wxColour, wxBitmap, ColourLess>;

    std::string m_svg;
    mutable std::map<wxSize, ByPercent, SizeLess> m_alphaBitmaps;
    mutable std::map<wxSize, std::map<int, ByColour>, SizeLess> m_composedBitmaps;
};
