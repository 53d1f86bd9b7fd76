// The painted entry of a pinned selection of the cross table: the row item's
// entity element and the column's code element side by side, then a remove
// button, in a grid of one row. Dark in the pin popup, light on the pin.
// Scope 5001 is the remove button, 135 the two entities together.
#pragma once

#include "entities/PaintedEntities.h"
#include "gui/QvPaintedContainer.h"

#include <memory>

class Code;
class Group;
class PaintedImage;
class Text;

inline constexpr int selectionScopeId = 135;

// What a selection shows: the row item (a text, else a group, else a code)
// and the column's code. Any of them may be missing.
struct TableSelectionItems {
    std::shared_ptr<Text> rowText;
    std::shared_ptr<Group> rowGroup;
    std::shared_ptr<Code> rowCode;
    std::shared_ptr<Code> columnCode;
};

class PaintedTableSelection : public QvPaintedContainer, public Highlightable {
public:
    // An empty grid on layer 0; create builds the whole element.
    PaintedTableSelection(double scale, const int& elementStyle);
    ~PaintedTableSelection() override;

    static std::unique_ptr<PaintedTableSelection> create(const TableSelectionItems& items, double scale,
                                                         const int& elementStyle, bool dark);
    // From a pinned table cell: anything with getRowItem() (getText, getGroup,
    // getCode) and getColItem() (getCode), each a pointer that may be null.
    template <class Cell>
    static std::unique_ptr<PaintedTableSelection> create(const Cell& cell, double scale, const int& elementStyle,
                                                         bool dark)
    {
        TableSelectionItems items;
        if (const auto row = cell.getRowItem()) {
            items.rowText = row->getText();
            items.rowGroup = row->getGroup();
            items.rowCode = row->getCode();
        }
        if (const auto column = cell.getColItem())
            items.columnCode = column->getCode();
        return create(items, scale, elementStyle, dark);
    }

    // The scheme's look on the element and on every part that exists.
    void applyDarkScheme() override;
    void applyLightScheme() override;

    PaintedEntity* getRowElement() const { return rowElement.get(); }
    PaintedCode* getColumnElement() const { return columnElement.get(); }
    PaintedImage* getCloseElement() const { return closeElement.get(); }

protected:
    // The background of the element and of every part.
    void showHighlight(const wxColour& background) override;

private:
    void applyScheme(int newScheme);

    std::unique_ptr<PaintedEntity> rowElement;
    std::unique_ptr<PaintedCode> columnElement;
    std::unique_ptr<PaintedImage> closeElement;
};
