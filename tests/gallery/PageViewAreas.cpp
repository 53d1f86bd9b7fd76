// The table view area and the selective view, filled from the small project:
// the table view on "Intersections", the selective view comparing two
// selections, and its row of pill tabs (element styles 2 and 0).
#include "Gallery.h"

#include "GuiTest.h"
#include "TinyProject.h"
#include "filters/SelectiveFilter.h"
#include "filters/data/FilterData.h"
#include "gui/ElementStyleAwareness.h"
#include "tableview/Table.h"
#include "views/SelectiveViewArea.h"
#include "views/TableViewArea.h"
#include "views/TabSelectorControllers.h"

#include <wx/sizer.h>

namespace {

// Creates the table view area and the selective view in test frames, fills them with selections
// from one small project and captures them. In each case the view is first laid out to fill its
// frame, then activated, switched to the wanted tab or sub-view, and only then given its filter
// data. The selective view gives two pictures in each style, the whole view and its selector
// alone.
void fill(wxWindow* view, qvtest::TestFrame& frame)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame.show();
    frame->Layout();
}

// Bundles texts, codes and the operator that joins the codes into filter data. An empty list of
// texts, as the table view passes, leaves the selection to the codes.
FilterData selection(const std::vector<std::shared_ptr<Text>>& texts, const std::vector<std::shared_ptr<Code>>& codes,
                     CodeFilterOperator op)
{
    FilterData data;
    data.setTexts(texts);
    data.setCodes(codes);
    data.codeOperator = op;
    return data;
}

gallery::Pictures viewAreasPage()
{
    gallery::Pictures pictures;
    qvtest::TinyProject tiny;
    {
        // The scope ends the table view's frame before another style is distributed. No style is
        // set for this picture, so it uses the one in force when the page starts.
        qvtest::TestFrame frame(wxSize(1100, 760));
        auto* view = dynamic_cast<TableViewArea*>(TableViewArea::create(frame.frame()));
        fill(view, frame);
        view->setActive(true);
        view->getSubViewSelector()->selectElementById(view_id::TABLE_CODES);
        view->getCodesTable()->setFilterData(selection({}, {tiny.a, tiny.b, tiny.b1, tiny.c}, CodeFilterOperator::OR));
        frame->Layout();
        qvtest::pumpEvents();
        pictures.emplace_back("table-view-area", gallery::captureWindow(view));
    }
    for (const int style : {2, 0}) {
        ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, 0));
        qvtest::TestFrame frame(wxSize(1280, 860));
        auto* view = dynamic_cast<SelectiveViewArea*>(SelectiveViewArea::create(frame.frame()));
        fill(view, frame);
        view->setActive(true);
        view->selectTab(selective_tab::COMPARISON);
        // Both sides use the codes a and b. A takes two texts with OR and B one text with AND, so
        // the comparison gets two different selections.
        view->getFilterA()->setFilterData(selection({tiny.t1, tiny.t2}, {tiny.a, tiny.b}, CodeFilterOperator::OR));
        view->getFilterB()->setFilterData(selection({tiny.t1}, {tiny.a, tiny.b}, CodeFilterOperator::AND));
        frame->Layout();
        qvtest::pumpEvents();
        const wxString suffix = style == 0 ? "-style0" : "";
        pictures.emplace_back("selective-view" + suffix, gallery::captureWindow(view));
        pictures.emplace_back("selective-pills" + suffix, gallery::captureWindow(view->getSelector()));
    }
    // The loop ends in style 0, so the initial style has to be distributed again.
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(ElementStyleRegistry::initialStyle, 0));
    return pictures;
}

} // namespace

QV_GALLERY_PAGE("viewareas", viewAreasPage);
