// The code manager on a large code system: 2,000 codes six levels deep with
// 100,000 codings. Building the manager, a rename, a move as a drop makes
// it, collapsing and expanding the whole tree, and the update after one new
// coding of a code a quarter, half and all the way down the tree. Each should
// stay under 50 ms; the one-coding update should cost the same wherever the
// code is (the three sizes within 1.5x of each other).
//   LongNames: at the default preferences (code names of up to three lines),
// code systems of 2,000, 5,000 and 20,000 codes whose names wrap to three
// lines, each code with codings: the manager built and painted, then its
// width changed and painted again. Goal: under 50 ms at 2,000 codes, and at
// 20,000 within 1.5x of that (only the rows in view are measured). An
// arrow click (arrow_click_ms: a code on screen whose subcodes have none of
// their own collapsed and opened again, handled; arrow_click_painted_ms with
// the paint) should cost the same at every size.
//
// Run on a display: xvfb-run -a build/release/bench/CodeManagerBench
#include "DisplayBenchMain.h"
#include "base/PreferenceManager.h"
#include "commands/CommandBundle.h"
#include "data/Coding.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "gui/QvButton.h"
#include "gui/QvScrollPanel.h"
#include "managers/CodeManager.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int codingCount = 100000;
constexpr int textCount = 100;
constexpr int textLength = 20000;

struct Setup {
    Project::Ptr project;
    std::vector<Code::Ptr> codes; // depth first, as the rows show them
    std::vector<Text::Ptr> texts;
    wxFrame* frame = nullptr;
    CodeManager* manager = nullptr;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

using qvbench::paint;

void collectDepthFirst(const Code::Ptr& code, std::vector<Code::Ptr>& into)
{
    std::vector<Code::Ptr> pending{code};
    while (!pending.empty()) {
        Code::Ptr next = pending.back();
        pending.pop_back();
        into.push_back(next);
        const auto& children = next->getChildrenRef();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(*child);
    }
}

void prepare()
{
    Setup& s = setup();
    s.project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(s.project);
    std::deque<Code::Ptr> parents{s.project->getRootCode()};
    for (int made = 0; made < bench::CODE_COUNT;) {
        Code::Ptr parent = parents.front();
        parents.pop_front();
        for (int i = 0; i < bench::CODE_FAN_OUT && made < bench::CODE_COUNT; ++i, ++made) {
            CodeRegistry::createCode(parent, L"Code " + std::to_wstring(made), -1, false);
            parents.push_back(CodeRegistry::getLastCode());
        }
    }
    for (const auto& top : s.project->getRootCode()->getChildrenRef())
        collectDepthFirst(top, s.codes);
    const auto content = bench::generate(textLength, 7);
    for (int t = 0; t < textCount; ++t) {
        auto text = DocumentRegistry::createText(L"Text " + std::to_wstring(t), content.text, content.paragraphStarts,
                                                 DocumentRegistry::getNullMemo(), s.project);
        CommandStack::execute(Command::createAddDocumentCommand(text, s.project));
        s.texts.push_back(text);
    }
    // Codings of 10 characters, 20 apart, so none touch; spread over all codes.
    PassageRegistry::Codings codings;
    const int perText = codingCount / textCount;
    for (int i = 0; i < codingCount; ++i)
        codings.push_back(PassageRegistry::createCoding(s.texts[i / perText], (i % perText) * 20, 10,
                                                        s.codes[i % s.codes.size()]));
    PassageRegistry::addCodings(codings);
    s.frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(400, 900));
    s.frame->Show();
    s.manager = new CodeManager(s.frame);
    s.manager->SetSize(s.frame->GetClientSize());
    s.manager->Layout();
}

void cleanup()
{
    Setup& s = setup();
    s.frame->Destroy();
    wxTheApp->ProcessIdle();
    CommandStack::remove(s.project);
    ProjectRegistry::removeProject(s.project);
}

void BM_BuildManager(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        auto* manager = new CodeManager(s.frame);
        manager->SetSize(s.frame->GetClientSize());
        manager->Layout();
        paint(manager);
        state.PauseTiming();
        manager->Destroy();
        state.ResumeTiming();
    }
}

void BM_Rename(benchmark::State& state)
{
    Setup& s = setup();
    const Code::Ptr code = s.codes[s.codes.size() / 2];
    int turn = 0;
    for (auto _ : state)
        CommandStack::execute(Command::createRenameCodeCommand(code, L"Renamed " + std::to_wstring(++turn % 2)));
}

// The drop's command bundle, back and forth between two parents.
void BM_MoveByDrop(benchmark::State& state)
{
    Setup& s = setup();
    const Code::Ptr moved = s.codes.back();
    const Code::Ptr home = moved->getParent().lock();
    const Code::Ptr away = s.codes[s.codes.size() / 3];
    bool there = false;
    for (auto _ : state) {
        CodeLayoutFreeze frozen(*s.manager);
        CommandBundle bundle(CommandContext::MOVE_CODES, s.project);
        bundle.add(Command::createMoveCodeCommand(moved, there ? home : away, 0));
        bundle.execute();
        there = !there;
    }
}

void BM_CollapseAndExpandAll(benchmark::State& state)
{
    Setup& s = setup();
    const auto tops = s.project->getRootCode()->getChildrenRef();
    for (auto _ : state) {
        {
            CodeLayoutFreeze frozen(*s.manager);
            for (const auto& top : tops)
                s.manager->setExpanded(top, false);
        }
        CodeLayoutFreeze frozen(*s.manager);
        for (const auto& top : tops)
            s.manager->setExpanded(top, true);
    }
}

// One new coding of the code at the argument's share (in quarters) of the
// rows, and its undo. The first leaf from there on, so that every size
// codes the same kind of code.
void BM_OneCodingUpdate(benchmark::State& state)
{
    Setup& s = setup();
    size_t index = std::min(s.codes.size() - 1, s.codes.size() * size_t(state.range(0)) / 4);
    while (s.codes[index]->hasChildren() && index + 1 < s.codes.size())
        ++index;
    const Code::Ptr code = s.codes[index];
    const auto stack = CommandStack::getStack(s.project);
    for (auto _ : state) {
        CommandStack::execute(Command::createNewPassageCommand(s.texts[0], Range(5, 3), code));
        stack->undo();
    }
}

std::map<int, double> longNameBuilds;

void BM_LongNames(benchmark::State& state)
{
    Setup& s = setup();
    const int count = int(state.range(0));
    const Project::Ptr shown = ProjectRegistry::getCurrentProject();
    Project::Ptr project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(project);
    std::deque<Code::Ptr> parents{project->getRootCode()};
    std::vector<Code::Ptr> codes;
    while (int(codes.size()) < count) {
        Code::Ptr parent = parents.front();
        parents.pop_front();
        for (int i = 0; i < bench::CODE_FAN_OUT && int(codes.size()) < count; ++i) {
            CodeRegistry::createCode(parent,
                                     L"Code " + std::to_wstring(codes.size())
                                         + L" about what the people we talked to said of their work and "
                                           L"of the years before it, in their own words",
                                     -1, false);
            codes.push_back(CodeRegistry::getLastCode());
            parents.push_back(codes.back());
        }
    }
    const auto content = bench::generate(textLength, 11);
    auto text = DocumentRegistry::createText(L"Text", content.text, content.paragraphStarts,
                                             DocumentRegistry::getNullMemo(), project);
    DocumentRegistry::addDocument(text, -1, project, false);
    PassageRegistry::Codings codings;
    for (int i = 0; i < 5 * count; ++i)
        codings.push_back(PassageRegistry::createCoding(text, (i * 7) % (textLength - 10), 5, codes[size_t(i) % codes.size()]));
    PassageRegistry::addCodings(codings);

    const wxSize size = s.frame->GetClientSize();
    std::vector<double> builds, widths, clicks, paintedClicks;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto* manager = new CodeManager(s.frame);
        manager->SetSize(size);
        manager->Layout();
        paint(manager);
        builds.push_back(bench::seconds(std::chrono::steady_clock::now() - start));
        start = std::chrono::steady_clock::now();
        manager->SetSize(wxSize(size.x - 40, size.y));
        paint(manager);
        widths.push_back(bench::seconds(std::chrono::steady_clock::now() - start));
        QvButton* arrow = nullptr;
        for (const auto& code : manager->getRowCodes()) {
            const auto& children = code->getChildrenRef();
            if (arrow == nullptr && !children.empty()
                && std::none_of(children.begin(), children.end(), [](const auto& c) { return c->hasChildren(); }))
                arrow = manager->findArrowButton(code.get());
        }
        if (arrow != nullptr) {
            for (int turn = 0; turn < 10; ++turn) {
                start = std::chrono::steady_clock::now();
                arrow->click();
                wxTheApp->ProcessPendingEvents();
                clicks.push_back(bench::seconds(std::chrono::steady_clock::now() - start));
                paint(manager);
                paintedClicks.push_back(bench::seconds(std::chrono::steady_clock::now() - start));
            }
        }
        state.SetIterationTime(builds.back());
        manager->Destroy();
        wxTheApp->ProcessIdle();
    }
    std::sort(builds.begin(), builds.end());
    std::sort(widths.begin(), widths.end());
    const double build = builds[builds.size() / 2];
    longNameBuilds[count] = build;
    state.counters["build_ms"] = build * 1000;
    state.counters["width_change_ms"] = widths[widths.size() / 2] * 1000;
    std::sort(clicks.begin(), clicks.end());
    std::sort(paintedClicks.begin(), paintedClicks.end());
    if (!clicks.empty()) {
        state.counters["arrow_click_ms"] = clicks[clicks.size() / 2] * 1000;
        state.counters["arrow_click_painted_ms"] = paintedClicks[paintedClicks.size() / 2] * 1000;
    }
    state.counters["build_vs_smallest"] = build / longNameBuilds.begin()->second;

    ProjectRegistry::setCurrentProject(shown);
    CommandStack::remove(project);
    ProjectRegistry::removeProject(project);
}

BENCHMARK(BM_LongNames)->Arg(2000)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BuildManager)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Rename)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveByDrop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollapseAndExpandAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneCodingUpdate)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return qvbench::runDisplayBenchmarks(argc, argv, prepare, cleanup);
}
