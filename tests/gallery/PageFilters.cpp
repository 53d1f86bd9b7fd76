// The filter panels: rows of a text, a code (with its colour strip and path)
// and a group; the tab selector; the selective filter empty and filled (the
// operator between the first two codes); the summary filter with a code; in
// element styles 1 and 0; the search panel empty and with a selection and a
// result.
#include "Gallery.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "base/Constants.h"
#include "filters/FilterItem.h"
#include "filters/SearchFilter.h"
#include "filters/SelectiveFilter.h"
#include "filters/Selector.h"
#include "filters/SummaryFilter.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/QvTextCtrl.h"
#include "gui/RgbColours.h"
#include "EnglishTexts.h"

#include <wx/frame.h>
#include <wx/sizer.h>

namespace {
namespace gallery_filters {

// The style is held by one shared registry, so a change outlasts the panels of a pass and has to
// be set back by the page.
void setStyle(int style)
{
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

// The data that the panels show, tied to a scope: the constructor creates a project and makes it
// current, the destructor closes it. Windows that show these items should be gone before the
// sample is.
struct Sample {
    Project::Ptr project;
    Text::Ptr anna, ben;
    Code::Ptr emotions, joy, places;
    Group::Ptr women;

    Sample()
    {
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        // Walks over the addresses of the two members, so each is assigned in place and the
        // comparison with the first address picks the title.
        for (auto* target : {&anna, &ben}) {
            *target = DocumentRegistry::createText(target == &anna ? L"Interview with Anna" : L"Interview with Ben",
                                                   {L"words"}, project);
            DocumentRegistry::addDocument(*target, -1, project, false);
        }
        emotions = code(L"Emotions", project->getRootCode(), wxColour(186, 79, 147));
        // Created below "Emotions", so its row has a path to show, and with a long name that puts
        // the row's width to the test. The parent has to be made first.
        joy = code(L"Joy and the small pleasures of the working day", emotions, wxColour(242, 201, 53));
        places = code(L"Places", project->getRootCode(), wxColour(73, 147, 199));
        // The group has one member, the first of the two texts.
        women = GroupRegistry::createGroup(std::wstring(L"Women"), project, -1, false);
        women->addMember(anna);
    }
    ~Sample()
    {
        // The project stops being the current one before it is closed, so that the registry is not
        // left pointing to a closed project.
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(project);
    }
    // Creating a code does not use a returned object; the code is fetched as the newest one, so no
    // other may be created in between.
    static Code::Ptr code(const std::wstring& name, const Code::Ptr& parent, const wxColour& colour)
    {
        CodeRegistry::createCode(parent, name, -1, false);
        Code::Ptr made = CodeRegistry::getLastCode();
        made->setColour(toRgbColour(colour));
        return made;
    }
};

gallery::Pictures filterPanels()
{
    qvtest::useEnglishTexts();
    gallery::Pictures pictures;
    // Style 1 gives the plain picture names, and style 0 adds "-style0", which keeps the names of
    // the two passes apart.
    for (int style : {1, 0}) {
        setStyle(style);
        const wxString suffix = style == 0 ? "-style0" : "";
        // Each pass gets a new project, so nothing set in the first can show in the second.
        // Declared outside the blocks below, it outlives their frames.
        Sample sample;
        {
            wxFrame frame(nullptr, wxID_ANY, "rows", wxPoint(40, 40), wxSize(420, 220));
            auto* panel = new wxPanel(&frame);
            panel->SetBackgroundColour(wxColour(236, 236, 236));
            auto* column = new wxBoxSizer(wxVERTICAL);
            // The text, the code and the group have different types; the vector of their common
            // base lets one loop build all three rows.
            for (const std::shared_ptr<Memoable>& entity : std::vector<std::shared_ptr<Memoable>>{
                     sample.anna, sample.joy, sample.women})
                column->Add(new FilterItem(panel, FilterItem::withRemoveButton, entity), 0, wxEXPAND | wxBOTTOM, 4);
            panel->SetSizer(column);
            frame.Show();
            frame.Layout();
            qvtest::pumpEvents();
            pictures.emplace_back("filter-rows" + suffix, gallery::captureWindow(panel));
            // The children are destroyed while the frame is still complete and the sample still
            // exists, and not later from within the frame's own destructor. The other blocks end
            // in the same way.
            frame.DestroyChildren();
        }
        {
            // The selector is given the addresses of these elements, so they are declared before
            // the frame and outlive it.
            SelectorElement a, b, c;
            a.id = 278, a.label = L"Selection A";
            b.id = 279, b.label = L"Selection B";
            c.id = 280, c.label = L"Comparison A/B";
            wxFrame frame(nullptr, wxID_ANY, "selector", wxPoint(40, 40), wxSize(520, 80));
            auto* selector = new Selector(&frame);
            selector->SetBackgroundColour(wxColour(236, 236, 236));
            selector->setData({{&a, &b, &c}});
            // Selects by id and not by index: 280 is the third element, "Comparison A/B".
            selector->selectElementById(280);
            frame.Show();
            frame.Layout();
            qvtest::pumpEvents();
            pictures.emplace_back("filter-selector" + suffix, gallery::captureWindow(selector));
            frame.DestroyChildren();
        }
        {
            wxFrame frame(nullptr, wxID_ANY, "selective", wxPoint(40, 40), wxSize(760, 420));
            SelectiveFilter* filter = SelectiveFilter::create(&frame, L"Selection A ...");
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            sizer->Add(filter, 1, wxEXPAND);
            frame.SetSizer(sizer);
            frame.Show();
            frame.Layout();
            qvtest::pumpEvents();
            // Taken before any filter is set; the same panel is then filled for the second
            // picture.
            pictures.emplace_back("filter-selective-empty" + suffix, gallery::captureWindow(filter));
            filter->setTexts({sample.ben});
            filter->setGroups({sample.women});
            // Two codes are needed here, as the operator stands between codes. The summary filter
            // below has one code and so no place for it.
            filter->setCodes(CodeFilterData{{sample.emotions, sample.places}, false, CodeFilterOperator::NAND});
            filter->setPassagesAsCodingsAllowed(true);
            filter->setResultAvailable(true);
            // Laid out again because the rows just added change what the panel needs.
            frame.Layout();
            qvtest::pumpEvents();
            pictures.emplace_back("filter-selective" + suffix, gallery::captureWindow(filter));
            frame.DestroyChildren();
        }
        {
            wxFrame frame(nullptr, wxID_ANY, "summary", wxPoint(40, 40), wxSize(760, 220));
            SummaryFilter* filter = SummaryFilter::create(&frame);
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            sizer->Add(filter, 1, wxEXPAND);
            frame.SetSizer(sizer);
            frame.Show();
            filter->setCodes(CodeFilterData{{sample.emotions}, false, CodeFilterOperator::OR});
            frame.Layout();
            qvtest::pumpEvents();
            pictures.emplace_back("filter-summary" + suffix, gallery::captureWindow(filter));
            frame.DestroyChildren();
        }
    }
    // The loop ends with style 0, which would otherwise carry over to the search panel and to
    // whatever is drawn after this page.
    setStyle(ElementStyleRegistry::initialStyle);
    {
        // The samples of the loop are closed by now, so the search panel gets one of its own.
        Sample sample;
        wxFrame frame(nullptr, wxID_ANY, "search", wxPoint(40, 40), wxSize(900, 380));
        auto* panel = new SearchFilter(&frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND);
        frame.SetSizer(sizer);
        frame.Show();
        frame.Layout();
        qvtest::pumpEvents();
        pictures.emplace_back("filter-search-empty", gallery::captureWindow(panel));
        panel->getSearchField()->setValue("interview");
        panel->setTexts({sample.anna});
        panel->setCodes(CodeFilterData{{sample.emotions}, false, CodeFilterOperator::OR});
        // The count is put in by hand: the page starts no search, and 12 is just a number to show
        // as a result.
        panel->setPassageCount(12);
        // Called after the texts, the codes and the count are set, so the button is brought up to
        // date with all of them.
        panel->updateAutocodeButton();
        frame.Layout();
        qvtest::pumpEvents();
        pictures.emplace_back("filter-search", gallery::captureWindow(panel));
        frame.DestroyChildren();
    }
    return pictures;
}

} // namespace gallery_filters
} // namespace

QV_GALLERY_PAGE("filters", gallery_filters::filterPanels);
