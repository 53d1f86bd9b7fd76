// What an analysis table gives the cells that show it: the text and the tool
// tip of the cell at (column key, row key). A key of -1 stands for a total.
#pragma once

#include <wx/string.h>

class TableCellLabelProvider {
public:
    virtual ~TableCellLabelProvider() = default;
    virtual wxString getLabel(int columnKey, int rowKey) const = 0;
};

class TableCellToolTipProvider {
public:
    virtual ~TableCellToolTipProvider() = default;
    virtual wxString getToolTip(int columnKey, int rowKey) const = 0;
};
