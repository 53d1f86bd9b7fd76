// The plain text label on the native static text. It keeps its full text and
// wraps it again on every change of its width, or to a width its owner asks
// for. A fixed-width label never wraps: it shows its text on one line in the
// width it is given and ends what does not fit with an ellipsis. Labels never
// take the keyboard focus.
#pragma once

#include <wx/stattext.h>

class wxEraseEvent;
class wxSizeEvent;

class QvLabel : public wxStaticText {
public:
    QvLabel(wxWindow* parent, const wxString& text, bool fixedWidth = false);
    ~QvLabel() override;

    const wxString& getFullText() const { return fullText; }
    int getLastWidth() const { return lastWidth; }

    // A new text shows unwrapped on one line, sized to its best size, until the
    // next wrap. The current text again changes nothing.
    void setText(const wxString& text);
    // Wraps the full text to the width; the label takes the width the wrapped
    // text needs (never more than asked for) and its height, as minimum size.
    void wrapToWidth(int width);
    // wrapToWidth, or for a fixed-width label: the width as given and the text
    // height, as maximum size.
    void setWrapWidth(int width);
    // The full text unwrapped again (for measuring its one-line width).
    void resetText();
    // Follows the kind's font through element style changes.
    void setFontKind(int kind);

    void SetLabel(const wxString& label) override { wxStaticText::SetLabel(label); }
    // The owner's minimum: every wrap and new text keeps the label at least
    // this large (a row height, a column width).
    void SetMinSize(const wxSize& size) override;
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

protected:
    // The extent of the shown lines in the label's font. The native control's
    // own answer can lag behind a font set before the label was first shown,
    // and would then cut every wrapped line short.
    wxSize DoGetBestSize() const override;

private:
    void onSize(wxSizeEvent& event);
    void onEraseBackground(wxEraseEvent& event);
    void showFullText();
    // The extent of the lines shown now, at least the owner's minimum,
    // whatever size an earlier wrap gave the label.
    wxSize shownTextSize() const;

    wxString fullText;
    bool fixedWidth;
    // No width yet: the first size event with a real width wraps.
    int lastWidth = -1;
    wxSize ownerMinimum = wxDefaultSize;

    wxDECLARE_EVENT_TABLE();
};
