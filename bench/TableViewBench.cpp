// The table of texts by codes on the bench project (1,500 texts, 2,000 codes,
// 100,000 codings plus one cell of 200 passages), in a 1920x1080 window at
// default preferences, at three sizes in the same run: all texts by all 2,000
// codes (argument 0, what "All texts" and "All codes" show), all texts by 200
// codes (1) and 40 texts by 60 codes (2, more than a screenful, small). Each
// figure is from the input to the painted window, its median as median_ms:
//   Fill: the selection set on the active table until it has painted, beside
// the bare calculation of the same table (calc_ms); beyond_calc_ms is what the
// table adds. Goal: within 50 ms beyond the calculation; bytes_per_cell the
// heap the filled table holds per data cell, vs_data that heap over the heap
// of the bare calculation (goal: at most 1.2).
//   Paint, ScrollStep, HoverNext: painting the visible table, one step of the
// vertical bar, the pointer moved on to the next cell. Goal: under 16 ms, and
// the large tables within 1.25x of the small one.
//   CalculationSwitch: to a calculation already up to date. Goal: under 16 ms.
//   PinCell: a click on the cell of 200 passages until its pin has painted on
// the pin board, beside a plain editor filled with the same passages and
// painted (vs_floor, goal 1.5x), both measuring through the sizes the
// program's editors share; close_ms clears the board, flash_ms clicks
// the cell again while it is pinned. Goal for both: under 16 ms.
//
// Run on a display: bash scripts/bench.sh TableViewBench
#include "DisplayBenchMain.h"
#include "base/PreferenceDefaults.h"
#include "base/PreferenceManager.h"
#include "data/Coding.h"
#include "data/PassageOrder.h"
#include "data/PassageRegistry.h"
#include "editor/BlockDrawing.h"
#include "editor/Editor.h"
#include "editor/EditorContext.h"
#include "entities/PaintedCell.h"
#include "filters/data/FilterContext.h"
#include "filters/data/FilterData.h"
#include "gui/QvCanvas.h"
#include "gui/ScrollBar.h"
#include "localisation/TextTables.h"
#include "pinboard/PinBoard.h"
#include "tables/TableData.h"
#include "tableview/Table.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

constexpr int codingCount = 100000;
constexpr int cellPassages = 200;
constexpr int middleCodes = 200;
constexpr int smallTexts = 40;
constexpr int smallCodes = 60;
using Clock = std::chrono::steady_clock;

struct Setup {
    // The sizes measured, shared by the pins' editors and the floor's as the
    // program shares them between its editors.
    std::unique_ptr<EditorContext> editors;
    Project::Ptr project;
    std::vector<Code::Ptr> codes;
    std::vector<Text::Ptr> texts;
    wxFrame* frame = nullptr;
    Table* table = nullptr;
    PinBoard* board = nullptr;
    wxFrame* floorFrame = nullptr;
    Editor* floorEditor = nullptr;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

// Until what the last input invalidated has painted, nothing forced.
void settle(wxWindow* window)
{
    window->Update();
    wxTheApp->Yield(true);
}

// Size 0 is every text by every code, 1 every text by 200 codes, 2 the small
// table; the text and the code of the full cell come first in each.
FilterData selectionOf(int size)
{
    const Setup& s = setup();
    const int texts = size == 2 ? smallTexts : static_cast<int>(s.texts.size());
    const int codes = size == 0 ? static_cast<int>(s.codes.size()) : size == 1 ? middleCodes : smallCodes;
    FilterData data;
    data.setTexts(std::vector<Text::Ptr>(s.texts.begin() + 1, s.texts.begin() + 1 + std::min<int>(texts, s.texts.size() - 1)));
    data.setCodes(std::vector<Code::Ptr>(s.codes.begin(), s.codes.begin() + codes));
    return data;
}

void choose(int size)
{
    Setup& s = setup();
    s.table->getVerticalBar()->scrollToStart();
    s.table->getHorizontalBar()->scrollToStart();
    s.table->setCalculation(1);
    s.table->setFilterData(selectionOf(size));
    s.table->Layout();
    qvbench::paint(s.frame);
}

// The body entry of the data cell in the column of the code and the row of
// the text.
wxRect cellRect(const Code::Ptr& code, const Text::Ptr& text)
{
    const Setup& s = setup();
    const TableData* data = s.table->getCurrentTableData();
    const int column = data->getColumnKeys().at(code->getId());
    const int row = data->getRowKeys().at(text->getId());
    QvCanvas* body = s.table->getBody();
    for (const PaintedScope& scope : body->findScopesIn(body->getContentRect())) {
        const auto* cell = dynamic_cast<const PaintedCell*>(scope.getPainted());
        if (cell && cell->getKind() == PaintedCell::VALUE && cell->getColumnKey() == column && cell->getRowKey() == row)
            return scope.getRect();
    }
    std::fprintf(stderr, "no cell to click\n");
    std::abort();
}

// Records each iteration's time and reports their median beside the mean.
class Medians {
public:
    explicit Medians(benchmark::State& state) : state(state) {}
    ~Medians()
    {
        if (times.empty())
            return;
        std::sort(times.begin(), times.end());
        state.counters["median_ms"] = 1000 * times[times.size() / 2];
    }
    void add(double seconds)
    {
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }

private:
    benchmark::State& state;
    std::vector<double> times;
};

void mouse(wxWindow* window, wxEventType type, wxPoint at)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(at);
    if (type == wxEVT_LEFT_DOWN) {
        event.SetLeftDown(true);
        event.m_clickCount = 1;
    }
    window->GetEventHandler()->QueueEvent(event.Clone());
}

void click(wxWindow* window, wxPoint at)
{
    mouse(window, wxEVT_LEFT_DOWN, at);
    mouse(window, wxEVT_LEFT_UP, at);
}

void prepare()
{
    qvbench::useFreshPreferences("tableviewbench");

    Setup& s = setup();
    s.editors = std::make_unique<EditorContext>();
    s.editors->measuredTexts = std::make_shared<MeasuredTexts>();
    s.project = bench::buildProject();
    s.texts = DocumentRegistry::getDocuments(s.project);
    s.codes = s.project->getCodes();
    bench::addCodings(s.project, codingCount);
    PassageRegistry::Codings full;
    for (int i = 0; i < cellPassages; ++i)
        full.push_back(PassageRegistry::createCoding(s.texts[1], i * 9, 5, s.codes[0]));
    PassageRegistry::addCodings(full);

    s.frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1920, 1080));
    s.table = new Table(s.frame, Table::TEXTS_BY_CODES);
    s.table->init();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(s.table, 1, wxEXPAND);
    s.frame->SetSizer(sizer);
    s.frame->Show();
    s.board = PinBoard::getInstance(s.frame);
    s.table->setPinableSink(s.board);
    s.table->setActive(true);
    qvbench::paint(s.frame);

    s.floorFrame = new wxFrame(nullptr, wxID_ANY, "floor", wxPoint(0, 0), wxSize(300, 1000));
    s.floorEditor = new Editor(s.floorFrame, wxID_ANY);
    auto* floorSizer = new wxBoxSizer(wxVERTICAL);
    floorSizer->Add(s.floorEditor, 1, wxEXPAND);
    s.floorFrame->SetSizer(floorSizer);
    s.floorFrame->Show();
    qvbench::paint(s.floorFrame);
}

void cleanup()
{
    Setup& s = setup();
    s.board->clear();
    s.table->setActive(false);
    s.frame->Destroy();
    s.floorFrame->Destroy();
    wxTheApp->Yield(true);
    s.editors.reset();
}

void BM_Fill(benchmark::State& state)
{
    Setup& s = setup();
    const int size = static_cast<int>(state.range(0));
    const FilterData selection = selectionOf(size);
    choose(size);
    double fillTotal = 0;
    double calcTotal = 0;
    double bytesPerCell = 0;
    double vsData = 0;
    double cells = 0;
    Medians medians(state);
    for (auto _ : state) {
        state.PauseTiming();
        s.table->setFilterData(FilterData());
        qvbench::paint(s.frame);
        malloc_trim(0);
        const double heapBefore = bench::heapInUse();
        state.ResumeTiming();
        const auto start = Clock::now();
        s.table->setFilterData(selection);
        s.table->Layout();
        settle(s.frame);
        const auto filled = Clock::now();
        state.PauseTiming();
        const TableData* data = s.table->getCurrentTableData();
        cells = static_cast<double>(data->getColumnKeys().size() * data->getRowKeys().size());
        const double tableBytes = bench::heapInUse() - heapBefore;
        bytesPerCell = tableBytes / std::max(1.0, cells);
        malloc_trim(0);
        const double bareBefore = bench::heapInUse();
        const auto calcStart = Clock::now();
        auto bare = createTableData(1);
        bare->calculate(selection);
        const auto calculated = Clock::now();
        vsData = tableBytes / std::max(1.0, bench::heapInUse() - bareBefore);
        bare.reset();
        state.ResumeTiming();
        medians.add(bench::seconds(filled - start));
        fillTotal += bench::seconds(filled - start);
        calcTotal += bench::seconds(calculated - calcStart);
    }
    state.counters["cells"] = cells;
    state.counters["bytes_per_cell"] = bytesPerCell;
    state.counters["vs_data"] = vsData;
    state.counters["calc_ms"] = 1000 * calcTotal / state.iterations();
    state.counters["beyond_calc_ms"] = 1000 * (fillTotal - calcTotal) / state.iterations();
}

void BM_Paint(benchmark::State& state)
{
    Setup& s = setup();
    choose(static_cast<int>(state.range(0)));
    Medians medians(state);
    for (auto _ : state) {
        const auto start = Clock::now();
        qvbench::paint(s.table);
        medians.add(bench::seconds(Clock::now() - start));
    }
}

void BM_ScrollStep(benchmark::State& state)
{
    Setup& s = setup();
    choose(static_cast<int>(state.range(0)));
    const int step = cellRect(s.codes[0], s.texts[1]).GetHeight();
    ScrollBar* bar = s.table->getVerticalBar();
    int direction = 1;
    Medians medians(state);
    for (auto _ : state) {
        const auto start = Clock::now();
        bar->scrollBy(direction * step);
        settle(s.table);
        medians.add(bench::seconds(Clock::now() - start));
        direction = -direction;
    }
    state.counters["step_px"] = step;
}

void BM_HoverNext(benchmark::State& state)
{
    Setup& s = setup();
    choose(static_cast<int>(state.range(0)));
    QvCanvas* body = s.table->getBody();
    const wxRect first = cellRect(s.codes[0], s.texts[1]);
    const wxRect second = cellRect(s.codes[1], s.texts[1]);
    const wxPoint points[] = {first.GetPosition() + first.GetSize() / 2, second.GetPosition() + second.GetSize() / 2};
    int at = 0;
    Medians medians(state);
    for (auto _ : state) {
        const auto start = Clock::now();
        mouse(body, wxEVT_MOTION, points[at++ % 2]);
        settle(s.table);
        medians.add(bench::seconds(Clock::now() - start));
    }
    mouse(body, wxEVT_LEAVE_WINDOW, wxPoint(-1, -1));
    settle(s.table);
}

void BM_CalculationSwitch(benchmark::State& state)
{
    Setup& s = setup();
    choose(static_cast<int>(state.range(0)));
    s.table->setCalculation(2);
    qvbench::paint(s.frame);
    s.table->setCalculation(1);
    qvbench::paint(s.frame);
    int calc = 1;
    Medians medians(state);
    for (auto _ : state) {
        calc = 3 - calc;
        const auto start = Clock::now();
        s.table->setCalculation(calc);
        settle(s.table);
        medians.add(bench::seconds(Clock::now() - start));
    }
    s.table->setCalculation(1);
    qvbench::paint(s.frame);
}

void BM_PinCell(benchmark::State& state)
{
    Setup& s = setup();
    choose(static_cast<int>(state.range(0)));
    const wxRect rect = cellRect(s.codes[0], s.texts[1]);
    const wxPoint at = rect.GetPosition() + rect.GetSize() / 2;
    QvCanvas* body = s.table->getBody();
    const TableData* data = s.table->getCurrentTableData();
    TableData::Passages passages =
        data->getCellPassages(data->getColumnKeys().at(s.codes[0]->getId()), data->getRowKeys().at(s.texts[1]->getId()));
    std::stable_sort(passages.begin(), passages.end(), PassageOrder(s.texts));
    double pinTotal = 0;
    double floorTotal = 0;
    double closeTotal = 0;
    double flashTotal = 0;
    std::size_t pins = 0;
    Medians medians(state);
    for (auto _ : state) {
        const auto start = Clock::now();
        click(body, at);
        settle(s.board);
        const auto pinned = Clock::now();
        state.PauseTiming();
        pins = s.board->getPins().size();
        const auto flashStart = Clock::now();
        click(body, at);
        settle(s.board);
        const auto flashed = Clock::now();
        s.board->endHighlight();
        const auto closeStart = Clock::now();
        s.board->clear();
        settle(s.board);
        const auto closed = Clock::now();
        const auto floorStart = Clock::now();
        s.floorEditor->clear();
        for (const auto& passage : passages)
            s.floorEditor->addDocumentRange(passage->getDocument(), passage->getStart(), passage->getLength(), false);
        s.floorEditor->relayout(true, L"");
        qvbench::paint(s.floorEditor);
        const auto floored = Clock::now();
        state.ResumeTiming();
        medians.add(bench::seconds(pinned - start));
        pinTotal += bench::seconds(pinned - start);
        flashTotal += bench::seconds(flashed - flashStart);
        closeTotal += bench::seconds(closed - closeStart);
        floorTotal += bench::seconds(floored - floorStart);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pins"] = static_cast<double>(pins);
    state.counters["passages"] = static_cast<double>(passages.size());
    state.counters["floor_ms"] = 1000 * floorTotal / n;
    state.counters["vs_floor"] = pinTotal / floorTotal;
    state.counters["flash_ms"] = 1000 * flashTotal / n;
    state.counters["close_ms"] = 1000 * closeTotal / n;
}

// Argument 0: all texts by all codes; 1: all texts by 200 codes; 2: 40 texts
// by 60 codes.
BENCHMARK(BM_Fill)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Paint)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverNext)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculationSwitch)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PinCell)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // The filter-manager controllers of the run, as start-up makes them.
    FilterContext filters;
    return qvbench::runDisplayBenchmarks(argc, argv, prepare, cleanup);
}
