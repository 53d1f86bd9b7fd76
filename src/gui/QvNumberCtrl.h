// A text field for whole numbers: right-aligned, filtered to numeric
// characters and shown through a printf-style format. While the user types the
// value is held loosely in range (a lower bound above 0 would block typing its
// first digits); whenever the value is taken over (Enter, leaving the field,
// disabling it) it is held strictly in range and shown again through the
// format, so the text shown is always the value used.
#pragma once

#include "gui/QvTextCtrl.h"

class wxFocusEvent;

class QvNumberCtrl : public QvTextCtrl {
public:
    QvNumberCtrl(wxWindow* parent, wxWindowID id, int value);

    // Shows the value through the format, without a change event.
    void setValue(int value);
    // The text read as a decimal integer: leading white space and one sign,
    // then digits up to the first other character; 0 without digits. Held to
    // the range of int.
    int getValue() const;
    wxString getText() const { return QvTextCtrl::getValue(); }
    // Stores the format and shows the current value again through it.
    void setFormat(const wxString& format);
    // The shown value is not touched.
    void setRange(int minimum, int maximum);
    int getMin() const { return minimum; }
    int getMax() const { return maximum; }

    // Shows the value held strictly in range before the text-enter event.
    void commit() override;

protected:
    void onText(wxCommandEvent& event) override;
    virtual void onKillFocus(wxFocusEvent& event);

private:
    // Shows the value held to [low, maximum] (below low wins) when it is out
    // of that range; with `exact` also when the text is not the formatted
    // value ("1e5", "7"). The undo step of the change being handled records
    // the result, so the correction never becomes a step of its own.
    void showClamped(int low, bool exact);

    int minimum = 0;
    int maximum = 100;
    wxString format = "%02d";
};

// The integer at the start of the text as the number field reads it.
int parseLeadingInt(const wxString& text);
