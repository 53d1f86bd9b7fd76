// The characters an XML 1.0 document can hold, for every export that writes
// XML text.
#pragma once

// XML 1.0 has no way to write the C0 controls other than tab, line feed and
// carriage return, nor U+FFFE and U+FFFF: a part holding one does not parse,
// so Word, LibreOffice and the browsers refuse the whole document.
inline bool isXmlChar(wchar_t c)
{
    if (c < 0x20)
        return c == L'\t' || c == L'\n' || c == L'\r';
    return c != 0xFFFE && c != 0xFFFF;
}
