// The character classes and shapes of written time stamps, shared by the
// detection of a transcript's stamp form and the parser of the stamps it
// finds, so that both take the same characters for separators and digits:
// ICU's, whatever the process locale.
#pragma once

#include <string>

#include <boost/regex/icu.hpp>

namespace stamp_forms {

// Any punctuation character, or the non-breaking hyphen, which some word
// processors put into typed stamps.
inline const std::wstring P = L"[[:punct:]\u2011]";
inline const std::wstring DIGITS_1_2 = L"[[:digit:]]{1,2}";
inline const std::wstring DIGITS_1_3 = L"[[:digit:]]{1,3}";

// Perl syntax, case-sensitive.
boost::u32regex compile(const std::wstring& expression);
bool matchesWhole(const std::wstring& text, const boost::u32regex& expression);
// A decimal digit of any script.
bool isDigit(wchar_t c);

// Three numbers with any separators, optionally framed.
const boost::u32regex& threeNumbers();
// Three numbers whose two separators are the same character.
const boost::u32regex& sameSeparator();

} // namespace stamp_forms
