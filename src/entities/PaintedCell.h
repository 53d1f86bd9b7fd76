// The painted element of one cell of the cross table: a square that shows the
// cell's value centred, with a hover look that depends on the cell's kind.
// The cell keeps only the keys of its row and column; its text and tool tip
// come from the table's current providers, read through the places where the
// table keeps them at every drawing, so a new provider shows at once. A table
// shows only the cells in view and hands a cell other keys as it scrolls.
#pragma once

#include "gui/Painted.h"
#include "tables/TableCellProviders.h"

class PaintedCell : public Painted {
public:
    // The kinds of cells and the looks they have.
    enum Kind {
        VALUE = 0,            // the value; hovered, framed in orange on a light fill
        COLUMN_END = 1,       // closes a column; filled while hovered
        ROW_END = 2,          // closes a row; filled while hovered
        AGGREGATION = 3,      // an aggregation value in light grey; no hover look
        AGGREGATION_GAP = 4,  // next to an aggregation value; filled while hovered
    };

    // The slots are the places where the table keeps its current providers;
    // not owned, and null for cells without text or tool tip.
    PaintedCell(double scale, const int& elementStyle, int layer, int columnKey, int rowKey,
                TableCellLabelProvider* const* labelProviderSlot,
                TableCellToolTipProvider* const* toolTipProviderSlot, const int& kind);

    int getKind() const { return kind; }
    void setKind(int value) { kind = value; }
    int getRowKey() const { return rowKey; }
    int getColumnKey() const { return columnKey; }
    void setKeys(int column, int row)
    {
        columnKey = column;
        rowKey = row;
    }
    // Where the sizes of the cell texts are kept; not owned, null measures
    // the text at every drawing.
    void setTextExtents(TextExtents* extents) { textExtents = extents; }

    // (-1, -1): the cell is its explicit size, else its default size.
    wxSize calcSize(wxDC* dc) override;
    wxString getToolTip(const wxPoint& position) const override;
    // No background of its own: the canvas shows through where it draws nothing.
    void draw() override;

private:
    wxString label() const;
    void drawLabel(const wxColour& colour, const wxSize& box);

    int kind;
    int rowKey;
    int columnKey;
    TableCellLabelProvider* const* labelProviderSlot;
    TableCellToolTipProvider* const* toolTipProviderSlot;
    TextExtents* textExtents = nullptr;
};
