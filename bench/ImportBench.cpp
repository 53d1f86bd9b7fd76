// Reading a generated rtf and docx of 1,000,000 characters with a format
// change every few words, against Debian's unrtf (--text) on the same rtf and
// pandoc (-t plain) on the same docx, timed in the same run. The ratios are
// printed at the end; the tools are skipped when they are not installed.
#include "import/DocxReader.h"
#include "import/QvDocument.h"
#include "import/RtfGrammar.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

// The packages are made as the import tests make theirs.
#include "../tests/import/DocxFixture.h"

#include <unistd.h>

namespace {

constexpr std::size_t kCharacters = 1000000;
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
std::string makeRtf()
{
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n\\f0\\fs24 ";
    static const char* const opens[] = {"{\\b ", "{\\i ", "{\\ul ", "{\\strike ", "{\\b\\i ", "{"};
    std::size_t characters = 0;
    for (std::size_t i = 0; characters < kCharacters; ++i) {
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

std::string makeDocx()
{
    static const char* const properties[] = {"<w:b/>", "<w:i/>", "<w:u w:val=\"single\"/>", "<w:strike/>",
                                             "<w:b/><w:i/>", ""};
    std::string body;
    std::size_t characters = 0;
    body += "<w:p>";
    for (std::size_t i = 0; characters < kCharacters; ++i) {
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
    return qvtest::makeZip({
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
         "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
         "</Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"word/document.xml\"/></Relationships>"},
        {"word/document.xml", qvtest::documentXml(body)},
    });
}

// The inputs, written once into a private folder for the outside tools.
struct Inputs {
    std::string rtf = makeRtf();
    std::string docx = makeDocx();
    std::filesystem::path folder;
    std::filesystem::path rtfPath;
    std::filesystem::path docxPath;

    Inputs()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        folder = pattern;
        rtfPath = folder / "bench.rtf";
        docxPath = folder / "bench.docx";
        std::ofstream(rtfPath, std::ios::binary) << rtf;
        std::ofstream(docxPath, std::ios::binary) << docx;
    }
    ~Inputs() { std::filesystem::remove_all(folder); }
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

void BM_ReadRtf(benchmark::State& state)
{
    for (auto _ : state) {
        qv::rtf::QvDocument document;
        const auto result = qv::rtf::parser::readRtf(inputs().rtf, document);
        if (!result.ok)
            state.SkipWithError(result.message.c_str());
        benchmark::DoNotOptimize(document.elements().size());
    }
}

void BM_ReadDocx(benchmark::State& state)
{
    for (auto _ : state) {
        std::istringstream package(inputs().docx);
        const auto document = qv::docx::readDocx(package);
        benchmark::DoNotOptimize(document.elements().size());
    }
}

void runTool(benchmark::State& state, const char* tool, const std::string& command)
{
    if (!installed(tool)) {
        state.SkipWithError((std::string(tool) + " is not installed").c_str());
        return;
    }
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError((std::string(tool) + " failed").c_str());
}

void BM_UnrtfText(benchmark::State& state)
{
    runTool(state, "unrtf", "unrtf --text '" + inputs().rtfPath.string() + "' >/dev/null 2>&1");
}

void BM_PandocPlain(benchmark::State& state)
{
    runTool(state, "pandoc", "pandoc -t plain '" + inputs().docxPath.string() + "' -o /dev/null");
}

BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_UnrtfText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadDocx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PandocPlain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Keeps the real time per run of every benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

void printRatio(const RatioReporter& reporter, const char* ours, const char* theirs, const char* goal)
{
    const auto a = reporter.times.find(ours);
    const auto b = reporter.times.find(theirs);
    if (a == reporter.times.end() || b == reporter.times.end() || a->second <= 0)
        std::cout << theirs << " / " << ours << ": not measured\n";
    else
        std::cout << theirs << " / " << ours << " = " << b->second / a->second << " (goal " << goal << ")\n";
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::cout << "rtf " << inputs().rtf.size() << " bytes, docx " << inputs().docx.size() << " bytes\n";
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "BM_ReadRtf/iterations:5/real_time", "BM_UnrtfText/iterations:3/real_time", ">= 1");
    printRatio(reporter, "BM_ReadDocx/iterations:5/real_time", "BM_PandocPlain/iterations:1/real_time", ">= 5");
    benchmark::Shutdown();
    return 0;
}
