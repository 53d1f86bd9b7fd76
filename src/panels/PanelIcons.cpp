/*
 * Builds small SVG pictures as strings: the shape helpers draw a pencil, a cross or a plus in a
 * given colour, iconSvg wraps the shapes in a common frame, and each public function keeps its
 * finished text in a function-local static. That text is built on the first call, and the returned
 * reference stays valid until the program's statics are destroyed.
 */
#include "panels/PanelIcons.h"

namespace {

// The body is inserted as it is, without escaping, so it must be well-formed SVG elements drawn
// for a box of 18 by 18 units.
std::string iconSvg(const std::string& body)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18" viewBox="0 0 18 18">)" + body
           + "</svg>";
}

std::string pencil(const char* colour)
{
    const std::string fill = std::string("fill=\"") + colour + "\"";
    return iconSvg("<path d=\"M3 15 L3.8 11.6 L12.2 3.2 L14.8 5.8 L6.4 14.2 Z\" " + fill + "/>"
                   "<path d=\"M13 2.4 L14.2 1.2 L16.8 3.8 L15.6 5 Z\" " + fill + "/>");
}

// The round caps add half the stroke width, 1.3, around each end: the strokes reach from 2.7 to
// 15.3 and stay inside the box.
std::string cross(const char* colour)
{
    return iconSvg(std::string("<path d=\"M4 4 L14 14 M14 4 L4 14\" stroke=\"") + colour
                   + "\" stroke-width=\"2.6\" stroke-linecap=\"round\"/>");
}

// Each bar is centred on 9, the middle of the box: 7.8 plus half of 2.4.
std::string plus(const char* colour)
{
    const std::string fill = std::string("fill=\"") + colour + "\"";
    return iconSvg("<rect x=\"7.8\" y=\"2\" width=\"2.4\" height=\"14\" " + fill + "/>"
                   "<rect x=\"2\" y=\"7.8\" width=\"14\" height=\"2.4\" " + fill + "/>");
}

} // namespace

const std::string& whitePencilIconSvg()
{
    static const std::string svg = pencil("#ffffff");
    return svg;
}

const std::string& darkPencilIconSvg()
{
    static const std::string svg = pencil("#3a3a3a");
    return svg;
}

const std::string& whiteDeleteIconSvg()
{
    static const std::string svg = cross("#ffffff");
    return svg;
}

const std::string& redDeleteIconSvg()
{
    static const std::string svg = cross("#e03c31");
    return svg;
}

const std::string& whiteCommentIconSvg()
{
    static const std::string svg =
        iconSvg(R"(<path d="M2 3 H16 V12 H8 L4.5 15.5 V12 H2 Z" fill="#ffffff"/>)");
    return svg;
}

const std::string& darkPlusIconSvg()
{
    static const std::string svg = plus("#3a3a3a");
    return svg;
}

const std::string& whitePlusIconSvg()
{
    static const std::string svg = plus("#ffffff");
    return svg;
}

// The dots lie 5.5 apart around the centre at 9, which leaves a gap of 2.1 between circles of
// radius 1.7.
const std::string& whiteKebabIconSvg()
{
    static const std::string svg = iconSvg(R"(<circle cx="9" cy="3.5" r="1.7" fill="#ffffff"/>)"
                                           R"(<circle cx="9" cy="9" r="1.7" fill="#ffffff"/>)"
                                           R"(<circle cx="9" cy="14.5" r="1.7" fill="#ffffff"/>)");
    return svg;
}

const std::string& darkEraserIconSvg()
{
    static const std::string svg =
        iconSvg(R"(<path d="M2.5 11.5 L9.5 4.5 L15 10 L10 15 H6 Z" fill="#3a3a3a"/>)"
                R"(<rect x="9" y="14" width="7" height="1.4" fill="#3a3a3a"/>)");
    return svg;
}

const std::string& whiteArrowLeftIconSvg()
{
    static const std::string svg = iconSvg("<path d=\"M11.5 3 L5.5 9 L11.5 15\" fill=\"none\" stroke=\"#ffffff\" "
                                           "stroke-width=\"2.4\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
    return svg;
}

// Mirrors the left arrow about the middle: x becomes 18 - x, so 11.5 turns into 6.5 and 5.5 into
// 12.5. Change both together.
const std::string& whiteArrowRightIconSvg()
{
    static const std::string svg = iconSvg("<path d=\"M6.5 3 L12.5 9 L6.5 15\" fill=\"none\" stroke=\"#ffffff\" "
                                           "stroke-width=\"2.4\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
    return svg;
}

const std::string& greyMagnifierIconSvg()
{
    static const std::string svg = iconSvg("<circle cx=\"7.5\" cy=\"7.5\" r=\"4.8\" fill=\"none\" stroke=\"#606060\" "
                                           "stroke-width=\"2\"/><path d=\"M11 11 L15.5 15.5\" stroke=\"#606060\" "
                                           "stroke-width=\"2.4\" stroke-linecap=\"round\"/>");
    return svg;
}
