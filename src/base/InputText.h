// The one gate through which typed, Alt-coded and pasted characters reach a
// document. A project is saved as XML 1.0 and a text marks its time stamps
// with a private character, so anything that would make the saved file
// invalid, or fake a time stamp, is kept out here: a project saved after any
// edit always loads again.
#pragma once

#include <string>
#include <string_view>

// Whether the character may stand in a document as entered text: tab, line
// feed and the paragraph separator pass; other control characters (C0 and C1,
// carriage return too: paste turns line ends into paragraphs first), surrogate
// halves, U+FFFE, U+FFFF, values beyond U+10FFFF and the time-mark character
// do not.
bool isAllowedInputCharacter(char32_t character);

// The text with every character that isAllowedInputCharacter refuses dropped,
// and the line separator U+2028 turned into a line feed (the documents know
// only line feeds and paragraph separators as breaks).
std::wstring filterInputText(std::wstring_view text);
