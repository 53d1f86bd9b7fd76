// The two cross tables over the small project: texts by codes with a hovered
// cell (element styles 2 and 0), codes by codes, and the hints of an empty
// selection.
#include "Gallery.h"

#include "GuiTest.h"
#include "TinyProject.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/QvCanvas.h"
#include "tableview/Table.h"

namespace {

// Captures a new Table in a new frame for each entry of a list of shots, all over the same small
// project. In each round the style comes first, then the table is built and activated, given its
// filter data, shown and captured. A shot that is not selected skips both the filter data and the
// mouse move. The initial style is distributed again at the end.
gallery::Pictures tableViewPage()
{
    gallery::Pictures pictures;
    qvtest::TinyProject tiny;
    struct Shot {
        const char* name;
        int kind;
        int style;
        bool selected;
    };
    for (const Shot& shot : {Shot{"table-texts-by-codes", Table::TEXTS_BY_CODES, 2, true},
                             Shot{"table-texts-by-codes-style0", Table::TEXTS_BY_CODES, 0, true},
                             Shot{"table-codes-by-codes", Table::CODES_BY_CODES, 2, true},
                             Shot{"table-hints", Table::TEXTS_BY_CODES, 2, false}}) {
        ElementStyleRegistry::getInstance().distribute(ElementStyleChange(shot.style, 0));
        qvtest::TestFrame frame(wxSize(900, 640));
        auto* table = new Table(frame.frame(), shot.kind);
        table->init();
        table->SetSize(frame->GetClientSize());
        table->setActive(true);
        if (shot.selected) {
            FilterData data;
            data.setCodes(std::vector<std::shared_ptr<Code>>{tiny.a, tiny.b, tiny.b1, tiny.c});
            // Texts and groups are passed only where texts form one side of the table; codes by
            // codes gets along with the codes alone.
            if (shot.kind == Table::TEXTS_BY_CODES) {
                data.setTexts(std::vector<std::shared_ptr<Text>>{tiny.t1, tiny.t2, tiny.t3});
                data.setGroups(std::vector<std::shared_ptr<Group>>{tiny.g1});
            }
            table->setFilterData(data);
        }
        frame.show();
        table->Layout();
        qvtest::pumpEvents();
        if (shot.selected) {
            // Hover the second data cell of the second row.
            QvCanvas* body = table->getBody();
            // The cell pitch used here is 34 in style 0 and 48 otherwise. In style 2 the point is
            // (53, 53), 5 pixels past the first cell in both directions.
            const int step = shot.style == 0 ? 34 : 48;
            qvtest::sendMouse(body, wxEVT_MOTION, wxPoint(step + 5, step + 5));
        }
        pictures.emplace_back(shot.name, gallery::captureWindow(table));
        // Deleting a wxWindow takes it out of its parent's children, so the frame does not delete
        // the table again.
        delete table;
    }
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(ElementStyleRegistry::initialStyle, 0));
    return pictures;
}

} // namespace

QV_GALLERY_PAGE("tableview", tableViewPage);
