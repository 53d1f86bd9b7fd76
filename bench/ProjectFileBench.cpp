// Saving and loading a large project file: 1,500 texts (one of 1,000,000
// characters, the others 2,000), every tenth with a memo, 2,000 codes in a
// tree six levels deep and 100,000 codings spread over the texts. The
// baseline, measured in the same run, is a bare Xerces DOM parse of the same
// file with the same schema validation. Goals: loading at most twice the
// parse, saving at most the load. Memory is the peak resident size while
// loading.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "BenchProject.h"
#include "data/Coding.h"
#include "data/PassageRegistry.h"
#include "project/CarriedSchemas.h"
#include "project/ProjectXmlWriter.h"
#include "project/QvProjectLoader.h"
#include "project/XmlDocument.h"
#include "project/XmlNamespaces.h"

namespace {

using namespace bench;

constexpr int CODING_COUNT = 100000;

// The shared generated project with codings of 5 to 200 characters at random
// places of random texts, of random codes.
Project::Ptr buildCodedProject()
{
    Project::Ptr project = buildProject();
    const auto codes = project->getCodes();
    const auto texts = DocumentRegistry::getDocuments(project);
    std::mt19937 random(42);
    std::vector<PassageRegistry::Codings> perText(texts.size());
    for (int i = 0; i < CODING_COUNT; ++i) {
        const std::size_t t = random() % texts.size();
        const int length = 5 + random() % 196;
        const int start = random() % (texts[t]->getLength() - length);
        perText[t].push_back(PassageRegistry::createCoding(texts[t], start, length, codes[random() % codes.size()]));
    }
    for (const auto& codings : perText)
        PassageRegistry::addCodings(codings);
    PassageRegistry::normalizeProject(project);
    return project;
}

// Sets the kernel's peak resident size back to the current size.
void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Fixture {
    std::filesystem::path folder;
    std::filesystem::path file;
    Project::Ptr project;

    Fixture()
    {
        folder = std::filesystem::temp_directory_path() / ("qv-project-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        file = folder / "generated.qvl3";
        project = buildCodedProject();
        if (!saveProjectFile(project, wxString::FromUTF8(file.string())))
            std::abort();
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The baseline: read the file and parse it into a Xerces DOM, validating it
// against the carried schema, with nothing else. The heap is trimmed first,
// as before a load, so both start from the same heap.
double bareParseSeconds()
{
    namespace xc = xercesc;
    ::malloc_trim(0);
    const auto start = std::chrono::steady_clock::now();
    const std::string bytes = readAll(fixture().file);
    xc::XercesDOMParser parser;
    xc::HandlerBase errors;
    parser.setErrorHandler(&errors);
    parser.setValidationScheme(xc::XercesDOMParser::Val_Always);
    parser.setDoNamespaces(true);
    parser.setDoSchema(true);
    parser.setValidationSchemaFullChecking(true);
    parser.setLoadSchema(false);
    xc::MemBufInputSource schema(reinterpret_cast<const XMLByte*>(PROJECT_SCHEMA_2020.data()),
                                 PROJECT_SCHEMA_2020.size(), QV_NAMESPACE_2020, false);
    parser.loadGrammar(schema, xc::Grammar::SchemaGrammarType, true);
    parser.useCachedGrammarInParse(true);
    xc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), "bench", false);
    parser.parse(source);
    if (parser.getErrorCount() != 0 || !parser.getDocument())
        std::abort();
    return seconds(std::chrono::steady_clock::now() - start);
}

// With peakMegabytes: how far the resident size rose above where it stood
// before the load, the heap freed by earlier runs handed back first.
double loadSeconds(double* peakMegabytes = nullptr)
{
    ::malloc_trim(0);
    const double before = residentMegabytes("VmRSS:");
    resetPeakResident();
    const auto start = std::chrono::steady_clock::now();
    QvProjectLoader loader;
    if (!loader.load(wxString::FromUTF8(fixture().file.string())))
        std::abort();
    const double elapsed = seconds(std::chrono::steady_clock::now() - start);
    if (peakMegabytes)
        *peakMegabytes = residentMegabytes("VmHWM:") - before;
    ProjectRegistry::closeProject(loader.getProject());
    return elapsed;
}

// Building and printing the document, the part of saving that is neither
// the check that it loads again nor the disk.
double printSeconds()
{
    const auto start = std::chrono::steady_clock::now();
    const std::string xml = ProjectXmlWriter(fixture().project).writeProject();
    benchmark::DoNotOptimize(xml.data());
    return seconds(std::chrono::steady_clock::now() - start);
}

double saveSeconds()
{
    const auto start = std::chrono::steady_clock::now();
    if (!saveProjectFile(fixture().project, wxString::FromUTF8(fixture().file.string())))
        std::abort();
    return seconds(std::chrono::steady_clock::now() - start);
}

void BM_ParseLoadSave(benchmark::State& state)
{
    double parse = 0;
    double load = 0;
    double save = 0;
    double print = 0;
    double peak = 0;
    for (auto _ : state) {
        parse += bareParseSeconds();
        const double loaded = loadSeconds(&peak);
        load += loaded;
        save += saveSeconds();
        print += printSeconds();
        state.SetIterationTime(loaded);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["file_MB"] = std::filesystem::file_size(fixture().file) / 1048576.0;
    state.counters["parse_ms"] = parse / n * 1000;
    state.counters["load_ms"] = load / n * 1000;
    state.counters["save_ms"] = save / n * 1000;
    state.counters["print_ms"] = print / n * 1000;
    // Goals: load_vs_parse <= 2, save_vs_load <= 1.
    state.counters["load_vs_parse"] = load / parse;
    state.counters["save_vs_load"] = save / load;
    state.counters["load_peak_MB"] = peak;
}
BENCHMARK(BM_ParseLoadSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    XmlLibraryScope xml;
    // Generated and first saved before any measurement.
    return runBenchmarks(argc, argv, [] { fixture(); });
}
