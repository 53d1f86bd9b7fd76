// A transcript of 1/4, 1/2 and all of 1,000,000 characters in speaker turns
// of about 200 characters, each opened by a written time stamp and coded from
// its stamp to its end (5,000 stamps and codings at full size, the codes
// drawn from 40), with a bold speaker label per turn. Timed: turning the
// written stamps into marks (undone outside the time), a project-wide search
// for a wildcard term, reading the whole text as an event stream and the
// tokens of every coding from one stream (as the exports do), and typing one
// character into the middle of the text. Each is reported against a
// plain scan of the same text in the same run (vs_scan); a ratio that stays
// level from size to size means linear growth. Typing moves the codings
// behind the caret: us_per_moved_coding stays level when each costs the same.
#include "BenchProject.h"

#include "commands/PromptContext.h"
#include "commands/TimestampPrompt.h"
#include "data/Coding.h"
#include "data/PassageRegistry.h"
#include "data/TextEventStream.h"

namespace {

using namespace bench;

constexpr int TURN = 200;
constexpr int CODE_POOL = 40;

class AlwaysYes : public TimestampPatternPrompt {
public:
    bool confirm(const std::wstring&, const std::wstring&) override { return true; }
};

struct Transcript {
    Project::Ptr project;
    Text::Ptr text;
    int codings = 0;
};

std::wstring writtenStamp(int seconds)
{
    wchar_t buffer[24];
    std::swprintf(buffer, 24, L"#%02d:%02d:%02d-%d#", seconds / 3600, seconds / 60 % 60, seconds % 60,
                  (seconds * 7) % 10);
    return buffer;
}

Transcript makeTranscript(int length)
{
    Transcript t;
    t.project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(t.project);
    for (int i = 0; i < CODE_POOL; ++i)
        CodeRegistry::createCode(t.project->getRootCode(), L"Code " + std::to_wstring(i), -1, false);
    const auto codes = t.project->getCodes();

    const Content words = generate(length, 11);
    std::wstring content;
    content.reserve(static_cast<size_t>(length) + TURN);
    std::vector<int> starts;
    std::vector<Range> turns;
    std::vector<Range> labels;
    size_t word = 0;
    for (int seconds = 3; static_cast<int>(content.size()) < length; seconds += 9) {
        const int start = static_cast<int>(content.size());
        starts.push_back(start);
        content += writtenStamp(seconds);
        labels.push_back(Range(static_cast<int>(content.size()) + 1, 2));
        content += seconds % 2 ? L" I: " : L" B: ";
        // Words of the generated text, without its own paragraph breaks.
        while (static_cast<int>(content.size()) - start < TURN - 1) {
            const wchar_t c = words.text[word++ % words.text.size()];
            content += c == L'\u2029' ? L' ' : c;
        }
        turns.push_back(Range::fromStartEnd(start, static_cast<int>(content.size())));
        content += L'\u2029';
    }
    content.pop_back();
    t.text = DocumentRegistry::createText(L"Transcript", std::move(content), std::move(starts),
                                          DocumentRegistry::getNullMemo(), t.project);
    DocumentRegistry::addDocument(t.text, -1, t.project, false);
    for (const Range& label : labels)
        t.text->getStyleMap().insertSorted(label, STYLE_BOLD);
    std::vector<std::shared_ptr<Coding>> codings;
    for (size_t i = 0; i < turns.size(); ++i)
        codings.push_back(PassageRegistry::createCoding(t.text, turns[i], codes[(i * 7) % codes.size()]));
    PassageRegistry::addCodings(codings);
    t.codings = static_cast<int>(codings.size());
    return t;
}

// The least any of the steps can cost: one pass over the text.
double scanSeconds(const std::wstring& text)
{
    const auto start = std::chrono::steady_clock::now();
    const auto spaces = std::count(text.begin(), text.end(), L' ');
    benchmark::DoNotOptimize(spaces);
    return seconds(std::chrono::steady_clock::now() - start);
}

template <typename Step>
void measure(benchmark::State& state, Step step)
{
    Transcript t = makeTranscript(LONG_TEXT_LENGTH / 4 * static_cast<int>(state.range(0)));
    CommandStack::Ptr stack = CommandStack::getStack(t.project);
    double total = 0;
    double scan = 0;
    for (auto _ : state) {
        scan += scanSeconds(t.text->getContent());
        const auto start = std::chrono::steady_clock::now();
        step(t);
        const double elapsed = seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(elapsed);
        total += elapsed;
        while (stack->canUndo())
            stack->undo();
        stack->clear();
    }
    state.counters["characters"] = t.text->getLength();
    state.counters["codings"] = t.codings;
    state.counters["ms"] = total * 1000 / static_cast<double>(state.iterations());
    state.counters["vs_scan"] = total / scan;
    ProjectRegistry::setCurrentProject(nullptr);
    ProjectRegistry::closeProject(t.project);
    CommandStack::remove(t.project);
}

void BM_ConvertWrittenStamps(benchmark::State& state)
{
    PromptContext prompts;
    prompts.timestampPattern = std::make_shared<AlwaysYes>();
    measure(state, [](Transcript& t) {
        CommandStack::execute(Command::createConvertTimestampsCommand(t.text, 0, -1));
        if (t.text->getTimestamps().size() != static_cast<size_t>(t.codings))
            throw std::runtime_error("the stamps were not converted");
    });
}

void BM_SearchWildcardTerm(benchmark::State& state)
{
    measure(state, [](Transcript& t) {
        auto matches = DocumentRegistry::search({}, L"th*", 0, t.project);
        benchmark::DoNotOptimize(matches.data());
    });
}

void BM_ReadEventStream(benchmark::State& state)
{
    measure(state, [](Transcript& t) {
        auto tokens = TextEventStream(t.text).getTokens();
        benchmark::DoNotOptimize(tokens.size());
    });
}

// As an export of coded passages reads them: one stream, every coding.
void BM_TokensOfEveryCoding(benchmark::State& state)
{
    measure(state, [](Transcript& t) {
        TextEventStream stream(t.text);
        size_t count = 0;
        for (const auto& coding : PassageRegistry::getCodings(t.text))
            count += stream.getTokens(coding).size();
        benchmark::DoNotOptimize(count);
    });
}

void BM_TypeIntoTheMiddle(benchmark::State& state)
{
    int moved = 0;
    measure(state, [&](Transcript& t) {
        // One coding per turn: half of them lie behind the middle.
        moved = t.codings / 2;
        CommandStack::execute(Command::createInsertTextCommand(t.text, t.text->getLength() / 2, L"x", {}));
    });
    state.counters["us_per_moved_coding"] = state.counters["ms"] * 1000 / moved;
}

void quarters(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}
BENCHMARK(BM_ConvertWrittenStamps)->Apply(quarters);
BENCHMARK(BM_SearchWildcardTerm)->Apply(quarters);
BENCHMARK(BM_ReadEventStream)->Apply(quarters);
BENCHMARK(BM_TokensOfEveryCoding)->Apply(quarters);
BENCHMARK(BM_TypeIntoTheMiddle)->Apply(quarters);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, [] {});
}
