// Sizes that depend on the element style: one base value with optional
// overrides for the styles 0 (compact), 1 and 2 (wide). Every pixel length,
// padding, border, font point size and a few texts of the interface are held
// this way; the scaling code reads the value for the current style and
// multiplies it by the screen's scale factor.
#pragma once

#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <concepts>
#include <map>
#include <memory>
#include <set>
#include <utility>

class wxSizerItem;

// The sizer items whose spacer or border a PPISupport keeps scaled. The
// PPISupport owns the set; the BaseSize carried by each item as user data only
// observes it, so an item that outlives its PPISupport erases nothing.
using SizerItemRegistry = std::set<wxSizerItem*>;

template <class T>
class BaseSize : public wxObject {
public:
    // Base 0 (a zero size, point or rectangle, an empty text), no overrides.
    BaseSize() : baseValue() {}
    BaseSize(const T& base) : baseValue(base) {}
    BaseSize(int a, int b)
        requires std::same_as<T, wxSize> || std::same_as<T, wxPoint>
        : baseValue(a, b)
    {
    }
    BaseSize(int x, int y, int width, int height)
        requires std::same_as<T, wxRect>
        : baseValue(x, y, width, height)
    {
    }

    // A copy takes the values only. The registration belongs to the one object
    // a sizer item carries: a copy that took it would, when destroyed, unregister
    // the live item, which then silently stopped rescaling.
    BaseSize(const BaseSize& other) : wxObject(), baseValue(other.baseValue), styleValues(other.styleValues) {}
    BaseSize& operator=(const BaseSize& other)
    {
        baseValue = other.baseValue;
        styleValues = other.styleValues;
        return *this;
    }
    // A move hands the registration over with the values.
    BaseSize(BaseSize&& other) noexcept
        : wxObject(), baseValue(std::move(other.baseValue)), styleValues(std::move(other.styleValues))
    {
        takeRegistration(other);
    }
    BaseSize& operator=(BaseSize&& other) noexcept
    {
        if (this != &other) {
            baseValue = std::move(other.baseValue);
            styleValues = std::move(other.styleValues);
            releaseRegistration();
            takeRegistration(other);
        }
        return *this;
    }
    ~BaseSize() override { releaseRegistration(); }

    // ---- Reading.
    // The override for the style, or the base; no fallback between styles.
    T get(int style) const
    {
        const auto found = styleValues.find(style);
        return found != styleValues.end() ? found->second : baseValue;
    }
    const T& getBase() const { return baseValue; }
    bool hasOverrides() const { return !styleValues.empty(); }
    std::set<int> getStyles() const
    {
        std::set<int> styles;
        for (const auto& entry : styleValues)
            styles.insert(entry.first);
        return styles;
    }
    const std::map<int, T>& getOverrides() const { return styleValues; }
    int getOrientation() const { return orientation; }
    bool isRegistered() const { return !registry.expired() && key != nullptr; }

    // ---- Setting; each returns the object so declarations chain.
    BaseSize& setBase(const T& value)
    {
        baseValue = value;
        return *this;
    }
    BaseSize& set(int style, const T& value)
    {
        styleValues[style] = value;
        return *this;
    }
    BaseSize& setStyle0(const T& value) { return set(0, value); }
    BaseSize& setStyle1(const T& value) { return set(1, value); }
    BaseSize& setStyle2(const T& value) { return set(2, value); }
    template <class... Args>
        requires(sizeof...(Args) > 1)
    BaseSize& setStyle0(Args... args) { return set(0, T(args...)); }
    template <class... Args>
        requires(sizeof...(Args) > 1)
    BaseSize& setStyle1(Args... args) { return set(1, T(args...)); }
    template <class... Args>
        requires(sizeof...(Args) > 1)
    BaseSize& setStyle2(Args... args) { return set(2, T(args...)); }

    // ---- Registration: this value is the user data of the sizer item `item`,
    // which stands in `items`; destroying the value erases the item there.
    void setOwner(int sizerOrientation, wxSizerItem* item, const std::shared_ptr<SizerItemRegistry>& items)
    {
        orientation = sizerOrientation;
        setOwner(item, items);
    }
    void setOwner(wxSizerItem* item, const std::shared_ptr<SizerItemRegistry>& items)
    {
        key = item;
        registry = items;
    }

private:
    void takeRegistration(BaseSize& other)
    {
        orientation = std::exchange(other.orientation, 0);
        key = std::exchange(other.key, nullptr);
        registry = std::exchange(other.registry, {});
    }
    void releaseRegistration()
    {
        if (key)
            if (const auto items = registry.lock())
                items->erase(key);
        key = nullptr;
        registry.reset();
        orientation = 0;
    }

    T baseValue;
    std::map<int, T> styleValues;
    int orientation = 0;
    std::weak_ptr<SizerItemRegistry> registry;
    wxSizerItem* key = nullptr;
};

namespace base_size_detail {

// Builds the result of an operation on several values: the operation on the
// bases, and for every style that any operand overrides the operation on the
// operands' values for that style.
template <class Result, class Combine, class... Operands>
BaseSize<Result> combineStyles(Combine combine, const Operands&... operands)
{
    BaseSize<Result> result(combine(operands.getBase()...));
    std::set<int> styles;
    (styles.merge(operands.getStyles()), ...);
    for (const int style : styles)
        result.set(style, combine(operands.get(style)...));
    return result;
}

// a / b rounded to the nearest integer, halves away from zero; 0 for b = 0
// (the quotient has no value then, and converting infinity would be undefined).
int roundedQuotient(int a, int b);
// Two's complement arithmetic, so an overflow wraps instead of being undefined.
int wrappingSum(int a, int b);
int wrappingDifference(int a, int b);
int wrappingProduct(int a, int b);

} // namespace base_size_detail

BaseSize<int> operator+(const BaseSize<int>& a, const BaseSize<int>& b);
BaseSize<int> operator-(const BaseSize<int>& a, const BaseSize<int>& b);
BaseSize<int> operator*(const BaseSize<int>& a, const BaseSize<int>& b);
BaseSize<int> operator/(const BaseSize<int>& a, const BaseSize<int>& b);
BaseSize<int> operator/(const BaseSize<int>& a, int divisor);
BaseSize<wxString> operator+(const BaseSize<wxString>& a, const BaseSize<wxString>& b);

BaseSize<wxSize> makeSize(const BaseSize<int>& width, const BaseSize<int>& height);
BaseSize<wxPoint> makePoint(const BaseSize<int>& x, const BaseSize<int>& y);
BaseSize<wxRect> makeRect(const BaseSize<int>& x, const BaseSize<int>& y, const BaseSize<int>& width,
                          const BaseSize<int>& height);
BaseSize<int> widthOf(const BaseSize<wxSize>& size);
BaseSize<int> heightOf(const BaseSize<wxSize>& size);
// The name the controls use for heightOf.
inline BaseSize<int> getHeightPart(const BaseSize<wxSize>& size)
{
    return heightOf(size);
}

// Component-wise arithmetic on plain rectangles (x, y, width and height alike);
// the division truncates toward zero, and a divisor of 0 gives an empty
// rectangle at the origin.
wxRect operator*(const wxRect& rect, int factor);
wxRect operator-(const wxRect& rect, int amount);
wxRect operator/(const wxRect& rect, int divisor);
wxRect operator-(const wxRect& a, const wxRect& b);
