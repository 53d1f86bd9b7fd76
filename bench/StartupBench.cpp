// Start-up of the program: the time from starting its process to the first
// paint of the main window and to its settling (every panel built and
// painted, the event queue empty: what a user waits for before working),
// once with a fresh data folder and once with the shared generated project
// (1,500 texts, 2,000 codes, 100,000 codings) named on the command line, and
// once more with 20,000 codes. The baseline, measured in the same run, is
// loading that project without a window: a process that loads it and ends,
// timed from its start like the program (load_ms). Goals: under 0.5 s
// without a project; with it, settled within 1.3 times the windowless load,
// and within 1.5 times with 20,000 codes. Loading it again inside this
// already warm process (load_in_process_ms) is shown beside: it pays neither
// a process start nor the first touch of its memory. Run it under xvfb-run;
// the program ends itself once settled (--exit-when-settled). Beside it runs
// the floor: a bare toolkit window set up like the program, so the figures
// can be judged against what any window costs on this machine. Each start
// also reports the most memory its process held until it reported (peak_MB)
// beside the floor's and the windowless load's. Figures are medians.
//
// The data folder holds only the chosen language and an update address on a
// closed local port, so neither the first start's language question nor the
// network is part of the time.
#include "BenchProject.h"
#include "project/ProjectXmlWriter.h"
#include "project/QvProjectLoader.h"
#include "project/XmlDocument.h"

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace bench;
namespace fs = std::filesystem;

constexpr int CODINGS = 100000;
constexpr int MANY_CODES = 20000;

fs::path savedProject(const fs::path& file, int codes)
{
    Project::Ptr project = buildProject(codes);
    addCodings(project, CODINGS);
    if (!saveProjectFile(project, wxString::FromUTF8(file.string())))
        std::abort();
    ProjectRegistry::closeProject(project);
    return file;
}

struct Fixture {
    fs::path folder;
    fs::path file;
    fs::path manyCodes;

    Fixture()
    {
        folder = fs::temp_directory_path() / ("qv-startup-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        file = savedProject(folder / "generated.qvl3", CODE_COUNT);
        manyCodes = savedProject(folder / "many-codes.qvl3", MANY_CODES);
    }
    ~Fixture() { fs::remove_all(folder); }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One start of the program (or of another one that reports its first paint
// the same way) in a fresh home folder: the seconds until it reported its
// first paint and until it reported having settled (negative when it never
// did), the window title it reported at its first paint, and the most memory
// it held (its peak resident set, in MB).
struct Start {
    double firstPaint = -1;
    double settled = -1;
    std::string title;
    double peakMegabytes = 0;
};

// The most memory a running process has held so far (its resident peak, in
// MB), read as it reports; 0 when it has already ended. The kernel's account
// of an ended child would not do: a spawned child starts in this process's
// memory, whose peak it keeps.
double peakMegabytesOf(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

Start runProgram(const std::vector<std::string>& arguments, const char* program = QV_PROGRAM)
{
    static int run = 0;
    const fs::path home = fixture().folder / ("home-" + std::to_string(++run));
    fs::create_directories(home / ".config" / "Quarvelyn");
    std::ofstream(home / ".config" / "Quarvelyn" / "prefs.pref")
        << "LANGUAGE=en\r\nUPDATE_URL=http://127.0.0.1:9/qvl/update/\r\n";

    const bool settles = program == std::string(QV_PROGRAM);
    std::vector<std::string> argv = {program, settles ? "--exit-when-settled" : "--exit-after-first-paint"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry(*variable);
        if (!entry.starts_with("HOME=") && !entry.starts_with("XDG_CONFIG_HOME="))
            environment.emplace_back(entry);
    }
    environment.push_back("HOME=" + home.string());
    environment.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
    const auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> result;
        for (auto& text : strings)
            result.push_back(text.data());
        result.push_back(nullptr);
        return result;
    };
    std::vector<char*> args = pointers(argv);
    std::vector<char*> env = pointers(environment);
    int output[2];
    if (::pipe(output) != 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    // Spawned rather than forked: copying this process, which has loaded
    // projects, is no part of anybody's start-up.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (::posix_spawn(&pid, program, &actions, nullptr, args.data(), env.data()) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    std::string seen;
    Start result;
    const auto marked = [&seen](const char* marker, std::size_t& at) {
        at = seen.find(marker);
        return at != std::string::npos && seen.find('\n', at) != std::string::npos;
    };
    char buffer[4096];
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<size_t>(n));
        const double now = seconds(std::chrono::steady_clock::now() - start);
        std::size_t at = 0;
        if (result.firstPaint < 0 && marked("FIRST PAINT ", at)) {
            result.firstPaint = now;
            result.title = seen.substr(at + 12, seen.find('\n', at) - at - 12);
            if (!settles)
                result.peakMegabytes = peakMegabytesOf(pid);
        }
        if (result.settled < 0 && marked("SETTLED ", at)) {
            result.settled = now;
            result.peakMegabytes = peakMegabytesOf(pid);
        }
    }
    ::close(output[0]);
    ::waitpid(pid, nullptr, 0);
    fs::remove_all(home);
    return result;
}

double loadSeconds(const fs::path& file)
{
    const auto start = std::chrono::steady_clock::now();
    QvProjectLoader loader;
    if (!loader.load(wxString::FromUTF8(file.string())))
        std::abort();
    const double elapsed = seconds(std::chrono::steady_clock::now() - start);
    ProjectRegistry::closeProject(loader.getProject());
    return elapsed;
}

void BM_StartWithoutProject(benchmark::State& state)
{
    std::vector<double> starts;
    std::vector<double> settles;
    std::vector<double> floors;
    std::vector<double> peaks;
    std::vector<double> floorPeaks;
    for (auto _ : state) {
        const Start floor = runProgram({}, QV_FLOOR_PROGRAM);
        const Start started = runProgram({});
        if (started.settled < 0 || floor.firstPaint < 0) {
            state.SkipWithError("a program reported no paint");
            return;
        }
        starts.push_back(started.firstPaint);
        settles.push_back(started.settled);
        floors.push_back(floor.firstPaint);
        peaks.push_back(started.peakMegabytes);
        floorPeaks.push_back(floor.peakMegabytes);
        state.SetIterationTime(started.settled);
    }
    // Goal: settled_ms < 500.
    state.counters["first_paint_ms"] = median(starts) * 1000;
    state.counters["settled_ms"] = median(settles) * 1000;
    state.counters["floor_ms"] = median(floors) * 1000;
    // The most memory the empty window held, beside the bare window's.
    state.counters["peak_MB"] = median(peaks);
    state.counters["floor_peak_MB"] = median(floorPeaks);
}
BENCHMARK(BM_StartWithoutProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// Argument: the codes of the project (2,000 or 20,000).
void BM_StartWithProject(benchmark::State& state)
{
    const fs::path& file = state.range(0) == MANY_CODES ? fixture().manyCodes : fixture().file;
    std::vector<double> firstPaints;
    std::vector<double> settles;
    std::vector<double> loads;
    std::vector<double> warmLoads;
    // Each start against the loads measured just before it: the machine's
    // speed drifts between iterations more than within one.
    std::vector<double> ratios;
    std::vector<double> paintRatios;
    std::vector<double> warmRatios;
    std::vector<double> peaks;
    std::vector<double> loadPeaks;
    bool opened = true;
    for (auto _ : state) {
        warmLoads.push_back(loadSeconds(file));
        const Start load = runProgram({file.string()}, QV_LOAD_PROGRAM);
        const double loaded = load.firstPaint;
        const Start started = runProgram({file.string()});
        opened = opened && started.title.find(file.filename().string()) != std::string::npos;
        if (started.settled < 0 || loaded < 0) {
            state.SkipWithError("a program reported no paint or load");
            return;
        }
        firstPaints.push_back(started.firstPaint);
        settles.push_back(started.settled);
        loads.push_back(loaded);
        ratios.push_back(started.settled / loaded);
        paintRatios.push_back(started.firstPaint / loaded);
        warmRatios.push_back(started.settled / warmLoads.back());
        peaks.push_back(started.peakMegabytes);
        loadPeaks.push_back(load.peakMegabytes);
        state.SetIterationTime(started.settled);
    }
    state.counters["texts"] = TEXT_COUNT;
    state.counters["codes"] = double(state.range(0));
    state.counters["codings"] = CODINGS;
    // 0 while start-up does not open a file named on the command line: the
    // time is then that of a start without a project.
    state.counters["opened"] = opened ? 1 : 0;
    state.counters["first_paint_ms"] = median(firstPaints) * 1000;
    state.counters["settled_ms"] = median(settles) * 1000;
    state.counters["load_ms"] = median(loads) * 1000;
    state.counters["load_in_process_ms"] = median(warmLoads) * 1000;
    // Goal: settled_vs_load < 1.3 (2,000 codes), < 1.5 (20,000 codes).
    state.counters["settled_vs_load"] = median(ratios);
    state.counters["first_paint_vs_load"] = median(paintRatios);
    state.counters["settled_vs_load_in_process"] = median(warmRatios);
    // The most memory the window with the project held, beside the
    // windowless load's.
    state.counters["peak_MB"] = median(peaks);
    state.counters["load_peak_MB"] = median(loadPeaks);
}
BENCHMARK(BM_StartWithProject)->Arg(CODE_COUNT)->Arg(MANY_CODES)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(7);

// The seconds a spawned command takes from its start to its end (negative
// when it failed or cannot run).
double exitSeconds(const std::vector<std::string>& command)
{
    std::vector<std::string> copies = command;
    std::vector<char*> args;
    for (auto& text : copies)
        args.push_back(text.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double elapsed = seconds(std::chrono::steady_clock::now() - start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1;
}

// The windowless load of the project with its codings against validating
// the same file with xmllint (libxml2) against the same schema, each in a
// process of its own. Goal: load_vs_xmllint < 2.
void BM_LoadAgainstXmllint(benchmark::State& state)
{
    const fs::path& file = fixture().file;
    std::vector<double> loads;
    std::vector<double> floors;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double floor = exitSeconds({"xmllint", "--noout", "--schema", QV_PROJECT_SCHEMA, file.string()});
        const double loaded = runProgram({file.string()}, QV_LOAD_PROGRAM).firstPaint;
        if (floor < 0 || loaded < 0) {
            state.SkipWithError("xmllint (libxml2-utils) or the load failed");
            return;
        }
        loads.push_back(loaded);
        floors.push_back(floor);
        ratios.push_back(loaded / floor);
        state.SetIterationTime(loaded);
    }
    state.counters["load_ms"] = median(loads) * 1000;
    state.counters["xmllint_ms"] = median(floors) * 1000;
    state.counters["load_vs_xmllint"] = median(ratios);
}
BENCHMARK(BM_LoadAgainstXmllint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    XmlLibraryScope xml;
    // Generated and saved before any measurement.
    return runBenchmarks(argc, argv, [] { fixture(); });
}
