// Whether bytes without a byte-order mark are UTF-16, and in which byte order.
//
// The evidence, in the order it decides:
// 1. A file that is valid UTF-8 and less than a third control bytes (NULs
//    and other C0 controls) is UTF-8: two ASCII letters read as one UTF-16
//    unit make an ideograph, so a plain English text, with a stray NUL or
//    not, would otherwise "decode" as Chinese.
// 2. Each byte order is read as UTF-16 (up to a sample's end), counting the
//    units that no text holds (lone surrogates, controls, unassigned and
//    private code points), the units of the first 256 code points (spaces,
//    digits and line ends, which texts of every script have: a zero high
//    byte), the other units with a zero low byte, the other units made of
//    two bytes of plain ASCII text, and the letters of each script.
// 3. A byte order is taken when hardly a unit is no text, some unit has a
//    zero high byte (single-byte encodings such as Latin-1 and Windows-1252
//    have no zero bytes) and more than a zero low one, most units beyond
//    ASCII are not two ASCII bytes (which a single-byte text read two bytes
//    at a time gives), and most letters are of one or two scripts (Chinese
//    and Japanese count as one).
//    Of two such orders the one with fewer units that are no text wins, and
//    of two as good the one with more zero high bytes.
// A trailing odd byte is left out of the reading and reported, not a reason
// to read the file otherwise.
#pragma once

#include <string_view>

namespace qv::import {

struct Utf16Recognition {
    // "UTF-16LE" or "UTF-16BE"; null when the bytes are not UTF-16.
    const char* encoding = nullptr;
    // The bytes are UTF-16 but for one byte after the last whole unit.
    bool oddLastByte = false;
};

Utf16Recognition recogniseUnmarkedUtf16(std::string_view bytes);

} // namespace qv::import
