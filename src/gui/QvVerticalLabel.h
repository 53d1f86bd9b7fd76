// A narrow label whose text runs from the bottom edge upward (turned by 90
// degrees), centred across the label; it never wraps and never shortens, so
// a text longer than the label is clipped at the top edge.
#pragma once

#include "gui/PPISupport.h"
#include "gui/ShapedTextCache.h"

#include <wx/window.h>

class wxPaintEvent;

class QvVerticalLabel : public wxWindow, public PPISupport {
public:
    QvVerticalLabel(wxWindow* parent, const wxString& text);

    // The text shows at the next repaint; the best size is not recomputed.
    void setText(const BaseSize<wxString>& text);
    void setFontKind(int kind);
    void setTextColour(const wxColour& colour) { textColour = colour; }

    const wxString& getText() const { return *labelText; }
    int getFontKind() const { return fontKind; }

protected:
    wxSize DoGetBestSize() const override;
    void afterRescale() override;

private:
    void onPaint(wxPaintEvent& event);

    int fontKind;
    wxColour textColour{36, 36, 36};
    wxString* labelText;
    int* labelWidth;
    // The text measured and shaped once: a caption beside a table repaints
    // with every scroll step of it.
    wxString measuredText;
    wxFont measuredFont;
    wxSize measuredExtent;
    ShapedTextCache shapes{4};
};
