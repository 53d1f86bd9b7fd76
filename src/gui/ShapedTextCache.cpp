/*
 * Draws single-line text through Pango layouts kept per font and text, so a repeated text is not
 * shaped again. Each draw first lets follow compare the cairo context with the one the cache was
 * built for and discard everything on a difference; layoutOf then finds or makes the layout, using
 * fontFor for the font. This order matters, because follow creates the Pango context that new
 * layouts need. Without GTK 3, draw returns false and nothing is kept.
 */
#include "gui/ShapedTextCache.h"

#include <wx/graphics.h>
#include <wx/math.h>

#ifdef __WXGTK3__
#include <gdk/gdk.h>
#include <pango/pangocairo.h>
#include <wx/fontutil.h>
#endif

#include <algorithm>
#include <unordered_map>
#include <vector>

#ifdef __WXGTK3__

struct ShapedTextCache::Kept {
    struct LayoutUnref {
        void operator()(PangoLayout* layout) const { g_object_unref(layout); }
    };
    using Layout = std::unique_ptr<PangoLayout, LayoutUnref>;
    // Both descriptions are owned here but have no destructor to free them: reset does that before
    // it drops the fonts.
    struct Font {
        // The font's own description, to know it again, and the one drawn
        // with, scaled as the graphics context scales its fonts.
        PangoFontDescription* key = nullptr;
        PangoFontDescription* drawn = nullptr;
        // Pango's font description holds neither underline nor strike-through, so fontFor compares
        // these two separately.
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
    std::size_t count = 0;
    std::size_t bound = MAX_KEPT;

    ~Kept() { reset(); }

    // Empties the layouts but keeps the Font entries, so a Font reference held by layoutOf stays
    // valid across the call.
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
        // Merged in this order, a value set on the context overrides the surface's.
        cairo_font_options_merge(merged, own);
        cairo_font_options_destroy(own);
        cairo_matrix_t transform;
        cairo_get_matrix(cr, &transform);
        const double now[4] = {transform.xx, transform.yx, transform.xy, transform.yy};
        // As the graphics context has it, so the fonts are scaled alike.
        GdkScreen* screen = gdk_screen_get_default();
        // A screen at 120 dpi gives 1.25; without a screen the fonts keep their size.
        const double scaling = screen ? float(gdk_screen_get_resolution(screen) / 96.0) : 1.0f;
        // The test of pango comes first because options is still null before the first build and
        // after a reset.
        if (pango && cairo_font_options_equal(merged, options) && std::equal(now, now + 4, matrix) &&
            scaling == fontScaling) {
            cairo_font_options_destroy(merged);
            return;
        }
        reset();
        // Takes over ownership of merged; the early return above had to destroy it instead.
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
        // Runs of text in one font skip the search through the list.
        if (lastFont && same(*lastFont))
            return *lastFont;
        for (const auto& kept : fonts)
            if (same(*kept))
                return *(lastFont = kept.get());
        auto made = std::make_unique<Font>();
        made->key = pango_font_description_copy(description);
        const float factor = static_cast<float>(fontScaling);
        // The scaled font is a temporary, so its description is copied before the statement ends.
        // At factor 1 the font's own description serves.
        made->drawn = pango_font_description_copy(
            factor == 1.0f ? description : font.Scaled(factor).GetNativeFontInfo()->description);
        made->underlined = font.GetUnderlined();
        made->struck = font.GetStrikethrough();
        fonts.push_back(std::move(made));
        return *(lastFont = fonts.back().get());
    }

    // The returned layout still belongs to the cache and lasts only until the next clearLayouts or
    // reset, so use it before asking for another.
    PangoLayout* layoutOf(const wxFont& font, const wxString& text)
    {
        Font& kept = fontFor(font);
        if (const auto found = kept.layouts.find(text); found != kept.layouts.end())
            return found->second.get();
        // The bound counts the layouts of all fonts together, and reaching it drops them all. With
        // a bound of 3, the fourth new text clears three and leaves a count of 1.
        if (count >= bound)
            clearLayouts();
        const wxScopedCharBuffer utf8 = text.utf8_str();
        Layout layout(pango_layout_new(pango));
        pango_layout_set_font_description(layout.get(), kept.drawn);
        // Pango wants the length in bytes, not characters: an accented letter can take two.
        pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.length()));
        font.GTKSetPangoAttrs(layout.get());
        ++count;
        return kept.layouts.emplace(text, std::move(layout)).first->second.get();
    }
};

#else

struct ShapedTextCache::Kept {
    std::size_t count = 0;
    std::size_t bound = MAX_KEPT;
};

#endif

ShapedTextCache::ShapedTextCache(std::size_t bound) : kept(std::make_unique<Kept>())
{
    kept->bound = bound;
}

// Defined here, where Kept is complete, as the unique_ptr needs for deleting it.
ShapedTextCache::~ShapedTextCache() = default;

std::size_t ShapedTextCache::getKeptCount() const
{
    return kept->count;
}

bool ShapedTextCache::draw(wxGraphicsContext& context, const wxFont& font, const wxString& text, const wxPoint& at,
                           const wxColour& colour)
{
#ifdef __WXGTK3__
    auto* cr = static_cast<cairo_t*>(context.GetNativeContext());
    // Pango would break text at a newline into several lines. False tells the caller that nothing
    // was drawn.
    if (!cr || !font.IsOk() || text.empty() || text.find('\n') != wxString::npos)
        return false;
    kept->follow(cr);
    PangoLayout* layout = kept->layoutOf(font, text);
    // The colour as the graphics context gives it to its text.
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    // Pango puts the layout's top left corner at this point, not its baseline. Colour and place
    // are set per draw and are no part of the key, so one layout serves them all.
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

// Moves the origin to the point and turns about it, so the text pivots on its top left corner. The
// y axis points down, so the negated angle turns counter-clockwise: 90 makes the text run upwards.
// The turn changes the matrix that follow compares, so layouts kept for one angle are dropped at
// another.
bool ShapedTextCache::drawRotated(wxGraphicsContext& context, const wxFont& font, const wxString& text,
                                  const wxPoint& at, const wxColour& colour, double angle)
{
    context.PushState();
    context.Translate(at.x, at.y);
    context.Rotate(-wxDegToRad(angle));
    // Held in a variable so that PopState also runs when nothing was drawn.
    const bool drawn = draw(context, font, text, wxPoint(0, 0), colour);
    context.PopState();
    return drawn;
}
