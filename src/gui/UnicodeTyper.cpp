/*
 * Turns keypad digits into a number and writes that code point into a text control, once both
 * control and code have passed their checks.
 */
#include "gui/UnicodeTyper.h"

#include "base/InputText.h"

#include <wx/defs.h>
#include <wx/textctrl.h>
#include <wx/window.h>

namespace {
constexpr std::uint32_t LAST_CODE_POINT = 0x10FFFF;
}

std::uint32_t numpadCodesToNumber(const std::vector<int>& keyCodes)
{
    std::uint32_t number = 0;
    for (const int code : keyCodes) {
        if (code < WXK_NUMPAD0 || code > WXK_NUMPAD9)
            continue;
        number = number * 10 + std::uint32_t(code - WXK_NUMPAD0);
        // Tested after each digit, so number is at most 1114111 before the next multiplication,
        // which then cannot overflow.
        if (number > LAST_CODE_POINT)
            return LAST_CODE_POINT + 1;
    }
    // Without digits this is 0, which isTypeableCodePoint refuses.
    return number;
}

bool isTypeableCodePoint(std::uint32_t code)
{
    // One character into a text field: no tab or line ends either.
    return code >= 0x20 && isAllowedInputCharacter(code);
}

bool typeUnicodeCharacter(std::uint32_t code, wxWindow* target)
{
    if (!target)
        target = wxWindow::FindFocus();
    // With no focused window the cast gives null too.
    auto* text = dynamic_cast<wxTextCtrl*>(target);
    if (!text || !text->IsEditable() || !isTypeableCodePoint(code))
        return false;
    text->WriteText(wxString(wxUniChar(code)));
    return true;
}
