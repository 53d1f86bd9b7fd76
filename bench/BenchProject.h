// The generated project the benchmarks share: 1,500 texts (one of them
// 1,000,000 characters long, the others 2,000), every tenth text with a memo,
// and 2,000 codes in a tree six levels deep, with the helpers that time and
// measure a run against a baseline in the same run.
#pragma once

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <fstream>
#include <random>
#include <string>
#include <functional>
#include <vector>

#include <wx/init.h>

#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"

namespace bench {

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
inline Content generate(int length, unsigned seed)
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

inline const std::vector<Content>& contents()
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

inline double totalCharacters()
{
    double total = 0;
    for (const auto& content : contents())
        total += content.text.size();
    return total;
}

inline double heapInUse()
{
    return static_cast<double>(mallinfo2().uordblks);
}

// A size field of the process's status ("VmRSS:", "VmHWM:") in MB.
inline double residentMegabytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::string(field).size())) / 1024.0; // kB
    return 0;
}

inline double peakResidentMegabytes()
{
    return residentMegabytes("VmHWM:");
}

inline Project::Ptr buildProject(int codeCount = CODE_COUNT)
{
    Project::Ptr project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(project);

    std::deque<Code::Ptr> parents{project->getRootCode()};
    for (int made = 0; made < codeCount;) {
        Code::Ptr parent = parents.front();
        parents.pop_front();
        for (int i = 0; i < CODE_FAN_OUT && made < codeCount; ++i, ++made) {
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

// The codings a project of real use carries: `count` of them by a fixed
// random sequence over the project's texts and codes, up to 200 characters
// long, a tenth of them in the texts' memos; made, not yet registered.
inline std::vector<std::shared_ptr<Coding>> createCodings(const Project::Ptr& project, int count)
{
    const std::vector<Code::Ptr> codes = project->getCodes();
    std::vector<std::shared_ptr<Document>> documents;
    std::vector<std::shared_ptr<Document>> memos;
    for (const auto& text : DocumentRegistry::getDocuments(project)) {
        documents.push_back(text);
        if (text->hasMemo())
            memos.push_back(text->getMemo());
    }
    std::mt19937 random(11);
    std::vector<std::shared_ptr<Coding>> codings;
    for (int i = 0; i < count; ++i) {
        const bool inMemo = i % 10 == 0 && !memos.empty();
        const auto& document = inMemo ? memos[random() % memos.size()] : documents[random() % documents.size()];
        const int length = std::max(1, document->getLength());
        const int start = static_cast<int>(random() % static_cast<unsigned>(length));
        const int size = 1 + static_cast<int>(random() % 200u);
        codings.push_back(
            PassageRegistry::createCoding(document, start, std::min(size, length - start), codes[random() % codes.size()]));
    }
    return codings;
}

// The same codings registered.
inline void addCodings(const Project::Ptr& project, int count)
{
    PassageRegistry::addCodings(createCodings(project, count));
}

inline double seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The least it can cost to hold the texts: one copy of each content.
inline double baselineSeconds()
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::wstring> copies;
    copies.reserve(contents().size());
    for (const auto& content : contents())
        copies.push_back(content.text);
    benchmark::DoNotOptimize(copies.data());
    return seconds(std::chrono::steady_clock::now() - start);
}

// Reads the benchmark options, runs prepare and then every benchmark; the
// caller has set up wx (with or without a display).
inline int runBenchmarkSuite(int argc, char** argv, const std::function<void()>& prepare)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The main of a benchmark program; prepare runs before any measurement.
inline int runBenchmarks(int argc, char** argv, const std::function<void()>& prepare)
{
    wxInitializer initializer;
    return runBenchmarkSuite(argc, argv, prepare);
}

} // namespace bench
