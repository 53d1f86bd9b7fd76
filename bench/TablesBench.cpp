// The generated project of BenchProject.h with 100,000 codings added by a
// fixed random sequence, a tenth of them in memos. Measured: calculating each
// kind of table over all texts and all codes, keeping an active table current
// while one coding comes and goes, and the Excel export of the whole project.
// Each reports its time against a floor measured in the same run:
//   - kinds 1 to 4: the same counts made bare, in one pass over the codings
//     into a hash map keyed by (text, code);
//   - kind 5: a bare sweep counting the overlapping pairs of each document;
//   - the export: the library writing the same prepared cells bare.
#include <unordered_map>

#include <xlsxwriter.h>

#include "BenchProject.h"
#include "base/PreferenceManager.h"
#include "data/Coding.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "export/ExcelExporter.h"
#include "filters/data/FilterData.h"
#include "localisation/TextTables.h"
#include "tables/FrequencyTables.h"
#include "tables/IntersectionData.h"

namespace {

using namespace bench;

constexpr int TABLE_CODINGS = 100000;

struct TablesProject {
    Project::Ptr project;
    std::vector<Text::Ptr> texts;
    std::vector<Code::Ptr> codes;
    std::vector<std::shared_ptr<Document>> documents;
};

TablesProject& tablesProject()
{
    static TablesProject made = [] {
        TablesProject p;
        p.project = buildProject();
        p.codes = p.project->getCodes();
        p.texts = DocumentRegistry::getDocuments(p.project);
        for (const auto& text : p.texts)
            p.documents.push_back(text);
        addCodings(p.project, TABLE_CODINGS);
        return p;
    }();
    return made;
}

FilterData allOf(const TablesProject& p)
{
    FilterData filter;
    filter.setTexts(p.texts);
    filter.setCodes(p.codes);
    return filter;
}

// The bare count: one pass over every text's codings and those of its memo.
double countFloorSeconds(const TablesProject& p)
{
    const auto start = std::chrono::steady_clock::now();
    std::unordered_map<long long, int> counts;
    for (const auto& text : p.texts) {
        for (const auto& document : {std::shared_ptr<Document>(text), std::shared_ptr<Document>(text->getMemo())}) {
            for (const auto& coding : PassageRegistry::getCodings(document))
                ++counts[(static_cast<long long>(text->getId()) << 32) + coding->getCode()->getId()];
        }
    }
    benchmark::DoNotOptimize(counts.size());
    return seconds(std::chrono::steady_clock::now() - start);
}

// The bare pair count: per document, its codings by start, each compared
// with the ones still open.
double sweepFloorSeconds(const TablesProject& p)
{
    const auto start = std::chrono::steady_clock::now();
    std::unordered_map<long long, int> pairs;
    for (const auto& document : p.documents) {
        auto codings = PassageRegistry::getCodings(document);
        std::vector<std::pair<int, int>> open;
        for (const auto& coding : codings) {
            std::erase_if(open, [&](const auto& o) { return o.first <= coding->getStart(); });
            for (const auto& o : open)
                ++pairs[(static_cast<long long>(o.second) << 32) + coding->getCode()->getId()];
            open.emplace_back(coding->getEnd(), coding->getCode()->getId());
        }
    }
    benchmark::DoNotOptimize(pairs.size());
    return seconds(std::chrono::steady_clock::now() - start);
}

void calculateKind(benchmark::State& state)
{
    auto& p = tablesProject();
    const int kind = static_cast<int>(state.range(0));
    const bool aggregated = state.range(1) != 0;
    const FilterData filter = allOf(p);
    double total = 0;
    for (auto _ : state) {
        auto table = createTableData(kind);
        table->setAggregated(aggregated);
        const auto start = std::chrono::steady_clock::now();
        table->calculate(filter);
        const double elapsed = seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(elapsed);
        total += elapsed;
    }
    const double floor = kind == 5 ? sweepFloorSeconds(p) : countFloorSeconds(p);
    state.counters["vs_floor"] = total / static_cast<double>(state.iterations()) / floor;
}
BENCHMARK(calculateKind)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// One coding added to and removed from a text of an active table: the time
// of each update with its signal.
void upkeepOfAnActiveTable(benchmark::State& state)
{
    auto& p = tablesProject();
    auto table = createTableData(static_cast<int>(state.range(0)));
    table->calculate(allOf(p));
    table->setActive(true);
    std::mt19937 random(5);
    for (auto _ : state) {
        const auto& text = p.texts[1 + random() % (p.texts.size() - 1)];
        auto coding = PassageRegistry::createCoding(text, 10, 20, p.codes[random() % p.codes.size()]);
        PassageRegistry::addCoding(coding, true);
        PassageRegistry::removePassage(coding);
    }
    state.counters["ms_per_update"] = benchmark::Counter(
        2.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(upkeepOfAnActiveTable)->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->Iterations(20);

// The library writing the numbers of the calculated table bare: one number
// or "-" per cell, the code names, the texts' titles.
double bareWriteSeconds(const TableData& table, const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    const int rows = static_cast<int>(table.getRowIds().size());
    const int columns = static_cast<int>(table.getColumnIds().size());
    for (int r = 0; r < rows; ++r)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(r + 2), "Text", nullptr);
    for (int c = 0; c < columns; ++c) {
        worksheet_write_string(sheet, static_cast<lxw_row_t>(c + 1), 1, "Code", nullptr);
        for (int r = 0; r < rows; ++r) {
            if (const auto* cell = table.getCell(c, r))
                worksheet_write_number(sheet, static_cast<lxw_row_t>(c + 1), static_cast<lxw_col_t>(r + 2),
                                       cell->integerValue, nullptr);
            else
                worksheet_write_string(sheet, static_cast<lxw_row_t>(c + 1), static_cast<lxw_col_t>(r + 2), "-",
                                       nullptr);
        }
    }
    workbook_close(workbook);
    return seconds(std::chrono::steady_clock::now() - start);
}

void excelDistributionExport(benchmark::State& state)
{
    auto& p = tablesProject();
    const std::string path = "/tmp/qv-tables-bench.xlsx";
    double total = 0;
    for (auto _ : state) {
        ExcelExporter exporter(p.project, nullptr);
        exporter.prepare(ExcelExportType::DISTRIBUTION);
        const auto start = std::chrono::steady_clock::now();
        exporter.run(path, ExcelExportType::DISTRIBUTION);
        const double elapsed = seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(elapsed);
        total += elapsed;
    }
    FrequenceAbsoluteData table;
    table.calculate(allOf(p));
    state.counters["vs_bare_library"] = total / static_cast<double>(state.iterations()) / bareWriteSeconds(table, path);
    std::remove(path.c_str());
}
BENCHMARK(excelDistributionExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [] {
        auto texts = std::make_unique<PreferenceManager>(wxString());
        texts->overlayValues(initEnglishTexts());
        PreferenceManager::setTexts(std::move(texts));
        tablesProject();
    });
}
