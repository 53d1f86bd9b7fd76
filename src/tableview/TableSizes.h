// The sizes of the table's parts per element style (wide, compact) and the
// layers its cells are painted in, shared by its layout and its grid.
#pragma once

#include "entities/PaintedCell.h"
#include "gui/BaseSize.h"

#include <wx/gdicmn.h>

namespace table_sizes {

inline BaseSize<int> styled(int wide, int compact) { return BaseSize<int>(wide).setStyle0(compact); }
inline BaseSize<int> cell() { return styled(44, 32); }
inline BaseSize<int> gap() { return styled(4, 2); }
inline BaseSize<int> headerHeight() { return styled(4 * 44 + 3 * 9, 3 * 32 + 2 * 9); }
inline BaseSize<int> headerWidth() { return styled(280, 240); }
inline BaseSize<wxSize> size(const BaseSize<int>& width, const BaseSize<int>& height)
{
    BaseSize<wxSize> value(wxSize(width.get(2), height.get(2)));
    value.setStyle0(wxSize(width.get(0), height.get(0)));
    return value;
}
inline BaseSize<wxSize> free(const BaseSize<int>& width) { return size(width, BaseSize<int>(-1)); }
inline BaseSize<wxSize> freeWidth(const BaseSize<int>& height) { return size(BaseSize<int>(-1), height); }

// The layers of the stripes under the cells (the column's below the row's)
// and of the gaps beside the totals.
constexpr int columnStripeGroup = -2;
constexpr int rowStripeGroup = -1;
constexpr int stripGroup = -1;

// Rows and columns beyond the view on either side that have elements too, so
// a scroll by a row or a column places nothing most of the time.
constexpr int windowMargin = 8;

} // namespace table_sizes
