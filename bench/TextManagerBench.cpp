// The text list on the texts of the bench project (1,500) and on twice as
// many. Each figure is also given as a ratio to the floor measured in the same
// run: the same number of plain toolkit labels in a scrolled window, built,
// laid out and painted.
//   ReloadTexts: the list filled with every text, up to its first paint.
// Goal: 1,500 texts at most the floor; 3,000 at most 2.2x the time of 1,500.
//   ClickToRepaint: a click on a label selecting its text (single selection),
// up to the repainted list.
//
// Run on a display: xvfb-run -a build/bench/bench/TextManagerBench
#include "DisplayBenchMain.h"
#include "gui/QvScrollPanel.h"
#include "managers/TextLabel.h"
#include "textmanager/TextManager.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <chrono>
#include <map>
#include <string>

namespace {

struct Setup {
    Project::Ptr texts1500;
    Project::Ptr texts3000;
    wxFrame* frame = nullptr;
    // The floor's seconds per build, by label count.
    std::map<int, double> floor;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

using qvbench::paint;

// Plain labels in a scrolled window: built, laid out and painted.
double plainLabels(int count)
{
    const auto start = std::chrono::steady_clock::now();
    auto* scrolled = new wxScrolledWindow(setup().frame);
    scrolled->SetSize(setup().frame->GetClientSize());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < count; ++i)
        sizer->Add(new wxStaticText(scrolled, wxID_ANY, "Text " + std::to_string(i)), 0, wxEXPAND);
    scrolled->SetSizer(sizer);
    scrolled->SetScrollRate(0, 10);
    scrolled->FitInside();
    paint(scrolled);
    const double took = bench::seconds(std::chrono::steady_clock::now() - start);
    scrolled->Destroy();
    wxTheApp->ProcessIdle();
    return took;
}

void prepare()
{
    Setup& s = setup();
    s.texts3000 = ProjectRegistry::createProject();
    for (int i = 0; i < 2 * bench::TEXT_COUNT; ++i)
        DocumentRegistry::addDocument(
            DocumentRegistry::createText(L"Text " + std::to_wstring(i), {L"A few words."}, s.texts3000), -1,
            s.texts3000, false);
    s.texts1500 = bench::buildProject();
    s.frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(320, 900));
    s.frame->Show();
    paint(s.frame);
    for (const int count : {bench::TEXT_COUNT, 2 * bench::TEXT_COUNT}) {
        double best = plainLabels(count);
        for (int round = 0; round < 4; ++round)
            best = std::min(best, plainLabels(count));
        s.floor[count] = best;
    }
}

void cleanup()
{
    Setup& s = setup();
    s.frame->Destroy();
    wxTheApp->ProcessIdle();
    ProjectRegistry::setCurrentProject(nullptr);
}

TextManager* newManager()
{
    auto* manager = TextManager::create(setup().frame);
    manager->SetSize(setup().frame->GetClientSize());
    manager->Layout();
    return manager;
}

void BM_PlainLabelsFloor(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        const double took = plainLabels(count);
        state.SetIterationTime(took);
    }
}
BENCHMARK(BM_PlainLabelsFloor)->Arg(1500)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReloadTexts(benchmark::State& state)
{
    Setup& s = setup();
    const int count = int(state.range(0));
    ProjectRegistry::setCurrentProject(count == bench::TEXT_COUNT ? s.texts1500 : s.texts3000);
    double total = 0;
    for (auto _ : state) {
        TextManager* manager = newManager();
        const auto start = std::chrono::steady_clock::now();
        manager->reloadTexts();
        paint(manager);
        const double took = bench::seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(took);
        total += took;
        manager->Destroy();
        wxTheApp->ProcessIdle();
    }
    state.counters["texts"] = count;
    state.counters["x floor"] = total / double(state.iterations()) / s.floor[count];
}
BENCHMARK(BM_ReloadTexts)->Arg(1500)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ClickToRepaint(benchmark::State& state)
{
    Setup& s = setup();
    ProjectRegistry::setCurrentProject(s.texts1500);
    TextManager* manager = newManager();
    manager->reloadTexts();
    manager->setSingleSelection();
    paint(manager);
    const auto labels = manager->getLabels();
    int turn = 0;
    for (auto _ : state) {
        manager->selectLabel(labels[size_t(turn++ % 2 == 0 ? 3 : 7)], false);
        paint(manager);
    }
    state.counters["texts"] = double(labels.size());
    manager->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(BM_ClickToRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return qvbench::runDisplayBenchmarks(argc, argv, prepare, cleanup);
}
