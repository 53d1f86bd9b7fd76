// UTF-8 helpers shared by the readers of foreign formats, whose output must
// always be valid text.
#pragma once

#include <string>
#include <string_view>

namespace qv::rtf {

// U+FFFD in UTF-8.
inline constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
// U+2029, the paragraph separator, in UTF-8.
inline constexpr std::string_view kParagraphUtf8 = "\xE2\x80\xA9";

// Appends a code point as UTF-8; a surrogate or a value beyond U+10FFFF
// becomes U+FFFD.
void appendCodePoint(std::string& out, char32_t codePoint);

// Appends UTF-16 (ICU's and Xerces' text) as UTF-8; a lone surrogate becomes
// U+FFFD.
void appendUtf16(std::string& out, std::u16string_view units);
std::string utf8FromUtf16(std::u16string_view units);

} // namespace qv::rtf
