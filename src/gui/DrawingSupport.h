// The mixin through which every owner-drawn part of the interface paints
// itself. A class implements draw() and draws with the operations below; they
// draw into the object's current DC and add the object's drawing offset to
// every coordinate they are given.
//
// A window-bound object (bindPaint) gets its current DC from its window's
// paint event; an element without a window of its own borrows the current DC
// of the object that draws it (drawInto). Outside drawing there is no current
// DC and the drawing operations do nothing.
#pragma once

#include "gui/MeasuredTexts.h"
#include "gui/WrappedText.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>
#include <wx/hashmap.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ShapedTextCache;
class SvgIcon;
class wxDC;
class wxPaintEvent;

// The sizes of texts in the font of one kind, each measured once and kept in
// measured texts of its own: a part that draws the same few texts again and
// again (the cells of a table) then measures none of them on most paints.
// Another font for the kind (a new scale or element style) is measured
// afresh; growing past a bound starts afresh.
class TextExtents {
public:
    static constexpr std::size_t MAX_KEPT = 8192;

    explicit TextExtents(int fontKind);
    ~TextExtents();

    int getFontKind() const { return fontKind; }
    // The text's size in the kind's font, measured in dc on a miss (the dc's
    // font is then the kind's).
    wxSize measure(wxDC& dc, const wxString& text);
    void clear();
    // The texts kept in the kind's current font.
    std::size_t size() const;

private:
    int fontKind;
    wxFont font;
    std::unique_ptr<MeasuredTexts> measured;
    // Those of the font; null until the first measure.
    MeasuredTexts::Metrics* metrics = nullptr;
};

class DrawingSupport {
public:
    DrawingSupport() = default;
    explicit DrawingSupport(wxWindow* window);
    // Unbinds the paint handler from a window that is still alive.
    virtual ~DrawingSupport();
    DrawingSupport(const DrawingSupport&) = delete;
    DrawingSupport& operator=(const DrawingSupport&) = delete;

    // Paints this object whenever the window paints. Binding another window
    // first unbinds the one bound before, so no window calls it twice and
    // none calls it after it moved on. The window's background is never
    // erased separately: draw() must paint every pixel it wants defined.
    void bindPaint(wxWindow* window);
    wxWindow* getBoundWindow() const { return window.get(); }

    // Draws this (windowless) object into the parent's current DC with its
    // top left corner at offset; nothing when the parent is not drawing.
    void drawInto(const DrawingSupport& parent, const wxPoint& offset);
    // Draws this object into the given DC with its top left corner at offset:
    // for pictures and tests that draw into a memory DC.
    void drawIntoDC(wxDC& dc, const wxPoint& offset = wxPoint(0, 0));
    // Draws into another object's current DC outside drawInto, until releaseDC.
    void shareDC(const DrawingSupport& other);
    // Ends the current DC; deletes it only when this object made it.
    void releaseDC();
    // Where this object and the elements drawn into it keep the shapes of
    // the texts they draw, upright and turned by a quarter (one each, since
    // a turn starts a cache afresh); not owned. Null: the DC lays every
    // text out again at every paint.
    void keepTextShapes(ShapedTextCache* upright, ShapedTextCache* turned);

    // Paints the object into the current DC.
    virtual void draw() = 0;

    // ---- Drawing operations; positions are relative to the drawing offset.
    // Draws in the font of the kind (Fonts::getFont).
    void drawText(const wxString& text, int fontKind, const wxColour& colour, const wxPoint& position);
    // Centres the text in a box whose top left corner is the offset; a text
    // wider or higher than the box starts left of or above it.
    void drawCenteredText(const wxString& text, int fontKind, const wxColour& colour, const wxSize& box);
    // The same in the extents' font kind, measured through them.
    void drawCenteredText(const wxString& text, TextExtents& extents, const wxColour& colour, const wxSize& box);
    void drawRectangle(const wxRect& rect, const wxColour& fill, const wxColour& outline);
    void fillRectangle(const wxRect& rect, const wxColour& colour);
    // The icon's bitmap for the size and percent; without alpha it is
    // composed on the background colour.
    void drawBitmap(const SvgIcon& icon, const wxSize& size, int percent, const wxColour& background,
                    const wxPoint& position, bool withAlpha);
    // The preferred bitmap when it is valid, else the fallback when that is.
    void drawPreferredBitmap(const wxPoint& position, const wxBitmap& fallback, const wxBitmap& preferred);

    // As dc.DrawText and dc.DrawRotatedText (the angle in degrees) in the
    // font and colour, at a position in the dc's coordinates, through the
    // kept shapes when the pass has them; only a dc that draws the text
    // itself is given the font and colour.
    void drawShapedText(wxDC& dc, const wxString& text, const wxFont& font, const wxColour& colour,
                        const wxPoint& at);
    void drawRotatedShapedText(wxDC& dc, const wxString& text, const wxFont& font, const wxColour& colour,
                               const wxPoint& at, double angle);

    // Lays the wrapped segments out line by line (measuring in dc), draws
    // them into the current DC unless measureOnly, and returns their size.
    wxSize drawWrappedLines(wxDC& dc, const WrappedText& wrapped, bool measureOnly, const wxPoint& position);
    // The size of the text wrapped to the width, drawn unless measureOnly; a
    // width of 0 or less measures (and draws, into dc) the text as one line.
    wxSize drawWrappedText(wxDC& dc, bool measureOnly, const wxString& text, const wxPoint& position, int width,
                           int maxLines);
    // Wraps and draws the text in the current DC.
    void drawWrappedText(const wxString& text, const wxPoint& position, int width, int maxLines);

protected:
    wxDC* getCurrentDC() const { return currentDC; }
    wxPoint getOffset() const { return offset; }
    // The part of its window the current paint event renews, in window
    // coordinates (the bounding box of the update region); empty outside a
    // window's own paint, where the whole object is drawn. A part that only
    // uncovers a strip needs only what lies in it drawn.
    const wxRect& getPaintArea() const { return paintArea; }

private:
    void onPaint(wxPaintEvent& event);
    void unbindPaint();
    wxPoint shifted(const wxPoint& position) const { return position + offset; }

    // Null once the window is destroyed.
    wxWeakRef<wxWindow> window;
    wxPoint offset;
    wxRect paintArea;
    wxDC* currentDC = nullptr;
    ShapedTextCache* uprightShapes = nullptr;
    ShapedTextCache* turnedShapes = nullptr;
    // The paint DC this object made; a borrowed DC is never owned.
    std::unique_ptr<wxDC> ownedDC;
};
