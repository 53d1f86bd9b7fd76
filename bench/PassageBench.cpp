// The generated project of BenchProject.h with 100,000 codings: 5,000 on the
// long text, the rest spread over the other texts. Each step (coding a
// passage, removing that coding, typing one character into the long text)
// runs as a command and is undone outside the measured time, so every
// iteration meets the same project. Typing must cost work for the codings of
// that text after the caret only: its time is reported against walking all
// codings of the project once (vs_scan_all_codings) and per coding of the
// text it moves (us_per_moved_coding).
#include "BenchProject.h"
#include "data/Coding.h"
#include "data/PassageRegistry.h"

namespace {

using namespace bench;

constexpr int CODING_COUNT = 100000;
constexpr int LONG_TEXT_CODINGS = 5000;

struct CodedProject {
    Project::Ptr project;
    Text::Ptr longText;
    std::vector<Code::Ptr> codes;
};

// Codings of distinct codes where they would touch, so none merge: loaded the
// way the project readers load them.
CodedProject buildCodedProject()
{
    CodedProject coded;
    coded.project = buildProject();
    coded.codes = coded.project->getCodes();
    auto texts = DocumentRegistry::getDocuments(coded.project);
    coded.longText = texts.front();
    std::mt19937 random(7);
    std::vector<std::shared_ptr<Coding>> codings;
    auto spread = [&](const Text::Ptr& text, int count) {
        const int step = text->getLength() / count;
        for (int i = 0; i < count; ++i) {
            const Range range(i * step, 1 + static_cast<int>(random() % static_cast<unsigned>(step)));
            codings.push_back(PassageRegistry::createCoding(text, range, coded.codes[i % coded.codes.size()]));
        }
    };
    spread(coded.longText, LONG_TEXT_CODINGS);
    const int others = static_cast<int>(texts.size()) - 1;
    for (int t = 1; t <= others; ++t)
        spread(texts[t], (CODING_COUNT - LONG_TEXT_CODINGS) / others + (t <= (CODING_COUNT - LONG_TEXT_CODINGS) % others));
    PassageRegistry::addCodings(codings);
    CommandStack::getStack(coded.project)->clear();
    return coded;
}

CodedProject& codedProject()
{
    static CodedProject coded = buildCodedProject();
    return coded;
}

// The least a text edit could cost if it looked at every coding of the
// project: one walk over all of them.
double scanAllCodingsSeconds(const CodedProject& coded)
{
    const auto start = std::chrono::steady_clock::now();
    long sum = 0;
    for (const auto& text : DocumentRegistry::getDocuments(coded.project))
        for (const auto& coding : PassageRegistry::getCodings(text))
            sum += coding->getStart();
    benchmark::DoNotOptimize(sum);
    return seconds(std::chrono::steady_clock::now() - start);
}

template <typename Step>
void measure(benchmark::State& state, Step step)
{
    CodedProject& coded = codedProject();
    CommandStack::Ptr stack = CommandStack::getStack(coded.project);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step(coded);
        const double elapsed = seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(elapsed);
        total += elapsed;
        while (stack->canUndo())
            stack->undo();
        stack->clear();
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["ms"] = mean * 1000;
    state.counters["vs_scan_all_codings"] = mean / scanAllCodingsSeconds(coded);
}

void BM_CodePassage(benchmark::State& state)
{
    measure(state, [](CodedProject& coded) {
        CommandStack::execute(Command::createNewPassageCommand(coded.longText, Range(500000, 40), coded.codes[1]));
    });
}
BENCHMARK(BM_CodePassage)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_RemoveCoding(benchmark::State& state)
{
    measure(state, [](CodedProject& coded) {
        auto coding = PassageRegistry::getCodings(coded.longText)[LONG_TEXT_CODINGS / 2];
        CommandStack::execute(Command::createRemovePassageCommand(coding));
    });
}
BENCHMARK(BM_RemoveCoding)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

// Typed in the middle, so half the text's codings move.
void BM_TypeIntoCodedText(benchmark::State& state)
{
    measure(state, [](CodedProject& coded) {
        CommandStack::execute(
            Command::createInsertTextCommand(coded.longText, LONG_TEXT_LENGTH / 2 + 1, L"x", {}));
    });
    state.counters["us_per_moved_coding"] = state.counters["ms"] * 1000 / (LONG_TEXT_CODINGS / 2);
}
BENCHMARK(BM_TypeIntoCodedText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, [] { (void)codedProject(); });
}
