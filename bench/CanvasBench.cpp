// The canvas with many placed elements: a hit test and a hover update under
// the pointer must stay far below a millisecond, and painting a screenful
// must cost the same with 1,000 or 100,000 elements, since only what is
// visible is drawn. Each measure is reported against a baseline taken in the
// same run: the hit test against a scan of every entry, the painting of the
// large canvas against that of the small one.
//
// Run on a display: xvfb-run -a build/test/bench/CanvasBench
#include "gui/CanvasIndex.h"
#include "gui/QvCanvas.h"

#include "DisplayBenchMain.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

// A screenful of a canvas, and the grid the elements are placed on: 32
// columns of 24 px squares 30 px apart, so 1,000 elements already fill it.
const wxSize viewSize(960, 540);
constexpr int columns = 32;
constexpr int spacing = 30;
constexpr int side = 24;

class Square : public Painted {
public:
    explicit Square(int layer) : Painted(1.0, 1, layer)
    {
        setBackgroundColour(wxColour(71, 71, 71));
        update();
    }
    wxSize calcSize(wxDC*) override { return {side, side}; }
    void draw() override { fillRectangle(wxRect(getDefaultSize()), getBackgroundColour()); }
};

struct Scene {
    std::vector<std::unique_ptr<Square>> elements;
    std::vector<PaintedScope> scopes;
    QvCanvas* canvas = nullptr;
};

wxFrame* frame()
{
    static wxFrame* const instance = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, viewSize);
    return instance;
}

Scene& scene(int count)
{
    static std::map<int, std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene>& slot = scenes[count];
    if (!slot) {
        slot = std::make_unique<Scene>();
        for (int i = 0; i < count; ++i) {
            slot->elements.push_back(std::make_unique<Square>(i % 2));
            slot->scopes.push_back(slot->elements.back()->placeAt(
                wxPoint((i % columns) * spacing, (i / columns) * spacing), 1.0, 1));
        }
        slot->canvas = new QvCanvas(frame());
        slot->canvas->SetSize(viewSize);
        slot->canvas->setScopes(slot->scopes);
    }
    return *slot;
}

// Pointer positions inside the view, the same for every measure.
const std::vector<wxPoint>& pointers()
{
    static const std::vector<wxPoint> points = [] {
        std::mt19937 random(11);
        std::uniform_int_distribution<int> x(0, viewSize.x - 1);
        std::uniform_int_distribution<int> y(0, viewSize.y - 1);
        std::vector<wxPoint> out;
        for (int i = 0; i < 1024; ++i)
            out.emplace_back(x(random), y(random));
        return out;
    }();
    return points;
}

double seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// Seconds per hit test by scanning every entry.
double bruteForceHitSeconds(const Scene& s)
{
    const auto& points = pointers();
    const int rounds = 64;
    std::size_t hits = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        const wxPoint p = points[std::size_t(i) % points.size()];
        for (const PaintedScope& scope : s.scopes)
            hits += CanvasIndex::contains(scope.getRect(), p) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    return seconds(std::chrono::steady_clock::now() - start) / rounds;
}

void BM_HitTest(benchmark::State& state)
{
    Scene& s = scene(int(state.range(0)));
    const auto& points = pointers();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.canvas->findScopesAt(points[i++ % points.size()]));
    // Measured again outside the loop for the ratio, so both sides are timed alike.
    const int rounds = 4096;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < rounds; ++k)
        benchmark::DoNotOptimize(s.canvas->findScopesAt(points[std::size_t(k) % points.size()]));
    const double indexed = seconds(std::chrono::steady_clock::now() - start) / rounds;
    state.counters["us_per_hit_test"] = indexed * 1e6;
    state.counters["brute_force_vs_index"] = bruteForceHitSeconds(s) / indexed;
}
BENCHMARK(BM_HitTest)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_HoverUpdate(benchmark::State& state)
{
    Scene& s = scene(int(state.range(0)));
    const auto& points = pointers();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.canvas->updateHover(points[i++ % points.size()]));
}
BENCHMARK(BM_HoverUpdate)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Seconds to paint one screenful of the canvas into a memory DC.
double paintSeconds(Scene& s, wxDC& dc, int scrollY)
{
    s.canvas->setScrollOffsetY(scrollY);
    const auto start = std::chrono::steady_clock::now();
    s.canvas->drawIntoDC(dc);
    return seconds(std::chrono::steady_clock::now() - start);
}

void BM_PaintScreenful(benchmark::State& state)
{
    Scene& s = scene(int(state.range(0)));
    Scene& small = scene(1000);
    wxBitmap bitmap(viewSize);
    wxMemoryDC dc(bitmap);
    double total = 0;
    double smallTotal = 0;
    for (auto _ : state) {
        const double elapsed = paintSeconds(s, dc, 0);
        state.SetIterationTime(elapsed);
        total += elapsed;
        smallTotal += paintSeconds(small, dc, 0);
    }
    state.counters["ms"] = total / double(state.iterations()) * 1000;
    state.counters["vs_1000_elements"] = total / smallTotal;
}
BENCHMARK(BM_PaintScreenful)->Arg(1000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    return qvbench::runDisplayBenchmarks(
        argc, argv,
        [] {
            (void)scene(1000);
            (void)scene(100000);
        },
        [] { frame()->Destroy(); });
}
