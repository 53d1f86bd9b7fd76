// A transcript of 250,000 and 1,000,000 characters (paragraphs of 200
// characters) with a coding per paragraph from 200 codes, a comment every
// tenth paragraph, 2,000 time marks per million characters and bold and
// italic runs, shown in a display-free chain of blocks as the text view's
// editor holds it. Timed, median of 5: the text view's Word export, its RTF
// document and the XHTML page of the text, each written to a file, and as the
// baseline pandoc making a Word file of the plain text (paragraphs apart by
// blank lines), spawned. Reported: ms, vs_pandoc (the export's time over
// pandoc's), us_per_kchar (level from size to size when linear) and the peak
// memory of the export (VmHWM after a reset) beside pandoc's (from wait4).
// Without pandoc on PATH the baseline columns are left out.
#include "BenchProject.h"

#include "base/Constants.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "editor/text/Block.h"
#include "editor/text/TextMeasurer.h"
#include "export/DocxViewExporters.h"
#include "export/RtfViews.h"
#include "export/RtfWriter.h"
#include "export/XhtmlExporter.h"

#include <wx/font.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

using namespace bench;

// Length of a paragraph with its separator: 199 characters of content and one U+2029, so paragraph
// p starts at p * 200.
constexpr int PARAGRAPH = 200;
constexpr int CODES = 200;

// Stands in for font measuring so that blocks can be laid out without a display. Every character
// is 8 wide and 16 high whatever the font, so a text of 10 characters measures 80 by 16.
class FixedMeasurer : public TextMeasurer {
public:
    void setFont(const MeasureFont&) override {}
    wxSize textExtent(const wxString& text) override { return wxSize(static_cast<int>(text.length()) * 8, 16); }
    int charHeight() override { return 16; }
    int charWidth() override { return 8; }
    WrappedLabel wrapLabel(const wxString&, int, double) override { return {}; }
};

// The blocks get raw pointers to measurer and font, so both are members and must outlive the
// chain. The length passed in must cover at least one paragraph, or there is no last separator to
// drop.
struct Transcript {
    Project::Ptr project;
    Text::Ptr text;
    std::filesystem::path folder;
    std::filesystem::path plain;
    FixedMeasurer measurer;
    wxFont font;
    // Owned here: the destructor frees the whole chain from this block.
    Block* head = nullptr;

    explicit Transcript(int length)
    {
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        for (int i = 0; i < CODES; ++i)
            CodeRegistry::createCode(project->getRootCode(), L"Code " + std::to_wstring(i), -1, false);
        const auto codes = project->getCodes();
        const Content words = generate(length, 7);
        std::wstring content;
        std::vector<int> starts;
        std::string markdown;
        const int paragraphs = length / PARAGRAPH;
        std::size_t word = 0;
        for (int p = 0; p < paragraphs; ++p) {
            starts.push_back(static_cast<int>(content.size()));
            // Two time marks in five paragraphs, at the paragraph's start.
            if (p % 5 < 2)
                content += TIMESTAMP_MARK_CHAR;
            // Counts a time mark as one of the 199 characters, so marked and unmarked paragraphs
            // are equally long.
            while (static_cast<int>(content.size()) - starts.back() < PARAGRAPH - 1) {
                const wchar_t c = words.text[word++ % words.text.size()];
                // Separators in the generated words become spaces. Otherwise the content would
                // hold paragraph ends that starts knows nothing about.
                content += c == L'\u2029' ? L' ' : c;
            }
            content += L'\u2029';
        }
        // No separator follows the last paragraph, so a requested length of 250,000 gives 249,999
        // characters.
        content.pop_back();
        for (std::size_t i = 0; i < starts.size(); ++i) {
            // Leaves out the separator before the next start. The last paragraph has none and runs
            // to the end of the content.
            const std::size_t end = i + 1 < starts.size() ? starts[i + 1] - 1 : content.size();
            // Time marks are skipped, and the cast keeps one byte per character, so the content
            // has to be ASCII for the plain file to match it.
            for (std::size_t c = starts[i]; c < end; ++c)
                if (content[c] != TIMESTAMP_MARK_CHAR)
                    markdown += static_cast<char>(content[c]);
            markdown += "\n\n";
        }
        text = DocumentRegistry::createText(L"Transcript", content, starts, DocumentRegistry::getNullMemo(), project);
        DocumentRegistry::addDocument(text, -1, project, false);
        std::vector<TimestampMark> marks;
        std::vector<std::shared_ptr<Coding>> codings;
        for (std::size_t p = 0; p < starts.size(); ++p) {
            const int start = starts[p];
            // Must be the same condition as where the content was built, since each mark has to
            // sit on a mark character. 5,000 paragraphs give 2,000 marks.
            if (p % 5 < 2)
                marks.push_back({start, Timestamp(static_cast<int>(p) * 4000)});
            // Paragraphs come in ascending order, so the runs do too. The run, the coding and the
            // comment all end within the paragraph's 199 characters.
            text->getStyleMap().insertSorted(Range(start + 10, 20), p % 2 ? STYLE_BOLD : STYLE_ITALIC);
            // 7 and 200 share no factor, so 200 paragraphs in a row use 200 different codes: 0, 7,
            // 14, and at p = 29 code 3.
            codings.push_back(PassageRegistry::createCoding(text, Range(start + 5, 120), codes[(p * 7) % CODES]));
            if (p % 10 == 0) {
                // Created with the null memo first, because the real memo needs the comment it
                // belongs to.
                auto comment = PassageRegistry::createComment(text, start + 40, 30, DocumentRegistry::getNullMemo());
                comment->setMemo(DocumentRegistry::createMemoFromParagraphs(comment, {L"a note on this"}));
                PassageRegistry::addComment(comment, false);
            }
        }
        text->setTimestamps(std::move(marks));
        PassageRegistry::addCodings(codings);

        // One block over the whole text goes into the chain first and is then split into
        // paragraphs.
        Block* whole = new Block(text, 0, text->getLength(), 0, &measurer, &font, false, -1, 4, 5);
        head = Block::addToChain(nullptr, whole);
        whole->splitIntoParagraphs();
        // The exporters start at head and follow the chain, so it has to be the first block after
        // the split.
        while (head->getPrev())
            head = head->getPrev();

        folder = std::filesystem::temp_directory_path() / ("qv-export-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        plain = folder / "transcript.md";
        std::ofstream(plain, std::ios::binary) << markdown;
    }
    ~Transcript()
    {
        // The chain goes first, while the text, measurer and font its blocks were built with still
        // exist.
        Block::deleteChain(head);
        std::filesystem::remove_all(folder);
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(project);
    }
};

bool pandocInstalled()
{
    return std::system("pandoc --version >/dev/null 2>&1") == 0;
}

struct Run {
    double seconds = 0;
    double peakMegabytes = 0;
};

// pandoc's time and its peak resident size.
Run runPandoc(const Transcript& t)
{
    // Both paths are built before the fork, leaving the child nothing to do but exec.
    const std::string source = t.plain.string();
    const std::string target = (t.folder / "pandoc.docx").string();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execlp("pandoc", "pandoc", "-f", "commonmark", "-t", "docx", "-o", target.c_str(), source.c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    // The time includes starting the process. Linux gives ru_maxrss in KiB, so 204,800 becomes
    // 200.
    return {seconds(std::chrono::steady_clock::now() - start), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double residentPeak()
{
    return peakResidentMegabytes();
}

// Takes a copy to sort. Five values give the third smallest, an even count the upper of the middle
// two; the list must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Export>
void measure(benchmark::State& state, Export exportTo)
{
    Transcript t(static_cast<int>(state.range(0)));
    std::vector<double> times;
    double peak = 0;
    for (auto _ : state) {
        ::malloc_trim(0);
        // Writing 5 resets the peak to the current resident size. The temporary stream closes at
        // the end of the statement, so the reset has happened before the next reading.
        std::ofstream("/proc/self/clear_refs") << "5";
        const double before = residentPeak();
        const auto start = std::chrono::steady_clock::now();
        exportTo(t);
        const double elapsed = seconds(std::chrono::steady_clock::now() - start);
        // Growth over the size at the start, so the transcript itself is not counted; the largest
        // of the iterations is kept.
        peak = std::max(peak, residentPeak() - before);
        state.SetIterationTime(elapsed);
        times.push_back(elapsed);
    }
    const double ms = median(times) * 1000;
    state.counters["ms"] = ms;
    state.counters["us_per_kchar"] = ms * 1000 / (t.text->getLength() / 1000.0);
    state.counters["peak_MB"] = peak;
    // Runs after the measured loop, as often as the export, so both medians come from five values.
    if (pandocInstalled()) {
        std::vector<double> pandocTimes;
        double pandocPeak = 0;
        for (int i = 0; i < 5; ++i) {
            const Run run = runPandoc(t);
            pandocTimes.push_back(run.seconds);
            pandocPeak = std::max(pandocPeak, run.peakMegabytes);
        }
        // Both sides are in milliseconds: 300 ms against 1.2 s gives 0.25, and below 1 the export
        // is faster.
        state.counters["vs_pandoc"] = ms / (median(pandocTimes) * 1000);
        state.counters["pandoc_peak_MB"] = pandocPeak;
    }
}

void BM_TextViewDocx(benchmark::State& state)
{
    measure(state, [](Transcript& t) { DocxTextViewExporter(t.text, t.head).run(t.folder / "view.docx"); });
}

void BM_TextViewRtf(benchmark::State& state)
{
    measure(state, [](Transcript& t) {
        // Filled inside the timed part; the blocks are only borrowed from the transcript.
        RTFExportData data;
        data.viewType = rtf_view::TEXT;
        data.editor.firstBlock = t.head;
        data.texts = {t.text};
        data.commentItems = {t.text};
        writeCrLfFile(t.folder / "view.rtf", rtfViewDocument(data));
    });
}

void BM_XhtmlPage(benchmark::State& state)
{
    measure(state, [](Transcript& t) {
        XhtmlExporter exporter(t.project);
        writeCrLfFile(t.folder / "page.html", exporter.buildPage(t.text));
    });
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    // measure sets the iteration time itself, which needs UseManualTime.
    benchmark->Arg(LONG_TEXT_LENGTH / 4)->Arg(LONG_TEXT_LENGTH)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}
BENCHMARK(BM_TextViewDocx)->Apply(sizes);
BENCHMARK(BM_TextViewRtf)->Apply(sizes);
BENCHMARK(BM_XhtmlPage)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    // Nothing to prepare up front, as each benchmark builds its own transcript.
    return bench::runBenchmarks(argc, argv, [] {});
}
