// Painted elements: pieces of owner-drawn interface without a window of their
// own (labels, images, coloured areas, containers, the painted entries of
// codes, texts and tables). A window that owns a DC draws them through
// DrawingSupport::drawInto and asks them which part lies under a point, which
// tool tip and cursor they show and what is hovered.
//
// The parts of an element that react to the mouse are its scopes: a rectangle
// in the element's own coordinates with an id. Every element has a default
// scope over all of it (id 107); a canvas places a whole element with a scope
// of id -1 in its own coordinates.
//
// Sizes: an element binds its pixel ints and sizes to BaseSize values, and
// keeps them at the value for its element style times its scale factor. The
// rule is the one of PPISupport: a negative value or component (-1 is "not
// set") is used unchanged, any other becomes round(v * scale), halves away
// from zero.
#pragma once

#include "gui/BaseSize.h"
#include "gui/DrawingSupport.h"

#include <wx/colour.h>
#include <wx/cursor.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class Painted;
class wxDC;

// The id of an element's default scope, which covers all of it.
inline constexpr int defaultScopeId = 107;
// The id of a placement of a whole element on a canvas (Painted::placeAt).
inline constexpr int placementScopeId = -1;
// The id of the small remove or action control of an entry, which its owner
// acts on specially.
inline constexpr int removeScopeId = 5001;
// The hovered id while nothing of an element is hovered.
inline constexpr int noHoveredScope = -2;

// A rectangle of an element with an id; a value copied freely. The empty
// scope has no element.
class PaintedScope {
public:
    PaintedScope() = default;
    PaintedScope(Painted* element, const wxRect& rect, int id) : rect(rect), element(element), id(id) {}
    virtual ~PaintedScope() = default;
    PaintedScope(const PaintedScope&) = default;
    PaintedScope& operator=(const PaintedScope&) = default;

    const wxRect& getRect() const { return rect; }
    void setRect(const wxRect& value) { rect = value; }
    Painted* getPainted() const { return element; }
    int getId() const { return id; }
    bool isEmpty() const { return element == nullptr; }
    // The element's own hit testing ignores this flag; a canvas honours it.
    bool isEnabled() const { return enabled; }
    void setEnabled(bool value) { enabled = value; }

    // Same id, element and rectangle; the enabled flag is not compared.
    bool operator==(const PaintedScope& other) const
    {
        return id == other.id && element == other.element && rect == other.rect;
    }

private:
    wxRect rect;
    Painted* element = nullptr;
    int id = 0;
    bool enabled = true;
};

void setScopesEnabled(std::vector<PaintedScope>& scopes, bool enabled);
// Highest layer of the scopes' elements first; among equal layers the scope
// that came later in the list comes first (the later one is on top). Empty
// scopes go last.
void sortScopesByLayer(std::vector<PaintedScope>& scopes);

class Painted : public DrawingSupport {
public:
    // Takes the next process-wide running id (the first element gets 1). The
    // element has no size until update() runs.
    Painted(double scale, const int& elementStyle, int layer);
    ~Painted() override;
    Painted(const Painted&) = delete;
    Painted& operator=(const Painted&) = delete;

    // ---- What each element answers.
    // The natural size; dc may be null (elements that measure text then use
    // a measuring DC of their own).
    virtual wxSize calcSize(wxDC* dc) = 0;
    // The tool tip at a position in element coordinates; none by default.
    virtual wxString getToolTip(const wxPoint& position) const;
    // The first scope with the id; the default scope for 107 when none of the
    // element's own has that id; otherwise the empty scope.
    virtual PaintedScope getScope(int id) const;
    // The scope under the position, the latest added first; the default scope
    // when none is, also for a position outside the element.
    virtual PaintedScope getScopeAt(const wxPoint& position) const;
    // Records the scope under the position (as getScopeAt reports it) as hovered.
    virtual void updateHover(const wxPoint& position);
    virtual void clearHover();
    // The mouse cursor over the element; the null cursor when it has none.
    virtual wxCursor getCursor() const;

    // ---- State.
    int getId() const { return id; }
    int getLayer() const { return layer; }
    double getScale() const { return scale; }
    int getElementStyle() const { return elementStyle; }
    PaintedScope getDefaultScope() const { return *defaultScope; }
    wxSize getDefaultSize() const { return defaultScope->getRect().GetSize(); }
    int getHoveredId() const { return hovered; }
    // Whether something is hovered and it is this scope's id.
    bool isHovered(const PaintedScope& scope) const { return isHovered(scope.getId()); }
    bool isHovered(int scopeId) const { return hovered != noHoveredScope && hovered == scopeId; }
    const wxColour& getBackgroundColour() const { return background; }
    const wxColour& getForegroundColour() const { return foreground; }

    // An invalid colour unsets it.
    void setBackgroundColour(const wxColour& colour) { background = colour; }
    void setForegroundColour(const wxColour& colour) { foreground = colour; }
    void setCursor(const wxCursor& value) { cursor = value; }

    // ---- Size. The explicit size is set by the owner in pixels (-1 unsets);
    // the default size is the element's own minimum, bound to a BaseSize.
    void setWidth(int width) { explicitWidth = width; }
    void setHeight(int height) { explicitHeight = height; }
    void setSize(const wxSize& size);
    // The explicit value when set, else the scaled default (which may be -1).
    int getWidth() const { return explicitWidth != -1 ? explicitWidth : *defaultWidth; }
    int getHeight() const { return explicitHeight != -1 ? explicitHeight : *defaultHeight; }
    void setDefaultWidth(const BaseSize<int>& value) { bindInt(defaultWidth, value); }
    void setDefaultHeight(const BaseSize<int>& value) { bindInt(defaultHeight, value); }

    // ---- Scaling and bindings.
    int scaleInt(const BaseSize<int>& value) const;
    wxSize scaleSize(const BaseSize<wxSize>& value) const;
    wxRect scaleRect(const BaseSize<wxRect>& value) const;
    // Keeps the target at the scaled value from now on (replacing an earlier
    // binding of it). A target the element did not create must outlive it.
    void bindInt(int* target, const BaseSize<int>& value);
    void bindSize(wxSize* target, const BaseSize<wxSize>& value);
    // A target owned by the element, bound to the value.
    int* createScaledInt(const BaseSize<int>& value);
    wxSize* createScaledSize(const BaseSize<wxSize>& value);
    // A further scope of the element (normally of this element itself) whose
    // rectangle follows the scaled value; owned by this element.
    PaintedScope* addScope(Painted* element, const BaseSize<wxRect>& rect, int id);
    // A further scope of this element itself.
    PaintedScope* createScope(const BaseSize<wxRect>& rect, int id) { return addScope(this, rect, id); }
    // Rebinds one of this element's further scopes to a new rectangle and
    // applies it now; a scope the element does not own is left alone.
    void bindScope(PaintedScope* scope, const BaseSize<wxRect>& rect);

    // ---- Layout.
    // Rescales the bindings and scopes, then sizes the element: its natural
    // size, at least the explicit size or, where none, the default size.
    void update(wxDC* dc = nullptr);
    void setScaling(double newScale, int newElementStyle, wxDC* dc = nullptr);
    // Scales and sizes the element, and returns its placement at the position
    // (id -1, the element's size).
    PaintedScope placeAt(const wxPoint& position, double newScale, int newElementStyle, wxDC* dc = nullptr);

private:
    const int id;
    const int layer;
    double scale;
    int elementStyle;
    int hovered = noHoveredScope;
    std::unordered_map<int*, BaseSize<int>> intBindings;
    std::unordered_map<wxSize*, BaseSize<wxSize>> sizeBindings;
    // In the order added, each with the unscaled rectangle it was declared with.
    std::vector<std::pair<std::unique_ptr<PaintedScope>, BaseSize<wxRect>>> scopes;
    std::list<std::unique_ptr<int>> ownedInts;
    std::list<std::unique_ptr<wxSize>> ownedSizes;
    int explicitWidth = -1;
    int explicitHeight = -1;
    int* defaultWidth;
    int* defaultHeight;
    wxCursor cursor;
    wxColour background;
    wxColour foreground;
    std::unique_ptr<PaintedScope> defaultScope;
};
