// The editor on a long transcript: a page scroll and a paragraph that needs
// layout again (what a keystroke leaves) must cost the same, and stay within
// a frame (16 ms), whether the text holds 10,000 or 1,000,000 characters:
// only the visible blocks are laid out and painted. Each measure is reported
// against the same measure on the short text, taken in the same run.
//
// Run on a display: xvfb-run -a build/test/bench/EditorBench
#include "data/Text.h"
#include "editor/Editor.h"

#include "DisplayBenchMain.h"

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace {

const wxSize viewSize(960, 540);

wxFrame* frame()
{
    static wxFrame* const instance = [] {
        auto* shown = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, viewSize);
        shown->Show(); // painting reads the pointer in screen coordinates
        return shown;
    }();
    return instance;
}

// An editor showing a transcript of about `characters` characters in
// paragraphs of about 100, laid out once.
Editor* editorFor(int characters)
{
    static std::map<int, Editor*> editors;
    Editor*& slot = editors[characters];
    if (!slot) {
        const std::wstring paragraph =
            L"Anna: I was looking for something with people, at first only a summer job, then I stayed.";
        std::vector<std::wstring> paragraphs(std::size_t(characters) / (paragraph.size() + 1), paragraph);
        auto text = std::make_shared<Text>(L"Interview", paragraphs, nullptr, nullptr);
        slot = new Editor(frame(), wxID_ANY);
        slot->SetSize(viewSize);
        slot->addDocumentRange(text, 0, 0, false);
        slot->relayout(false, L"");
    }
    return slot;
}

double seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// One page down (back to the top at the end) and its paint.
double pageScroll(Editor* editor, wxDC& dc)
{
    const auto start = std::chrono::steady_clock::now();
    const int next = editor->getScrollPosition() + viewSize.y;
    editor->scrollTo(next < editor->getContentSize().y - viewSize.y ? next : 0, 1);
    editor->updateGeometry();
    editor->drawIntoDC(dc);
    return seconds(std::chrono::steady_clock::now() - start);
}

// The paragraph at the top of the view changed and is painted again.
double changedParagraph(Editor* editor, wxDC& dc)
{
    const auto start = std::chrono::steady_clock::now();
    if (Block* block = editor->getBlockAt(0, editor->getScrollPosition() + 30))
        block->invalidate();
    editor->drawIntoDC(dc);
    return seconds(std::chrono::steady_clock::now() - start);
}

template <double (*Step)(Editor*, wxDC&)>
void measure(benchmark::State& state)
{
    Editor* editor = editorFor(int(state.range(0)));
    Editor* shortOne = editorFor(10000);
    wxBitmap bitmap(viewSize);
    wxMemoryDC dc(bitmap);
    double total = 0;
    double shortTotal = 0;
    for (auto _ : state) {
        const double elapsed = Step(editor, dc);
        state.SetIterationTime(elapsed);
        total += elapsed;
        shortTotal += Step(shortOne, dc);
    }
    state.counters["ms"] = total / double(state.iterations()) * 1000;
    state.counters["vs_10000_characters"] = total / shortTotal;
}

void BM_PageScroll(benchmark::State& state)
{
    measure<pageScroll>(state);
}
BENCHMARK(BM_PageScroll)->Arg(10000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_ChangedParagraph(benchmark::State& state)
{
    measure<changedParagraph>(state);
}
BENCHMARK(BM_ChangedParagraph)->Arg(10000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    return qvbench::runDisplayBenchmarks(
        argc, argv,
        [] {
            (void)editorFor(10000);
            (void)editorFor(1000000);
        },
        [] { frame()->Destroy(); });
}
