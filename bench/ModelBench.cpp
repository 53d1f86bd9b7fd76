// A generated project of 1,500 texts (one of them 1,000,000 characters long,
// the others 2,000), every tenth text with a memo, and 2,000 codes in a tree
// six levels deep. Texts and memos go in through the document commands, codes
// through the code registry (code commands come later). Times are reported
// against a baseline in the same run: copying the same text contents into a
// plain vector. Memory is the heap the model holds per character of text.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <wx/init.h>

#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"

namespace {

constexpr int TEXT_COUNT = 1500;
constexpr int LONG_TEXT_LENGTH = 1000000;
constexpr int TEXT_LENGTH = 2000;
constexpr int CODE_COUNT = 2000;
// Four children per code fills five levels with 1,364 codes; the rest make
// the sixth.
constexpr int CODE_FAN_OUT = 4;

struct Content {
    std::wstring text;
    std::vector<int> paragraphStarts;
};

// Words of 2 to 9 letters, a paragraph break about every 40 words.
Content generate(int length, unsigned seed)
{
    std::mt19937 random(seed);
    Content content;
    content.text.reserve(length);
    content.paragraphStarts.push_back(0);
    int words = 0;
    while (static_cast<int>(content.text.size()) < length) {
        const int letters = 2 + random() % 8;
        for (int i = 0; i < letters; ++i)
            content.text += static_cast<wchar_t>(L'a' + random() % 26);
        if (++words % 40 == 0) {
            content.text += L'\u2029';
            content.paragraphStarts.push_back(static_cast<int>(content.text.size()));
        } else {
            content.text += L' ';
        }
    }
    content.text.resize(length);
    while (content.paragraphStarts.back() > length)
        content.paragraphStarts.pop_back();
    return content;
}

const std::vector<Content>& contents()
{
    static const std::vector<Content> all = [] {
        std::vector<Content> generated;
        generated.push_back(generate(LONG_TEXT_LENGTH, 0));
        for (int i = 1; i < TEXT_COUNT; ++i)
            generated.push_back(generate(TEXT_LENGTH, i));
        return generated;
    }();
    return all;
}

double totalCharacters()
{
    double total = 0;
    for (const auto& content : contents())
        total += content.text.size();
    return total;
}

double heapInUse()
{
    return static_cast<double>(mallinfo2().uordblks);
}

double peakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0; // kB
    return 0;
}

Project::Ptr buildProject()
{
    Project::Ptr project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(project);

    std::deque<Code::Ptr> parents{project->getRootCode()};
    for (int made = 0; made < CODE_COUNT;) {
        Code::Ptr parent = parents.front();
        parents.pop_front();
        for (int i = 0; i < CODE_FAN_OUT && made < CODE_COUNT; ++i, ++made) {
            CodeRegistry::createCode(parent, L"Code " + std::to_wstring(made), -1, true);
            parents.push_back(CodeRegistry::getLastCode());
        }
    }

    int number = 0;
    for (const auto& content : contents()) {
        auto text = DocumentRegistry::createText(L"Text " + std::to_wstring(number), content.text,
                                                 content.paragraphStarts, DocumentRegistry::getNullMemo(), project);
        CommandStack::execute(Command::createAddDocumentCommand(text, project));
        if (number % 10 == 0)
            CommandStack::execute(Command::createNewDocumentCommand(text, L"A memo on " + text->getTitle(), {0}));
        ++number;
    }
    return project;
}

double seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The least it can cost to hold the texts: one copy of each content.
double baselineSeconds()
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::wstring> copies;
    copies.reserve(contents().size());
    for (const auto& content : contents())
        copies.push_back(content.text);
    benchmark::DoNotOptimize(copies.data());
    return seconds(std::chrono::steady_clock::now() - start);
}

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
    wxInitializer initializer;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    contents(); // generated before any measurement
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
