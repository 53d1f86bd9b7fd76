// Paths that must grow in proportion to what they work on, each timed at 1/4,
// 1/2 and the full size in one run; every line reports the time per item
// (us_per_item) at each size, and the end prints, per path, the time per item
// at the full size against the quarter size (goal: at most 1.5 for linear
// growth). The sizes of a path are run in turns: a round of all three as a
// warm-up, then ROUNDS rounds, each starting at another size, so that a change
// of the machine's load between runs falls on every size alike; each figure
// is the median of its rounds. QV_SCALE_FRACTION=4, 2 or 1 runs only that
// size, for a profile of one size.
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
//   FuseOpenTexts / FuseNewTexts: fusing a project of 1,250, 2,500 or 5,000
//     texts that the open project holds already, each under its title (so
//     they merge), or that it does not hold (so they are copied), then its
//     undo and redo, and closing the fused project (…Close); per text.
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
#include <cstdlib>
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

// One run of a path at one size: how many items it worked on, and the
// seconds each of its steps took, by the step's name.
struct Run {
    int items = 0;
    std::map<std::string, double> seconds;
};

constexpr int FRACTIONS[] = {4, 2, 1};
constexpr int ROUNDS = 5;

// Runs the path at each fraction of its full size in rounds (see the head
// comment) and records the median time per item of every step and size.
template <typename RunAt>
void measureSizes(benchmark::State& state, RunAt runAt, int rounds = ROUNDS)
{
    std::map<std::string, std::map<int, std::vector<double>>> seen;
    double total = 0;
    for (auto _ : state) {
        std::vector<int> order(std::begin(FRACTIONS), std::end(FRACTIONS));
        if (const char* only = std::getenv("QV_SCALE_FRACTION"))
            order = {std::atoi(only)};
        for (int round = 0; round <= rounds; ++round) {
            for (const int fraction : order) {
                const Run run = runAt(fraction);
                if (round == 0)
                    continue;
                for (const auto& [step, time] : run.seconds) {
                    seen[step][run.items].push_back(time / run.items);
                    total += time;
                }
            }
            std::rotate(order.begin(), order.begin() + 1, order.end());
        }
        state.SetIterationTime(total);
    }
    for (const auto& [step, sizes] : seen)
        for (const auto& [items, times] : sizes) {
            perItem[step][items] = median(times);
            state.counters[step + "_" + std::to_string(items) + "_us_per_item"] = median(times) * 1e6;
        }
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

std::vector<Text::Ptr> addTexts(const Project::Ptr& project, int count, int length,
                                const std::wstring& titled = L"")
{
    std::vector<Text::Ptr> texts;
    for (int i = 0; i < count; ++i) {
        const Content content = generate(length, static_cast<unsigned>(i + 1));
        auto text = DocumentRegistry::createText(titled + L"Text " + std::to_wstring(i), content.text,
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

constexpr auto MS = benchmark::kMillisecond;

// Each path is one benchmark that runs all its sizes itself.
#define SCALE_BENCHMARK(function) BENCHMARK(function)->UseManualTime()->Unit(MS)->Iterations(1)
#define SCALE_BENCHMARK_CAPTURE(function, name, ...) \
    BENCHMARK_CAPTURE(function, name, __VA_ARGS__)->UseManualTime()->Unit(MS)->Iterations(1)

void BM_DeleteCode(benchmark::State& state)
{
    measureSizes(state, [](int fraction) {
        const int subtreeCodings = 50000 / fraction;
        Project::Ptr project = newProject();
        const auto texts = addTexts(project, 500, 2000);
        const auto subtree = addTree(project->getRootCode(), L"Deleted ", 978);
        const auto others = addTree(project->getRootCode(), L"Kept ", 1000);
        std::mt19937 random(5);
        addCodings(texts, subtree, subtreeCodings, random);
        addCodings(texts, others, 100000 - subtreeCodings, random);
        CommandStack::Ptr stack = CommandStack::getStack(project);
        stack->clear();
        Run run{subtreeCodings, {}};
        run.seconds["DeleteCode"] = timed([&] { CommandStack::execute(Command::createDeleteCodeCommand(subtree.front())); });
        run.seconds["DeleteCodeUndo"] = timed([&] { stack->undo(); });
        run.seconds["DeleteCodeRedo"] = timed([&] { stack->redo(); });
        closeProject(project);
        return run;
    }, 3);
}
SCALE_BENCHMARK(BM_DeleteCode);

void BM_SearchAllCodes(benchmark::State& state)
{
    double vsOnePass = 0;
    measureSizes(state, [&](int fraction) {
        const int codingCount = 100000 / fraction;
        Project::Ptr project = newProject();
        const auto texts = addTexts(project, 500, 2000);
        const auto codes = addTree(project->getRootCode(), L"Code ", CODE_COUNT);
        std::mt19937 random(6);
        addCodings(texts, codes, codingCount, random);
        const std::vector<std::shared_ptr<Memoable>> selection(codes.begin(), codes.end());
        Run run{codingCount, {}};
        run.seconds["SearchAllCodes"] = timed([&] {
            benchmark::DoNotOptimize(DocumentRegistry::search(selection, L"qzq*", 0, project).size());
        });
        // One walk over the codings, reading each one's text.
        const double pass = timed([&] {
            std::size_t sum = 0;
            for (const auto& text : texts)
                for (const auto& coding : PassageRegistry::getCodings(text))
                    sum += text->getContent().compare(coding->getStart(), coding->getLength(), L"qzq");
            benchmark::DoNotOptimize(sum);
        });
        if (fraction == 1)
            vsOnePass = run.seconds["SearchAllCodes"] / pass;
        closeProject(project);
        return run;
    }, 3);
    state.counters["vs_one_pass"] = vsOnePass;
}
SCALE_BENCHMARK(BM_SearchAllCodes);

// One text of 1,000,000 characters; codings of 1/4, 1/2 or all of 5,000
// passages of 40 characters, spread evenly, of 40 codes in turn.
void BM_CodePassages(benchmark::State& state)
{
    measureSizes(state, [](int fraction) {
        const int passages = 5000 / fraction;
        Project::Ptr project = newProject();
        const auto text = addTexts(project, 1, LONG_TEXT_LENGTH).front();
        const auto codes = addTree(project->getRootCode(), L"Code ", 40);
        CommandStack::Ptr stack = CommandStack::getStack(project);
        stack->clear();
        const int step = LONG_TEXT_LENGTH / passages;
        Run run{passages, {}};
        run.seconds["CodePassages"] = timed([&] {
            for (int i = 0; i < passages; ++i)
                CommandStack::execute(Command::createNewPassageCommand(text, Range(i * step, 40), codes[i % 40]));
        });
        run.seconds["CodePassagesUndo"] = timed([&] {
            while (stack->canUndo())
                stack->undo();
        });
        run.seconds["CodePassagesRedo"] = timed([&] {
            while (stack->canRedo())
                stack->redo();
        });
        closeProject(project);
        return run;
    });
}
SCALE_BENCHMARK(BM_CodePassages);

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
    measureSizes(state, [&](int fraction) {
        Transcript t = makeTranscript(LONG_TEXT_LENGTH / fraction);
        CommandStack::Ptr stack = CommandStack::getStack(t.project);
        Run run{t.codings, {}};
        run.seconds[path] = timed([&] { step(t); });
        run.seconds[path + "Undo"] = timed([&] { stack->undo(); });
        run.seconds[path + "Redo"] = timed([&] { stack->redo(); });
        closeProject(t.project);
        return run;
    });
}

void BM_DeleteHalf(benchmark::State& state)
{
    measureTranscript(state, "DeleteHalf", [](Transcript& t) {
        CommandStack::execute(Command::createRemoveTextCommand(t.text, Range(0, t.text->getLength() / 2)));
    });
}
SCALE_BENCHMARK(BM_DeleteHalf);

void BM_RemoveText(benchmark::State& state)
{
    measureTranscript(state, "RemoveText", [](Transcript& t) {
        CommandStack::execute(Command::createRemoveDocumentCommand(t.text));
    });
}
SCALE_BENCHMARK(BM_RemoveText);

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

// Loads the file from a trimmed heap and closes the project loaded, timing
// both into the run under `path` and `path`Close; a load that fails or
// brings other than `texts` texts ends the program.
template <typename Loader>
void loadAndClose(Run& run, const std::string& path, const wxString& file, std::size_t texts)
{
    ::malloc_trim(0);
    Loader loader;
    run.seconds[path] = timed([&] {
        if (!loader.load(file))
            std::abort();
    });
    if (DocumentRegistry::getDocuments(loader.getProject()).size() != texts)
        std::abort();
    run.seconds[path + "Close"] = timed([&] { closeProject(loader.getProject()); });
}

// The file of a size, written by `write` on its first use.
template <typename Write>
wxString fileOnce(const std::string& name, Write write)
{
    static std::map<std::string, wxString> written;
    auto found = written.find(name);
    if (found != written.end())
        return found->second;
    const wxString file = fileIn(name);
    write(file);
    return written[name] = file;
}

void BM_LoadStylings(benchmark::State& state)
{
    measureSizes(state, [](int fraction) {
        const int stylings = 200000 / fraction;
        const wxString file = fileOnce("stylings" + std::to_string(stylings) + ".qvl3", [&](const wxString& name) {
            Project::Ptr project = newProject();
            const auto text = addTexts(project, 1, 2 * stylings).front();
            for (int i = 0; i < stylings; ++i)
                text->getStyleMap().addRange(Range(2 * i, 1), STYLE_BOLD);
            if (!saveProjectFile(project, name))
                std::abort();
            closeProject(project);
        });
        Run run{stylings, {}};
        loadAndClose<QvProjectLoader>(run, "LoadStylings", file, 1);
        run.seconds.erase("LoadStylingsClose");
        return run;
    });
}
SCALE_BENCHMARK(BM_LoadStylings);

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
    const std::string suffix = alike ? "Alike" : "Distinct";
    measureSizes(state, [&](int fraction) {
        const int count = 20000 / fraction;
        const std::string name = std::string(alike ? "alike" : "distinct") + std::to_string(count);
        const wxString projectFile = fileOnce(name + ".qvl3", [&](const wxString& file) {
            writeProjectFile(count, alike, file);
        });
        const wxString package = fileOnce(name + ".qdpx", [&](const wxString& file) {
            writeRefiPackage(count, alike, std::filesystem::path(file.utf8_string()));
        });
        Run run{count, {}};
        loadAndClose<QvProjectLoader>(run, "LoadTexts" + suffix, projectFile, static_cast<std::size_t>(count));
        loadAndClose<RefiProjectLoader>(run, "ImportRefi" + suffix, package, static_cast<std::size_t>(count));
        run.seconds.erase("ImportRefi" + suffix + "Close");
        return run;
    });
}
SCALE_BENCHMARK_CAPTURE(BM_Texts, distinct, false);
SCALE_BENCHMARK_CAPTURE(BM_Texts, alike, true);

// Runs the step, then undoes everything it did and redoes it, timing the
// three into the run under path, pathUndo and pathRedo.
template <typename Step>
void doUndoRedo(Run& run, const Project::Ptr& project, const std::string& path, Step step)
{
    CommandStack::Ptr stack = CommandStack::getStack(project);
    stack->clear();
    run.seconds[path] = timed(step);
    run.seconds[path + "Undo"] = timed([&] {
        while (stack->canUndo())
            stack->undo();
    });
    run.seconds[path + "Redo"] = timed([&] {
        while (stack->canRedo())
            stack->redo();
    });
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

void BM_FuseOpenTexts(benchmark::State& state, bool alike)
{
    double merged = 0;
    const std::string path = alike ? "FuseOpenTexts" : "FuseNewTexts";
    measureSizes(state, [&](int fraction) {
        const int count = 5000 / fraction;
        Project::Ptr target = newProject();
        addTexts(target, count, 100);
        Project::Ptr source = ProjectRegistry::createProject();
        addTexts(source, count, 100, alike ? L"" : L"New ");
        Run run{count, {}};
        doUndoRedo(run, target, path, [&] {
            FusionProjectCommand::Texts toCopy, toMerge, toRename;
            FusionProjectCommand::classifyTexts(target, source, toCopy, toMerge, toRename);
            merged = static_cast<double>(toMerge.size());
            CommandStack::execute(
                Command::createFusionProjectCommand(target, source, toCopy, toMerge, toRename, L"bench"));
        });
        closeProject(source);
        // Closing what a fusion built: the merged texts and the copied ones
        // leave as any others do.
        run.seconds[path + "Close"] = timed([&] { closeProject(target); });
        return run;
    });
    state.counters["merged"] = merged;
}
SCALE_BENCHMARK_CAPTURE(BM_FuseOpenTexts, merging, true);
SCALE_BENCHMARK_CAPTURE(BM_FuseOpenTexts, copying, false);

void BM_MergeCodes(benchmark::State& state)
{
    measureSizes(state, [](int fraction) {
        const int codingCount = 2500 / fraction;
        Project::Ptr project = newProject();
        const auto text = addTexts(project, 1, 200 * codingCount).front();
        const auto codes = flatCodes(project, 2);
        PassageRegistry::Codings codings;
        for (int i = 0; i < codingCount; ++i)
            codings.push_back(PassageRegistry::createCoding(text, 200 * i, 150, codes[size_t(i % 2)]));
        PassageRegistry::addCodings(codings);
        Run run{codingCount, {}};
        doUndoRedo(run, project, "MergeCodes", [&] {
            CommandStack::execute(Command::createMergeCodesCommand(L"Merged", codes[0], codes[1]));
        });
        closeProject(project);
        return run;
    });
}
SCALE_BENCHMARK(BM_MergeCodes);

void BM_DeleteHalfMarks(benchmark::State& state)
{
    measureSizes(state, [](int fraction) {
        const int marks = 5000 / fraction;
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
        Run run{marks, {}};
        doUndoRedo(run, project, "DeleteHalfMarks", [&] {
            CommandStack::execute(Command::createRemoveTextCommand(text, Range(0, text->getLength() / 2)));
        });
        closeProject(project);
        return run;
    });
}
SCALE_BENCHMARK(BM_DeleteHalfMarks);

void BM_Close(benchmark::State& state, int kind)
{
    measureSizes(state, [kind](int fraction) {
        const int count = (kind == 2 ? 100000 : 20000) / fraction;
        Project::Ptr project = newProject();
        if (kind == 0)
            addTexts(project, count, 100);
        else if (kind == 1)
            flatCodes(project, count);
        else
            addTree(project->getRootCode(), L"Code ", count);
        const char* names[] = {"CloseTexts", "CloseCodes", "CloseTree"};
        Run run{count, {}};
        run.seconds[names[kind]] = timed([&] { closeProject(project); });
        return run;
    });
}
SCALE_BENCHMARK_CAPTURE(BM_Close, texts, 0);
SCALE_BENCHMARK_CAPTURE(BM_Close, codes, 1);
SCALE_BENCHMARK_CAPTURE(BM_Close, tree, 2);

void BM_RemoveTexts(benchmark::State& state, bool bundled)
{
    measureSizes(state, [bundled](int fraction) {
        const int count = 20000 / fraction;
        Project::Ptr project = newProject();
        const auto texts = addTexts(project, count, 100);
        Run run{count, {}};
        doUndoRedo(run, project, bundled ? "RemoveTexts" : "RemoveTextsEach", [&] {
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
        return run;
    });
}
SCALE_BENCHMARK_CAPTURE(BM_RemoveTexts, bundle, true);
SCALE_BENCHMARK_CAPTURE(BM_RemoveTexts, each, false);

void BM_Codes(benchmark::State& state, bool deleting)
{
    measureSizes(state, [deleting](int fraction) {
        const int count = 20000 / fraction;
        Project::Ptr project = newProject();
        const auto codes = deleting ? flatCodes(project, count) : std::vector<Code::Ptr>{};
        Run run{count, {}};
        doUndoRedo(run, project, deleting ? "DeleteCodes" : "NewCodes", [&] {
            if (deleting) {
                for (const auto& code : codes)
                    CommandStack::execute(Command::createDeleteCodeCommand(code));
                return;
            }
            for (int i = 0; i < count; ++i)
                CommandStack::execute(
                    Command::createNewCodeCommand(L"New " + std::to_wstring(i), project->getRootCode(), -1));
        });
        closeProject(project);
        return run;
    });
}
SCALE_BENCHMARK_CAPTURE(BM_Codes, delete, true);
SCALE_BENCHMARK_CAPTURE(BM_Codes, new, false);

// A package of one text of 20,000 characters and selections of 5 to 200
// characters at random places, of 20 codes in turn.
void writeOverlappingPackage(int selections, const std::filesystem::path& file)
{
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
    std::ofstream(file, std::ios::binary) << qvtest::makeZip({{"project.qde", qde}, {"Sources/t.txt", plain}});
}

void BM_ImportOverlapping(benchmark::State& state)
{
    measureSizes(state, [](int fraction) {
        const int selections = 100000 / fraction;
        const wxString file = fileOnce("overlapping" + std::to_string(selections) + ".qdpx", [&](const wxString& name) {
            writeOverlappingPackage(selections, std::filesystem::path(name.utf8_string()));
        });
        Run run{selections, {}};
        loadAndClose<RefiProjectLoader>(run, "ImportOverlapping", file, 1);
        run.seconds.erase("ImportOverlappingClose");
        return run;
    }, 3);
}
SCALE_BENCHMARK(BM_ImportOverlapping);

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
