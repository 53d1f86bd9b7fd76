// The whole import of a generated rtf and docx with a format change on nearly
// every word, at 250,000, 500,000 and 1,000,000 characters: our ImportFile
// program (reading, building the content with its styles, the import command)
// run as a process of its own, against Debian's unrtf (--text) on the same rtf
// and pandoc (-t plain) on the same docx, also whole processes, each timed in
// the same run as the median of several runs; the docx also against its
// floor, unzip handing the document part to xmllint, which parses it and
// throws it away, run right after ours in each of the same iterations. Printed at the end: our time against the peer's at each
// size (goals: rtf at most 2x unrtf, docx at most 0.2x pandoc and 1.5x the
// floor), the same against the floor for a plain transcript of the same
// sizes (turns of one bold label and one long run), and our time per
// character at the largest size against the
// smallest (goal: at most 1.5). A peer that is not installed is skipped with
// a message.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// The packages are made as the import tests make theirs.
#include "../tests/import/DocxFixture.h"

#include <unistd.h>

namespace {

constexpr int kSizes[] = {250000, 500000, 1000000};
const char* const kWords[] = {"interview ", "the ", "research ", "answered ", "quickly, ", "and ", "then ",
                              "we ", "talked ", "about ", "Straße ", "über ", "€ "};

std::size_t codePoints(const std::string& utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The rtf: every run is a group or a toggle pair, paragraphs every ~400
// characters, non-ASCII characters as \'xx and \u escapes.
std::string makeRtf(std::size_t size)
{
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n\\f0\\fs24 ";
    static const char* const opens[] = {"{\\b ", "{\\i ", "{\\ul ", "{\\strike ", "{\\b\\i ", "{"};
    std::size_t characters = 0;
    for (std::size_t i = 0; characters < size; ++i) {
        std::string word = kWords[i % std::size(kWords)];
        if (word == "Straße ")
            word = "Stra\\'dfe ";
        else if (word == "über ")
            word = "\\u252?ber ";
        else if (word == "€ ")
            word = "\\u8364? ";
        out += opens[i % std::size(opens)] + word + "}";
        characters += codePoints(kWords[i % std::size(kWords)]);
        if (i % 40 == 39) {
            out += "\\par\n";
            ++characters;
        }
    }
    return out + "}";
}

std::string makeDocx(std::size_t size)
{
    static const char* const properties[] = {"<w:b/>", "<w:i/>", "<w:u w:val=\"single\"/>", "<w:strike/>",
                                             "<w:b/><w:i/>", ""};
    std::string body;
    std::size_t characters = 0;
    body += "<w:p>";
    for (std::size_t i = 0; characters < size; ++i) {
        const std::string word = kWords[i % std::size(kWords)];
        body += std::string("<w:r><w:rPr>") + properties[i % std::size(properties)]
            + "</w:rPr><w:t xml:space=\"preserve\">" + word + "</w:t></w:r>";
        characters += codePoints(word);
        if (i % 40 == 39) {
            body += "</w:p><w:p>";
            ++characters;
        }
    }
    body += "</w:p>";
    return qvtest::docxPackage(qvtest::documentXml(body));
}

// A plain transcript: speaker turns of about 200 characters, each one
// paragraph of a bold label run and one plain run of text.
std::string makeTranscriptDocx(std::size_t size)
{
    std::string body;
    std::size_t characters = 0;
    for (std::size_t turn = 0, i = 0; characters < size; ++turn) {
        std::string text;
        std::size_t length = 0;
        while (length < 200) {
            const std::string word = kWords[i++ % std::size(kWords)];
            text += word;
            length += codePoints(word);
        }
        const char* label = turn % 2 ? "I: " : "B: ";
        body += std::string("<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">") + label
            + "</w:t></w:r><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
        characters += 3 + length + 1;
    }
    return qvtest::docxPackage(qvtest::documentXml(body));
}

// The inputs of every size, written once into a private folder.
struct Inputs {
    std::filesystem::path folder;

    Inputs()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        folder = pattern;
        for (const int size : kSizes) {
            std::ofstream(path(size, "rtf"), std::ios::binary) << makeRtf(static_cast<std::size_t>(size));
            std::ofstream(path(size, "docx"), std::ios::binary) << makeDocx(static_cast<std::size_t>(size));
            std::ofstream(path(size, "transcript.docx"), std::ios::binary)
                << makeTranscriptDocx(static_cast<std::size_t>(size));
        }
    }
    ~Inputs() { std::filesystem::remove_all(folder); }

    std::string path(int size, const char* extension) const
    {
        return (folder / ("bench" + std::to_string(size) + "." + extension)).string();
    }
};

Inputs& inputs()
{
    static Inputs instance;
    return instance;
}

bool installed(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Median seconds by benchmark family and size.
std::map<std::string, std::map<int, double>> medians;

// Seconds the command takes as a whole process; negative when it fails.
double timeCommand(const std::string& command)
{
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A command beside ours, run right after it in every iteration, so that a
// change of the machine's load meets both alike.
struct Beside {
    std::string family;
    const char* tool;
    std::string command;
};

// Runs the command as a whole process per iteration (and the one beside it,
// if any and installed); the median of the runs is kept.
void runProcess(benchmark::State& state, const std::string& family, const char* tool, const std::string& command,
                const Beside* beside = nullptr)
{
    if (!installed(tool)) {
        state.SkipWithError((std::string(tool) + " is not installed; no comparison").c_str());
        return;
    }
    const bool paired = beside && installed(beside->tool);
    std::vector<double> times;
    std::vector<double> besideTimes;
    for (auto _ : state) {
        const double elapsed = timeCommand(command);
        const double other = paired ? timeCommand(beside->command) : 0;
        if (elapsed < 0 || other < 0) {
            state.SkipWithError((std::string(elapsed < 0 ? tool : beside->tool) + " failed").c_str());
            return;
        }
        state.SetIterationTime(elapsed);
        times.push_back(elapsed);
        besideTimes.push_back(other);
    }
    const int size = static_cast<int>(state.range(0));
    const double ours = median(times);
    medians[family][size] = ours;
    state.counters["median_ms"] = ours * 1000;
    state.counters["ns_per_char"] = ours * 1e9 / size;
    if (paired) {
        medians[beside->family][size] = median(besideTimes);
        state.counters[beside->family + "_ms"] = median(besideTimes) * 1000;
    }
}

std::string quoted(const std::string& path)
{
    return "'" + path + "'";
}

void BM_ImportRtf(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    runProcess(state, "ImportRtf", QV_IMPORT_FILE,
               quoted(QV_IMPORT_FILE) + " " + quoted(inputs().path(size, "rtf")) + " >/dev/null 2>&1");
}

void BM_UnrtfText(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    runProcess(state, "UnrtfText", "unrtf", "unrtf --text " + quoted(inputs().path(size, "rtf")) + " >/dev/null 2>&1");
}

// With its floor beside it (when unzip is there too).
void BM_ImportDocx(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const std::string docx = quoted(inputs().path(size, "docx"));
    const Beside floor{"XmllintDocx", "xmllint", "unzip -p " + docx + " word/document.xml | xmllint --noout - 2>/dev/null"};
    runProcess(state, "ImportDocx", QV_IMPORT_FILE, quoted(QV_IMPORT_FILE) + " " + docx + " >/dev/null 2>&1",
               installed("unzip") ? &floor : nullptr);
}

// The same for a plain transcript, whose runs are few and long.
void BM_ImportDocxTranscript(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const std::string docx = quoted(inputs().path(size, "transcript.docx"));
    const Beside floor{"XmllintDocxTranscript", "xmllint",
                       "unzip -p " + docx + " word/document.xml | xmllint --noout - 2>/dev/null"};
    runProcess(state, "ImportDocxTranscript", QV_IMPORT_FILE,
               quoted(QV_IMPORT_FILE) + " " + docx + " >/dev/null 2>&1", installed("unzip") ? &floor : nullptr);
}

void BM_PandocPlain(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    runProcess(state, "PandocPlain", "pandoc",
               "pandoc -t plain " + quoted(inputs().path(size, "docx")) + " -o /dev/null 2>/dev/null");
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    for (const int size : kSizes)
        benchmark->Arg(size);
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ImportRtf)->Apply(sizes)->Iterations(5);
BENCHMARK(BM_UnrtfText)->Apply(sizes)->Iterations(5);
// More runs than the others: a process's start weighs most in the small
// files, and it is what a loaded machine delays most unevenly.
BENCHMARK(BM_ImportDocx)->Apply(sizes)->Iterations(11);
BENCHMARK(BM_ImportDocxTranscript)->Apply(sizes)->Iterations(11);
BENCHMARK(BM_PandocPlain)->Apply(sizes)->Iterations(3);

void printRatios(const char* ours, const char* theirs, const char* goal)
{
    for (const int size : kSizes) {
        const auto a = medians[ours].find(size);
        const auto b = medians[theirs].find(size);
        std::cout << ours << " / " << theirs << " at " << size << ": ";
        if (a == medians[ours].end() || b == medians[theirs].end() || b->second <= 0)
            std::cout << "not measured\n";
        else
            std::cout << a->second / b->second << " (goal " << goal << ")\n";
    }
}

void printGrowth(const char* ours)
{
    const auto& times = medians[ours];
    const int small = kSizes[0];
    const int large = std::end(kSizes)[-1];
    if (!times.count(small) || !times.count(large)) {
        std::cout << ours << " per character: not measured\n";
        return;
    }
    std::cout << ours << " time per character, " << large << " against " << small << ": "
              << (times.at(large) / large) / (times.at(small) / small) << " (goal <= 1.5)\n";
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    (void)inputs();
    benchmark::RunSpecifiedBenchmarks();
    printRatios("ImportRtf", "UnrtfText", "<= 2");
    printRatios("ImportDocx", "PandocPlain", "<= 0.2");
    printRatios("ImportDocx", "XmllintDocx", "<= 1.5");
    printRatios("ImportDocxTranscript", "XmllintDocxTranscript", "<= 1.5");
    printGrowth("ImportRtf");
    printGrowth("ImportDocx");
    printGrowth("ImportDocxTranscript");
    benchmark::Shutdown();
    return 0;
}
