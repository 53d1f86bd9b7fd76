// A view switch must fit in a frame: from the selector's choice to the end of
// the new view's paint, over all ordered pairs of the registered views, with
// the text view holding a transcript of 1,000,000 characters. The floor is a
// bare switch between plain panels with as many child windows, timed in the
// same run; the switch is reported as median and worst and against it.
//
// Run on a display: xvfb-run -a build/test/bench/ViewsBench
#include "base/PreferenceManager.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "filters/data/FilterContext.h"
#include "filters/data/SingleFilter.h"
#include "localisation/TextTables.h"
#include "views/TextViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"
#include "views/ViewSelectorViewAreaController.h"

#include "DisplayBenchMain.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Both frames take this size, so a view switch and its plain counterpart lay out and paint the
// same outer area.
const wxSize windowSize(1200, 800);

// What the timed code needs between calls. The pointers are plain and the struct deletes nothing;
// the selector and the area are children of the frame. The order of ids is that of the area's
// getViews(), and a switch is named by two indices into it.
struct Views {
    wxFrame* frame = nullptr;
    ViewSelector* selector = nullptr;
    ViewPanelArea* area = nullptr;
    ViewSelectorViewAreaController* controller = nullptr;
    std::vector<int> ids;
};

// Builds everything on the first call and hands back the same object afterwards, so the building
// cost falls on whoever calls first and must stay outside a timed stretch.
Views& views()
{
    static Views built = [] {
        Views v;
        PreferenceManager::texts().overlayValues(initEnglishTexts());
        v.frame = new wxFrame(nullptr, wxID_ANY, "views", wxPoint(0, 0), windowSize);
        v.selector = new ViewSelector(v.frame);
        v.area = ViewPanelArea::create(v.frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(v.selector, 0, wxEXPAND);
        sizer->Add(v.area, 1, wxEXPAND);
        v.frame->SetSizer(sizer);
        // The controller is given both ends, since viewSwitch() speaks only to the selector and
        // never to the area.
        v.controller = new ViewSelectorViewAreaController();
        v.controller->setViewSelector(v.selector);
        v.controller->setViewPanelArea(v.area);
        v.frame->Show();
        ViewSelectorData lists;
        for (int id : {view_id::TEXT, view_id::SELECTIVE, view_id::GROUP, view_id::SUMMARY, view_id::TABLE})
            lists.leftViews.push_back(v.area->getViewArea(id));
        lists.rightViews.push_back(v.area->getViewArea(view_id::SEARCH));
        v.selector->setData(lists);
        for (const auto& [id, view] : v.area->getViews())
            v.ids.push_back(id);
        // The text view holds a long transcript.
        const auto project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        const std::wstring paragraph =
            L"Anna: I was looking for something with people, at first only a summer job, then I stayed.";
        // The added 1 counts a separator for each paragraph. The sentence has 89 characters, so
        // 1000000 / 90 gives 11,111 paragraphs, or 999,990 characters with separators.
        std::vector<std::wstring> paragraphs(1000000 / (paragraph.size() + 1), paragraph);
        const auto text = DocumentRegistry::createText(L"Interview", paragraphs, project);
        DocumentRegistry::addDocument(text, -1, project, false);
        FilterData shown;
        shown.setTexts(std::vector<std::shared_ptr<Text>>{text});
        // The view registered under TEXT must be a TextViewArea, as the result of the cast is used
        // directly.
        dynamic_cast<TextViewArea*>(v.area->getViewArea(view_id::TEXT))->getSingleFilter()->setData(shown);
        // Layout and the first paint are done here, so that they don't fall into the first
        // measured switch.
        v.frame->Layout();
        v.frame->Update();
        return v;
    }();
    return built;
}

// The floor: plain panels, each with as many children as a view has, one
// shown at a time.
struct PlainPanels {
    wxFrame* frame = nullptr;
    std::vector<wxPanel*> panels;
    // Index of the one visible panel; it has to match what is shown, because the next switch hides
    // exactly this one.
    int current = 0;
};

// Counts descendants at every depth, without the window itself. Two children, one of them with
// three of its own, give (1 + 3) + (1 + 0) = 5.
int countChildren(wxWindow* window)
{
    int count = 0;
    for (wxWindow* child : window->GetChildren())
        count += 1 + countChildren(child);
    return count;
}

PlainPanels& plainPanels()
{
    static PlainPanels built = [] {
        PlainPanels p;
        p.frame = new wxFrame(nullptr, wxID_ANY, "panels", wxPoint(0, 0), windowSize);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // Same walk over getViews() as for the ids, so panel i stands against view i. Nested
        // windows of a view become direct children here; only their number is kept.
        for (const auto& [id, view] : views().area->getViews()) {
            auto* panel = new wxPanel(p.frame);
            const int children = countChildren(view);
            // Lays the children out in rows of 40, 10 pixels apart and 8 wide, so they don't
            // overlap: child 85 lands at x 50, y 20.
            for (int i = 0; i < children; ++i)
                new wxPanel(panel, wxID_ANY, wxPoint(i % 40 * 10, i / 40 * 10), wxSize(8, 8));
            sizer->Add(panel, 1, wxEXPAND);
            panel->Hide();
            p.panels.push_back(panel);
        }
        p.frame->SetSizer(sizer);
        // Shows the panel that current, still 0, names; the others stay hidden.
        p.panels.front()->Show();
        p.frame->Show();
        p.frame->Layout();
        p.frame->Update();
        return p;
    }();
    return built;
}

double seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// Takes a copy because it sorts. With an even count it gives the upper of the two middle values:
// the third of four. An empty list gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Every ordered pair once, in a fixed order.
std::vector<double> switchTimes(const std::function<double(int, int)>& timeSwitch, int count)
{
    // A count of 3 gives six times, in the order 0-1, 0-2, 1-0, 1-2, 2-0, 2-1; a count below 2
    // gives none.
    std::vector<double> times;
    for (int from = 0; from < count; ++from)
        for (int to = 0; to < count; ++to)
            if (from != to)
                times.push_back(timeSwitch(from, to));
    return times;
}

double viewSwitch(int from, int to)
{
    Views& v = views();
    // Going to the starting view is not timed. The Update() after it paints at once, so none of
    // that work is left over for the measured part.
    v.selector->selectView(v.ids[size_t(from)]);
    v.frame->Update();
    const auto start = std::chrono::steady_clock::now();
    v.selector->selectView(v.ids[size_t(to)]);
    v.frame->Update();
    return seconds(std::chrono::steady_clock::now() - start);
}

double panelSwitch(int from, int to)
{
    PlainPanels& p = plainPanels();
    const auto show = [&p](int index) {
        // Hiding comes before showing because index may equal current, as when a pair starts where
        // the last one ended; the other way round the panel would end up hidden.
        p.panels[size_t(p.current)]->Hide();
        p.panels[size_t(index)]->Show();
        p.current = index;
        p.frame->Layout();
        p.frame->Update();
    };
    show(from);
    const auto start = std::chrono::steady_clock::now();
    show(to);
    return seconds(std::chrono::steady_clock::now() - start);
}

// One iteration is a full round over all pairs, first of views, then of panels. The samples of all
// rounds are pooled, and the counters are worked out from the pool after the loop.
void BM_ViewSwitch(benchmark::State& state)
{
    const int count = int(views().ids.size());
    std::vector<double> all, floor;
    for (auto _ : state) {
        const std::vector<double> times = switchTimes(viewSwitch, count);
        const std::vector<double> plain = switchTimes(panelSwitch, int(plainPanels().panels.size()));
        all.insert(all.end(), times.begin(), times.end());
        floor.insert(floor.end(), plain.begin(), plain.end());
        double total = 0;
        for (double t : times)
            total += t;
        // The reported time is the sum of the view switches of one round, in seconds; the panel
        // round and the building of the panels on first use are left out.
        state.SetIterationTime(total);
    }
    // Pairs in one round, not samples: 6 views would give 30 pairs, and 150 samples over the five
    // rounds.
    state.counters["pairs"] = double(count * (count - 1));
    state.counters["median_ms"] = median(all) * 1000;
    state.counters["worst_ms"] = *std::max_element(all.begin(), all.end()) * 1000;
    state.counters["floor_median_ms"] = median(floor) * 1000;
    // The lower bound of 1e-9 seconds keeps the division defined should the floor's median be 0.
    state.counters["vs_plain_panels"] = median(all) / std::max(median(floor), 1e-9);
}
BENCHMARK(BM_ViewSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // The filter-manager controllers of the run, as start-up makes them.
    FilterContext filters;
    // The first function triggers the building of the views, with the filter context above already
    // alive; the second is empty, as nothing is torn down here.
    return qvbench::runDisplayBenchmarks(argc, argv, [] { views(); }, [] {});
}
