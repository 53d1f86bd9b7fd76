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
//     titled alike, and closing the project loaded (…Close); per text.
//   FuseOpenTexts: fusing a project of 1,250, 2,500 or 5,000 texts that the
//     open project holds already, each under its title, then its undo and
//     redo; per text.
//   MergeCodes: merging the two codes that hold all 625, 1,250 or 2,500
//     codings of a transcript, its undo and redo; per coding.
//   DeleteHalfMarks: deleting the first half of a transcript of 1,250, 2,500
//     or 5,000 paragraphs with a time mark each, its undo and redo; per mark.
//   CloseTexts / CloseCodes / CloseTree: closing a project of 5,000, 10,000
//     or 20,000 texts, of as many codes side by side, and of 25,000, 50,000
//     or 100,000 codes in a tree; per item.
//   RemoveTexts(Each): removing 5,000, 10,000 or 20,000 texts in one bundle
//     (one command each), undoing and redoing that; per text.
//   DeleteCodes / NewCodes: deleting 5,000, 10,000 or 20,000 codes side by
//     side one command each, first code first, and making as many new codes;
//     undoing and redoing all; per code.
//   ImportOverlapping: importing a REFI-QDA package whose one text carries
//     25,000, 50,000 or 100,000 overlapping selections; per selection.
#include "BenchProject.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

#include <unistd.h>

#include "base/Constants.h"
#include "commands/CommandBundle.h"
#include "commands/FusionCommands.h"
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
// The times the loads' projects took to close, for the last medianLoad.
std::vector<double> closes;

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
        closes.push_back(timed([&] { closeProject(loader.getProject()); }));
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
    double close = 0;
    for (auto _ : state) {
        closes.clear();
        load = medianLoad<QvProjectLoader>(projectFile, 3, count);
        close = median(closes);
        import = medianLoad<RefiProjectLoader>(package, 3, count);
        state.SetIterationTime(load + import);
    }
    const std::string suffix = alike ? "Alike" : "Distinct";
    record(state, "LoadTexts" + suffix, count, load, count);
    record(state, "LoadTexts" + suffix + "Close", count, close, count);
    record(state, "ImportRefi" + suffix, count, import, count);
}
BENCHMARK_CAPTURE(BM_Texts, distinct, false)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Texts, alike, true)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr auto MS = benchmark::kMillisecond;

// Runs the step, then undoes everything it did and redoes it, recording the
// three times per item under path, pathUndo and pathRedo.
template <typename Step>
void doUndoRedo(benchmark::State& state, const Project::Ptr& project, const std::string& path, int items, Step step)
{
    CommandStack::Ptr stack = CommandStack::getStack(project);
    stack->clear();
    double done = 0, undone = 0, redone = 0;
    for (auto _ : state) {
        done = timed(step);
        undone = timed([&] {
            while (stack->canUndo())
                stack->undo();
        });
        redone = timed([&] {
            while (stack->canRedo())
                stack->redo();
        });
        state.SetIterationTime(done);
    }
    record(state, path, items, done, items);
    record(state, path + "Undo", items, undone, items);
    record(state, path + "Redo", items, redone, items);
}

std::vector<Code::Ptr> flatCodes(const Project::Ptr& project, int count)
{
    std::vector<Code::Ptr> codes;
    for (int i = 0; i < count; ++i) {
        CodeRegistry::createCode(project->getRootCode(), L"Code " + std::to_wstring(i), -1, false);
        codes.push_back(CodeRegistry::getLastCode());
    }
    return codes;
}

void BM_FuseOpenTexts(benchmark::State& state)
{
    const int count = 5000 / static_cast<int>(state.range(0));
    Project::Ptr target = newProject();
    addTexts(target, count, 100);
    Project::Ptr source = ProjectRegistry::createProject();
    addTexts(source, count, 100);
    double fuse = 0, undo = 0, redo = 0;
    for (auto _ : state) {
        fuse = timed([&] {
            FusionProjectCommand::Texts toCopy, toMerge, toRename;
            FusionProjectCommand::classifyTexts(target, source, toCopy, toMerge, toRename);
            state.counters["merged"] = static_cast<double>(toMerge.size());
            CommandStack::execute(
                Command::createFusionProjectCommand(target, source, toCopy, toMerge, toRename, L"bench"));
        });
        undo = timed([&] { CommandStack::getStack(target)->undo(); });
        redo = timed([&] { CommandStack::getStack(target)->redo(); });
        CommandStack::getStack(target)->undo();
        state.SetIterationTime(fuse);
    }
    record(state, "FuseOpenTexts", count, fuse, count);
    record(state, "FuseOpenTextsUndo", count, undo, count);
    record(state, "FuseOpenTextsRedo", count, redo, count);
    closeProject(source);
    closeProject(target);
}
BENCHMARK(BM_FuseOpenTexts)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(MS)->Iterations(1);

void BM_MergeCodes(benchmark::State& state)
{
    const int codingCount = 2500 / static_cast<int>(state.range(0));
    Project::Ptr project = newProject();
    const auto text = addTexts(project, 1, 200 * codingCount).front();
    const auto codes = flatCodes(project, 2);
    PassageRegistry::Codings codings;
    for (int i = 0; i < codingCount; ++i)
        codings.push_back(PassageRegistry::createCoding(text, 200 * i, 150, codes[size_t(i % 2)]));
    PassageRegistry::addCodings(codings);
    doUndoRedo(state, project, "MergeCodes", codingCount, [&] {
        CommandStack::execute(Command::createMergeCodesCommand(L"Merged", codes[0], codes[1]));
    });
    closeProject(project);
}
BENCHMARK(BM_MergeCodes)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(MS)->Iterations(1);

void BM_DeleteHalfMarks(benchmark::State& state)
{
    const int marks = 5000 / static_cast<int>(state.range(0));
    Project::Ptr project = newProject();
    std::vector<std::wstring> paragraphs;
    std::vector<TimestampMark> stamps;
    int at = 0;
    for (int i = 0; i < marks; ++i) {
        const Content content = generate(150, static_cast<unsigned>(i + 1));
        std::wstring paragraph(1, TIMESTAMP_MARK_CHAR);
        for (const wchar_t c : content.text)
            paragraph += c == L'\u2029' ? L' ' : c;
        stamps.push_back({at, Timestamp(1000 * i)});
        at += static_cast<int>(paragraph.size()) + 1;
        paragraphs.push_back(std::move(paragraph));
    }
    auto text = DocumentRegistry::createText(L"Transcript", paragraphs, project);
    DocumentRegistry::addDocument(text, -1, project, false);
    text->setTimestamps(stamps);
    doUndoRedo(state, project, "DeleteHalfMarks", marks, [&] {
        CommandStack::execute(Command::createRemoveTextCommand(text, Range(0, text->getLength() / 2)));
    });
    closeProject(project);
}
BENCHMARK(BM_DeleteHalfMarks)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(MS)->Iterations(1);

void BM_Close(benchmark::State& state, int kind)
{
    const int count = (kind == 2 ? 100000 : 20000) / static_cast<int>(state.range(0));
    double close = 0;
    for (auto _ : state) {
        Project::Ptr project = newProject();
        if (kind == 0)
            addTexts(project, count, 100);
        else if (kind == 1)
            flatCodes(project, count);
        else
            addTree(project->getRootCode(), L"Code ", count);
        close = timed([&] { closeProject(project); });
        state.SetIterationTime(close);
    }
    const char* names[] = {"CloseTexts", "CloseCodes", "CloseTree"};
    record(state, names[kind], count, close, count);
}
BENCHMARK_CAPTURE(BM_Close, texts, 0)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(MS)->Iterations(1);
BENCHMARK_CAPTURE(BM_Close, codes, 1)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(MS)->Iterations(1);
BENCHMARK_CAPTURE(BM_Close, tree, 2)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(MS)->Iterations(1);

void BM_RemoveTexts(benchmark::State& state, bool bundled)
{
    const int count = 20000 / static_cast<int>(state.range(0));
    Project::Ptr project = newProject();
    const auto texts = addTexts(project, count, 100);
    doUndoRedo(state, project, bundled ? "RemoveTexts" : "RemoveTextsEach", count, [&] {
        if (!bundled) {
            for (const auto& text : texts)
                CommandStack::execute(Command::createRemoveDocumentCommand(text));
            return;
        }
        CommandBundle bundle(project);
        for (const auto& text : texts)
            bundle.add(Command::createRemoveDocumentCommand(text));
        bundle.execute();
    });
    closeProject(project);
}
BENCHMARK_CAPTURE(BM_RemoveTexts, bundle, true)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(MS)->Iterations(1);
BENCHMARK_CAPTURE(BM_RemoveTexts, each, false)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(MS)->Iterations(1);

void BM_Codes(benchmark::State& state, bool deleting)
{
    const int count = 20000 / static_cast<int>(state.range(0));
    Project::Ptr project = newProject();
    const auto codes = deleting ? flatCodes(project, count) : std::vector<Code::Ptr>{};
    doUndoRedo(state, project, deleting ? "DeleteCodes" : "NewCodes", count, [&] {
        if (deleting) {
            for (const auto& code : codes)
                CommandStack::execute(Command::createDeleteCodeCommand(code));
            return;
        }
        for (int i = 0; i < count; ++i)
            CommandStack::execute(Command::createNewCodeCommand(L"New " + std::to_wstring(i), project->getRootCode(), -1));
    });
    closeProject(project);
}
BENCHMARK_CAPTURE(BM_Codes, delete, true)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(MS)->Iterations(1);
BENCHMARK_CAPTURE(BM_Codes, new, false)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(MS)->Iterations(1);

// One text of 20,000 characters and selections of 5 to 200 characters at
// random places, of 20 codes in turn.
void BM_ImportOverlapping(benchmark::State& state)
{
    const int selections = 100000 / static_cast<int>(state.range(0));
    const int length = 20000;
    std::string qde = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<Project xmlns=\"urn:QDA-XML:project:1.0\" name=\"bench\"><CodeBook><Codes>";
    for (int c = 0; c < 20; ++c) {
        char guid[40];
        std::snprintf(guid, sizeof guid, "c%07x-0000-4000-8000-%012x", c + 1, c + 1);
        qde += std::string("<Code guid=\"") + guid + "\" name=\"Code " + std::to_string(c) + "\" isCodable=\"true\"/>";
    }
    qde += "</Codes></CodeBook><Sources><TextSource guid=\"a0000001-0000-4000-8000-000000000001\" name=\"T\" "
           "plainTextPath=\"internal://t.txt\">";
    std::mt19937 random(9);
    for (int i = 0; i < selections; ++i) {
        const int span = 5 + static_cast<int>(random() % 196);
        const int start = static_cast<int>(random() % static_cast<unsigned>(length - span));
        char guid[40], codingGuid[40], code[40];
        std::snprintf(guid, sizeof guid, "b%07x-0000-4000-8000-%012x", i + 1, i + 1);
        std::snprintf(codingGuid, sizeof codingGuid, "d%07x-0000-4000-8000-%012x", i + 1, i + 1);
        std::snprintf(code, sizeof code, "c%07x-0000-4000-8000-%012x", i % 20 + 1, i % 20 + 1);
        qde += std::string("<PlainTextSelection guid=\"") + guid + "\" startPosition=\"" + std::to_string(start)
               + "\" endPosition=\"" + std::to_string(start + span) + "\"><Coding guid=\"" + codingGuid
               + "\"><CodeRef targetGUID=\"" + code + "\"/></Coding></PlainTextSelection>";
    }
    qde += "</TextSource></Sources></Project>";
    std::string plain;
    for (const wchar_t c : generate(length, 3).text)
        plain += c == L'\u2029' ? '\n' : static_cast<char>(c);
    const std::string name = "overlapping" + std::to_string(selections) + ".qdpx";
    std::ofstream(folder().path / name, std::ios::binary)
        << qvtest::makeZip({{"project.qde", qde}, {"Sources/t.txt", plain}});
    double import = 0;
    for (auto _ : state) {
        import = medianLoad<RefiProjectLoader>(fileIn(name), 1, 1);
        state.SetIterationTime(import);
    }
    record(state, "ImportOverlapping", selections, import, selections);
}
BENCHMARK(BM_ImportOverlapping)->Arg(4)->Arg(2)->Arg(1)->UseManualTime()->Unit(MS)->Iterations(1);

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
