// A transcript of 1/4, 1/2 and all of 1,000,000 characters with a written
// time stamp and a coding about every 200 characters (5,000 of each at full
// size): a project-wide search for a wildcard term over the whole text, the
// same search inside every coding of a selected code, and the detection of
// the stamps' form. Each time is reported against a baseline measured in the
// same run on the same text (a plain scan for a literal word); a ratio that
// stays level from size to size means the cost grows linearly.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include <wx/init.h>

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "data/TimestampPattern.h"
#include "data/WordSearch.h"

namespace {

constexpr int STEP = 200;
const std::wstring TERM = L"inter*";

const wchar_t* const WORDS[] = {L"interview", L"the", L"and", L"we", L"said", L"internal", L"so",
                                 L"because", L"work", L"family", L"yes", L"I", L"think", L"that"};

std::wstring stamp(int seconds)
{
    wchar_t buffer[32];
    std::swprintf(buffer, 32, L"#%02d:%02d:%02d-%d# ", seconds / 3600, seconds / 60 % 60, seconds % 60, seconds % 10);
    return buffer;
}

// Speaker turns of about STEP characters, each opened by a written stamp.
std::wstring transcript(int length)
{
    std::mt19937 random(7);
    std::wstring text;
    text.reserve(static_cast<size_t>(length) + 64);
    int seconds = 0;
    while (static_cast<int>(text.size()) < length) {
        const size_t turn = text.size();
        text += stamp(seconds += 7);
        text += (seconds / 7) % 2 ? L"I: " : L"B: ";
        while (text.size() - turn < STEP - 12) {
            text += WORDS[random() % std::size(WORDS)];
            text += L' ';
        }
        text += L'\u2029';
    }
    text.resize(static_cast<size_t>(length));
    return text;
}

struct Fixture {
    Project::Ptr project;
    Text::Ptr text;
    Code::Ptr code;
};

Fixture build(int length)
{
    Fixture f;
    f.project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(f.project);
    std::wstring content = transcript(length);
    std::vector<int> starts{0};
    for (size_t at = content.find(L'\u2029'); at != std::wstring::npos; at = content.find(L'\u2029', at + 1))
        if (static_cast<int>(at) + 1 < length)
            starts.push_back(static_cast<int>(at) + 1);
    f.text = DocumentRegistry::createText(L"Transcript", std::move(content), std::move(starts),
                                          DocumentRegistry::getNullMemo(), f.project);
    DocumentRegistry::addDocument(f.text, -1, f.project, false);
    CodeRegistry::createCode(f.project->getRootCode(), L"K", -1, false);
    f.code = CodeRegistry::getLastCode();
    for (int at = 20; at + 40 < length; at += STEP)
        PassageRegistry::addCoding(PassageRegistry::createCoding(f.text, Range(at, 40), f.code), false);
    return f;
}

double seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The least a search can cost: one pass over the text for a literal word.
double baselineSeconds(const std::wstring& text)
{
    const auto start = std::chrono::steady_clock::now();
    size_t count = 0;
    for (size_t at = text.find(L"inter"); at != std::wstring::npos; at = text.find(L"inter", at + 1))
        ++count;
    benchmark::DoNotOptimize(count);
    return seconds(std::chrono::steady_clock::now() - start);
}

template <typename Work>
void run(benchmark::State& state, Work work)
{
    Fixture f = build(static_cast<int>(state.range(0)));
    double total = 0;
    double baseline = 0;
    for (auto _ : state) {
        baseline += baselineSeconds(f.text->getContent());
        const auto start = std::chrono::steady_clock::now();
        work(f);
        const double elapsed = seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(elapsed);
        total += elapsed;
    }
    state.counters["characters"] = static_cast<double>(state.range(0));
    state.counters["vs_baseline_scan"] = total / baseline;
    ProjectRegistry::closeProject(f.project);
    ProjectRegistry::setCurrentProject(nullptr);
}

void BM_SearchWholeProject(benchmark::State& state)
{
    run(state, [](const Fixture& f) {
        auto matches = DocumentRegistry::search({}, TERM, 0, f.project);
        benchmark::DoNotOptimize(matches.data());
    });
}

void BM_SearchInsideCodings(benchmark::State& state)
{
    run(state, [](const Fixture& f) {
        auto matches = DocumentRegistry::search({f.code}, TERM, 0, f.project);
        benchmark::DoNotOptimize(matches.data());
    });
}

void BM_DetectStampForm(benchmark::State& state)
{
    run(state, [](const Fixture& f) {
        const auto& content = f.text->getContent();
        auto pattern = detectTimestampPattern(content.begin(), content.end());
        benchmark::DoNotOptimize(pattern.data());
    });
}

// A run of letters without a blank (a pasted address, encoded data) and a
// term of thirty stars, which a backtracking engine tries at every length.
void BM_StarsOverARunWithoutBlanks(benchmark::State& state)
{
    const std::wstring run(static_cast<std::size_t>(state.range(0)), L'a');
    std::wstring term;
    for (int i = 0; i < 30; ++i)
        term += L"*a";
    const WordSearch search(term + L"b", 0);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto hits = search.findIn(run, Range(0, static_cast<int>(run.size())));
        benchmark::DoNotOptimize(hits.size());
        state.SetIterationTime(seconds(std::chrono::steady_clock::now() - start));
    }
}
BENCHMARK(BM_StarsOverARunWithoutBlanks)->Arg(20000)->Arg(1000000)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(3);

void sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(250000)->Arg(500000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}
BENCHMARK(BM_SearchWholeProject)->Apply(sizes);
BENCHMARK(BM_SearchInsideCodings)->Apply(sizes);
BENCHMARK(BM_DetectStampForm)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
