// The exchange export of the bench project (BenchProject.h with 100,000
// codings, a tenth of them in memos): the whole package written to a file,
// as the export's worker writes it while the user waits, median of three.
// Beside it in the same run, the floor: the same project saved in the
// program's own format (its XML printed, checked and written). Reported: ms,
// save_ms, vs_save, the package's size, and the process's resident size
// before the export and at its peak during it (VmHWM after a reset).
#include "BenchProject.h"

#include "project/ProjectXmlWriter.h"
#include "project/RefiWriters.h"
#include "project/XmlDocument.h"

#include <unistd.h>

#include <filesystem>

namespace {

using namespace bench;

constexpr int CODINGS = 100000;

struct Fixture {
    std::filesystem::path folder;
    Project::Ptr project;

    Fixture()
    {
        folder = std::filesystem::temp_directory_path() / ("qv-exchange-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        project = buildProject();
        addCodings(project, CODINGS);
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work>
double timed(Work work)
{
    ::malloc_trim(0);
    const auto start = std::chrono::steady_clock::now();
    work();
    return seconds(std::chrono::steady_clock::now() - start);
}

void BM_ExchangePackage(benchmark::State& state)
{
    Fixture& f = fixture();
    const wxString package = wxString::FromUTF8((f.folder / "bench.qdpx").string());
    const wxString saved = wxString::FromUTF8((f.folder / "bench.qvl3").string());
    std::vector<double> exports;
    std::vector<double> saves;
    double before = 0;
    double peak = 0;
    for (auto _ : state) {
        ::malloc_trim(0);
        before = residentMegabytes("VmRSS:");
        std::ofstream("/proc/self/clear_refs") << "5";
        const double took = timed([&] {
            wxString error;
            if (!writeRefiPackage(f.project, package, &error))
                std::abort();
        });
        peak = std::max(peak, residentMegabytes("VmHWM:"));
        exports.push_back(took);
        state.SetIterationTime(took);
        saves.push_back(timed([&] {
            if (!saveProjectFile(f.project, saved))
                std::abort();
        }));
    }
    state.counters["ms"] = median(exports) * 1e3;
    state.counters["save_ms"] = median(saves) * 1e3;
    state.counters["vs_save"] = median(exports) / median(saves);
    state.counters["package_MB"] = static_cast<double>(std::filesystem::file_size(package.utf8_string())) / 1e6;
    state.counters["before_MB"] = before;
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_ExchangePackage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    XmlLibraryScope xml;
    return runBenchmarks(argc, argv, [] { fixture(); });
}
