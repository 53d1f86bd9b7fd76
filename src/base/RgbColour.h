// A colour as the model keeps it: red, green and blue, or no colour at all
// (the default). The windows turn it into the toolkit's colour where they
// draw (gui/RgbColours.h).
#pragma once

#include <string>
#include <string_view>

class RgbColour {
public:
    constexpr RgbColour() = default;
    constexpr RgbColour(unsigned char red, unsigned char green, unsigned char blue)
        : r(red), g(green), b(blue), set(true)
    {
    }

    constexpr bool isOk() const { return set; }
    constexpr unsigned char red() const { return r; }
    constexpr unsigned char green() const { return g; }
    constexpr unsigned char blue() const { return b; }
    // 0xRRGGBB; 0 for no colour.
    constexpr int rgb() const { return set ? (r << 16) | (g << 8) | b : 0; }

    // "#RRGGBB" in capitals; empty for no colour.
    std::wstring html() const;
    // "#RRGGBB" (either case) or "rgb(r, g, b)"; no colour for anything else.
    static RgbColour fromString(std::wstring_view text);

    constexpr bool operator==(const RgbColour&) const = default;

private:
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    bool set = false;
};
