#include "editor/BlockDrawing.h"

#include "gui/Fonts.h"
#include "gui/RgbColours.h"
#include "gui/SvgIcon.h"
#include "gui/WrappedText.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#ifdef __WXGTK3__
#include <gdk/gdk.h>
#include <pango/pangocairo.h>
#include <wx/fontutil.h>
#endif

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// Label lines wrap to at most this many.
constexpr int LABEL_MAX_LINES = 20;

// An 18 x 18 location pin outline.
const SvgIcon& pinIcon()
{
    static const SvgIcon icon(R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18" viewBox="0 0 18 18">
<path d="M9 1.5c-3.05 0-5.5 2.4-5.5 5.4 0 4.1 5.5 9.6 5.5 9.6s5.5-5.5 5.5-9.6c0-3-2.45-5.4-5.5-5.4z"
 fill="none" stroke="#3c4650" stroke-width="1.6" stroke-linejoin="round"/>
<circle cx="9" cy="7" r="2" fill="none" stroke="#3c4650" stroke-width="1.6"/></svg>)");
    return icon;
}

wxFont scaled(const wxFont& base, double scale)
{
    wxFont font = base;
    font.SetPointSize(std::max(1, static_cast<int>(base.GetPointSize() * scale)));
    return font;
}

wxFont labelFont(double scale)
{
    return scaled(Fonts::getFont(SOURCE_FONT), scale);
}

} // namespace

void applyStyleFlags(wxFont& font, int styleFlags)
{
    const wxFontWeight weight = styleFlags & 1 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL;
    if (font.GetWeight() != weight)
        font.SetWeight(weight);
    const wxFontStyle style = styleFlags & 2 ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL;
    if (font.GetStyle() != style)
        font.SetStyle(style);
    if (font.GetUnderlined() != ((styleFlags & 4) != 0))
        font.SetUnderlined((styleFlags & 4) != 0);
    if (font.GetStrikethrough() != ((styleFlags & 8) != 0))
        font.SetStrikethrough((styleFlags & 8) != 0);
}

wxFont makeFont(const MeasureFont& font)
{
    wxFont made = scaled(font.base ? *font.base : Fonts::getFont(EDITOR_STANDARD_FONT), font.scale);
    if (font.styleFlags)
        applyStyleFlags(made, *font.styleFlags);
    return made;
}

// ---- DcTextMeasurer

const FontCache::Kept& FontCache::find(const MeasureFont& font)
{
    const Key key(font.base, font.scale, font.styleFlags.value_or(-1));
    auto found = fonts.find(key);
    if (found == fonts.end()) {
        Kept made{makeFont(font), faces.size()};
        const auto same = std::find_if(faces.begin(), faces.end(),
                                       [&made](const wxFont* face) { return *face == made.font; });
        made.face = static_cast<std::size_t>(same - faces.begin());
        found = fonts.emplace(key, std::move(made)).first;
        if (found->second.face == faces.size())
            faces.push_back(&found->second.font);
    }
    return found->second;
}

const wxFont& FontCache::get(const MeasureFont& font)
{
    return find(font).font;
}

std::size_t FontCache::faceOf(const MeasureFont& font)
{
    return find(font).face;
}

void DcTextMeasurer::setFont(const MeasureFont& font)
{
    if (fontSet && font == current)
        return;
    const std::size_t face = fonts.faceOf(font);
    if (dcFace != face)
        dc.SetFont(fonts.get(font));
    dcFace = face;
    current = font;
    fontSet = true;
    currentMetrics = &metrics[face];
}

wxSize DcTextMeasurer::textExtent(const wxString& text)
{
    if (!currentMetrics)
        return dc.GetTextExtent(text);
    auto& kept = currentMetrics->extents;
    if (const auto found = kept.find(text); found != kept.end())
        return found->second;
    if (kept.size() >= MAX_KEPT_EXTENTS)
        kept.clear();
    const wxSize extent = dc.GetTextExtent(text);
    kept.emplace(text, extent);
    return extent;
}

int DcTextMeasurer::charHeight()
{
    if (!currentMetrics)
        return dc.GetCharHeight();
    if (currentMetrics->charHeight < 0)
        currentMetrics->charHeight = dc.GetCharHeight();
    return currentMetrics->charHeight;
}

int DcTextMeasurer::charWidth()
{
    if (!currentMetrics)
        return dc.GetCharWidth();
    if (currentMetrics->charWidth < 0)
        currentMetrics->charWidth = dc.GetCharWidth();
    return currentMetrics->charWidth;
}

WrappedLabel DcTextMeasurer::wrapLabel(const wxString& text, int width, double scale)
{
    if (const wxFont& font = Fonts::getFont(SOURCE_FONT); !labelsFont.IsOk() || !(font == labelsFont)) {
        labels.clear();
        keptLabels = 0;
        labelsFont = font;
    }
    auto& kept = labels[{width, scale}];
    if (const auto found = kept.find(text); found != kept.end())
        return found->second;
    if (keptLabels >= MAX_KEPT_LABELS) {
        for (auto& [key, each] : labels)
            each.clear();
        keptLabels = 0;
    }
    dc.SetFont(labelFont(scale));
    fontSet = false;
    dcFace.reset();
    currentMetrics = nullptr;
    WrappedLabel label;
    const WrappedLayout layout = layoutWrappedText(dc, wrapText(dc, text, width, LABEL_MAX_LINES));
    int lineY = -1;
    for (const PlacedSegment& segment : layout.segments) {
        if (label.lines.empty() || segment.position.y != lineY) {
            label.lines.emplace_back();
            lineY = segment.position.y;
        }
        label.lines.back() += segment.text;
    }
    label.size = layout.size;
    label.charWidth = dc.GetCharWidth();
    label.charHeight = dc.GetCharHeight();
    kept.emplace(text, label);
    ++keptLabels;
    return label;
}

// ---- ShapedTextCache

#ifdef __WXGTK3__

struct ShapedTextCache::Kept {
    struct LayoutUnref {
        void operator()(PangoLayout* layout) const { g_object_unref(layout); }
    };
    using Layout = std::unique_ptr<PangoLayout, LayoutUnref>;
    struct Font {
        // The font's own description, to know it again, and the one drawn
        // with, scaled as the graphics context scales its fonts.
        PangoFontDescription* key = nullptr;
        PangoFontDescription* drawn = nullptr;
        bool underlined = false;
        bool struck = false;
        std::unordered_map<wxString, Layout, wxStringHash, wxStringEqual> layouts;
    };

    // Everything the shaping of the context's texts depends on: the merged
    // font options of surface and context, the transformation without its
    // offset, and the toolkit's font scaling.
    cairo_font_options_t* options = nullptr;
    double matrix[4] = {0, 0, 0, 0};
    double fontScaling = 0;
    PangoContext* pango = nullptr;
    std::vector<std::unique_ptr<Font>> fonts;
    Font* lastFont = nullptr;
    size_t count = 0;

    ~Kept() { reset(); }

    void clearLayouts()
    {
        for (const auto& font : fonts)
            font->layouts.clear();
        count = 0;
    }

    void reset()
    {
        clearLayouts();
        for (const auto& font : fonts) {
            pango_font_description_free(font->key);
            pango_font_description_free(font->drawn);
        }
        fonts.clear();
        lastFont = nullptr;
        if (pango)
            g_object_unref(pango);
        pango = nullptr;
        if (options)
            cairo_font_options_destroy(options);
        options = nullptr;
    }

    // Starts afresh when the context would shape otherwise than the last.
    void follow(cairo_t* cr)
    {
        cairo_font_options_t* merged = cairo_font_options_create();
        cairo_surface_get_font_options(cairo_get_target(cr), merged);
        cairo_font_options_t* own = cairo_font_options_create();
        cairo_get_font_options(cr, own);
        cairo_font_options_merge(merged, own);
        cairo_font_options_destroy(own);
        cairo_matrix_t transform;
        cairo_get_matrix(cr, &transform);
        const double now[4] = {transform.xx, transform.yx, transform.xy, transform.yy};
        // As the graphics context has it, so the fonts are scaled alike.
        GdkScreen* screen = gdk_screen_get_default();
        const double scaling = screen ? float(gdk_screen_get_resolution(screen) / 96.0) : 1.0f;
        if (pango && cairo_font_options_equal(merged, options) && std::equal(now, now + 4, matrix) &&
            scaling == fontScaling) {
            cairo_font_options_destroy(merged);
            return;
        }
        reset();
        options = merged;
        std::copy(now, now + 4, matrix);
        fontScaling = scaling;
        pango = pango_cairo_create_context(cr);
    }

    Font& fontFor(const wxFont& font)
    {
        const PangoFontDescription* description = font.GetNativeFontInfo()->description;
        const auto same = [&](const Font& kept) {
            return kept.underlined == font.GetUnderlined() && kept.struck == font.GetStrikethrough() &&
                   pango_font_description_equal(kept.key, description);
        };
        if (lastFont && same(*lastFont))
            return *lastFont;
        for (const auto& kept : fonts)
            if (same(*kept))
                return *(lastFont = kept.get());
        auto made = std::make_unique<Font>();
        made->key = pango_font_description_copy(description);
        const float factor = static_cast<float>(fontScaling);
        made->drawn = pango_font_description_copy(
            factor == 1.0f ? description : font.Scaled(factor).GetNativeFontInfo()->description);
        made->underlined = font.GetUnderlined();
        made->struck = font.GetStrikethrough();
        fonts.push_back(std::move(made));
        return *(lastFont = fonts.back().get());
    }

    PangoLayout* layoutOf(const wxFont& font, const wxString& text)
    {
        Font& kept = fontFor(font);
        if (const auto found = kept.layouts.find(text); found != kept.layouts.end())
            return found->second.get();
        if (count >= MAX_KEPT)
            clearLayouts();
        const wxScopedCharBuffer utf8 = text.utf8_str();
        Layout layout(pango_layout_new(pango));
        pango_layout_set_font_description(layout.get(), kept.drawn);
        pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.length()));
        font.GTKSetPangoAttrs(layout.get());
        ++count;
        return kept.layouts.emplace(text, std::move(layout)).first->second.get();
    }
};

#else

struct ShapedTextCache::Kept {
    size_t count = 0;
};

#endif

ShapedTextCache::ShapedTextCache() : kept(std::make_unique<Kept>()) {}

ShapedTextCache::~ShapedTextCache() = default;

size_t ShapedTextCache::getKeptCount() const
{
    return kept->count;
}

bool ShapedTextCache::draw(wxGraphicsContext& context, const wxFont& font, const wxString& text, const wxPoint& at,
                           const wxColour& colour)
{
#ifdef __WXGTK3__
    auto* cr = static_cast<cairo_t*>(context.GetNativeContext());
    if (!cr || !font.IsOk() || text.empty())
        return false;
    kept->follow(cr);
    PangoLayout* layout = kept->layoutOf(font, text);
    // The colour as the graphics context gives it to its text.
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_move_to(cr, at.x, at.y);
    pango_cairo_show_layout(cr, layout);
    return true;
#else
    (void)context;
    (void)font;
    (void)text;
    (void)at;
    (void)colour;
    return false;
#endif
}

// ---- DcBlockPainter

const wxColour DcBlockPainter::TIMESTAMP_HIGHLIGHT(214, 228, 246);

void DcBlockPainter::fillRect(const wxRect& rect, const RgbColour& colour)
{
    dc.SetBrush(wxBrush(toWxColour(colour)));
    dc.SetPen(wxPen(toWxColour(colour), 1));
    dc.DrawRectangle(rect);
}

void DcBlockPainter::drawText(const wxString& text, const wxPoint& at, const MeasureFont& font,
                              const RgbColour& colour)
{
    // Line breaks and tabs stand in the tokens but draw nothing.
    const bool hasBreaks = text.find_first_of(L"\t\r\n") != wxString::npos;
    wxString stripped;
    if (hasBreaks) {
        stripped = text;
        stripped.Replace(L"\t", L"");
        stripped.Replace(L"\r", L"");
        stripped.Replace(L"\n", L"");
    }
    const wxString& shown = hasBreaks ? stripped : text;
    if (shown.empty())
        return;
    const wxFont& wanted = fonts.get(font);
    if (wxGraphicsContext* context = shaped ? dc.GetGraphicsContext() : nullptr)
        if (shaped->draw(*context, wanted, shown, at, toWxColour(colour)))
            return;
    if (textFont != &wanted) {
        dc.SetFont(wanted);
        textFont = &wanted;
    }
    if (!textColour.isOk() || textColour != colour) {
        dc.SetTextForeground(toWxColour(colour));
        textColour = colour;
    }
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    drawTransparentText(shown, at);
}

void DcBlockPainter::drawTransparentText(const wxString& text, const wxPoint& at)
{
    // A graphics DC measures every text it draws, for a bounding box no one
    // reads here; its context draws the same without that second shaping.
    if (wxGraphicsContext* context = dc.GetGraphicsContext())
        context->DrawText(text, at.x, at.y);
    else
        dc.DrawText(text, at);
}

void DcBlockPainter::drawTimestamp(const Timestamp& timestamp, const wxPoint& at, const MeasureFont& font,
                                   bool hovered)
{
    textFont = nullptr;
    textColour = RgbColour();
    dc.SetFont(fonts.get(font));
    if (hovered)
        fillRect(wxRect(at, dc.GetTextExtent(timestamp.getDisplayText())), toRgbColour(TIMESTAMP_HIGHLIGHT));
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    drawTransparentText(timestamp.getDisplayText(), at);
}

void DcBlockPainter::drawLabel(const std::vector<wxString>& lines, const wxPoint& at, double scale,
                               const RgbColour& colour)
{
    textFont = nullptr;
    textColour = RgbColour();
    dc.SetFont(labelFont(scale));
    dc.SetTextForeground(toWxColour(colour));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int lineHeight = dc.GetCharHeight();
    for (size_t i = 0; i < lines.size(); ++i)
        dc.DrawText(lines[i], at + wxPoint(0, static_cast<int>(i) * lineHeight));
}

void DcBlockPainter::drawPin(const wxPoint& at, int size)
{
    dc.DrawBitmap(pinIcon().getBitmap(wxSize(size, size), 100, *wxWHITE, true), at, true);
}
