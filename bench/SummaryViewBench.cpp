// The summary and search views on the bench project (1,500 texts, 2,000
// codes) with 100,000 codings, each figure beside a floor measured in the
// same run:
//   Summary: choosing a code of 2,500, 5,000 or 10,000 codings in an active
// summary view, until the view has repainted. The floor hands the same
// precomputed ranges to a bare editor of the same size and paints it. Goal:
// within 1.5x of the floor, and each doubling of the passages at most 2.2x.
// The headline is the median of 15 choices, the first of which measures its
// words and labels afresh (first_ms): a median of a few swings with a
// shared machine's load by more than the doubling's margin.
//   SearchHits: a term with 10,000 hits typed with Return into the search
// view, until the hits are painted (ten words of context each, so they merge
// into fewer blocks); the floor hands the listed blocks to a bare editor.
//
// Run on a display: bash scripts/bench.sh SummaryViewBench
#include "DisplayBenchMain.h"
#include "base/PreferenceDefaults.h"
#include "base/PreferenceManager.h"
#include "data/Coding.h"
#include "data/PassageRegistry.h"
#include "editor/Editor.h"
#include "editor/text/Block.h"
#include "filters/SearchFilter.h"
#include "filters/SummaryFilter.h"
#include "filters/data/FilterContext.h"
#include "gui/QvTextCtrl.h"
#include "localisation/TextTables.h"
#include "views/SearchViewArea.h"
#include "filters/data/SummaryRanges.h"
#include "views/SummaryViewArea.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>

namespace {

constexpr int codingCount = 100000;
constexpr int hitTexts = 100;
constexpr int hitsPerText = 100;
const std::wstring hitTerm = L"zyq";

using Clock = std::chrono::steady_clock;

struct Setup {
    Project::Ptr project;
    std::map<int, Code::Ptr> summaryCodes;
    wxFrame* frame = nullptr;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

void paint(wxWindow* window)
{
    window->Refresh();
    window->Update();
    wxTheApp->Yield(true);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void prepare()
{
    qvbench::useFreshPreferences("summarybench");

    Setup& s = setup();
    s.project = bench::buildProject();
    const auto texts = DocumentRegistry::getDocuments(s.project);
    const auto codes = s.project->getCodes();
    std::mt19937 random(7);
    PassageRegistry::Codings codings;
    for (int i = 0; i < codingCount; ++i) {
        const auto& text = texts[1 + random() % (texts.size() - 1)];
        codings.push_back(PassageRegistry::createCoding(text, int(random() % (bench::TEXT_LENGTH - 10)), 10,
                                                        codes[10 + random() % (codes.size() - 10)]));
    }
    // The summarised codes: passages of 10 characters 20 apart, none touching.
    const int shortTexts = int(texts.size()) - 1;
    int code = 0;
    for (const int passages : {2500, 5000, 10000}) {
        s.summaryCodes[passages] = codes[size_t(code)];
        for (int i = 0; i < passages; ++i)
            codings.push_back(PassageRegistry::createCoding(texts[size_t(1 + i % shortTexts)],
                                                            code * 500 + 20 * (i / shortTexts), 10, codes[size_t(code)]));
        ++code;
    }
    PassageRegistry::addCodings(codings);
    // Texts that hold the search term 100 times each.
    for (int i = 0; i < hitTexts; ++i) {
        std::wstring content;
        for (int j = 0; j < hitsPerText; ++j)
            content += L"some words before " + hitTerm + L" and after it. ";
        auto text = DocumentRegistry::createText(L"Hits " + std::to_wstring(i), std::vector<std::wstring>{content},
                                                 s.project);
        DocumentRegistry::addDocument(text, -1, s.project, false);
    }
    s.frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1000, 900));
    s.frame->Show();
    paint(s.frame);
}

void cleanup()
{
    Setup& s = setup();
    s.frame->Destroy();
    wxTheApp->ProcessIdle();
    CommandStack::remove(s.project);
    ProjectRegistry::removeProject(s.project);
}

// The floor: the ranges handed to a bare editor of the size and options of
// the view's, laid out and painted.
double bareEditor(const Editor* like, const std::vector<ShownRange>& ranges, const std::wstring& search)
{
    auto* editor = new Editor(setup().frame, wxID_ANY, wxPoint(0, 0), like->GetSize());
    editor->setFlags(like->getFlags());
    paint(editor);
    const auto start = Clock::now();
    editor->clear();
    for (const ShownRange& range : ranges)
        editor->addDocumentRange(range.document, range.range.getStart(), range.range.getLength(), false);
    editor->setSearch(search, 0);
    editor->requestRelayout(true, L"");
    paint(editor);
    const double elapsed = bench::seconds(Clock::now() - start);
    editor->Destroy();
    wxTheApp->ProcessIdle();
    return elapsed;
}

std::map<int, double> summaryMedians;

void BM_Summary(benchmark::State& state)
{
    Setup& s = setup();
    const int passages = int(state.range(0));
    auto* view = static_cast<SummaryViewArea*>(SummaryViewArea::create(s.frame));
    view->SetSize(s.frame->GetClientSize());
    view->setActive(true);
    paint(view);
    SummaryFilterData chosen;
    chosen.setCodes(std::vector<Code::Ptr>{s.summaryCodes[passages]});
    const auto ranges = gatherSummaryRanges(chosen, s.project);
    std::vector<double> times, floors;
    for (auto _ : state) {
        // From an empty summary; the choice lays out at once, not in the
        // editor's relayout window.
        view->getSummaryFilter()->reset();
        paint(view);
        view->getEditor()->getRelayoutTimer().Stop();
        const auto start = Clock::now();
        view->getSummaryFilter()->setData(chosen);
        paint(view);
        times.push_back(bench::seconds(Clock::now() - start));
        state.SetIterationTime(times.back());
        floors.push_back(bareEditor(view->getEditor(), ranges, L""));
    }
    summaryMedians[passages] = median(times);
    state.counters["first_ms"] = times.front() * 1000;
    state.counters["passages"] = double(ranges.size());
    state.counters["median_ms"] = median(times) * 1000;
    state.counters["vs_bare_editor"] = median(times) / median(floors);
    if (summaryMedians.count(passages / 2))
        state.counters["vs_half_the_passages"] = median(times) / summaryMedians[passages / 2];
    view->setActive(false);
    view->Destroy();
    wxTheApp->ProcessIdle();
}

void BM_SearchHits(benchmark::State& state)
{
    Setup& s = setup();
    auto* view = static_cast<SearchViewArea*>(SearchViewArea::create(s.frame));
    view->SetSize(s.frame->GetClientSize());
    view->setActive(true);
    paint(view);
    wxTextCtrl* field = view->getSearchFilter()->getSearchField()->getTextCtrl();
    std::vector<double> times, floors;
    std::vector<ShownRange> listed;
    for (auto _ : state) {
        view->reset();
        paint(view);
        view->getEditor()->getRelayoutTimer().Stop();
        const auto start = Clock::now();
        field->ChangeValue(hitTerm);
        wxCommandEvent changed(wxEVT_TEXT, field->GetId());
        field->GetEventHandler()->ProcessEvent(changed);
        wxCommandEvent entered(wxEVT_TEXT_ENTER, field->GetId());
        field->GetEventHandler()->ProcessEvent(entered);
        paint(view);
        times.push_back(bench::seconds(Clock::now() - start));
        state.SetIterationTime(times.back());
        listed.clear();
        for (Block* block = view->getEditor()->getFirstBlock(); block; block = block->getNext())
            listed.push_back({block->getDocument(), block->getRange()});
        floors.push_back(bareEditor(view->getEditor(), listed, hitTerm));
    }
    state.counters["hits"] = double(view->getSearchFilter()->getHitCount());
    state.counters["blocks"] = double(listed.size());
    state.counters["median_ms"] = median(times) * 1000;
    state.counters["vs_bare_editor"] = median(times) / median(floors);
    view->setActive(false);
    view->Destroy();
    wxTheApp->ProcessIdle();
}

BENCHMARK(BM_Summary)->Arg(2500)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_SearchHits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The filter-manager controllers of the run, as start-up makes them.
    FilterContext filters;
    return qvbench::runDisplayBenchmarks(argc, argv, prepare, cleanup);
}
