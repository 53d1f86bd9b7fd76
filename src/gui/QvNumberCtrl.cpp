#include "gui/QvNumberCtrl.h"

#include <wx/valtext.h>

#include <algorithm>
#include <climits>

int parseLeadingInt(const wxString& text)
{
    auto it = text.begin();
    while (it != text.end() && wxIsspace(*it))
        ++it;
    bool negative = false;
    if (it != text.end() && (*it == '+' || *it == '-')) {
        negative = *it == '-';
        ++it;
    }
    long long value = 0;
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it) {
        value = value * 10 + (*it - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    value = negative ? -value : value;
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

QvNumberCtrl::QvNumberCtrl(wxWindow* parent, wxWindowID id, int value) : QvTextCtrl(parent, id, "0", false)
{
    getTextCtrl()->SetWindowStyle(wxNO_BORDER | wxTE_PROCESS_ENTER | wxTE_RIGHT);
    setValue(value);
    getTextCtrl()->SetValidator(wxTextValidator(wxFILTER_NUMERIC));
    getTextCtrl()->Bind(wxEVT_KILL_FOCUS, &QvNumberCtrl::onKillFocus, this);
}

void QvNumberCtrl::setValue(int value)
{
    QvTextCtrl::setValue(wxString::Format(format, value));
}

int QvNumberCtrl::getValue() const
{
    return parseLeadingInt(getText());
}

void QvNumberCtrl::setFormat(const wxString& newFormat)
{
    const int value = getValue();
    format = newFormat;
    setValue(value);
}

void QvNumberCtrl::setRange(int newMinimum, int newMaximum)
{
    minimum = newMinimum;
    maximum = newMaximum;
}

void QvNumberCtrl::showClamped(int low, bool exact)
{
    const int value = getValue();
    const int clamped = value < low ? low : std::min(value, maximum);
    if (exact ? getText() == wxString::Format(format, clamped) : clamped == value)
        return;
    setValue(clamped);
    if (QvTextCtrlCommand* step = stepOfCurrentChange())
        updateStep(step);
}

void QvNumberCtrl::onText(wxCommandEvent& event)
{
    if (!isEnabled())
        return;
    QvTextCtrl::onText(event);
    // Enter takes the value over; while typing, a sign or an emptied field
    // may stand.
    if (event.GetEventType() == wxEVT_TEXT_ENTER)
        showClamped(minimum, true);
    else
        showClamped(std::min(minimum, 0), false);
}

void QvNumberCtrl::commit()
{
    showClamped(minimum, true);
    QvTextCtrl::commit();
}

void QvNumberCtrl::onKillFocus(wxFocusEvent& event)
{
    commit();
    event.Skip();
}
