// The editor's block chain on a 1,000,000-character transcript in 5,000
// paragraphs, measured with fixed character sizes (no display): splitting it
// into paragraph blocks, laying every block out, and one typed character
// (the chain follows the insertion and only the touched block is laid out
// again). The keystroke is reported against laying out the whole text
// (vs_layout_all), which it must stay far below.
#include "BenchProject.h"

#include "editor/text/Block.h"

#include <wx/font.h>

namespace {

using namespace bench;

constexpr int PARAGRAPHS = 5000;
// 1,000,000 / 5,000 - 1 = 199 characters, one short of each paragraph's share of 200.
constexpr int PARAGRAPH_LENGTH = LONG_TEXT_LENGTH / PARAGRAPHS - 1;
constexpr int WIDTH = 800;

// Every character is 7 wide and 15 high whatever the font, so layout needs no font metrics: a
// 199-character paragraph measures 1,393, more than WIDTH, and has to wrap.
class FixedMeasurer : public TextMeasurer {
public:
    void setFont(const MeasureFont&) override {}
    wxSize textExtent(const wxString& text) override { return wxSize(7 * static_cast<int>(text.length()), 15); }
    int charHeight() override { return 15; }
    int charWidth() override { return 7; }
    WrappedLabel wrapLabel(const wxString& text, int, double) override
    {
        return WrappedLabel{{text}, textExtent(text), 7, 15};
    }
};

// split() hands out the addresses of measurer and font, so a chain may only be made once the
// object is in its final place; transcript() therefore returns it with head still null.
struct Transcript {
    std::shared_ptr<Text> text;
    Block* head = nullptr;
    FixedMeasurer measurer;
    wxFont font;
};

std::shared_ptr<Text> makeTranscript()
{
    std::vector<std::wstring> paragraphs;
    std::mt19937 random(11);
    for (int p = 0; p < PARAGRAPHS; ++p) {
        std::wstring paragraph;
        while (static_cast<int>(paragraph.size()) < PARAGRAPH_LENGTH) {
            paragraph.append(2 + random() % 8, static_cast<wchar_t>(L'a' + random() % 26));
            paragraph += L' ';
        }
        // The last word can overshoot, since up to 10 characters are added to at most 198; the cut
        // makes every paragraph equally long.
        paragraph.resize(PARAGRAPH_LENGTH);
        paragraphs.push_back(std::move(paragraph));
    }
    return std::make_shared<Text>(L"Long transcript", paragraphs, nullptr, nullptr);
}

// The caller owns the returned chain. The block it starts from need not be the first after
// splitting, hence the walk back.
Block* split(Transcript& t)
{
    Block* block = new Block(t.text, 0, t.text->getLength(), 2, &t.measurer, &t.font, false, -1, 4, 5);
    block->splitIntoParagraphs();
    while (block->getPrev())
        block = block->getPrev();
    return block;
}

// Even without `all` the walk visits every block, so a timed keystroke includes the search for
// dirty ones.
void layoutDirty(Transcript& t, bool all)
{
    for (Block* x = t.head; x; x = x->getNext()) {
        if (all || x->needsLayout())
            x->layout(x->buildTokens(1.0), WIDTH);
    }
}

Transcript& transcript()
{
    static Transcript t = [] {
        Transcript made;
        made.text = makeTranscript();
        made.text->setNotifyObservers(false);
        return made;
    }();
    return t;
}

// Set by BM_LayoutAll, which is registered before its reader; it stays 0 when a filter leaves that
// benchmark out, and the ratio is then not reported.
double layoutAllSeconds = 0;

void BM_SplitIntoParagraphs(benchmark::State& state)
{
    Transcript& t = transcript();
    for (auto _ : state) {
        Block* head = split(t);
        // This chain is separate from t.head; freeing it is kept out of the time.
        state.PauseTiming();
        Block::deleteChain(head);
        state.ResumeTiming();
    }
    state.counters["paragraph_blocks"] = PARAGRAPHS;
}
BENCHMARK(BM_SplitIntoParagraphs)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LayoutAll(benchmark::State& state)
{
    Transcript& t = transcript();
    if (!t.head)
        t.head = split(t);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        layoutDirty(t, true);
        const double elapsed = seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(elapsed);
        total += elapsed;
    }
    layoutAllSeconds = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LayoutAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// In the middle paragraph; the insertion is taken back outside the timing.
void BM_TypeOneCharacter(benchmark::State& state)
{
    Transcript& t = transcript();
    // Run alone, this benchmark needs a full layout first, or the first keystroke would pay for
    // it.
    if (!t.head) {
        t.head = split(t);
        layoutDirty(t, true);
    }
    const int at = t.text->getParagraphStart(PARAGRAPHS / 2) + 10;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The text changes first, then the chain is told of the same range; finding the block from
        // the head is timed too.
        t.text->insertText(at, L"x", {});
        Block* block = Block::blockAtPosition(t.head, t.text.get(), at);
        block->adjustForInsertion(Range(at, 1));
        layoutDirty(t, false);
        const double elapsed = seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(elapsed);
        total += elapsed;
        // Taking the character back keeps the length and `at` the same for each iteration, and the
        // last layout leaves no pending work to the next keystroke.
        t.text->removeText(Range(at, 1));
        block->adjustForRemoval(Range(at, 1), t.head);
        layoutDirty(t, false);
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["us"] = mean * 1e6;
    // For example, a mean of 20 us against 200 ms gives 0.0001.
    if (layoutAllSeconds > 0)
        state.counters["vs_layout_all"] = mean / layoutAllSeconds;
}
BENCHMARK(BM_TypeOneCharacter)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    // Building the text here keeps its generation out of the first benchmark.
    return bench::runBenchmarks(argc, argv, [] { (void)transcript(); });
}
