// Conversions between the system's wide text (std::wstring, wxString) and the
// UTF-8 bytes that files, XML, zip entry names and the spreadsheet writer want.
//
// On Linux wchar_t holds one Unicode code point, so wide text is UTF-32 and
// every position in the model counts code points.
#pragma once

#include <string>

#include <wx/string.h>

// Wide characters of a toolkit string up to (not including) the first NUL.
std::wstring wstringFromWx(const wxString& text);

// One UTF-16 or UTF-32 unit appended as UTF-8, a lone surrogate or a value
// beyond Unicode as U+FFFD, for writers that build long texts in place.
void appendUtf8(std::string& out, wchar_t unit);

// The whole wide string (embedded NULs included) as UTF-8. A lone surrogate or
// a value beyond U+10FFFF is written as U+FFFD, so the result is always valid.
std::string utf8FromWString(const std::wstring& text);

// Characters up to the first NUL, as utf8FromWString.
std::string utf8FromWx(const wxString& text);

// The whole wide string as a toolkit string, invalid code points as U+FFFD.
wxString wxFromWString(const std::wstring& text);

// The bytes up to the first NUL byte; bytes that are not valid UTF-8 give an
// empty string.
wxString wxFromUtf8(const std::string& bytes);

// All bytes (embedded NULs included) decoded as UTF-8. Throws the utfcpp
// exceptions (all derived from utf8::exception): invalid_utf8 for a bad lead or
// continuation byte or an overlong form, invalid_code_point for an encoded
// surrogate or a value beyond U+10FFFF, not_enough_room for a cut-off sequence.
std::wstring wstringFromUtf8(const std::string& bytes);

// As wstringFromUtf8, but every invalid sequence becomes U+FFFD: for text from
// outside that must be kept rather than refused.
std::wstring wstringFromUtf8Lenient(const std::string& bytes);

// True when the bytes are valid UTF-8 throughout.
bool isValidUtf8(const std::string& bytes);
