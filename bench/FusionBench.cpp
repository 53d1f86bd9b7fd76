// Fuses a project holding two transcripts of n paragraphs, each paragraph
// coded and every tenth commented, into an open project that holds the first
// one unchanged and coded in its own way (so it is merged, the new codings
// among its own) and not the second (so it is copied), with a memo on each
// that the open project's memo partly contains. Timed is the whole step as the
// user meets it: the fusion, the close of the other project, an undo and a
// redo. The time per paragraph is reported, and its ratio to that of the
// smallest size measured in the same run: a step linear in the transcripts'
// length keeps the ratio near 1. The close of the fused project afterwards
// is reported the same way (close_us_per_paragraph, close_vs_smallest).
#include "BenchProject.h"
#include "base/PreferenceManager.h"
#include "commands/FusionCommands.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"

namespace {

std::vector<std::wstring> paragraphs(int count)
{
    std::vector<std::wstring> result;
    for (int i = 0; i < count; ++i)
        result.push_back(L"Speaker " + std::to_wstring(i % 7) + L": and then we talked about the research again");
    return result;
}

Text::Ptr transcript(const Project::Ptr& project, const std::wstring& title, int count)
{
    Text::Ptr text = DocumentRegistry::createText(title, paragraphs(count), project);
    DocumentRegistry::addDocument(text, -1, project, false);
    Memo::Ptr memo = DocumentRegistry::createMemoFromContent(text, L"ok", {0});
    DocumentRegistry::addDocument(memo, -1, project, false);
    text->setMemo(memo);
    return text;
}

double smallestPerParagraph = 0;
double smallestClosePerParagraph = 0;

void BM_FuseTranscripts(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    double total = 0;
    double closing = 0;
    for (auto _ : state) {
        Project::Ptr target = ProjectRegistry::createProject();
        Project::Ptr source = ProjectRegistry::createProject();
        Text::Ptr ours = transcript(target, L"Interview", count);
        ours->getMemo()->insertText(0, L"looks ok to me", {});
        CodeRegistry::createCode(target->getRootCode(), L"speaker", -1, false);
        Code::Ptr speaker = CodeRegistry::getLastCode();
        for (const Range& paragraph : ours->getParagraphRanges())
            PassageRegistry::addCoding(PassageRegistry::createCoding(ours, Range(paragraph.getStart(), 7), speaker),
                                       false);
        CodeRegistry::createCode(source->getRootCode(), L"turn", -1, false);
        Code::Ptr turn = CodeRegistry::getLastCode();
        for (const Text::Ptr& text : {transcript(source, L"Interview", count), transcript(source, L"Other", count)}) {
            const auto ranges = text->getParagraphRanges();
            for (std::size_t i = 0; i < ranges.size(); ++i) {
                PassageRegistry::addCoding(PassageRegistry::createCoding(text, ranges[i], turn), false);
                if (i % 10 == 0) {
                    auto comment = PassageRegistry::createComment(text, Range(ranges[i].getStart(), 7),
                                                                  DocumentRegistry::getNullMemo());
                    comment->setMemo(DocumentRegistry::createMemoFromContent(comment, L"note", {0}));
                    PassageRegistry::addComment(comment, false);
                }
            }
        }
        FusionProjectCommand::Texts toCopy, toMerge, toRename;
        FusionProjectCommand::classifyTexts(target, source, toCopy, toMerge, toRename);

        const auto start = std::chrono::steady_clock::now();
        CommandStack::execute(Command::createFusionProjectCommand(target, source, toCopy, toMerge, toRename, L"x"));
        ProjectRegistry::closeProject(source);
        CommandStack::getStack(target)->undo();
        CommandStack::getStack(target)->redo();
        const double seconds = bench::seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(seconds);
        total += seconds;

        const auto closeStart = std::chrono::steady_clock::now();
        ProjectRegistry::closeProject(target);
        closing += bench::seconds(std::chrono::steady_clock::now() - closeStart);
    }
    const double perParagraph = total / static_cast<double>(state.iterations()) / (2.0 * count);
    if (smallestPerParagraph == 0)
        smallestPerParagraph = perParagraph;
    state.counters["us_per_paragraph"] = perParagraph * 1e6;
    state.counters["vs_smallest"] = perParagraph / smallestPerParagraph;
    const double closePerParagraph = closing / static_cast<double>(state.iterations()) / (2.0 * count);
    if (smallestClosePerParagraph == 0)
        smallestClosePerParagraph = closePerParagraph;
    state.counters["close_us_per_paragraph"] = closePerParagraph * 1e6;
    state.counters["close_vs_smallest"] = closePerParagraph / smallestClosePerParagraph;
}
BENCHMARK(BM_FuseTranscripts)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, [] {
        PreferenceManager::setTexts(std::make_unique<PreferenceManager>(wxString()));
    });
}
