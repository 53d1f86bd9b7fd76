// Building, undoing and redoing the generated project of BenchProject.h.
// Texts and memos go in through the document commands, codes through the code
// registry. Times are reported against a baseline in the same run: copying the
// same text contents into a plain vector. Memory is the heap the model holds
// per character of text.
#include "BenchProject.h"

namespace {

using namespace bench;

void BM_BuildProject(benchmark::State& state)
{
    const double characters = totalCharacters();
    double bytesPerCharacter = 0;
    double total = 0;
    for (auto _ : state) {
        const double heapBefore = heapInUse();
        const auto start = std::chrono::steady_clock::now();
        Project::Ptr project = buildProject();
        const double elapsed = seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(elapsed);
        total += elapsed;
        bytesPerCharacter = (heapInUse() - heapBefore) / characters;
        ProjectRegistry::closeProject(project);
    }
    state.counters["characters"] = characters;
    // Must stay below 16 (a character itself takes 4).
    state.counters["bytes_per_char"] = bytesPerCharacter;
    state.counters["vs_baseline_copy"] = total / state.iterations() / baselineSeconds();
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_BuildProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoAllRedoAll(benchmark::State& state)
{
    Project::Ptr project = buildProject();
    CommandStack::Ptr stack = CommandStack::getStack(project);
    const double baseline = baselineSeconds();
    double undoTotal = 0;
    double redoTotal = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        while (stack->canUndo())
            stack->undo();
        const auto undone = std::chrono::steady_clock::now();
        while (stack->canRedo())
            stack->redo();
        const auto redone = std::chrono::steady_clock::now();
        undoTotal += seconds(undone - start);
        redoTotal += seconds(redone - undone);
        state.SetIterationTime(seconds(redone - start));
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["undo_all_ms"] = undoTotal / iterations * 1000;
    state.counters["redo_all_ms"] = redoTotal / iterations * 1000;
    state.counters["undo_vs_baseline_copy"] = undoTotal / iterations / baseline;
    state.counters["redo_vs_baseline_copy"] = redoTotal / iterations / baseline;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
    ProjectRegistry::closeProject(project);
}
BENCHMARK(BM_UndoAllRedoAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, [] { (void)contents(); });
}
