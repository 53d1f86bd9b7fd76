/*
 * Does arithmetic on sizes that vary by element style and on plain rectangles. The BaseSize
 * operators hand a small operation to combineStyles, which applies it to the bases and again for
 * each overridden style, and return a new value. Integer sums, differences and products wrap on
 * overflow; quotients of style values are rounded, those of rectangles truncated.
 */
#include "gui/BaseSize.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace base_size_detail {

int roundedQuotient(int a, int b)
{
    if (b == 0)
        return 0;
    // std::round rounds halves away from zero; only INT_MIN / -1 leaves the range.
    const double quotient = std::round(static_cast<double>(a) / static_cast<double>(b));
    // INT_MIN / -1 gives 2147483648, one above the largest int, so the result is held at
    // 2147483647; converting it unchecked would be undefined.
    if (quotient > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(quotient);
}

int wrappingSum(int a, int b)
{
    // Unsigned arithmetic works modulo 2^32 and the cast back keeps the bit pattern: 2147483647 +
    // 1 becomes -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

int wrappingDifference(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

int wrappingProduct(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

} // namespace base_size_detail

using base_size_detail::combineStyles;

// A side without an override for a style enters with its base: if a is 10 with 6 for style 0, and
// b is 4 with 8 for style 2, the sum has base 14, style 0 at 6 + 4 = 10 and style 2 at 10 + 8 =
// 18.
BaseSize<int> operator+(const BaseSize<int>& a, const BaseSize<int>& b)
{
    return combineStyles<int>(base_size_detail::wrappingSum, a, b);
}

BaseSize<int> operator-(const BaseSize<int>& a, const BaseSize<int>& b)
{
    return combineStyles<int>(base_size_detail::wrappingDifference, a, b);
}

BaseSize<int> operator*(const BaseSize<int>& a, const BaseSize<int>& b)
{
    return combineStyles<int>(base_size_detail::wrappingProduct, a, b);
}

// Rounds separately for each style: 7 / 2 gives 4 and -7 / 2 gives -4. A zero in b makes only that
// style's result 0.
BaseSize<int> operator/(const BaseSize<int>& a, const BaseSize<int>& b)
{
    return combineStyles<int>(base_size_detail::roundedQuotient, a, b);
}

BaseSize<int> operator/(const BaseSize<int>& a, int divisor)
{
    return combineStyles<int>([divisor](int value) { return base_size_detail::roundedQuotient(value, divisor); }, a);
}

BaseSize<wxString> operator+(const BaseSize<wxString>& a, const BaseSize<wxString>& b)
{
    return combineStyles<wxString>([](const wxString& left, const wxString& right) { return left + right; }, a, b);
}

BaseSize<wxSize> makeSize(const BaseSize<int>& width, const BaseSize<int>& height)
{
    return combineStyles<wxSize>([](int w, int h) { return wxSize(w, h); }, width, height);
}

BaseSize<wxPoint> makePoint(const BaseSize<int>& x, const BaseSize<int>& y)
{
    return combineStyles<wxPoint>([](int px, int py) { return wxPoint(px, py); }, x, y);
}

// An override in one of the four values is enough to give the rectangle that style; the others
// then enter with their bases.
BaseSize<wxRect> makeRect(const BaseSize<int>& x, const BaseSize<int>& y, const BaseSize<int>& width,
                          const BaseSize<int>& height)
{
    return combineStyles<wxRect>([](int rx, int ry, int w, int h) { return wxRect(rx, ry, w, h); }, x, y, width,
                                 height);
}

BaseSize<int> widthOf(const BaseSize<wxSize>& size)
{
    return combineStyles<int>([](const wxSize& s) { return s.x; }, size);
}

BaseSize<int> heightOf(const BaseSize<wxSize>& size)
{
    return combineStyles<int>([](const wxSize& s) { return s.y; }, size);
}

namespace {

template <class Operation>
wxRect eachComponent(const wxRect& rect, Operation operation)
{
    return {operation(rect.x), operation(rect.y), operation(rect.width), operation(rect.height)};
}

} // namespace

wxRect operator*(const wxRect& rect, int factor)
{
    return eachComponent(rect, [factor](int v) { return base_size_detail::wrappingProduct(v, factor); });
}

// Moves the rectangle as well as shrinking it: (10, 20, 30, 40) - 5 gives (5, 15, 25, 35), not a
// rectangle inset on all sides.
wxRect operator-(const wxRect& rect, int amount)
{
    return eachComponent(rect, [amount](int v) { return base_size_detail::wrappingDifference(v, amount); });
}

wxRect operator/(const wxRect& rect, int divisor)
{
    // INT_MIN / -1 is the one quotient that overflows: it wraps like the others.
    return eachComponent(rect, [divisor](int v) {
        if (divisor == 0)
            return 0;
        // Truncation gives -3 for -7 / 2, where roundedQuotient gives -4. For -1 the value is
        // negated as 0 - v, so INT_MIN stays INT_MIN.
        return divisor == -1 ? base_size_detail::wrappingDifference(0, v) : v / divisor;
    });
}

wxRect operator-(const wxRect& a, const wxRect& b)
{
    using base_size_detail::wrappingDifference;
    return {wrappingDifference(a.x, b.x), wrappingDifference(a.y, b.y), wrappingDifference(a.width, b.width),
            wrappingDifference(a.height, b.height)};
}
