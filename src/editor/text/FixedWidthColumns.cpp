/*
 * Measures a column as the distance from its wrapped line's start; without a positive width, the
 * offset itself is returned.
 */
#include "editor/text/FixedWidthColumns.h"

#include "editor/text/StyledTokenList.h"

int FixedWidthColumns::displayColumn(const std::wstring& line, int offset, int lineWidth) const
{
    if (lineWidth <= 0)
        return offset;
    StyledTokenList list(wxString(line), nullptr, true, 1.0);
    int column = offset;
    const int lineStart = list.wrappedLineStart(column, lineWidth);
    return column - lineStart;
}
