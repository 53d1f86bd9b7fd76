// The model's colours on the toolkit and back: no colour is the toolkit's
// invalid colour.
#pragma once

#include "base/RgbColour.h"

#include <wx/colour.h>

inline wxColour toWxColour(const RgbColour& colour)
{
    return colour.isOk() ? wxColour(colour.red(), colour.green(), colour.blue()) : wxColour();
}

inline RgbColour toRgbColour(const wxColour& colour)
{
    return colour.IsOk() ? RgbColour(colour.Red(), colour.Green(), colour.Blue()) : RgbColour();
}
