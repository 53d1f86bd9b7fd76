// The icons of the managers' buttons, as SVG text.
#pragma once

#include <string>

// A white plus on a transparent ground.
const std::string& plusIconSvg();
// White, pointing down: the subtree is open.
const std::string& arrowOpenIconSvg();
// Grey, pointing right: the subtree is collapsed.
const std::string& arrowClosedIconSvg();
