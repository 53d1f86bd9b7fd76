#include "filters/data/SearchFilterData.h"

#include <algorithm>
#include <cerrno>
#include <cwchar>

int searchWordRange(const wxString& preferenceValue)
{
    constexpr long fallback = 10;
    const std::wstring text = preferenceValue.ToStdWstring();
    const wchar_t* start = text.c_str();
    wchar_t* end = nullptr;
    errno = 0;
    const long value = std::wcstol(start, &end, 10);
    if (end == start)
        return fallback;
    // An overflow reads as the largest or smallest long, which the clamp takes in.
    return static_cast<int>(std::clamp(value, 0L, 1000L));
}
