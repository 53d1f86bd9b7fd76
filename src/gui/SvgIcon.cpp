#include "gui/SvgIcon.h"

#include "gui/DrawingUtils.h"

#include <wx/bmpbndl.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <tuple>

namespace {

// Taller renderings than this are refused: no icon needs them, and a
// malformed document must not make us allocate without bound.
constexpr int kMaxRenderHeight = 8192;

// One pixel as NanoSVG hands it out: straight (not premultiplied) alpha.
struct SourcePixel {
    unsigned char r, g, b, a;
};

// The document's width and height in px, read the way NanoSVG reads them:
// the width and height attributes of the svg element (unit-less or px),
// else the viewBox.
std::optional<std::pair<double, double>> documentSize(const std::string& svg)
{
    static const std::regex svgTag(R"(<svg\b[^>]*>)", std::regex::icase);
    std::smatch tag;
    if (!std::regex_search(svg, tag, svgTag))
        return std::nullopt;
    const std::string element = tag.str();
    // Built once: making a pattern costs more than reading an icon.
    static const std::regex widthPattern(R"(\swidth\s*=\s*["']\s*([0-9.]+)\s*(px)?\s*["'])");
    static const std::regex heightPattern(R"(\sheight\s*=\s*["']\s*([0-9.]+)\s*(px)?\s*["'])");
    const auto attribute = [&element](const std::regex& pattern) -> std::optional<double> {
        std::smatch value;
        if (!std::regex_search(element, value, pattern))
            return std::nullopt;
        return std::atof(value.str(1).c_str());
    };
    std::optional<double> width = attribute(widthPattern);
    std::optional<double> height = attribute(heightPattern);
    static const std::regex viewBox(
        R"(\sviewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+)\s*["'])");
    std::smatch box;
    if ((!width || !height) && std::regex_search(element, box, viewBox)) {
        width = width.value_or(std::atof(box.str(1).c_str()));
        height = height.value_or(std::atof(box.str(2).c_str()));
    }
    if (!width || !height || !(*width > 0) || !(*height > 0))
        return std::nullopt;
    return std::make_pair(*width, *height);
}

// wx 3.2 on GTK hands out its SVG renderings premultiplied although GTK
// bitmaps keep straight alpha (half-covered white reads back as grey): undo it.
unsigned char straight(unsigned char channel, unsigned char alpha)
{
    if (alpha == 0 || alpha == 255)
        return channel;
    return static_cast<unsigned char>(std::min(255, (channel * 255 + alpha / 2) / alpha));
}

// Says once per distinct text that it could not be drawn.
void reportUnusable(const std::string& svg)
{
    static std::set<std::size_t> reported;
    if (reported.insert(std::hash<std::string>{}(svg)).second)
        wxLogWarning("An icon could not be drawn: its SVG text (%zu bytes) holds no picture with a size.",
                     svg.size());
}

// Rasterises the document fitted to `width`, into exactly width × height
// pixels. Empty when the text holds no usable picture.
std::optional<std::vector<SourcePixel>> rasterise(const std::string& svg, int width, int height)
{
    if (width <= 0 || height <= 0)
        return std::vector<SourcePixel>();
    const auto size = documentSize(svg);
    if (!size) {
        reportUnusable(svg);
        return std::nullopt;
    }
    // The toolkit fits the picture into the box by the smaller of the two
    // scales; a box tall enough for the whole picture at width / document
    // width makes that the scale, as the icons are drawn.
    const double scale = width / size->first;
    const int fullHeight = std::max(1, int(std::ceil(size->second * scale - 1e-9)));
    if (fullHeight > kMaxRenderHeight) {
        reportUnusable(svg);
        return std::nullopt;
    }
    const wxBitmapBundle bundle = wxBitmapBundle::FromSVG(svg.c_str(), wxSize(width, fullHeight));
    const wxBitmap rendered = bundle.IsOk() ? bundle.GetBitmap(wxSize(width, fullHeight)) : wxBitmap();
    if (!rendered.IsOk()) {
        reportUnusable(svg);
        return std::nullopt;
    }
    const wxImage image = rendered.ConvertToImage();
    std::vector<SourcePixel> pixels(std::size_t(width) * std::size_t(height), SourcePixel{0, 0, 0, 0});
    const int rows = std::min(height, image.GetHeight());
    const int columns = std::min(width, image.GetWidth());
    // Straight from the image's buffers: the per-pixel accessors check each
    // call, which costs more than the work at icon sizes.
    const unsigned char* rgb = image.GetData();
    const unsigned char* alphas = image.HasAlpha() ? image.GetAlpha() : nullptr;
    const std::size_t stride = std::size_t(image.GetWidth());
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const std::size_t at = std::size_t(y) * stride + std::size_t(x);
            const unsigned char alpha = alphas ? alphas[at] : 255;
            pixels[std::size_t(y) * width + x] = {straight(rgb[3 * at], alpha), straight(rgb[3 * at + 1], alpha),
                                                  straight(rgb[3 * at + 2], alpha), alpha};
        }
    }
    return pixels;
}

// Every button draws its icon anew, and a popup of rows makes the same few
// icons at the same sizes over and over: the pixels are kept per text and
// size. Icons are few; the bound only guards against a caller that makes
// endless new ones.
const std::optional<std::vector<SourcePixel>>& rasteriseKept(const std::string& svg, int width, int height)
{
    using Key = std::tuple<std::string, int, int>;
    static std::map<Key, std::optional<std::vector<SourcePixel>>> kept;
    constexpr std::size_t kMaxKept = 512;
    Key key{svg, width, height};
    const auto found = kept.find(key);
    if (found != kept.end())
        return found->second;
    if (kept.size() >= kMaxKept)
        kept.clear();
    return kept.emplace(std::move(key), rasterise(svg, width, height)).first->second;
}

unsigned char clampChannel(double value)
{
    // Truncated toward zero, then limited: -25.5 becomes 0, 127.5 becomes 127.
    return static_cast<unsigned char>(std::clamp(std::trunc(value), 0.0, 255.0));
}

} // namespace

namespace {

// The pixels on a transparent image of their size, their opacity scaled.
wxBitmap withAlpha(const std::optional<std::vector<SourcePixel>>& pixels, int width, int height, int percent)
{
    wxImage image(width, height);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), width * height, 0);
    if (pixels) {
        const int scale = std::max(percent, 0);
        unsigned char* rgb = image.GetData();
        unsigned char* alphas = image.GetAlpha();
        for (std::size_t i = 0; i < pixels->size(); ++i) {
            const SourcePixel& p = (*pixels)[i];
            rgb[3 * i] = p.r;
            rgb[3 * i + 1] = p.g;
            rgb[3 * i + 2] = p.b;
            alphas[i] = static_cast<unsigned char>(std::min(p.a * scale / 100, 255));
        }
    }
    return wxBitmap(image, 32);
}

} // namespace

wxBitmap renderSvgWithAlpha(const std::string& svg, int width, int height, int percent)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    return withAlpha(rasteriseKept(svg, width, height), width, height, percent);
}

wxBitmap renderSvgOnColour(const std::string& svg, int width, int height, int percent, const wxColour& background)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    wxImage image(width, height);
    const double back[3] = {double(background.Red()), double(background.Green()), double(background.Blue())};
    const auto& pixels = rasteriseKept(svg, width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!pixels) {
                image.SetRGB(x, y, background.Red(), background.Green(), background.Blue());
                continue;
            }
            const SourcePixel& p = (*pixels)[std::size_t(y) * width + x];
            const double a = p.a / 255.0;
            double channel[3] = {double(p.r), double(p.g), double(p.b)};
            if (isDarkRgb(p.r, p.g, p.b)) {
                // Dark parts move toward white as the icon fades.
                const double m = (percent + 10) / 100.0;
                for (double& c : channel)
                    c = m * c + (1 - m) * 255;
            } else {
                for (double& c : channel)
                    c = c * percent / 100;
            }
            unsigned char out[3];
            for (int i = 0; i < 3; ++i)
                out[i] = clampChannel(back[i] * (1 - a) + channel[i] * a);
            image.SetRGB(x, y, out[0], out[1], out[2]);
        }
    }
    return wxBitmap(image, 24);
}

SvgIcon::SvgIcon(std::string svg) : m_svg(std::move(svg)) {}

void SvgIcon::setSvg(std::string svg)
{
    m_svg = std::move(svg);
    for (auto& [size, byPercent] : m_alphaBitmaps)
        for (auto& [percent, bitmap] : byPercent)
            bitmap = renderSvgWithAlpha(m_svg, size.x, size.y, percent);
    for (auto& [size, byPercent] : m_composedBitmaps)
        for (auto& [percent, byColour] : byPercent)
            for (auto& [colour, bitmap] : byColour)
                bitmap = renderSvgOnColour(m_svg, size.x, size.y, percent, colour);
}

wxBitmap SvgIcon::getBitmap(const wxSize& size, int percent, const wxColour& background, bool withAlpha) const
{
    if (withAlpha) {
        wxBitmap& bitmap = m_alphaBitmaps[size][percent];
        if (!bitmap.IsOk())
            bitmap = renderSvgWithAlpha(m_svg, size.x, size.y, percent);
        return bitmap;
    }
    wxBitmap& bitmap = m_composedBitmaps[size][percent][background];
    if (!bitmap.IsOk())
        bitmap = renderSvgOnColour(m_svg, size.x, size.y, percent, background);
    return bitmap;
}

namespace {

// The application's picture: a rounded square in the brand red with a light
// speech mark, drawn for us; scaled to each icon size.
const char* const kApplicationSvg = R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="64px" height="64px" viewBox="0 0 64 64">
  <title>app/quarvelyn</title>
  <rect x="2" y="2" width="60" height="60" rx="12" ry="12" fill="#FF1954"/>
  <path d="M14 16 H50 A4 4 0 0 1 54 20 V40 A4 4 0 0 1 50 44 H30 L20 53 V44 H14 A4 4 0 0 1 10 40 V20 A4 4 0 0 1 14 16 Z" fill="#FFFFFF"/>
  <rect x="18" y="24" width="28" height="4" fill="#242424"/>
  <rect x="18" y="32" width="18" height="4" fill="#242424"/>
</svg>
)";

} // namespace

const wxIconBundle& getApplicationIcons()
{
    static const wxIconBundle bundle = [] {
        wxIconBundle icons;
        for (const int side : {16, 32, 48, 64, 128, 256}) {
            wxIcon icon;
            // Drawn once for the bundle, which keeps them: not kept again
            // beside the buttons' icons (the largest alone is 256 KB).
            icon.CopyFromBitmap(withAlpha(rasterise(kApplicationSvg, side, side), side, side, 100));
            icons.AddIcon(icon);
        }
        return icons;
    }();
    return bundle;
}
