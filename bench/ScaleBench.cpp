// Paths that must grow in proportion to what they work on, each timed at 1/4,
// 1/2 and the full size in one run; every line reports the time per item
// (us_per_item), and the end prints, per path, the time per item at the full
// size against the quarter size (goal: at most 1.5 for linear growth).
//   DeleteCode: deleting a top-level code whose subtree of 977 codes holds
//     1/4, 1/2 or all of 50,000 codings, in a project of 100,000, then its
//     undo and redo; per coding of the subtree.
//   SearchAllCodes: searching inside the codings of all 2,000 codes of a
//     project of 25,000, 50,000 or 100,000 codings, also against one walk over
//     those codings (vs_one_pass).
//   CodePassages: coding 1,250, 2,500 or 5,000 passages of one text, one
//     command each, then undoing and redoing them all; per passage.
//   DeleteHalf: deleting the first half of a transcript of 250,000, 500,000
//     or 1,000,000 characters coded every 200 characters, its undo and redo;
//     per coding of the text.
//   RemoveText: removing that coded transcript, its undo and redo; per coding.
//   LoadStylings: loading a project file whose text carries 50,000, 100,000 or
//     200,000 one-character bold stylings; per styling.
//   LoadTexts / ImportRefi: loading a project file, and importing a REFI-QDA
//     package, of 5,000, 10,000 or 20,000 texts, with distinct titles and all
//     titled alike; per text.
#include "BenchProject.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

#include <unistd.h>

#include "data/Coding.h"
#include "data/PassageRegistry.h"
#include "project/ProjectXmlWriter.h"
#include "project/QvProjectLoader.h"
#include "project/RefiProjectLoader.h"
#include "project/XmlDocument.h"

// The packages are zipped as the import tests zip theirs.
#include "../tests/import/DocxFixture.h"

namespace {

using namespace bench;

using Clock = std::chrono::steady_clock;

// Time per item by path and size, for the growth printed at the end.
std::map<std::string, std::map<int, double>> perItem;

void record(benchmark::State& state, const std::string& path, int size, double secondsTotal, double items)
{
    const double each = secondsTotal / items;
    perItem[path][size] = each;
    state.counters[path + "_us_per_item"] = each * 1e6;
}

template <typename Step>
double timed(Step step)
{
    const auto start = Clock::now();
    step();
    return seconds(Clock::now() - start);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Project::Ptr newProject()
{
    Project::Ptr project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(project);
    return project;
}

void closeProject(const Project::Ptr& project)
{
    CommandStack::remove(project);
    ProjectRegistry::closeProject(project);
}

std::vector<Text::Ptr> addTexts(const Project::Ptr& project, int count, int length)
{
    std::vector<Text::Ptr> texts;
    for (int i = 0; i < count; ++i) {
        const Content content = generate(length, static_cast<unsigned>(i + 1));
        auto text = DocumentRegistry::createText(L"Text " + std::to_wstring(i), content.text,
                                                 content.paragraphStarts, DocumentRegistry::getNullMemo(), project);
        DocumentRegistry::addDocument(text, -1, project, false);
        texts.push_back(text);
    }
    return texts;
}

// Codings of `count` at random places of the texts, of codes drawn in turn.
void addCodings(const std::vector<Text::Ptr>& texts, const std::vector<Code::Ptr>& codes, int count,
                std::mt19937& random)
{
    PassageRegistry::Codings codings;
    for (int i = 0; i < count; ++i) {
        const auto& text = texts[random() % texts.size()];
        const int length = 5 + static_cast<int>(random() % 100);
        const int start = static_cast<int>(random() % static_cast<unsigned>(text->getLength() - length));
        codings.push_back(PassageRegistry::createCoding(text, start, length, codes[i % codes.size()]));
    }
    PassageRegistry::addCodings(codings);
}

// A code and, under it, codes down to `count` in all, breadth first.
std::vector<Code::Ptr> addTree(const Code::Ptr& parent, const std::wstring& name, int count)
{
    std::vector<Code::Ptr> made;
    std::deque<Code::Ptr> parents{parent};
    while (static_cast<int>(made.size()) < count) {
        Code::Ptr under = parents.front();
        parents.pop_front();
        for (int i = 0; i < CODE_FAN_OUT && static_cast<int>(made.size()) < count; ++i) {
            CodeRegistry::createCode(under, name + std::to_wstring(made.size()), -1, true);
            made.push_back(CodeRegistry::getLastCode());
            parents.push_back(made.back());
        }
        if (made.size() == 0)
            break;
    }
    return made;
}

constexpr int FRACTIONS[] = {4, 2, 1};

void BM_DeleteCode(benchmark::State& state)
{
    const int subtreeCodings = 50000 / static_cast<int>(state.range(0));
    Project::Ptr project = newProject();
    const auto texts = addTexts(project, 500, 2000);
    const auto subtree = addTree(project->getRootCode(), L"Deleted ", 978);
    const auto others = addTree(project->getRootCode(), L"Kept ", 1000);
    std::mt19937 random(5);
    addCodings(texts, subtree, subtreeCodings, random);
    addCodings(texts, others, 100000 - subtreeCodings, random);
    CommandStack::Ptr stack = CommandStack::getStack(project);
    stack->clear();
    std::vector<double> deletes, undos, redos;
    for (auto _ : state) {
        const double d = timed([&] { CommandStack::execute(Command::createDeleteCodeCommand(subtree.front())); });
        deletes.push_back(d);
        undos.push_back(timed([&] { stack->undo(); }));
        redos.push_back(timed([&] { stack->redo(); }));
        stack->undo();
        state.SetIterationTime(d);
    }
    const int size = subtreeCodings;
    record(state, "DeleteCode", size, median(deletes), size);
    record(state, "DeleteCodeUndo", size, median(undos), size);
    record(state, "DeleteCodeRedo", size, median(redos), size);
    closeProject(project);
}
BENCHMARK(BM_DeleteCode)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SearchAllCodes(benchmark::State& state)
{
    const int codingCount = 100000 / static_cast<int>(state.range(0));
    Project::Ptr project = newProject();
    const auto texts = addTexts(project, 500, 2000);
    const auto codes = addTree(project->getRootCode(), L"Code ", CODE_COUNT);
    std::mt19937 random(6);
    addCodings(texts, codes, codingCount, random);
    const std::vector<std::shared_ptr<Memoable>> selection(codes.begin(), codes.end());
    std::vector<double> searches;
    for (auto _ : state) {
        const double t = timed([&] {
            benchmark::DoNotOptimize(DocumentRegistry::search(selection, L"qzq*", 0, project).size());
        });
        searches.push_back(t);
        state.SetIterationTime(t);
    }
    // One walk over the codings, reading each one's text.
    const double pass = timed([&] {
        std::size_t sum = 0;
        for (const auto& text : texts)
            for (const auto& coding : PassageRegistry::getCodings(text))
                sum += text->getContent().compare(coding->getStart(), coding->getLength(), L"qzq");
        benchmark::DoNotOptimize(sum);
    });
    record(state, "SearchAllCodes", codingCount, median(searches), codingCount);
    state.counters["vs_one_pass"] = median(searches) / pass;
    closeProject(project);
}
BENCHMARK(BM_SearchAllCodes)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One text of 1,000,000 characters; codings of 1/4, 1/2 or all of 5,000
// passages of 40 characters, spread evenly, of 40 codes in turn.
void BM_CodePassages(benchmark::State& state)
{
    const int passages = 5000 / static_cast<int>(state.range(0));
    Project::Ptr project = newProject();
    const auto text = addTexts(project, 1, LONG_TEXT_LENGTH).front();
    const auto codes = addTree(project->getRootCode(), L"Code ", 40);
    CommandStack::Ptr stack = CommandStack::getStack(project);
    stack->clear();
    std::vector<double> codings, undos, redos;
    const int step = LONG_TEXT_LENGTH / passages;
    for (auto _ : state) {
        const double c = timed([&] {
            for (int i = 0; i < passages; ++i)
                CommandStack::execute(Command::createNewPassageCommand(text, Range(i * step, 40), codes[i % 40]));
        });
        codings.push_back(c);
        undos.push_back(timed([&] {
            while (stack->canUndo())
                stack->undo();
        }));
        redos.push_back(timed([&] {
            while (stack->canRedo())
                stack->redo();
        }));
        while (stack->canUndo())
            stack->undo();
        stack->clear();
        state.SetIterationTime(c);
    }
    record(state, "CodePassages", passages, median(codings), passages);
    record(state, "CodePassagesUndo", passages, median(undos), passages);
    record(state, "CodePassagesRedo", passages, median(redos), passages);
    closeProject(project);
}
BENCHMARK(BM_CodePassages)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

struct Transcript {
    Project::Ptr project;
    Text::Ptr text;
    int codings = 0;
};

// A transcript coded every 200 characters with codings of 150, of 40 codes
// in turn; codings of one code never touch.
Transcript makeTranscript(int length)
{
    Transcript t;
    t.project = newProject();
    t.text = addTexts(t.project, 1, length).front();
    const auto codes = addTree(t.project->getRootCode(), L"Code ", 40);
    PassageRegistry::Codings codings;
    for (int at = 0; at + 150 <= length; at += 200)
        codings.push_back(PassageRegistry::createCoding(t.text, at, 150, codes[codings.size() % codes.size()]));
    PassageRegistry::addCodings(codings);
    t.codings = static_cast<int>(codings.size());
    CommandStack::getStack(t.project)->clear();
    return t;
}

template <typename Step>
void measureTranscript(benchmark::State& state, const std::string& path, Step step)
{
    const int length = LONG_TEXT_LENGTH / static_cast<int>(state.range(0));
    Transcript t = makeTranscript(length);
    CommandStack::Ptr stack = CommandStack::getStack(t.project);
    std::vector<double> dos, undos, redos;
    for (auto _ : state) {
        const double d = timed([&] { step(t); });
        dos.push_back(d);
        undos.push_back(timed([&] { stack->undo(); }));
        redos.push_back(timed([&] { stack->redo(); }));
        stack->undo();
        stack->clear();
        state.SetIterationTime(d);
    }
    record(state, path, t.codings, median(dos), t.codings);
    record(state, path + "Undo", t.codings, median(undos), t.codings);
    record(state, path + "Redo", t.codings, median(redos), t.codings);
    closeProject(t.project);
}

void BM_DeleteHalf(benchmark::State& state)
{
    measureTranscript(state, "DeleteHalf", [](Transcript& t) {
        CommandStack::execute(Command::createRemoveTextCommand(t.text, Range(0, t.text->getLength() / 2)));
    });
}
BENCHMARK(BM_DeleteHalf)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RemoveText(benchmark::State& state)
{
    measureTranscript(state, "RemoveText", [](Transcript& t) {
        CommandStack::execute(Command::createRemoveDocumentCommand(t.text));
    });
}
BENCHMARK(BM_RemoveText)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qv-scale-bench-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() { std::filesystem::remove_all(path); }
};

Folder& folder()
{
    static Folder instance;
    return instance;
}

wxString fileIn(const std::string& name)
{
    return wxString::FromUTF8((folder().path / name).string());
}

// The median of runs loads, each from a trimmed heap; a load that fails or
// brings other than `texts` texts ends the program.
template <typename Loader>
double medianLoad(const wxString& file, int runs, std::size_t texts)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        ::malloc_trim(0);
        Loader loader;
        times.push_back(timed([&] {
            if (!loader.load(file))
                std::abort();
        }));
        if (DocumentRegistry::getDocuments(loader.getProject()).size() != texts)
            std::abort();
        closeProject(loader.getProject());
    }
    return median(times);
}

void BM_LoadStylings(benchmark::State& state)
{
    const int stylings = 200000 / static_cast<int>(state.range(0));
    Project::Ptr project = newProject();
    const auto text = addTexts(project, 1, 2 * stylings).front();
    for (int i = 0; i < stylings; ++i)
        text->getStyleMap().addRange(Range(2 * i, 1), STYLE_BOLD);
    const wxString file = fileIn("stylings" + std::to_string(stylings) + ".qvl3");
    if (!saveProjectFile(project, file))
        std::abort();
    closeProject(project);
    double load = 0;
    for (auto _ : state) {
        load = medianLoad<QvProjectLoader>(file, 3, 1);
        state.SetIterationTime(load);
    }
    record(state, "LoadStylings", stylings, load, stylings);
}
BENCHMARK(BM_LoadStylings)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

std::string titleOf(int i, bool alike)
{
    return alike ? std::string("Text") : "Text " + std::to_string(i);
}

// A project of small texts, titled "Text <n>" or all "Text", saved as a
// project file.
void writeProjectFile(int count, bool alike, const wxString& file)
{
    Project::Ptr project = newProject();
    for (int i = 0; i < count; ++i) {
        const Content content = generate(100, static_cast<unsigned>(i + 1));
        auto text = std::make_shared<Text>(wxString::FromUTF8(titleOf(i, alike)).ToStdWstring(), content.text,
                                           content.paragraphStarts, DocumentRegistry::getNullMemo(), project);
        DocumentRegistry::addDocument(text, -1, project, false);
    }
    if (!saveProjectFile(project, file))
        std::abort();
    closeProject(project);
}

// The same texts as a REFI-QDA package as other programs write it: the
// project document and one plain-text file per source.
void writeRefiPackage(int count, bool alike, const std::filesystem::path& file)
{
    std::map<std::string, std::string> parts;
    std::string qde = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<Project xmlns=\"urn:QDA-XML:project:1.0\" name=\"bench\"><Sources>";
    for (int i = 0; i < count; ++i) {
        char guid[40];
        std::snprintf(guid, sizeof guid, "%08x-0000-4000-8000-%012x", i + 1, i + 1);
        qde += std::string("<TextSource guid=\"") + guid + "\" name=\"" + titleOf(i, alike)
            + "\" plainTextPath=\"internal://" + guid + ".txt\"/>";
        std::string plain;
        for (const wchar_t c : generate(100, static_cast<unsigned>(i + 1)).text)
            plain += c == L'\u2029' ? '\n' : static_cast<char>(c);
        parts[std::string("Sources/") + guid + ".txt"] = plain;
    }
    parts["project.qde"] = qde + "</Sources></Project>";
    std::ofstream(file, std::ios::binary) << qvtest::makeZip(parts);
}

void BM_Texts(benchmark::State& state, bool alike)
{
    const int count = 20000 / static_cast<int>(state.range(0));
    const std::string name = std::string(alike ? "alike" : "distinct") + std::to_string(count);
    const wxString projectFile = fileIn(name + ".qvl3");
    const wxString package = fileIn(name + ".qdpx");
    writeProjectFile(count, alike, projectFile);
    writeRefiPackage(count, alike, folder().path / (name + ".qdpx"));
    double load = 0;
    double import = 0;
    for (auto _ : state) {
        load = medianLoad<QvProjectLoader>(projectFile, 3, count);
        import = medianLoad<RefiProjectLoader>(package, 3, count);
        state.SetIterationTime(load + import);
    }
    const std::string suffix = alike ? "Alike" : "Distinct";
    record(state, "LoadTexts" + suffix, count, load, count);
    record(state, "ImportRefi" + suffix, count, import, count);
}
BENCHMARK_CAPTURE(BM_Texts, distinct, false)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Texts, alike, true)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void printGrowth()
{
    for (const auto& [path, sizes] : perItem) {
        if (sizes.size() < 2)
            continue;
        const double growth = sizes.rbegin()->second / sizes.begin()->second;
        std::cout << path << ": time per item at " << sizes.rbegin()->first << " against "
                  << sizes.begin()->first << ": " << growth << " (goal <= 1.5)\n";
    }
}

} // namespace

int main(int argc, char** argv)
{
    XmlLibraryScope xml;
    const int result = runBenchmarks(argc, argv, [] {});
    printGrowth();
    return result;
}
