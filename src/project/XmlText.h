// Internal to the XML reading code of this folder (it names Xerces types):
// include it only from .cpp files.
//
// Conversions between the parser's UTF-16 strings and the system's UTF-8 and
// wide strings. The parser only hands out well-formed text; a broken surrogate
// pair would still become U+FFFD rather than undefined behaviour.
#pragma once

#include <string>
#include <string_view>

#include <xercesc/util/XercesDefs.hpp>

std::string utf8FromXml(const XMLCh* text);
std::wstring wstringFromXml(const XMLCh* text);
std::u16string xmlFromUtf8(std::string_view text);
