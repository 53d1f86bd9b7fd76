// The view selector's tab strip over the view panel area: the text view's tab
// toggled, then the search view's, in the wide and the compact element style.
#include "Gallery.h"

#include "base/PreferenceManager.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "filters/data/SingleFilter.h"
#include "views/TextViewArea.h"
#include "gui/ElementStyleAwareness.h"
#include "EnglishTexts.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"
#include "views/ViewSelectorViewAreaController.h"

#include <wx/frame.h>
#include <wx/sizer.h>

namespace {

// Wires a ViewSelector to a ViewPanelArea through a controller and captures both in one frame,
// first with a text in the text view, then with the search view selected. Each style gets its own
// frame, controller and project. The controller knows both sides before the selector receives its
// lists, and the text belongs to the current project before the text view is asked to show it. The
// project is closed at the end of each round.
void switchSelectorStyle(int style)
{
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

gallery::Pictures viewSelectorPage()
{
    qvtest::useEnglishTexts();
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
        // Lives on the stack for the whole round, so the selector and the area stay connected
        // through both captures.
        ViewSelectorViewAreaController controller;
        controller.setViewSelector(selector);
        controller.setViewPanelArea(area);
        frame->Show();
        ViewSelectorData lists;
        // The lists are filled with the area's own views, looked up by id: five on the left and
        // the search view on the right.
        for (int id : {view_id::TEXT, view_id::SELECTIVE, view_id::GROUP, view_id::SUMMARY, view_id::TABLE})
            lists.leftViews.push_back(area->getViewArea(id));
        lists.rightViews.push_back(area->getViewArea(view_id::SEARCH));
        const auto project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        const auto text = DocumentRegistry::createText(
            L"Interview 1",
            std::vector<std::wstring>{L"I: How did the first weeks of the project go for you?",
                                      L"B: Slowly. We had to learn how the people in the neighbourhood talk about "
                                      L"their streets before we could ask anything useful.",
                                      L"I: What changed after the first meeting?",
                                      L"B: They came back, and they brought others with them."},
            project);
        DocumentRegistry::addDocument(text, -1, project, false);
        // Handed over only after the controller is wired, so that it is in place when the selector
        // gets its views.
        selector->setData(lists);
        frame->Layout();
        auto* textView = dynamic_cast<TextViewArea*>(area->getViewArea(view_id::TEXT));
        // The filter data names just the one text, which the single filter then passes to the text
        // view.
        FilterData shown;
        shown.setTexts(std::vector<std::shared_ptr<Text>>{text});
        textView->getSingleFilter()->setData(shown);
        // The frame starts 200 high, too low for the interview, and is enlarged before the
        // capture. The layout is run again for the new size.
        frame->SetSize(900, 560);
        frame->Layout();
        const wxString suffix = style == 0 ? "-style0" : "";
        // No view has been selected by hand up to here, so the picture shows what setData brought
        // up.
        pictures.emplace_back("text-view" + suffix, gallery::captureWindow(frame));
        selector->selectView(view_id::SEARCH);
        frame->Layout();
        pictures.emplace_back("view-selector-search" + suffix, gallery::captureWindow(frame));
        frame->Destroy();
        // The current project is cleared first, so that it never refers to a closed one.
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(project);
    }
    // The loop ends in style 0; later drawing finds style 2 in force.
    switchSelectorStyle(2);
    return pictures;
}

} // namespace

QV_GALLERY_PAGE("view-selector", viewSelectorPage);
