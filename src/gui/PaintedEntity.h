// Painted elements that stand for a model entity: a bar of fixed default size
// showing the entity's label and, when removable, a remove button at its right
// end; code elements (entities/PaintedEntities.h) add a colour bar. The element never acts on a click: the
// view that holds it looks up the id of the clicked scope (5001 the remove
// button, -1 the label, 106 a code's colour bar, 107 the whole element).
//
// Each element has a dark scheme (white on grey, the default) and a light one
// (dark on white), and a highlight that is not stored: switching it off
// restores the whole look of the scheme.
#pragma once

#include "gui/Painted.h"

#include <memory>

class SvgIcon;

// The ids of the scopes of entity elements.
inline constexpr int labelScopeId = -1;
inline constexpr int colourBarScopeId = 106;

// The close icons of the two schemes: a thin cross, white or near-black.
extern const char* const WHITE_CLOSE_ICON;
extern const char* const DARK_CLOSE_ICON;

// The colours of the schemes.
namespace entity_colours {
inline const wxColour darkText(255, 255, 255);
inline const wxColour darkBackground(71, 71, 71);
inline const wxColour darkHighlight(36, 36, 36);
inline const wxColour lightText(36, 36, 36);
inline const wxColour lightBackground(255, 255, 255);
inline const wxColour lightHighlight(255, 230, 30);
} // namespace entity_colours

// The unscaled sizes of entity elements.
namespace entity_sizes {
BaseSize<int> width();        // 280, 240 at style 0
BaseSize<int> height();       // 44, 32 at style 0
BaseSize<int> labelPadding(); // 22, 16 at style 0
BaseSize<int> removeButton(); // 44, 32 at style 0 (a square)
BaseSize<wxSize> closeIcon(); // 18 x 18, 14 x 14 at style 0
BaseSize<int> colourBarWidth(); // 8
} // namespace entity_sizes

// The text of the remove buttons' tool tip, from the text store.
wxString removeToolTip();

// An element whose highlight its holder switches without knowing its type.
// Highlighted, the element shows its scheme's highlight background; switched
// off, it applies its whole scheme again, so repeated calls are harmless.
class Highlightable {
public:
    static constexpr int lightScheme = 0;
    static constexpr int darkScheme = 1;

    virtual ~Highlightable() = default;
    virtual void setHighlighted(bool on);
    virtual void applyDarkScheme() = 0;
    virtual void applyLightScheme() = 0;
    int getScheme() const { return scheme; }

protected:
    // Gives the element (and its parts) the highlight background.
    virtual void showHighlight(const wxColour& background) = 0;

    int scheme = darkScheme;
};

class PaintedEntity : public Painted, public Highlightable {
public:
    // On layer 0 in the dark scheme, at the default size; the creator calls
    // createScopes next.
    PaintedEntity(double scale, const int& elementStyle, bool removable);
    ~PaintedEntity() override;

    // Creates the remove scope (when removable) and the label scope, then
    // binds their rectangles; once, after construction.
    virtual void createScopes();
    virtual void bindScopes();
    // The text shown; empty once the entity is gone.
    virtual wxString getLabel() const = 0;

    void applyDarkScheme() override;
    void applyLightScheme() override;

    bool isRemovable() const { return removable; }
    // Null before createScopes, and the remove scope when not removable.
    const PaintedScope* getLabelScope() const { return labelScope; }
    const PaintedScope* getRemoveScope() const { return removeScope; }
    const SvgIcon* getCloseIcon() const { return closeIcon.get(); }

    // Places the remove button at the right end and fits the label between
    // the padding and the button (or the padding on both sides).
    wxSize calcSize(wxDC* dc) override;
    void draw() override;
    // Over the remove button its tool tip; elsewhere on the element the full
    // label, which the bar may show shortened.
    wxString getToolTip(const wxPoint& position) const override;

protected:
    void showHighlight(const wxColour& background) override { setBackgroundColour(background); }
    // Draws the label, shortened with the ellipsis to the label scope's width
    // and centred vertically, at the offset.
    virtual void drawLabel(wxDC& dc, const wxPoint& offset);
    // The remove button's tool tip at the position, if it lies over it.
    bool removeToolTipAt(const wxPoint& position, wxString& toolTip) const;
    // The label shortened with the ellipsis to the room in the font, and its
    // extent (measured in dc, which then holds the font). Shortening measures
    // the text piece by piece and a table draws many elements at every
    // paint, so the result is kept until the label, the room or the font
    // changes.
    struct Shortened {
        wxString name;
        int room = -1;
        wxFont font;
        wxString label;
        wxSize extent;
    };
    const Shortened& shortenedLabel(wxDC& dc, const wxFont& font, int room);
    // The label as last shortened.
    const Shortened& lastShortened() const { return shown; }
    PaintedScope* labelScope = nullptr;
    PaintedScope* removeScope = nullptr;

private:
    void applyScheme(int newScheme, const char* icon, const wxColour& text, const wxColour& background);

    const bool removable;
    std::unique_ptr<SvgIcon> closeIcon;
    Shortened shown;
};
