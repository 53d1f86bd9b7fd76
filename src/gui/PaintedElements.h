// Ready-made painted elements, the building blocks of owner-drawn views: a
// coloured area, a raster bitmap, an SVG icon that dims while not hovered, a
// text that wraps to its width, and a label styled as a link.
#pragma once

#include "gui/Painted.h"
#include "gui/WrappedText.h"

#include <wx/bitmap.h>

#include <memory>

class SvgIcon;

// A rectangle of the background colour; its size is its explicit or default
// size (its natural size is 0 by 0). Without a colour it draws nothing.
class PaintedArea : public Painted {
public:
    PaintedArea(double scale, const int& elementStyle, int layer);
    static std::unique_ptr<PaintedArea> create(double scale, const int& elementStyle, const BaseSize<int>& width,
                                               const BaseSize<int>& height, const wxColour& colour);

    wxSize calcSize(wxDC* dc) override;
    void draw() override;
};

// A raster image in two variants: the normal one for scale factors up to 1,
// the high-resolution one above 1. Each bitmap is made from its XPM data
// when first needed.
class PaintedBitmap : public Painted {
public:
    // The XPM data is not owned and must outlive the element.
    PaintedBitmap(double scale, const int& elementStyle, int layer, const char* const* normalImage,
                  const char* const* highResolutionImage);
    static std::unique_ptr<PaintedBitmap> create(double scale, const int& elementStyle, int layer,
                                                 const char* const* normalImage,
                                                 const char* const* highResolutionImage);

    // The size of the variant the current scale selects; (0, 0) when its
    // image gives no valid bitmap.
    wxSize calcSize(wxDC* dc) override;
    // Draws the variant the current scale selects, so the picture always
    // matches the size it was measured at.
    void draw() override;
    bool usesHighResolution() const { return getScale() > 1.0; }

private:
    const wxBitmap& selectedBitmap();

    const char* const* normalImage;
    const char* const* highResolutionImage;
    wxBitmap normalBitmap;
    wxBitmap highResolutionBitmap;
};

// An SVG icon centred in the element, composed on the background colour (or
// with its alpha); hover-sensitive images rest at 50 percent and show at 100
// while their default scope is hovered.
class PaintedImage : public Painted {
public:
    // Takes the icon; the default width and height are the icon size.
    PaintedImage(double scale, const int& elementStyle, std::unique_ptr<SvgIcon> icon, const wxString& toolTip,
                 const BaseSize<wxSize>& iconSize);
    ~PaintedImage() override;
    static std::unique_ptr<PaintedImage> create(double scale, const int& elementStyle, std::unique_ptr<SvgIcon> icon,
                                                const wxString& toolTip, const BaseSize<wxSize>& iconSize);

    // Replaces (and frees) the icon held.
    void setIcon(std::unique_ptr<SvgIcon> newIcon);
    const SvgIcon* getIcon() const { return icon.get(); }
    void setWithAlpha(bool value) { withAlpha = value; }
    void setHoverSensitive(bool value) { hoverSensitive = value; }
    // The percent the icon is drawn at now.
    int getPercent() const;

    wxSize calcSize(wxDC* dc) override;
    wxString getToolTip(const wxPoint& position) const override;
    void draw() override;

private:
    std::unique_ptr<SvgIcon> icon;
    wxString toolTip;
    BaseSize<wxSize> iconSize;
    bool withAlpha = false;
    int plainPercent = 100;
    int hoveredPercent = 100;
    int restingPercent = 50;
    bool hoverSensitive = true;
};

// A text in one font kind, wrapped to the element's width (at most 20 lines,
// the last ending with the ellipsis when the text goes on), with paddings on
// both sides, centred in the element when the element is larger.
class PaintedLabel : public Painted {
public:
    static constexpr int maxLines = 20;
    // The line width of a label that has no width of its own.
    static constexpr int unlimitedWidth = 5000;

    PaintedLabel(double scale, const int& elementStyle, int layer, const wxString& text, const wxString& toolTip);
    static std::unique_ptr<PaintedLabel> create(double scale, const int& elementStyle, const wxString& text,
                                                const wxString& toolTip);

    const wxString& getText() const { return text; }
    int getFontKind() const { return fontKind; }
    const wxColour& getHoverColour() const { return hoverColour; }
    const WrappedText& getLayout() const { return layout; }
    // The measured text block: its width includes both paddings.
    wxSize getTextSize() const { return {textWidth, textHeight}; }
    // The colour the text is drawn in now.
    wxColour getTextColour() const;

    void setFontKind(const int& kind) { fontKind = kind; }
    void setLeftPadding(const BaseSize<int>& value) { bindInt(leftPadding, value); }
    void setRightPadding(const BaseSize<int>& value) { bindInt(rightPadding, value); }
    void setPadding(const BaseSize<int>& value);
    void setHoverColour(const wxColour& colour) { hoverColour = colour; }

    // Wraps the text in the font kind; without a DC it measures in a memory
    // DC of its own, so a label can size itself anywhere (in a container too).
    wxSize calcSize(wxDC* dc) override;
    wxString getToolTip(const wxPoint& position) const override;
    void draw() override;

private:
    wxSize measure(wxDC& dc);

    wxString text;
    wxString toolTip;
    int fontKind = 20;
    wxColour hoverColour;
    int* leftPadding;
    int* rightPadding;
    WrappedText layout;
    int textWidth = 0;
    int textHeight = 0;
};

// A label in the link style that carries its target address; opening it is
// the owner's business.
class PaintedHyperlink : public PaintedLabel {
public:
    PaintedHyperlink(double scale, const int& elementStyle, int layer, const wxString& text, const wxString& url,
                     const wxString& toolTip);
    static std::unique_ptr<PaintedHyperlink> create(double scale, const int& elementStyle, const wxString& text,
                                                    const wxString& url, const wxString& toolTip);

    const wxString& getUrl() const { return url; }

private:
    wxString url;
};

// The link style: underlined text font, a light blue turning white while
// hovered, the hand cursor.
void applyHyperlinkStyle(PaintedLabel& label);
