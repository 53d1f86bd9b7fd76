// The summary view with the most coded code of QualCoder's demo project, and
// the search view with the hits of a term in it; in the element styles 1 and 0.
#include "Gallery.h"
#include "EnglishTexts.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "filters/SearchFilter.h"
#include "filters/SummaryFilter.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/QvButton.h"
#include "gui/QvTextCtrl.h"
#include "localisation/TextTables.h"
#include "project/RefiProjectLoader.h"
#include "project/XmlDocument.h"
#include "views/SearchViewArea.h"
#include "views/SummaryViewArea.h"

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace summary_search_page {

// Loads the demo project, makes it the current one and captures the views built over it, then puts
// back the texts, the style and the former project. The summary view is given the code with the
// highest number of codings; on a tie the first one found stays, and without any coding the result
// is null. The search view gets its term through events sent to its field. Each picture has its
// own frame, and its view is active only from being shown until it is captured. A demo that is
// missing or fails to load gives an empty list.
std::shared_ptr<Code> mostCodedCode(const std::shared_ptr<Project>& project)
{
    std::shared_ptr<Code> most;
    std::size_t count = 0;
    for (const auto& code : project->getCodes())
        if (const std::size_t codings = PassageRegistry::getCodingsWithCode(code).size(); codings > count) {
            count = codings;
            most = code;
        }
    return most;
}

wxBitmap summaryPicture(const std::shared_ptr<Project>& project)
{
    // The frame lives on the stack and takes its child windows with it, so the view pointer is
    // valid only within this method.
    wxFrame frame(nullptr, wxID_ANY, "summary view", wxPoint(40, 40), wxSize(1000, 760));
    auto* view = static_cast<SummaryViewArea*>(SummaryViewArea::create(&frame));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND);
    frame.SetSizer(sizer);
    frame.Show();
    view->setActive(true);
    SummaryFilterData data;
    data.setCodes(std::vector<std::shared_ptr<Code>>{mostCodedCode(project)});
    view->getSummaryFilter()->setData(data);
    view->getSummaryFilter()->getMemosButton()->click();
    frame.Layout();
    // The first run handles what showing and layout left waiting. Refresh then merely marks the
    // view for painting, so a second run is needed to have it painted before the capture.
    qvtest::pumpEvents();
    view->Refresh();
    qvtest::pumpEvents();
    wxBitmap picture = gallery::captureWindow(view);
    view->setActive(false);
    return picture;
}

wxBitmap searchPicture(int width = 1000)
{
    wxFrame frame(nullptr, wxID_ANY, "search view", wxPoint(40, 40), wxSize(width, 760));
    auto* view = static_cast<SearchViewArea*>(SearchViewArea::create(&frame));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND);
    frame.SetSizer(sizer);
    frame.Show();
    view->setActive(true);
    wxTextCtrl* field = view->getSearchFilter()->getSearchField()->getTextCtrl();
    // ChangeValue sends no text event, unlike SetValue, so the change is announced by hand below.
    field->ChangeValue("school");
    wxCommandEvent changed(wxEVT_TEXT, field->GetId());
    field->GetEventHandler()->ProcessEvent(changed);
    wxCommandEvent entered(wxEVT_TEXT_ENTER, field->GetId());
    // ProcessEvent returns after the handlers have run, so the field's change is dealt with before
    // Enter arrives.
    field->GetEventHandler()->ProcessEvent(entered);
    frame.Layout();
    qvtest::pumpEvents();
    view->Refresh();
    qvtest::pumpEvents();
    wxBitmap picture = gallery::captureWindow(view);
    view->setActive(false);
    return picture;
}

gallery::Pictures draw()
{
    qvtest::useEnglishTexts();
    gallery::Pictures pictures;
    // Without the variable the demo is looked for relative to the working directory.
    const char* external = std::getenv("QV_EXTERNAL");
    const std::filesystem::path demo =
        std::filesystem::path(external ? external : "../shared/external") / "refi-qda/samples/qc-1.3.2_demo.qdpx";
    if (!std::filesystem::exists(demo))
        return pictures;
    // Declared before the loader and therefore destroyed after it, so the scope covers the
    // loader's whole life.
    const XmlLibraryScope xmlLibrary;
    RefiProjectLoader loader;
    if (!loader.load(wxString(demo.string())))
        return pictures;
    // Remembered so that the page can leave the current project as it found it.
    const auto before = ProjectRegistry::getCurrentProject();
    ProjectRegistry::setCurrentProject(loader.getProject());
    for (int style : {1, 0}) {
        // The style is distributed before the views are created, so they are built under it.
        ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
        const wxString suffix = style == 0 ? "-style0" : "";
        pictures.emplace_back("summary-view" + suffix, summaryPicture(loader.getProject()));
        pictures.emplace_back("search-view" + suffix, searchPicture());
        qvtest::pumpEvents();
    }
    // German and French at the narrower room the view gets in a window of the
    // default size: the longest option labels must still show whole.
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(0, ElementStyleChange::WIDTH_BREAKPOINT));
    for (const auto& [language, table] : {std::pair{"de", initGermanTexts()}, std::pair{"fr", initFrenchTexts()}}) {
        // The table is laid over the shared texts before searchPicture creates its view, so the
        // labels are made from it.
        PreferenceManager::texts().overlayValues(table);
        pictures.emplace_back(wxString("search-view-") + language, searchPicture(760));
    }
    // The texts are shared, so without this the last language of the loop would remain for
    // whatever is drawn next.
    qvtest::useEnglishTexts();
    ElementStyleRegistry::getInstance().distribute(
        ElementStyleChange(ElementStyleRegistry::initialStyle, ElementStyleChange::WIDTH_BREAKPOINT));
    // The former project becomes current again before the loaded one is closed, so the current
    // project is never a closed one.
    ProjectRegistry::setCurrentProject(before);
    ProjectRegistry::closeProject(loader.getProject());
    return pictures;
}

} // namespace summary_search_page

QV_GALLERY_PAGE("summary-search-views", summary_search_page::draw);
