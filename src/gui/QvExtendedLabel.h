// The owner-drawn label: one text in the font of a font kind, on one line or
// wrapped over at most 20 lines, shortened with an ellipsis where it does not
// fit. Its text is kept per element style, so narrow layouts can carry a
// shorter one. It can take the focus and then draws in a focus colour.
#pragma once

#include "gui/DrawingSupport.h"
#include "gui/Fonts.h"
#include "gui/PPISupport.h"

#include <wx/window.h>

class wxFocusEvent;
class wxSizeEvent;

class QvExtendedLabel : public wxWindow, public PPISupport, public DrawingSupport {
public:
    static constexpr int maxLines = 20;

    QvExtendedLabel(wxWindow* parent, const wxString& text);

    const wxString& getText() const { return *labelText; }
    bool isMultiline() const { return multiline; }

    // The wrap and the height follow through a posted size event.
    void setText(const BaseSize<wxString>& text);
    void setText(const wxString& text) { setText(BaseSize<wxString>(text)); }
    void setFontKind(int kind);
    void setTextColour(const wxColour& colour) { textColour = colour; }
    void setFocusColour(const wxColour& colour) { focusColour = colour; }
    void setMultiline(bool value) { multiline = value; }
    // The best size becomes that of the text wrapped for a width of 20.
    void setCompactBestSize(bool value) { compactBestSize = value; }
    // A lower text is centred vertically in the minimum height.
    void setMinHeight(const BaseSize<int>& value);
    void setFocusable(bool value);

    bool AcceptsFocus() const override { return focusable; }
    void draw() override;

    // The size of the text laid out for the available width, drawn into dc
    // unless measureOnly.
    wxSize layoutText(wxDC& dc, bool measureOnly, int width);

protected:
    wxSize DoGetBestSize() const override;
    void afterRescale() override;

private:
    void onSize(wxSizeEvent& event);
    void onFocusChange(wxFocusEvent& event);

    int fontKind = TEXT_FONT_BOLD;
    wxString* labelText;
    wxColour textColour{36, 36, 36};
    wxColour focusColour{36, 36, 36};
    bool multiline = false;
    bool compactBestSize = false;
    int* minHeight;
    bool focusable = false;
    // The size of the last size event.
    wxSize sizeShown;
};
