// Start-up of the program: the time from starting its process to the first
// paint of the main window, once with a fresh data folder and once with the
// shared generated project (1,500 texts) named on the command line. The
// baseline, measured in the same run, is loading that project without a
// window: a process that loads it and ends, timed from its start like the
// program (load_ms). Goals: under 0.5 s without a project; with it, under 1.5
// times the windowless load. Loading it again inside this already warm
// process (load_in_process_ms) is shown beside: it pays neither a process
// start nor the first touch of its memory. Run it under xvfb-run; the program
// ends itself after its first paint (--exit-after-first-paint). Beside it
// runs the floor: a bare toolkit window set up like the program, so the
// figures can be judged against what any window costs on this machine.
// Figures are medians.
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

struct Fixture {
    fs::path folder;
    fs::path file;

    Fixture()
    {
        folder = fs::temp_directory_path() / ("qv-startup-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        file = folder / "generated.qvl3";
        Project::Ptr project = buildProject();
        if (!saveProjectFile(project, wxString::FromUTF8(file.string())))
            std::abort();
        ProjectRegistry::closeProject(project);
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
// the same way) in a fresh home folder; the seconds until it reported its
// first paint (a negative number when it never did), and the window title it
// reported then.
double startSeconds(const std::vector<std::string>& arguments, std::string* title = nullptr,
                    const char* program = QV_PROGRAM)
{
    static int run = 0;
    const fs::path home = fixture().folder / ("home-" + std::to_string(++run));
    fs::create_directories(home / ".config" / "Quarvelyn");
    std::ofstream(home / ".config" / "Quarvelyn" / "prefs.pref")
        << "LANGUAGE=en\r\nUPDATE_URL=http://127.0.0.1:9/qvl/update/\r\n";

    std::vector<std::string> argv = {program, "--exit-after-first-paint"};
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
    double elapsed = -1;
    char buffer[4096];
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<size_t>(n));
        const auto marker = seen.find("FIRST PAINT ");
        if (elapsed < 0 && marker != std::string::npos && seen.find('\n', marker) != std::string::npos) {
            elapsed = seconds(std::chrono::steady_clock::now() - start);
            if (title)
                *title = seen.substr(marker + 12, seen.find('\n', marker) - marker - 12);
        }
    }
    ::close(output[0]);
    ::waitpid(pid, nullptr, 0);
    fs::remove_all(home);
    return elapsed;
}

double loadSeconds()
{
    const auto start = std::chrono::steady_clock::now();
    QvProjectLoader loader;
    if (!loader.load(wxString::FromUTF8(fixture().file.string())))
        std::abort();
    const double elapsed = seconds(std::chrono::steady_clock::now() - start);
    ProjectRegistry::closeProject(loader.getProject());
    return elapsed;
}

void BM_StartWithoutProject(benchmark::State& state)
{
    std::vector<double> starts;
    std::vector<double> floors;
    for (auto _ : state) {
        const double floor = startSeconds({}, nullptr, QV_FLOOR_PROGRAM);
        const double started = startSeconds({});
        if (started < 0 || floor < 0) {
            state.SkipWithError("a program reported no paint");
            return;
        }
        starts.push_back(started);
        floors.push_back(floor);
        state.SetIterationTime(started);
    }
    // Goal: start_ms < 500.
    state.counters["start_ms"] = median(starts) * 1000;
    state.counters["floor_ms"] = median(floors) * 1000;
}
BENCHMARK(BM_StartWithoutProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_StartWithProject(benchmark::State& state)
{
    std::vector<double> starts;
    std::vector<double> loads;
    std::vector<double> warmLoads;
    // Each start against the loads measured just before it: the machine's
    // speed drifts between iterations more than within one.
    std::vector<double> ratios;
    std::vector<double> warmRatios;
    bool opened = true;
    for (auto _ : state) {
        warmLoads.push_back(loadSeconds());
        const double loaded = startSeconds({fixture().file.string()}, nullptr, QV_LOAD_PROGRAM);
        std::string title;
        const double started = startSeconds({fixture().file.string()}, &title);
        opened = opened && title.find(fixture().file.filename().string()) != std::string::npos;
        if (started < 0 || loaded < 0) {
            state.SkipWithError("a program reported no paint or load");
            return;
        }
        starts.push_back(started);
        loads.push_back(loaded);
        ratios.push_back(started / loaded);
        warmRatios.push_back(started / warmLoads.back());
        state.SetIterationTime(started);
    }
    state.counters["texts"] = TEXT_COUNT;
    // 0 while start-up does not open a file named on the command line: the
    // time is then that of a start without a project.
    state.counters["opened"] = opened ? 1 : 0;
    state.counters["start_ms"] = median(starts) * 1000;
    state.counters["load_ms"] = median(loads) * 1000;
    state.counters["load_in_process_ms"] = median(warmLoads) * 1000;
    // Goal: start_vs_load < 1.5.
    state.counters["start_vs_load"] = median(ratios);
    state.counters["start_vs_load_in_process"] = median(warmRatios);
}
BENCHMARK(BM_StartWithProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

} // namespace

int main(int argc, char** argv)
{
    XmlLibraryScope xml;
    // Generated and saved before any measurement.
    return runBenchmarks(argc, argv, [] { fixture(); });
}
