// The selective view on the bench project (1,500 texts, 2,000 codes) with
// 100,000 codings of 10 characters, each figure beside a floor measured in
// the same run:
//   Refresh: selection A rebuilt from scratch for codes chosen over the whole
// project, until the editor has painted, at 2,500, 5,000 and 10,000 passages.
// Floor: the same ranges, worked out beforehand, handed to the editor, laid
// out and painted. Goal: within 1.5x of the floor; each doubling of the
// passages at most 2.2x.
//   NewCoding: one more coding of a chosen code, from the command to the
// repainted editor (the side rebuilds in place). Goal: under 50 ms, and
// within 1.5x between 2,500 and 10,000 shown passages.
//
// Run on a display: bash scripts/bench.sh SelectiveViewBench
#include "DisplayBenchMain.h"
#include "base/PreferenceDefaults.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Coding.h"
#include "data/PassageRegistry.h"
#include "editor/Editor.h"
#include "filters/SelectiveFilter.h"
#include "filters/data/FilterContext.h"
#include "filters/data/FilterData.h"
#include "filters/data/SelectivePassages.h"
#include "localisation/TextTables.h"
#include "views/SelectiveEditorContent.h"
#include "views/SelectiveViewArea.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include <chrono>
#include <cstdlib>
#include <random>

namespace {

constexpr int codingCount = 100000;
using Clock = std::chrono::steady_clock;

struct Setup {
    Project::Ptr project;
    std::vector<Code::Ptr> codes;
    std::vector<Text::Ptr> texts;
    wxFrame* frame = nullptr;
    SelectiveViewArea* view = nullptr;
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

// Codes in tree order until their codings reach the number of passages.
FilterData selectionOf(int passages)
{
    std::vector<Code::Ptr> chosen;
    int total = 0;
    for (const auto& code : setup().codes) {
        if (total >= passages)
            break;
        chosen.push_back(code);
        total += PassageRegistry::countCodingsWithCode(code);
    }
    FilterData data;
    data.setCodes(chosen);
    return data;
}

void choose(int passages)
{
    SelectiveViewArea* view = setup().view;
    view->getFilterA()->setFilterData(selectionOf(passages));
    paint(view->getEditorA());
}

void prepare()
{
    qvbench::useFreshPreferences("selectivebench");

    Setup& s = setup();
    s.project = bench::buildProject();
    s.texts = DocumentRegistry::getDocuments(s.project);
    s.codes = s.project->getCodes();
    std::mt19937 random(7);
    PassageRegistry::Codings codings;
    for (int i = 0; i < codingCount; ++i) {
        const auto& text = s.texts[1 + random() % (s.texts.size() - 1)];
        codings.push_back(PassageRegistry::createCoding(text, int(random() % (bench::TEXT_LENGTH - 10)), 10,
                                                        s.codes[random() % s.codes.size()]));
    }
    PassageRegistry::addCodings(codings);
    s.frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1200, 900));
    s.view = dynamic_cast<SelectiveViewArea*>(SelectiveViewArea::create(s.frame));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(s.view, 1, wxEXPAND);
    s.frame->SetSizer(sizer);
    s.frame->Show();
    s.view->setActive(true);
    paint(s.frame);
}

void cleanup()
{
    setup().frame->Destroy();
    wxTheApp->Yield(true);
}

void BM_Refresh(benchmark::State& state)
{
    Setup& s = setup();
    choose(static_cast<int>(state.range(0)));
    Editor* editor = s.view->getEditorA();
    const auto pieces =
        collectSelectivePassages(s.view->getFilterA()->getFilterData(), s.project).pieces;
    double refreshTotal = 0;
    double floorTotal = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        s.view->getContentA()->refresh(false);
        paint(editor);
        const auto refreshed = Clock::now();
        editor->clear();
        for (const PassagePiece& piece : pieces)
            editor->addDocumentRange(piece.passage->getDocument(), piece.range.getStart(), piece.range.getLength(),
                                     false);
        editor->relayout(false, L"");
        paint(editor);
        const auto floored = Clock::now();
        state.SetIterationTime(bench::seconds(refreshed - start));
        refreshTotal += bench::seconds(refreshed - start);
        floorTotal += bench::seconds(floored - refreshed);
    }
    state.counters["passages"] = static_cast<double>(pieces.size());
    state.counters["floor_ms"] = 1000 * floorTotal / state.iterations();
    state.counters["vs_floor"] = refreshTotal / floorTotal;
}

void BM_NewCoding(benchmark::State& state)
{
    Setup& s = setup();
    choose(static_cast<int>(state.range(0)));
    const Code::Ptr code = s.view->getFilterA()->getFilterData().getCodes().front().lock();
    int at = 0;
    for (auto _ : state) {
        const auto& text = s.texts[1 + at % (s.texts.size() - 1)];
        const int start = (at * 37) % (bench::TEXT_LENGTH - 20);
        ++at;
        const auto begin = Clock::now();
        CommandStack::execute(Command::createNewPassageCommand(text, Range(start, 5), code));
        paint(s.view->getEditorA());
        state.SetIterationTime(bench::seconds(Clock::now() - begin));
        state.PauseTiming();
        CommandStack::undoCurrent();
        paint(s.view->getEditorA());
        state.ResumeTiming();
    }
    state.counters["refreshes"] = s.view->getContentA()->getRefreshCount();
}

BENCHMARK(BM_Refresh)->Arg(2500)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewCoding)->Arg(2500)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The filter-manager controllers of the run, as start-up makes them.
    FilterContext filters;
    return qvbench::runDisplayBenchmarks(argc, argv, prepare, cleanup);
}
