// The generated project of BenchProject.h with 100,000 codings added by a
// fixed random sequence, a tenth of them in memos (registered in steps, so the
// calculations are also measured at 25,000 and 50,000). Measured: calculating
// each kind of table over all texts and all codes, keeping an active table
// current while one coding comes, is re-coded and goes, deleting a code with
// 5,000 codings, and the Excel export of the whole project. Each reports its
// median against a floor measured in the same run:
//   - kinds 1 to 4: the same counts made bare, in one pass over the codings
//     into a dense texts × codes array with the row and column totals, into
//     every ancestor's column too under aggregation; kinds 2 to 4 also
//     against kind 1;
//   - kind 5: a bare sweep counting the overlapping pairs of each document,
//     under aggregation for the ancestors' pairs too;
//   - growth: each doubling of the codings against the half;
//   - deleting a code: the same deletion with the table switched off;
//   - the export: the library writing the same prepared cells of both sheets
//     bare, its time and the heap the workbook holds before it is closed.
#include <cstdio>
#include <fstream>
#include <map>
#include <unordered_map>

#include <unistd.h>
#include <xlsxwriter.h>

#include "BenchProject.h"
#include "base/PreferenceManager.h"
#include "commands/CommandBundle.h"
#include "data/Coding.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "editor/text/BlockTexts.h"
#include "export/ExcelExporter.h"
#include "export/ExcelSheetWriters.h"
#include "filters/data/FilterData.h"
#include "localisation/TextTables.h"
#include "tables/FrequencyTables.h"
#include "tables/IntersectionData.h"

namespace {

using namespace bench;

constexpr int TABLE_CODINGS = 100000;
constexpr int DELETED_CODINGS = 5000;

struct TablesProject {
    Project::Ptr project;
    std::vector<Text::Ptr> texts;
    std::vector<Code::Ptr> codes;
    std::vector<std::shared_ptr<Document>> documents;
    std::vector<std::shared_ptr<Coding>> codings;
    std::size_t registered = 0;
};

// The project with at least the first `codings` of its codings registered.
TablesProject& tablesProject(int codings = TABLE_CODINGS)
{
    static TablesProject made = [] {
        TablesProject p;
        p.project = buildProject();
        p.codes = p.project->getCodes();
        p.texts = DocumentRegistry::getDocuments(p.project);
        for (const auto& text : p.texts)
            p.documents.push_back(text);
        p.codings = createCodings(p.project, TABLE_CODINGS);
        return p;
    }();
    const auto wanted = static_cast<std::size_t>(codings);
    if (made.registered < wanted) {
        PassageRegistry::addCodings(std::vector<std::shared_ptr<Coding>>(
            made.codings.begin() + static_cast<std::ptrdiff_t>(made.registered),
            made.codings.begin() + static_cast<std::ptrdiff_t>(wanted)));
        made.registered = wanted;
    }
    ProjectRegistry::setCurrentProject(made.project);
    return made;
}

FilterData allOf(const TablesProject& p, std::size_t textCount = 0)
{
    FilterData filter;
    filter.setTexts(textCount == 0 ? p.texts
                                   : std::vector<Text::Ptr>(p.texts.begin(),
                                                            p.texts.begin() + static_cast<std::ptrdiff_t>(textCount)));
    filter.setCodes(p.codes);
    return filter;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Run>
double medianSeconds(int times, Run run)
{
    std::vector<double> values;
    for (int i = 0; i < times; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        values.push_back(seconds(std::chrono::steady_clock::now() - start));
    }
    return median(values);
}

// Medians of earlier benchmarks, for the figures that compare with them.
std::map<std::string, double>& figures()
{
    static std::map<std::string, double> all;
    return all;
}

std::string figureKey(const char* what, long long a, long long b = 0, long long c = 0)
{
    return std::string(what) + "/" + std::to_string(a) + "/" + std::to_string(b) + "/" + std::to_string(c);
}

// The bare count: one pass over every text's codings and those of its memo
// into a dense texts × codes array with the totals of rows and columns, under
// aggregation into the columns of the code and each of its ancestors.
void countBare(const TablesProject& p, bool aggregated)
{
    std::unordered_map<int, int> columnOf;
    for (std::size_t i = 0; i < p.codes.size(); ++i)
        columnOf.emplace(p.codes[i]->getId(), static_cast<int>(i));
    std::unordered_map<const Code*, std::vector<int>> paths;
    for (const auto& code : p.codes) {
        auto& columns = paths[code.get()];
        for (const int id : aggregated ? code->getIdPath() : std::vector<int>{code->getId()}) {
            if (const auto found = columnOf.find(id); found != columnOf.end())
                columns.push_back(found->second);
        }
    }
    const std::size_t width = p.codes.size();
    std::vector<int> counts(p.texts.size() * width, 0);
    std::vector<int> rowTotals(p.texts.size(), 0);
    std::vector<int> columnTotals(width, 0);
    int total = 0;
    for (std::size_t row = 0; row < p.texts.size(); ++row) {
        const auto& text = p.texts[row];
        int* cells = counts.data() + row * width;
        for (const auto& document : {std::shared_ptr<Document>(text), std::shared_ptr<Document>(text->getMemo())}) {
            for (const auto& coding : PassageRegistry::getCodings(document)) {
                for (const int column : paths[coding->getCode().get()]) {
                    ++cells[column];
                    ++columnTotals[static_cast<std::size_t>(column)];
                    ++rowTotals[row];
                    ++total;
                }
            }
        }
    }
    benchmark::DoNotOptimize(counts.data());
    benchmark::DoNotOptimize(total);
}

// The bare pair count: per document, its codings by start, each compared
// with the ones still open; under aggregation each pair also counts for
// every pair of the two codes' ancestors.
void sweepBare(const TablesProject& p, bool aggregated)
{
    std::unordered_map<const Code*, std::vector<int>> paths;
    for (const auto& code : p.codes)
        paths.emplace(code.get(), aggregated ? code->getIdPath() : std::vector<int>{code->getId()});
    std::unordered_map<long long, int> pairs;
    for (const auto& document : p.documents) {
        auto codings = PassageRegistry::getCodings(document);
        std::vector<std::pair<int, const std::vector<int>*>> open;
        for (const auto& coding : codings) {
            std::erase_if(open, [&](const auto& o) { return o.first <= coding->getStart(); });
            const auto& path = paths[coding->getCode().get()];
            for (const auto& o : open) {
                for (const int a : *o.second) {
                    for (const int b : path)
                        ++pairs[(static_cast<long long>(a) << 32) + b];
                }
            }
            open.emplace_back(coding->getEnd(), &path);
        }
    }
    benchmark::DoNotOptimize(pairs.size());
}

// Arguments: codings, kind, aggregation.
void calculation(benchmark::State& state)
{
    const int codings = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    const bool aggregated = state.range(2) != 0;
    auto& p = tablesProject(codings);
    const FilterData filter = allOf(p);
    std::vector<double> times;
    for (auto _ : state) {
        auto table = createTableData(kind);
        table->setAggregated(aggregated);
        const auto start = std::chrono::steady_clock::now();
        table->calculate(filter);
        const double elapsed = seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(elapsed);
        times.push_back(elapsed);
    }
    const double time = median(times);
    const double floor = kind == 5 ? medianSeconds(3, [&] { sweepBare(p, aggregated); })
                                   : medianSeconds(3, [&] { countBare(p, aggregated); });
    figures()[figureKey("calculation", codings, kind, aggregated)] = time;
    figures()[figureKey("floor", codings, kind, aggregated)] = floor;
    state.counters["median_ms"] = time * 1e3;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["vs_floor"] = time / floor;
    const auto half = figures().find(figureKey("calculation", codings / 2, kind, aggregated));
    if (half != figures().end()) {
        state.counters["vs_half"] = time / half->second;
        state.counters["floor_vs_half"] = floor / figures()[figureKey("floor", codings / 2, kind, aggregated)];
    }
    const auto kindOne = figures().find(figureKey("calculation", codings, 1, aggregated));
    if (kind >= 2 && kind <= 4 && kindOne != figures().end())
        state.counters["vs_kind1"] = time / kindOne->second;
}

// Not a timing: a hash of every cell of kinds 1 to 4 over the whole project
// (value, label, the passages behind it, and every 97th tool tip), plain and
// aggregated, so a change of the store can be checked to give the same
// tables.
void cellChecksum(benchmark::State& state)
{
    auto& p = tablesProject();
    const FilterData filter = allOf(p);
    std::uint64_t hash = 1469598103934665603ULL;
    const auto mix = [&hash](const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ULL;
    };
    const auto mixText = [&](const wxString& text) {
        const auto utf8 = text.utf8_string();
        mix(utf8.data(), utf8.size());
    };
    for (auto _ : state) {
        for (const bool aggregated : {false, true}) {
            for (int kind = 1; kind <= 4; ++kind) {
                auto table = createTableData(kind);
                table->setAggregated(aggregated);
                table->calculate(filter);
                const int rows = static_cast<int>(table->getRowIds().size());
                const int columns = static_cast<int>(table->getColumnIds().size());
                std::size_t n = 0;
                for (int row = -1; row < rows; ++row) {
                    for (int column = -1; column < columns; ++column, ++n) {
                        if (const auto* cell = table->getCell(column, row)) {
                            const int values[] = {column, row, cell->type, cell->integerValue, cell->booleanValue};
                            mix(values, sizeof values);
                            mix(&cell->realValue, sizeof cell->realValue);
                        }
                        mixText(table->getLabel(column, row));
                        for (const auto& passage : table->getCellPassages(column, row)) {
                            const int where[] = {passage->getDocument()->getId(), passage->getStart(),
                                                 passage->getEnd()};
                            mix(where, sizeof where);
                        }
                        if (n % 97 == 0)
                            mixText(table->getToolTip(column, row));
                    }
                }
            }
        }
    }
    std::printf("cell checksum %016llx\n", static_cast<unsigned long long>(hash));
}

// Counts a table's change signals, as a view listening to it would.
class SignalCounter : public ActionListener {
public:
    explicit SignalCounter(TableData& table)
    {
        table.RelationalDataActionObserveable::connect(RelationalDataAction::CHANGED, &SignalCounter::changed, this);
    }
    SlotResult changed(RelationalDataActionSlotData)
    {
        ++count;
        return SlotResult::NEXT_SLOT;
    }
    int count = 0;
};

// One coding added to a text of an active table, re-coded and removed: the
// time of each update with its signal. Arguments: codings, kind.
// The steps of upkeep: a coding added to a random text, re-coded and
// removed, each timed into its list.
struct UpkeepTimes {
    std::vector<double> added;
    std::vector<double> recoded;
    std::vector<double> removed;

    std::vector<double> all() const
    {
        std::vector<double> every = added;
        every.insert(every.end(), recoded.begin(), recoded.end());
        every.insert(every.end(), removed.begin(), removed.end());
        return every;
    }
};

void upkeepStep(const TablesProject& p, std::mt19937& random, UpkeepTimes& times)
{
    const auto timed = [](std::vector<double>& into, const auto& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        into.push_back(seconds(std::chrono::steady_clock::now() - start));
    };
    const auto& text = p.texts[1 + random() % (p.texts.size() - 1)];
    const auto& code = p.codes[random() % p.codes.size()];
    const auto& other = p.codes[random() % p.codes.size()];
    auto coding = PassageRegistry::createCoding(text, 10, 20, code);
    timed(times.added, [&] { PassageRegistry::addCoding(coding, true); });
    timed(times.recoded, [&] { coding->setCode(other); });
    timed(times.removed, [&] { PassageRegistry::removePassage(coding); });
}

// One coding added to a text of an active table, re-coded and removed: the
// time of each update with its signal, beside the same steps with no table.
// Arguments: codings, kind.
void upkeep(benchmark::State& state)
{
    const int codings = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    auto& p = tablesProject(codings);
    UpkeepTimes bare;
    {
        std::mt19937 random(5);
        for (int i = 0; i < 20; ++i)
            upkeepStep(p, random, bare);
    }
    auto table = createTableData(kind);
    table->calculate(allOf(p));
    table->setActive(true);
    SignalCounter signals(*table);
    std::mt19937 random(5);
    UpkeepTimes times;
    for (auto _ : state)
        upkeepStep(p, random, times);
    const std::vector<double> all = times.all();
    const double perUpdate = median(all);
    const double barePerStep = median(bare.all());
    figures()[figureKey("upkeep", codings, kind)] = perUpdate;
    figures()[figureKey("upkeep-table", codings, kind)] = perUpdate - barePerStep;
    state.counters["ms_per_update"] = perUpdate * 1e3;
    state.counters["add_ms"] = median(times.added) * 1e3;
    state.counters["recode_ms"] = median(times.recoded) * 1e3;
    state.counters["remove_ms"] = median(times.removed) * 1e3;
    state.counters["bare_ms"] = barePerStep * 1e3;
    state.counters["signals_per_update"] = static_cast<double>(signals.count) / static_cast<double>(all.size());
    const auto smaller = figures().find(figureKey("upkeep", 25000, kind));
    const auto smallerTable = figures().find(figureKey("upkeep-table", 25000, kind));
    if (codings > 25000 && smaller != figures().end()) {
        state.counters["vs_25k"] = perUpdate / smaller->second;
        state.counters["table_vs_25k"] = (perUpdate - barePerStep) / smallerTable->second;
    }
}

// A code with 5,000 codings deleted as the code manager does it (one bundle
// in its context), while an active table of the kind counts it; the floor is
// the same deletion with the table switched off. Argument: kind.
void deleteCode(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    auto& p = tablesProject();
    const auto root = p.project->getRootCode();
    CodeRegistry::createCode(root, L"Deleted", -1, true);
    const auto code = CodeRegistry::getLastCode();
    std::mt19937 random(17);
    std::vector<std::shared_ptr<Coding>> codings;
    for (int i = 0; i < DELETED_CODINGS; ++i) {
        const auto& text = p.texts[1 + random() % (p.texts.size() - 1)];
        const int start = static_cast<int>(random() % 1800u);
        codings.push_back(PassageRegistry::createCoding(text, start, 1 + static_cast<int>(random() % 100u), code));
    }
    PassageRegistry::addCodings(codings);
    FilterData filter = allOf(p);
    auto codes = p.codes;
    codes.push_back(code);
    filter.setCodes(codes);
    auto table = createTableData(kind);
    table->calculate(filter);
    table->setActive(true);
    SignalCounter signals(*table);
    const auto deleteIt = [&] {
        CommandBundle bundle(CommandContext::DELETE_CODE, p.project);
        bundle.add(Command::createDeleteCodeCommand(code));
        bundle.execute();
    };
    double time = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        deleteIt();
        time = seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(time);
    }
    const int updates = signals.count;
    CommandStack::undoCurrent();
    table->setActive(false);
    const double bare = medianSeconds(1, deleteIt);
    CommandStack::clearCurrent();
    state.counters["ms"] = time * 1e3;
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["table_ms"] = (time - bare) * 1e3;
    state.counters["signals"] = updates;
}

// What the export writes, worked out beforehand: the numbers sheet's cells
// and the passage sheet's quotes, one entry per table cell in sheet order.
struct PreparedCells {
    int rows = 0;
    int columns = 0;
    std::vector<std::string> codeNames;
    std::vector<std::string> titles;
    std::vector<double> numbers; // -1: "-"
    std::vector<std::string> quotes;
};

PreparedCells prepareCells(const TableData& table)
{
    PreparedCells cells;
    cells.rows = static_cast<int>(table.getRowIds().size());
    cells.columns = static_cast<int>(table.getColumnIds().size());
    for (int c = 0; c < cells.columns; ++c) {
        const auto* code = dynamic_cast<const Code*>(DataItem::findById(table.getColumnId(c)));
        cells.codeNames.push_back(code ? wxString(code->getName()).utf8_string() : std::string("?"));
    }
    for (int r = 0; r < cells.rows; ++r) {
        const auto* text = dynamic_cast<const Text*>(DataItem::findById(table.getRowId(r)));
        std::string title(" ");
        title += text ? wxString(text->getTitle()).utf8_string() : std::string("?");
        cells.titles.push_back(std::move(title));
    }
    for (int c = 0; c < cells.columns; ++c) {
        for (int r = 0; r < cells.rows; ++r) {
            const auto* cell = table.getCell(c, r);
            cells.numbers.push_back(cell ? cell->integerValue : -1);
            const auto passages = table.getCellPassages(c, r);
            cells.quotes.push_back(
                passages.empty() ? std::string()
                                 : PassageTexts::passagesText({passages.begin(), passages.end()}));
        }
    }
    return cells;
}

// The library writing the prepared cells bare: both sheets, no formats.
// Answers the heap the workbook holds just before it is closed.
double writeBare(const PreparedCells& cells, const std::string& path)
{
    const double before = heapInUse();
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* numbers = workbook_add_worksheet(workbook, nullptr);
    lxw_worksheet* quotes = workbook_add_worksheet(workbook, nullptr);
    for (lxw_worksheet* sheet : {numbers, quotes}) {
        for (int r = 0; r < cells.rows; ++r)
            worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(r + 2), cells.titles[r].c_str(), nullptr);
    }
    std::size_t i = 0;
    for (int c = 0; c < cells.columns; ++c) {
        const auto row = static_cast<lxw_row_t>(c + 1);
        for (lxw_worksheet* sheet : {numbers, quotes})
            worksheet_write_string(sheet, row, 1, cells.codeNames[c].c_str(), nullptr);
        for (int r = 0; r < cells.rows; ++r, ++i) {
            const auto column = static_cast<lxw_col_t>(r + 2);
            if (cells.numbers[i] < 0)
                worksheet_write_string(numbers, row, column, "-", nullptr);
            else
                worksheet_write_number(numbers, row, column, cells.numbers[i], nullptr);
            if (!cells.quotes[i].empty())
                worksheet_write_string(quotes, row, column, cells.quotes[i].c_str(), nullptr);
        }
    }
    const double held = heapInUse() - before;
    workbook_close(workbook);
    return held;
}

// The heap the export's two sheets hold just before the workbook is closed,
// written as the exporter writes them.
double exportHeldHeap(const TablesProject& p, const TableData& table, const std::string& path)
{
    const double before = heapInUse();
    ExcelWorkbook workbook(path);
    TableDataBasicSheetWriter(workbook, "Numbers", table, p.project).write();
    TableDataPassageSheetWriter(workbook, "Passages", table, p.project).write();
    const double held = heapInUse() - before;
    workbook.closeWorkbookOrThrow();
    return held;
}

void excelDistributionExport(benchmark::State& state)
{
    auto& p = tablesProject();
    const std::string path = "/tmp/qv-tables-bench-" + std::to_string(getpid()) + ".xlsx";
    double time = 0;
    for (auto _ : state) {
        ExcelExporter exporter(p.project, nullptr);
        exporter.prepare(ExcelExportType::DISTRIBUTION);
        const auto start = std::chrono::steady_clock::now();
        exporter.run(path, ExcelExportType::DISTRIBUTION);
        time = seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(time);
    }
    FrequenceAbsoluteData table;
    table.calculate(allOf(p));
    const double heap = exportHeldHeap(p, table, path);
    const PreparedCells cells = prepareCells(table);
    double bareHeap = 0;
    const double bare = medianSeconds(1, [&] { bareHeap = writeBare(cells, path); });
    std::remove(path.c_str());
    state.counters["ms"] = time * 1e3;
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["vs_bare_library"] = time / bare;
    state.counters["heap_MB"] = heap / 1e6;
    state.counters["bare_heap_MB"] = bareHeap / 1e6;
    state.counters["heap_vs_bare"] = heap / bareHeap;
}

// The export of a calculated table of the first half of the texts and of
// all of them: the cost per text.
void excelGrowthInTexts(benchmark::State& state)
{
    auto& p = tablesProject();
    const std::string path = "/tmp/qv-tables-bench-texts-" + std::to_string(getpid()) + ".xlsx";
    std::map<std::size_t, double> times;
    for (auto _ : state) {
        for (const std::size_t count : {p.texts.size() / 2, p.texts.size()}) {
            FrequenceAbsoluteData table;
            table.calculate(allOf(p, count));
            ExcelExporter exporter(p.project, &table);
            exporter.prepare(ExcelExportType::CURRENT_VIEW);
            times[count] = medianSeconds(1, [&] { exporter.run(path, ExcelExportType::CURRENT_VIEW); });
        }
    }
    std::remove(path.c_str());
    state.counters["half_ms"] = times.begin()->second * 1e3;
    state.counters["all_ms"] = times.rbegin()->second * 1e3;
    state.counters["vs_half"] = times.rbegin()->second / times.begin()->second;
}

// The order matters: the project only grows, so what runs at 25,000 codings
// comes first.
BENCHMARK(calculation)
    ->Args({25000, 1, 0})
    ->Args({25000, 1, 1})
    ->Args({25000, 5, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(upkeep)->ArgsProduct({{25000}, {1, 2, 3, 4, 5}})->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(calculation)
    ->Args({50000, 1, 0})
    ->Args({50000, 1, 1})
    ->Args({50000, 5, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(calculation)
    ->ArgsProduct({{TABLE_CODINGS}, {1, 2, 3, 4, 5}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(upkeep)->ArgsProduct({{TABLE_CODINGS}, {1, 2, 3, 4, 5}})->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(deleteCode)->DenseRange(1, 5)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(excelDistributionExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(excelGrowthInTexts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(cellChecksum)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [] {
        auto texts = std::make_unique<PreferenceManager>(wxString());
        texts->overlayValues(initEnglishTexts());
        PreferenceManager::setTexts(std::move(texts));
        tablesProject(0);
    });
}
