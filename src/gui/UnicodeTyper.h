// Entry of a character by its decimal code (Alt held, digits on the numeric
// keypad): the digits become a code point, and a code point that a text can
// hold is written into the text control that has the keyboard focus.
#pragma once

#include <cstdint>
#include <vector>

class wxWindow;

// The numeric-keypad key codes (WXK_NUMPAD0..9) in typing order read as a
// decimal number; other key codes are skipped. Saturates above the Unicode
// range, so a long digit run cannot wrap around to a harmless-looking code.
std::uint32_t numpadCodesToNumber(const std::vector<int>& keyCodes);

// Whether the code point may go into a text: what isAllowedInputCharacter
// lets into a document, without tab and line ends.
bool isTypeableCodePoint(std::uint32_t code);

// Inserts the character at the insertion point of `target` (by default the
// focused window) when that is a text control and the code is typeable; says
// whether it did.
bool typeUnicodeCharacter(std::uint32_t code, wxWindow* target = nullptr);
