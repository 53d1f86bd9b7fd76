/*
 * Turns font descriptions into wxFonts, measures text with them and paints it on a wxDC. A
 * MeasureFont goes through makeFont() into a FontCache, from which DcTextMeasurer and
 * DcBlockPainter both take their fonts. The measurer keeps its results in a MeasuredTexts that
 * several measurers can share. Both classes remember what they last set on the DC in order to skip
 * repeated calls, so code that sets a font or text colour directly must also clear that memory.
 */
#include "editor/BlockDrawing.h"

#include "gui/Fonts.h"
#include "gui/RgbColours.h"
#include "gui/SvgIcon.h"
#include "gui/WrappedText.h"

#include <wx/dc.h>
#include <wx/graphics.h>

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
    // Static, so the SVG is handed over once, on first use, and the returned reference stays
    // valid.
    static const SvgIcon icon(R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18" viewBox="0 0 18 18">
<path d="M9 1.5c-3.05 0-5.5 2.4-5.5 5.4 0 4.1 5.5 9.6 5.5 9.6s5.5-5.5 5.5-9.6c0-3-2.45-5.4-5.5-5.4z"
 fill="none" stroke="#3c4650" stroke-width="1.6" stroke-linejoin="round"/>
<circle cx="9" cy="7" r="2" fill="none" stroke="#3c4650" stroke-width="1.6"/></svg>)");
    return icon;
}

// The size is cut down to a whole point and never falls below 1: 11 points at 1.25 give 13, and 2
// points at 0.3 give 1 instead of 0.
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

// Bit 1 is bold, 2 italic, 4 underlined and 8 struck through; 5 is bold and underlined. A bit that
// is not set switches its attribute off, so flags of 0 make a bold font normal. Attributes that
// already match are left alone.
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

// Without a base the editor's standard font is used. Missing flags keep the base's own style,
// which differs from flags of 0.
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
    // -1 stands for missing flags and keeps them apart from 0, which clears the style.
    const Key key(font.base, font.scale, font.styleFlags.value_or(-1));
    auto found = fonts.find(key);
    if (found == fonts.end()) {
        // Different descriptions can yield equal fonts, and those share a face number. The search
        // gives the index of an equal font, or faces.size() if there is none: with two faces
        // known, a new one gets 2 and is appended below.
        Kept made{makeFont(font), faces.size()};
        const auto same = std::find_if(faces.begin(), faces.end(),
                                       [&made](const wxFont* face) { return *face == made.font; });
        made.face = static_cast<std::size_t>(same - faces.begin());
        found = fonts.emplace(key, std::move(made)).first;
        // The address is taken from the map entry, not from the local that was moved away. Entries
        // must therefore keep their place for as long as faces points to them.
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

// Without a shared store the measurer gets one of its own, so measured is never null.
DcTextMeasurer::DcTextMeasurer(wxDC& dc, std::shared_ptr<MeasuredTexts> shared)
    : dc(dc), measured(shared ? std::move(shared) : std::make_shared<MeasuredTexts>())
{
}

// The first test skips an identical description; fontSet is needed because current holds a value
// even before the first call. The second skips the DC when another description has the same face.
// The metrics are looked up once per face and then kept by pointer.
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
    Metrics*& kept = metrics[face];
    if (!kept)
        kept = &measured->of(fonts.get(font), dc);
    currentMetrics = kept;
}

// Without current metrics, before the first setFont() or after wrapLabel() has laid out a label,
// the DC is asked directly and nothing is kept.
wxSize DcTextMeasurer::textExtent(const wxString& text)
{
    if (!currentMetrics)
        return dc.GetTextExtent(text);
    const auto& kept = currentMetrics->extents;
    if (const auto found = kept.find(text); found != kept.end())
        return found->second;
    const wxSize extent = dc.GetTextExtent(text);
    measured->keep(*currentMetrics, text, extent);
    return extent;
}

int DcTextMeasurer::charHeight()
{
    if (!currentMetrics)
        return dc.GetCharHeight();
    // A negative height means not measured yet.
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

// Finished labels are kept by source font, width, scale and text, and a hit leaves the DC
// untouched. A miss sets the label font behind setFont()'s back, so the remembered state is
// dropped; the caller has to call setFont() again before measuring other text.
WrappedLabel DcTextMeasurer::wrapLabel(const wxString& text, int width, double scale)
{
    auto& kept = measured->labelsIn(Fonts::getFont(SOURCE_FONT))[{width, scale}];
    if (const auto found = kept.find(text); found != kept.end())
        return found->second;
    dc.SetFont(labelFont(scale));
    fontSet = false;
    dcFace.reset();
    currentMetrics = nullptr;
    WrappedLabel label;
    const WrappedLayout layout = layoutWrappedText(dc, wrapText(dc, text, width, LABEL_MAX_LINES));
    int lineY = -1;
    for (const PlacedSegment& segment : layout.segments) {
        // Segments at the same height are joined into one line: heights 0, 0 and 14 give two
        // lines. The check for empty lines lets the first segment open a line whatever its height.
        if (label.lines.empty() || segment.position.y != lineY) {
            label.lines.emplace_back();
            lineY = segment.position.y;
        }
        label.lines.back() += segment.text;
    }
    label.size = layout.size;
    // Read while the label font is still set on the DC.
    label.charWidth = dc.GetCharWidth();
    label.charHeight = dc.GetCharHeight();
    measured->keepLabel(kept, text, label);
    return label;
}

// ---- DcBlockPainter

const wxColour DcBlockPainter::TIMESTAMP_HIGHLIGHT(247, 107, 50);

// The pen has the fill's colour, so the border does not show as a line of its own.
void DcBlockPainter::fillRect(const wxRect& rect, const RgbColour& colour)
{
    dc.SetBrush(wxBrush(toWxColour(colour)));
    dc.SetPen(wxPen(toWxColour(colour), 1));
    dc.DrawRectangle(rect);
}

// "a\tb" is drawn as "ab": a tab leaves no gap here. The text is copied only if it holds such
// characters, and nothing is drawn if none remain.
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
    // With a shaper and a graphics context, the shaper gets the first try; when it returns false
    // the DC draws the text. The shaper's route leaves textFont and textColour as they were.
    const wxFont& wanted = fonts.get(font);
    if (wxGraphicsContext* context = shaped ? dc.GetGraphicsContext() : nullptr)
        if (shaped->draw(*context, wanted, shown, at, toWxColour(colour)))
            return;
    // Compares addresses, which works because the cache returns the same object for the same
    // description.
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
    // Font and colour are set directly below, so the remembered ones are cleared; otherwise the
    // next drawText() could skip a change it needs. The font must be set before the extent is
    // taken, and the highlight is painted first so that it lies under the text.
    textFont = nullptr;
    textColour = RgbColour();
    dc.SetFont(fonts.get(font));
    if (hovered)
        fillRect(wxRect(at, dc.GetTextExtent(timestamp.getDisplayText())), toRgbColour(TIMESTAMP_HIGHLIGHT));
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    drawTransparentText(timestamp.getDisplayText(), at);
}

// Takes lines as wrapLabel() splits them and needs the same scale, or the text will not fit the
// measured size. Line i starts i character heights below the top: at a height of 14, the third is
// 28 lower.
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

// The pin fills a square of the given size with its top left corner at the point, drawn with
// transparency so the background shows through.
void DcBlockPainter::drawPin(const wxPoint& at, int size)
{
    dc.DrawBitmap(pinIcon().getBitmap(wxSize(size, size), 100, *wxWHITE, true), at, true);
}
