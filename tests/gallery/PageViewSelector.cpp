// The view selector's tab strip over the view panel area: the text view's tab
// toggled, then the search view's, in the wide and the compact element style.
#include "Gallery.h"

#include "base/PreferenceManager.h"
#include "gui/ElementStyleAwareness.h"
#include "localisation/TextTables.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"
#include "views/ViewSelectorViewAreaController.h"

#include <wx/frame.h>
#include <wx/sizer.h>

namespace {

void switchSelectorStyle(int style)
{
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

gallery::Pictures viewSelectorPage()
{
    PreferenceManager::texts().overlayValues(initEnglishTexts());
    gallery::Pictures pictures;
    for (const int style : {2, 0}) {
        switchSelectorStyle(style);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "view selector", wxPoint(0, 0), wxSize(900, 200));
        auto* selector = new ViewSelector(frame);
        ViewPanelArea* area = ViewPanelArea::create(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(selector, 0, wxEXPAND);
        sizer->Add(area, 1, wxEXPAND);
        frame->SetSizer(sizer);
        ViewSelectorViewAreaController controller;
        controller.setViewSelector(selector);
        controller.setViewPanelArea(area);
        frame->Show();
        ViewSelectorData lists;
        for (int id : {view_id::TEXT, view_id::SELECTIVE, view_id::GROUP, view_id::SUMMARY, view_id::TABLE})
            lists.leftViews.push_back(area->getViewArea(id));
        lists.rightViews.push_back(area->getViewArea(view_id::SEARCH));
        selector->setData(lists);
        frame->Layout();
        const wxString suffix = style == 0 ? "-style0" : "";
        pictures.emplace_back("view-selector-text" + suffix, gallery::captureWindow(frame));
        selector->selectView(view_id::SEARCH);
        frame->Layout();
        pictures.emplace_back("view-selector-search" + suffix, gallery::captureWindow(frame));
        frame->Destroy();
    }
    switchSelectorStyle(2);
    return pictures;
}

} // namespace

QV_GALLERY_PAGE("view-selector", viewSelectorPage);
