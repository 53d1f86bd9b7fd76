// The filter panels on the bench project (1,500 texts, 2,000 codes) with
// 100,000 codings, each figure beside a floor measured in the same run:
//   CodeClicked: one more code marked in the code manager, with an active
// selective filter holding 10, 200 or 1,999 codes, until the panel has
// repainted. Goal: under 16 ms at each size, the three within 1.5x.
//   AllTexts: the 1,500 texts put into the search panel and painted. Goal:
// under 100 ms and within 3x of measuring the 1,500 titles in the row font.
//   Search: a two-letter term over 700 texts (about 2,000 hits) with ten words
// of context on each side, from Enter in the search field through the event
// loop until the panel has painted its counts, with the progress on a status
// line, the run's stretches called from the event loop as in the program.
// Goal: within 3x of a bare case-folded search of the same texts; the
// longest gap between two passes of the event loop during the run, seen by a
// 1 ms timer, is reported beside it (goal: 16 ms), the frames after the end
// included. Each run starts on a settled window: what the last left to the
// toolkit's next frame has painted. A second run has the
// stretches follow each other inside the Enter handler with timed passes of
// the loop between them, which tells the loop's share (in_passes_ms).
//   Autocode: coding those results with a new code. Goal: within 2x of the
// same commands run in one group with no panel open.
//
// Run on a display: bash scripts/bench.sh FilterBench
#include "../tests/filters/ShownRangesRecorder.h"
#include "DisplayBenchMain.h"
#include "base/PreferenceDefaults.h"
#include "base/PreferenceManager.h"
#include "commands/CommandBundle.h"
#include "controllers/FilterManagerLinks.h"
#include "controllers/StatusController.h"
#include "data/Coding.h"
#include "data/PassageRegistry.h"
#include "filters/FilterItem.h"
#include "filters/SearchFilter.h"
#include "filters/SearchFilterEditorController.h"
#include "filters/SelectiveFilter.h"
#include "filters/data/FilterContext.h"
#include "filters/data/FilterManagerController.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/QvTextCtrl.h"
#include "gui/StatusCtrl.h"
#include "localisation/TextTables.h"
#include "managers/CodeManager.h"

#include <benchmark/benchmark.h>
#include <unicode/uchar.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <random>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int codingCount = 100000;
constexpr int searchedTexts = 700;
const std::wstring term = L"ab";

using Clock = std::chrono::steady_clock;

struct Setup {
    Project::Ptr project;
    std::vector<Code::Ptr> codes;
    std::vector<Text::Ptr> texts;
    wxFrame* frame = nullptr;
    // Holds the manager and the panels side by side: a frame stretches a
    // sole child over its whole client area, which would leave the manager
    // under the panels, repainted with them.
    wxPanel* area = nullptr;
    CodeManager* manager = nullptr;
    std::unique_ptr<CodeManagerFilterLink> link;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

using qvbench::paint;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void prepare()
{
    qvbench::useFreshPreferences("filterbench");

    Setup& s = setup();
    s.project = bench::buildProject();
    s.texts = DocumentRegistry::getDocuments(s.project);
    std::vector<Code::Ptr> pending(s.project->getRootCode()->getChildrenRef().begin(),
                                   s.project->getRootCode()->getChildrenRef().end());
    while (!pending.empty()) {
        Code::Ptr code = pending.back();
        pending.pop_back();
        s.codes.push_back(code);
        for (const auto& child : code->getChildrenRef())
            pending.push_back(child);
    }
    // Codings of 10 characters spread over all codes and the short texts.
    std::mt19937 random(5);
    PassageRegistry::Codings codings;
    for (int i = 0; i < codingCount; ++i) {
        const auto& text = s.texts[1 + random() % (s.texts.size() - 1)];
        codings.push_back(PassageRegistry::createCoding(text, int(random() % (bench::TEXT_LENGTH - 10)), 10,
                                                        s.codes[random() % s.codes.size()]));
    }
    PassageRegistry::addCodings(codings);
    s.frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1200, 900));
    s.frame->Show();
    s.area = new wxPanel(s.frame);
    s.manager = new CodeManager(s.area);
    s.manager->SetSize(0, 0, 400, 900);
    s.link = std::make_unique<CodeManagerFilterLink>(s.manager, CodeFilterManagerController::getInstance());
    paint(s.frame);
}

void cleanup()
{
    Setup& s = setup();
    s.link.reset();
    s.frame->Destroy();
    wxTheApp->ProcessIdle();
    CommandStack::remove(s.project);
    ProjectRegistry::removeProject(s.project);
}

std::map<int, double> clickMedians;

// Marks `held` codes, then one more and back again, as a ctrl-click and its
// second click do.
void BM_CodeClicked(benchmark::State& state)
{
    Setup& s = setup();
    const int held = int(state.range(0));
    SelectiveFilter* filter = SelectiveFilter::create(s.area, L"Selection A ...");
    filter->SetSize(400, 0, 500, 900);
    filter->setActive(true);
    CodeManagerData marked;
    // Spread over the code system, never the clicked one.
    for (int i = 0; i < held; ++i)
        marked.markedCodes.push_back(s.codes[1 + size_t(i) * (s.codes.size() - 1) / size_t(held)]);
    s.manager->setData(marked);
    paint(filter);
    CodeManagerData withOne = marked;
    withOne.markedCodes.push_back(s.codes[0]);
    const int rowsBefore = filter->getCodeRowsMade();
    std::vector<double> times;
    bool add = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        s.manager->setData(add ? withOne : marked);
        paint(filter);
        times.push_back(bench::seconds(Clock::now() - start));
        state.SetIterationTime(times.back());
        add = !add;
    }
    const double middle = median(times);
    clickMedians[held] = middle;
    state.counters["median_ms"] = middle * 1000;
    state.counters["vs_10_codes"] = middle / clickMedians.begin()->second;
    state.counters["rows_made_per_click"] = double(filter->getCodeRowsMade() - rowsBefore) / double(times.size());
    filter->setActive(false);
    filter->Destroy();
    s.manager->setData(CodeManagerData{});
    wxTheApp->ProcessIdle();
}

// The floor: the titles measured in the rows' font in one device context.
double measureTitles(wxWindow* window, const std::vector<Text::Ptr>& texts)
{
    const auto start = Clock::now();
    wxClientDC dc(window);
    dc.SetFont(Fonts::getFont(FILTER_NORMAL_FONT));
    wxCoord width = 0, height = 0, total = 0;
    for (const auto& text : texts) {
        dc.GetTextExtent(text->getTitle(), &width, &height);
        total += width;
    }
    benchmark::DoNotOptimize(total);
    return bench::seconds(Clock::now() - start);
}

void BM_AllTexts(benchmark::State& state)
{
    Setup& s = setup();
    const std::vector<std::weak_ptr<Text>> all(s.texts.begin(), s.texts.end());
    std::vector<double> times, floors;
    for (auto _ : state) {
        auto* panel = new SearchFilter(s.area);
        panel->SetSize(400, 0, 700, 900);
        paint(panel);
        const auto start = Clock::now();
        panel->setTexts(all);
        paint(panel);
        times.push_back(bench::seconds(Clock::now() - start));
        state.SetIterationTime(times.back());
        floors.push_back(measureTitles(panel, s.texts));
        panel->Destroy();
        wxTheApp->ProcessIdle();
    }
    state.counters["median_ms"] = median(times) * 1000;
    state.counters["vs_measuring_titles"] = median(times) / median(floors);
}

// Case-folded copies of the texts searched with std::wstring::find.
double bareSearch(const std::vector<Text::Ptr>& texts, int& hits)
{
    const auto start = Clock::now();
    hits = 0;
    std::wstring folded;
    for (const auto& text : texts) {
        const std::wstring& content = text->getContent();
        folded.resize(content.size());
        for (size_t i = 0; i < content.size(); ++i)
            folded[i] = wchar_t(u_foldCase(UChar32(content[i]), U_FOLD_CASE_DEFAULT));
        for (size_t at = folded.find(term); at != std::wstring::npos; at = folded.find(term, at + 1))
            ++hits;
    }
    return bench::seconds(Clock::now() - start);
}

// Passes of the event loop as a timer due every millisecond sees them: the
// longest time between two of its calls is the longest the loop stood still.
class LoopProbe : public wxTimer {
public:
    void begin()
    {
        longest = 0;
        last = Clock::now();
        Start(1);
    }
    double end()
    {
        Stop();
        Notify();
        return longest;
    }
    void Notify() override
    {
        const auto now = Clock::now();
        longest = std::max(longest, bench::seconds(now - last));
        last = now;
    }

private:
    Clock::time_point last;
    double longest = 0;
};

// What the run spends in its passes of the event loop (where the toolkit
// paints) and on the status line, beside the run as a whole.
struct PassTimes {
    double passes = 0;
    double status = 0;
    int statusSteps = 0;
};

class TimedProgress : public SearchProgress {
public:
    explicit TimedProgress(PassTimes& times) : times(times) {}
    void showSearchProgress(const std::wstring& text, int durationMs, int percent) override
    {
        const auto start = Clock::now();
        StatusController::getInstance().showSearchProgress(text, durationMs, percent);
        times.status += bench::seconds(Clock::now() - start);
        ++times.statusSteps;
    }

private:
    PassTimes& times;
};

struct SearchRun : ActionListener {
    SearchFilter* panel = nullptr;
    StatusCtrl* status = nullptr;
    PassTimes times;
    TimedProgress progress{times};
    std::unique_ptr<SearchFilterEditorController> controller;
    ShownRangesRecorder view;
    wxGUIEventLoop* loop = nullptr;

    // The search has returned: the loop paints what it changed, then ends.
    SlotResult onSearchFinished(SearchFilterActionSlotData)
    {
        panel->CallAfter([this] {
            panel->GetParent()->Update();
            wxTheApp->Yield(true);
            if (loop)
                loop->Exit();
        });
        return SlotResult::NEXT_SLOT;
    }
};

// With timedPasses the run's stretches follow each other inside the Enter
// handler with a timed pass of the loop between them, so the time the loop
// takes (painting) can be told from the search's; without, they come from the
// event loop as in the program.
std::unique_ptr<SearchRun> openSearch(const std::vector<Text::Ptr>& texts, bool timedPasses = false)
{
    Setup& s = setup();
    auto run = std::make_unique<SearchRun>();
    run->panel = new SearchFilter(s.area);
    run->panel->SetSize(400, 0, 700, 880);
    run->status = new StatusCtrl(s.area, wxID_ANY, 300);
    run->status->SetSize(400, 880, 700, 20);
    StatusController::getInstance().addStatusCtrl(run->status);
    run->controller = std::make_unique<SearchFilterEditorController>();
    run->controller->setResultView(&run->view);
    run->controller->setProgress(&run->progress);
    if (timedPasses)
        run->controller->setYield([&times = run->times] {
            const auto start = Clock::now();
            wxTheApp->Yield(true);
            times.passes += bench::seconds(Clock::now() - start);
        });
    run->controller->setSearchFilter(run->panel);
    run->panel->SearchFilterActionObserveable::connect(SearchFilterAction::SEARCH_FINISHED,
                                                       &SearchRun::onSearchFinished, run.get());
    run->panel->setTexts(std::vector<std::weak_ptr<Text>>(texts.begin(), texts.end()));
    auto* field = run->panel->getSearchField()->getTextCtrl();
    field->ChangeValue(term);
    wxCommandEvent changed(wxEVT_TEXT, field->GetId());
    field->GetEventHandler()->ProcessEvent(changed);
    run->panel->getContextButton(SearchResultContext::CONTEXT_WORD_RANGE)->click();
    paint(s.frame);
    return run;
}

// Enter in the search field, queued as the toolkit queues it, and the event
// loop run until the window has painted the result.
void searchThroughTheLoop(SearchRun& run)
{
    auto* field = run.panel->getSearchField()->getTextCtrl();
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    enter.SetString(field->GetValue());
    field->GetEventHandler()->QueueEvent(enter.Clone());
    wxGUIEventLoop loop;
    run.loop = &loop;
    loop.Run();
    run.loop = nullptr;
}

// What the end of the last search left to the toolkit's next frame (the
// inputs restyled as they came back) paints before the next Enter, as it
// would long before a user's next search: the loop runs for two frames.
void settle(wxWindow* window)
{
    window->Update();
    const auto until = Clock::now() + std::chrono::milliseconds(40);
    while (Clock::now() < until) {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
}

void closeSearch(std::unique_ptr<SearchRun> run)
{
    run->controller.reset();
    run->panel->Destroy();
    run->status->Destroy();
    wxTheApp->ProcessIdle();
}

std::vector<Text::Ptr> searchedSelection()
{
    const Setup& s = setup();
    return {s.texts.begin() + 1, s.texts.begin() + 1 + searchedTexts};
}

// Argument 0: the stretches from the event loop, as the program runs them
// (the headline); 1: with timed passes of the loop between them, which splits
// the run into the search and what the loop does between its stretches.
void BM_Search(benchmark::State& state)
{
    const auto texts = searchedSelection();
    const bool timedPasses = state.range(0) == 1;
    auto run = openSearch(texts, timedPasses);
    LoopProbe probe;
    std::vector<double> times, floors, gaps, painting;
    int bareHits = 0;
    settle(setup().frame);
    for (auto _ : state) {
        run->times = {};
        probe.begin();
        const auto start = Clock::now();
        searchThroughTheLoop(*run);
        times.push_back(bench::seconds(Clock::now() - start));
        // Not timed, but watched: a stand-still there is the user's too.
        settle(setup().frame);
        gaps.push_back(probe.end());
        painting.push_back(run->times.passes + run->times.status);
        state.SetIterationTime(times.back());
        floors.push_back(bareSearch(texts, bareHits));
    }
    state.counters["hits"] = run->panel->getHitCount();
    state.counters["bare_hits"] = bareHits;
    state.counters["median_ms"] = median(times) * 1000;
    state.counters["bare_ms"] = median(floors) * 1000;
    state.counters["vs_bare_search"] = median(times) / median(floors);
    state.counters["longest_gap_ms"] = *std::max_element(gaps.begin(), gaps.end()) * 1000;
    state.counters["median_longest_gap_ms"] = median(gaps) * 1000;
    // Inside the run: its passes of the loop (only when timed) and the
    // status line's steps.
    if (timedPasses)
        state.counters["in_passes_ms"] = median(painting) * 1000;
    else
        state.counters["in_status_ms"] = median(painting) * 1000;
    state.counters["status_steps"] = run->times.statusSteps;
    closeSearch(std::move(run));
}

void BM_Autocode(benchmark::State& state)
{
    Setup& s = setup();
    const auto texts = searchedSelection();
    auto run = openSearch(texts);
    run->panel->runSearch();
    const std::vector<ShownRange> shown = run->view.shown;
    const auto stack = CommandStack::getStack(s.project);
    std::vector<double> times, floors;
    for (auto _ : state) {
        auto start = Clock::now();
        run->panel->getAutocodeButton()->click();
        paint(run->panel);
        times.push_back(bench::seconds(Clock::now() - start));
        state.SetIterationTime(times.back());
        stack->undo();
        paint(run->panel);

        start = Clock::now();
        {
            CommandBundle group(s.project);
            group.run(Command::createNewTopCodeCommand(term, s.project->getRootCode()));
            const Code::Ptr code = CodeRegistry::getLastCode();
            for (const ShownRange& range : shown)
                group.run(Command::createNewPassageCommand(range.document, range.range, code));
        }
        floors.push_back(bench::seconds(Clock::now() - start));
        stack->undo();
    }
    state.counters["codings"] = double(shown.size());
    state.counters["median_ms"] = median(times) * 1000;
    state.counters["vs_bare_commands"] = median(times) / median(floors);
    closeSearch(std::move(run));
}

BENCHMARK(BM_CodeClicked)->Arg(10)->Arg(200)->Arg(1999)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_AllTexts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Search)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_Autocode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // The filter-manager controllers of the run, as start-up makes them.
    FilterContext filters;
    return qvbench::runDisplayBenchmarks(argc, argv, prepare, cleanup);
}
