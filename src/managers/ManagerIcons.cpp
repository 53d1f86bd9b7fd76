/*
 * Holds each icon as an SVG string that is built on its first request and shared by later callers.
 */
#include "managers/ManagerIcons.h"

// The reference stays valid until the program ends. Both bars are centred: 14.5 plus half of 3 is
// 16, the middle of the view box.
const std::string& plusIconSvg()
{
    static const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">)"
        R"(<rect x="14.5" y="5" width="3" height="22" fill="#ffffff"/>)"
        R"(<rect x="5" y="14.5" width="22" height="3" fill="#ffffff"/></svg>)";
    return svg;
}

const std::string& arrowOpenIconSvg()
{
    static const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18" viewBox="0 0 18 18">)"
        R"(<path d="M4 6 L14 6 L9 12 Z" fill="#ffffff"/></svg>)";
    return svg;
}

const std::string& arrowClosedIconSvg()
{
    static const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18" viewBox="0 0 18 18">)"
        R"(<path d="M6 4 L12 9 L6 14 Z" fill="#a0a0a0"/></svg>)";
    return svg;
}
