// The painted entity elements in both schemes (plain, removable, remove
// button hovered, highlighted), the table cells of each kind resting and
// hovered, and table selections dark, light and highlighted.
#include "Gallery.h"
#include "PaintedSheet.h"

#include "data/Code.h"
#include "data/Group.h"
#include "data/Text.h"
#include "gui/Fonts.h"
#include "entities/PaintedCell.h"
#include "gui/PaintedElements.h"
#include "entities/PaintedEntities.h"
#include "entities/PaintedTableSelection.h"
#include "entities/VerticalPaintedCode.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const wxColour kPage(94, 94, 94);

// Sample data built anew by each function that needs it, so no drawing changes the data of
// another. Members are initialised in the order they are declared: parent has to stay above the
// two codes that are created under it.
struct Model {
    std::shared_ptr<Code> parent = std::make_shared<Code>(L"Emotions");
    std::shared_ptr<Code> code = Code::create(L"Joy and a rather long code name", parent);
    std::shared_ptr<Code> other = Code::create(L"Anger", parent);
    std::shared_ptr<Group> group = std::make_shared<Group>(L"Women, 30 to 40");
    std::shared_ptr<Text> text =
        std::make_shared<Text>(L"Interview with Ana", std::vector<std::wstring>{L"first"}, nullptr, nullptr);
    Model()
    {
        code->setColour(RgbColour(255, 167, 133));
        other->setColour(RgbColour(73, 147, 199));
    }
};

wxBitmap drawEntities()
{
    Model model;
    gallery::PaintedSheet sheet(kPage);
    // The sheet gets references to the elements, so they are held here until the picture has been
    // made.
    std::vector<std::unique_ptr<PaintedEntity>> keep;
    int y = 8;
    for (const bool light : {false, true}) {
        sheet.caption(light ? "light scheme" : "dark scheme", {10, y});
        sheet.caption("plain / removable / remove hovered / highlighted", {310, y});
        y += 22;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                std::unique_ptr<PaintedEntity> element;
                // Column 0 is the plain element. The other three are removable, because the
                // hovered remove button of column 2 has to exist first.
                const bool removable = column > 0;
                if (row == 0)
                    element = std::make_unique<PaintedCode>(1.0, 2, model.code, removable);
                else if (row == 1)
                    element = std::make_unique<PaintedText>(1.0, 2, model.text, removable);
                else
                    element = std::make_unique<PaintedGroup>(1.0, 2, model.group, removable);
                // Runs on each new element before the light scheme is applied and before it is
                // placed. The dark scheme needs no call of its own.
                element->createScopes();
                if (light)
                    element->applyLightScheme();
                sheet.place(*element, {10 + column * 290, y});
                // The point counts from the element's own corner: this column starts at x 590 on
                // the sheet, yet the x passed is 260. It has to hit the remove button, so it must
                // follow if the button moves.
                if (column == 2)
                    element->updateHover(wxPoint(260, 20));
                if (column == 3)
                    element->setHighlighted(true);
                keep.push_back(std::move(element));
            }
            y += 52;
        }
        // A scheme takes 22 for its captions, three rows of 52 and this gap of 8, together 186.
        // The light scheme therefore starts at y 194 and the last caption stands at 380.
        y += 8;
    }
    sheet.caption("element style 0 and scale 1.5", {10, y});
    y += 22;
    // This element and the scaled one are not put into keep; as locals they live until the return
    // expression has made the picture.
    auto compact = std::make_unique<PaintedCode>(1.0, 0, model.other, true);
    compact->createScopes();
    sheet.place(*compact, {10, y});
    auto scaled = std::make_unique<PaintedCode>(1.5, 2, model.other, true);
    scaled->createScopes();
    sheet.place(*scaled, {300, y});
    return sheet.picture(wxSize(1180, y + 80));
}

class Numbers : public TableCellLabelProvider {
public:
    wxString getLabel(int columnKey, int rowKey) const override
    {
        // A negative key gives the fixed label 137. Otherwise the label follows from both keys, so
        // column 3 and row 2 give 3 * 7 + 2 = 23 and neighbouring cells differ.
        return columnKey < 0 || rowKey < 0 ? wxString("137") : wxString::Format("%d", columnKey * 7 + rowKey);
    }
};

wxBitmap drawCells()
{
    Numbers numbers;
    // The cells are given the address of this pointer, not the provider itself. Both the pointer
    // and numbers are declared before keep, so they outlive the cells.
    TableCellLabelProvider* slot = &numbers;
    gallery::PaintedSheet sheet(kPage);
    std::vector<std::unique_ptr<PaintedCell>> keep;
    sheet.caption("kinds 0, 1, 2, 3, 4 and 7: resting, then hovered", {10, 8});
    // White under the cells, as the table's canvas has: cells draw no
    // background of their own.
    auto canvas = PaintedArea::create(1.0, 2, 6 * 54 + 10, 118, *wxWHITE);
    // Placed before the cells, which have to lie on top of it. It is 334 wide for six cells in
    // steps of 54, and reaches from y 28 to 146, past the hovered row that starts at 86.
    sheet.place(*canvas, {0, 28});
    for (int hovered = 0; hovered < 2; ++hovered) {
        int x = 10;
        for (const int kind : {0, 1, 2, 3, 4, 7}) {
            auto cell = std::make_unique<PaintedCell>(1.0, 2, 0, kind + 1, 2, &slot, nullptr, kind);
            sheet.place(*cell, {x, 32 + hovered * 54});
            if (hovered)
                cell->updateHover(wxPoint(1, 1));
            keep.push_back(std::move(cell));
            x += 54;
        }
    }
    return sheet.picture(wxSize(360, 150));
}

wxBitmap drawSelections()
{
    Model model;
    gallery::PaintedSheet sheet(kPage);
    std::vector<std::unique_ptr<PaintedTableSelection>> keep;
    int y = 8;
    // One entry per picture row; a new case needs only a line here, since the height of the sheet
    // grows with y.
    const struct {
        const char* caption;
        bool dark;
        bool highlighted;
        bool codes;
        bool removeHovered;
    } rows[] = {
        {"dark (pin popup): text by code", true, false, false, false},
        {"dark, highlighted", true, true, false, false},
        {"light (pin): codes by codes", false, false, true, false},
        {"light, highlighted", false, true, true, false},
        {"light, remove button hovered", false, false, false, true},
    };
    for (const auto& row : rows) {
        sheet.caption(row.caption, {10, y});
        y += 22;
        // Made anew for every row, so just one of rowCode and rowText is set and nothing stays
        // from the row before.
        TableSelectionItems items;
        if (row.codes)
            items.rowCode = model.other;
        else
            items.rowText = model.text;
        items.columnCode = model.code;
        auto selection = PaintedTableSelection::create(items, 1.0, 2, row.dark);
        selection->setWidth(420);
        selection->setHighlighted(row.highlighted);
        sheet.place(*selection, {10, y});
        // The point lies 20 from the right edge of the width 420 set above, where the remove
        // button is; a change of that width has to move it too.
        if (row.removeHovered)
            selection->updateHover(wxPoint(400, 20));
        keep.push_back(std::move(selection));
        y += 52;
    }
    return sheet.picture(wxSize(440, y));
}

// The column heads of the cross table: short and long names, styles 1 and
// 0, the remove button hovered on one.
wxBitmap drawVerticalCodes()
{
    Model model;
    gallery::PaintedSheet sheet(kPage);
    std::vector<std::unique_ptr<VerticalPaintedCode>> keep;
    sheet.caption("style 1: short, long, remove hovered / style 0", {10, 8});
    int x = 10;
    // All entries must have the same type, here int, shared pointer to Code and bool, or the
    // braced list does not compile.
    for (const auto& [style, code, hovered] : {std::tuple{1, model.other, false}, std::tuple{1, model.code, false},
                                              std::tuple{1, model.code, true}, std::tuple{0, model.other, false},
                                              std::tuple{0, model.code, false}}) {
        auto element = std::make_unique<VerticalPaintedCode>(1.0, style, code, true);
        element->createScopes();
        sheet.place(*element, {x, 34});
        if (hovered)
            element->updateHover(wxPoint(20, 20));
        // Advances by the element's own default width plus a gap of 12, because the width may
        // differ between the styles.
        x += element->getDefaultSize().x + 12;
        keep.push_back(std::move(element));
    }
    // The sheet is at least 320 wide, however little room the columns take, so that the caption
    // above them has space.
    return sheet.picture(wxSize(std::max(x, 320), 250));
}

gallery::Pictures paintedEntities()
{
    return {
        {"painted-vertical-codes", drawVerticalCodes()},
        {"painted-entities", drawEntities()},
        {"painted-cells", drawCells()},
        {"painted-table-selections", drawSelections()},
    };
}

} // namespace

QV_GALLERY_PAGE("painted-entities", paintedEntities);
