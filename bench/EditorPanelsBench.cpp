// The editor panels on the bench project (1,500 texts, the 1,000,000-character
// transcript, 2,000 codes, 20,000 codings), in a 1920x1080 window at default
// preferences. Each figure runs from the input to the painted window; its
// median is median_ms.
//   SearchTyping/0..2: one character typed into the text view's search bar
// (the term grows from two to three letters, hits on screen) until the view
// has repainted, on texts of 250,000, 500,000 and 1,000,000 characters. The
// shorter two are made as the transcript is, so they begin as it begins: the
// same screen, the same hits, only the length differs (texts of other words
// change how many lines a typed letter repaints, which is no matter of size).
// Goal: under 16 ms, and the longest within 1.5x of the shortest
// (vs_shortest).
//   Next: the bar's Next from the transcript's start to its only hit at the
// end, until the hit has painted, beside a bare case-folded search of the
// same text (ICU's folding, then std::wstring::find; floor_ms). Goal: within
// 2x (vs_floor). search_ms is the editor's search alone, jump_ms the view's
// jump to the end and its paint without a search.
//   CodingPopup/1,5,20: a click on the coding bar over that many codings
// until the popup has painted, beside a plain borderless frame shown with the
// same rows of plain windows (floor_ms). The clicks go in turn to two
// passages coded with different codes, so every show gives its rows other
// codes; first_ms is the first show, which makes the row windows. The click
// is timed from its handling: the wait that tells a single click from a
// double one is the toolkit's setting, not work. Goal: under 16 ms with 5
// codings, within 3x (vs_floor).
//   CommentSelector: setData with all 2,000 codes and the paint (median_ms,
// goal under 16 ms), then the same codes in another order (reorder_ms, goal
// under 1 ms).
//
// Run on a display: bash scripts/bench.sh EditorPanelsBench
#include "DisplayBenchMain.h"
#include "base/PreferenceDefaults.h"
#include "base/PreferenceManager.h"
#include "data/Coding.h"
#include "data/PassageRegistry.h"
#include "editor/Editor.h"
#include "editor/EditorMouse.h"
#include "editor/text/Block.h"
#include "filters/data/FilterContext.h"
#include "filters/data/FilterData.h"
#include "filters/data/SingleFilter.h"
#include "gui/QvButton.h"
#include "gui/QvTextCtrl.h"
#include "gui/ScrollBar.h"
#include "localisation/TextTables.h"
#include "panels/CodeAssignmentDlg.h"
#include "panels/CodeAssignmentServices.h"
#include "panels/CommentSelector.h"
#include "panels/SearchBar.h"
#include "views/TextViewArea.h"

#include <benchmark/benchmark.h>
#include <unicode/uchar.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int codingCount = 20000;
const int typingLengths[] = {250000, 500000, 1000000};
// Longer than any generated word, so it is found only where it was put.
const std::wstring lastWord = L"quarvelynxa";
// Where the second passage of the coding popup's texts starts.
constexpr int popupSecondStart = 300;

struct Setup {
    Project::Ptr project;
    std::vector<Code::Ptr> codes;
    std::vector<Text::Ptr> typingTexts;
    wxFrame* frame = nullptr;
    TextViewArea* view = nullptr;
    wxFrame* popupFrame = nullptr;
    Editor* popupEditor = nullptr;
    CodeAssignmentDlg* popup = nullptr;
    std::map<int, Text::Ptr> popupTexts;
    wxFrame* plainFrame = nullptr;
    wxFrame* selectorFrame = nullptr;
    CommentSelector* selector = nullptr;
    std::map<int, double> typingMedians;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

// Until what the last input invalidated has painted, nothing forced.
void settle(wxWindow* window)
{
    wxTheApp->Yield(true);
    window->Update();
    wxTheApp->Yield(true);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Records each iteration's time and reports their median.
class Medians {
public:
    explicit Medians(benchmark::State& state) : state(state) {}
    ~Medians()
    {
        if (!times.empty())
            state.counters["median_ms"] = 1000 * value();
    }
    void add(double seconds)
    {
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    double value() const { return median(times); }

private:
    benchmark::State& state;
    std::vector<double> times;
};

// Paints of a window and its children, counted, so a run waits for the
// first paint after a show.
class PaintWatch {
public:
    void watch(wxWindow* window)
    {
        window->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
        for (wxWindow* child : window->GetChildren())
            if (!child->IsTopLevel())
                watch(child);
    }
    void reset() { paints = 0; }
    // Bounded: a window that never paints ends the wait after two seconds.
    void waitForPaint() const
    {
        const auto until = Clock::now() + std::chrono::seconds(2);
        while (paints == 0 && Clock::now() < until)
            wxTheApp->Yield(true);
    }

private:
    int paints = 0;
};

Text::Ptr addText(const Project::Ptr& project, const std::wstring& title, int length, unsigned seed)
{
    const bench::Content content = bench::generate(length, seed);
    auto text = DocumentRegistry::createText(title, content.text, content.paragraphStarts,
                                             DocumentRegistry::getNullMemo(), project);
    CommandStack::execute(Command::createAddDocumentCommand(text, project));
    return text;
}

void showInView(const Text::Ptr& text)
{
    Setup& s = setup();
    FilterData shown;
    shown.setTexts(std::vector<std::shared_ptr<Text>>{text});
    s.view->getSingleFilter()->setData(shown);
    Editor* editor = s.view->getEditor();
    editor->getScrollBar()->scrollToStart();
    editor->setCaret(0, text.get());
    qvbench::paint(s.frame);
}

wxTextCtrl* searchField()
{
    return setup().view->getSearchBar()->getField()->getTextCtrl();
}

// The first word of at least three letters.
std::wstring firstWord(const Text::Ptr& text)
{
    const std::wstring content = text->getRangeText(Range(0, 200));
    size_t start = 0;
    while (start < content.size()) {
        size_t end = start;
        while (end < content.size() && std::iswalpha(content[end]))
            ++end;
        if (end - start >= 3)
            return content.substr(start, 3);
        start = end + 1;
    }
    return L"abc";
}

void prepare()
{
    qvbench::useFreshPreferences("editorpanelsbench");

    Setup& s = setup();
    s.project = bench::buildProject();
    s.codes = s.project->getCodes();
    bench::addCodings(s.project, codingCount);
    const auto transcript = DocumentRegistry::getDocuments(s.project).front();
    transcript->insertText(transcript->getLength(), L" " + lastWord, {});
    s.typingTexts = {addText(s.project, L"Quarter", typingLengths[0], 0),
                     addText(s.project, L"Half", typingLengths[1], 0), transcript};

    s.frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1920, 1080));
    s.view = dynamic_cast<TextViewArea*>(TextViewArea::create(s.frame));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(s.view, 1, wxEXPAND);
    s.frame->SetSizer(sizer);
    s.frame->Show();
    s.view->setActive(true);
    s.view->getEditor()->setActive(true);
    s.view->getSearchBar()->Show(true);
    s.frame->Layout();
    qvbench::paint(s.frame);

    // The coding popup's editor, a text per count of codings on its start.
    s.popupFrame = new wxFrame(nullptr, wxID_ANY, "popup", wxPoint(0, 0), wxSize(900, 700));
    s.popupEditor = new Editor(s.popupFrame, wxID_ANY);
    auto* popupSizer = new wxBoxSizer(wxVERTICAL);
    popupSizer->Add(s.popupEditor, 1, wxEXPAND);
    s.popupFrame->SetSizer(popupSizer);
    s.popup = installCodeAssignmentDlg(s.popupEditor, nullptr);
    for (int count : {1, 5, 20}) {
        const auto text = addText(s.project, L"Popup " + std::to_wstring(count), 2000, 100 + count);
        PassageRegistry::Codings codings;
        for (int i = 0; i < count; ++i) {
            codings.push_back(PassageRegistry::createCoding(text, 0, 12, s.codes[size_t(i)]));
            codings.push_back(PassageRegistry::createCoding(text, popupSecondStart, 12, s.codes[size_t(100 + i)]));
        }
        PassageRegistry::addCodings(codings);
        s.popupTexts[count] = text;
    }
    s.popupFrame->Show();
    s.plainFrame = new wxFrame(s.popupFrame, wxID_ANY, "", wxPoint(300, 200), wxDefaultSize,
                               wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxBORDER_NONE);

    s.selectorFrame = new wxFrame(nullptr, wxID_ANY, "selector", wxPoint(0, 0), wxSize(1200, 80));
    s.selector = new CommentSelector(s.selectorFrame, wxID_ANY);
    auto* selectorSizer = new wxBoxSizer(wxVERTICAL);
    selectorSizer->Add(s.selector, 1, wxEXPAND);
    s.selectorFrame->SetSizer(selectorSizer);
    s.selectorFrame->Show();
    qvbench::paint(s.selectorFrame);
}

void cleanup()
{
    Setup& s = setup();
    s.frame->Destroy();
    s.popupFrame->Destroy();
    s.selectorFrame->Destroy();
    wxTheApp->Yield(true);
}

void BM_SearchTyping(benchmark::State& state)
{
    Setup& s = setup();
    const int index = static_cast<int>(state.range(0));
    const Text::Ptr& text = s.typingTexts[size_t(index)];
    showInView(text);
    const std::wstring term = firstWord(text);
    wxTextCtrl* field = searchField();
    Medians medians(state);
    for (auto _ : state) {
        field->SetValue(term.substr(0, 2));
        settle(s.frame);
        const auto start = Clock::now();
        field->AppendText(wxString(term.substr(2, 1)));
        settle(s.frame);
        medians.add(bench::seconds(Clock::now() - start));
    }
    if (s.view->getSearchBar()->getData().text != term)
        state.SkipWithError("the term did not reach the bar");
    field->SetValue(wxString());
    s.typingMedians[index] = medians.value();
    state.counters["characters"] = text->getLength();
    if (s.typingMedians.count(0))
        state.counters["vs_shortest"] = medians.value() / std::max(s.typingMedians[0], 1e-9);
}
BENCHMARK(BM_SearchTyping)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// What the shortest search for the last word costs: the text folded as ICU
// folds it, then searched for the folded term.
double bareFoldedSearch(const std::wstring& content)
{
    const auto start = Clock::now();
    std::wstring folded(content.size(), L'\0');
    for (size_t i = 0; i < content.size(); ++i)
        folded[i] = static_cast<wchar_t>(u_foldCase(static_cast<UChar32>(content[i]), U_FOLD_CASE_DEFAULT));
    std::wstring term(lastWord.size(), L'\0');
    for (size_t i = 0; i < lastWord.size(); ++i)
        term[i] = static_cast<wchar_t>(u_foldCase(static_cast<UChar32>(lastWord[i]), U_FOLD_CASE_DEFAULT));
    const size_t at = folded.find(term);
    benchmark::DoNotOptimize(at);
    if (at == std::wstring::npos)
        std::abort();
    return bench::seconds(Clock::now() - start);
}

void BM_Next(benchmark::State& state)
{
    Setup& s = setup();
    const Text::Ptr& transcript = s.typingTexts.back();
    showInView(transcript);
    Editor* editor = s.view->getEditor();
    wxTextCtrl* field = searchField();
    field->SetValue(wxString(lastWord));
    QvButton* next = s.view->getSearchBar()->getButton(SearchBar::nextId);
    const std::wstring content = transcript->getRangeText(Range(0, transcript->getLength()));
    const int expected = transcript->getLength() - static_cast<int>(lastWord.size());
    std::vector<double> floor, searchAlone, jump;
    Medians medians(state);
    for (auto _ : state) {
        editor->clearSelections();
        editor->getScrollBar()->scrollToStart();
        editor->setCaret(0, transcript.get());
        settle(s.frame);
        const auto start = Clock::now();
        next->click();
        settle(s.frame);
        medians.add(bench::seconds(Clock::now() - start));
        const auto& selections = editor->getSelections();
        if (selections.size() != 1 || selections[0]->getStart() != expected) {
            state.SkipWithError("Next did not select the last word");
            break;
        }
        floor.push_back(bareFoldedSearch(content));
        // What of it is the search alone, for the report.
        editor->clearSelections();
        editor->setCaret(0, transcript.get());
        const auto searchStart = Clock::now();
        editor->findNext(false);
        searchAlone.push_back(bench::seconds(Clock::now() - searchStart));
        // And what the view's jump to the end costs without any search.
        editor->clearSelections();
        editor->getScrollBar()->scrollToStart();
        settle(s.frame);
        const auto jumpStart = Clock::now();
        editor->scrollToPosition(transcript.get(), expected, 0, ScrollBar::SCROLL_CENTRE | ScrollBar::SCROLL_IF_HIDDEN);
        settle(s.frame);
        jump.push_back(bench::seconds(Clock::now() - jumpStart));
    }
    field->SetValue(wxString());
    state.counters["floor_ms"] = 1000 * median(floor);
    state.counters["search_ms"] = 1000 * median(searchAlone);
    state.counters["jump_ms"] = 1000 * median(jump);
    state.counters["vs_floor"] = medians.value() / std::max(median(floor), 1e-9);
}
BENCHMARK(BM_Next)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// A point on the coding bar under the character at position.
wxPoint onCodingBar(Editor* editor, const Text::Ptr& text, int position)
{
    Block* block = Block::blockAtPosition(editor->getFirstBlock(), text.get(), position);
    wxPoint origin;
    editor->getBlockAt(0, editor->getBlockTop(block) + 1, &origin);
    const wxRect caret = block->rectOfPosition(position);
    return wxPoint(origin.x + caret.x + 2, origin.y - editor->getScrollPosition() + caret.GetBottom() + 3);
}

void sendMouse(Editor* editor, wxEventType type, wxPoint at)
{
    wxMouseEvent event(type);
    event.SetEventObject(editor);
    event.SetId(editor->GetId());
    event.SetPosition(at);
    event.SetLeftDown(type == wxEVT_LEFT_DOWN);
    editor->ProcessWindowEvent(event);
}

// The floor: the same rows of plain windows (a label, and a panel with two
// buttons) made anew in a borderless frame, shown without activation.
void showPlainRows(wxFrame* frame, int rows, PaintWatch& watch)
{
    frame->DestroyChildren();
    auto* panel = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < rows; ++i) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxWindow(panel, wxID_ANY, wxDefaultPosition, wxSize(250, 24)), 1);
        auto* buttons = new wxPanel(panel);
        new wxWindow(buttons, wxID_ANY, wxPoint(0, 0), wxSize(20, 20));
        new wxWindow(buttons, wxID_ANY, wxPoint(28, 0), wxSize(20, 20));
        buttons->SetMinSize(wxSize(48, 20));
        row->AddSpacer(9);
        row->Add(buttons, 0, wxEXPAND);
        sizer->Add(row, 0, wxEXPAND | wxTOP, 5);
    }
    panel->SetSizer(sizer);
    frame->SetClientSize(sizer->ComputeFittingClientSize(panel) + wxSize(18, 18));
    watch.watch(frame);
    watch.reset();
    frame->ShowWithoutActivating();
}

void BM_CodingPopup(benchmark::State& state)
{
    Setup& s = setup();
    const int count = static_cast<int>(state.range(0));
    const Text::Ptr& text = s.popupTexts[count];
    Editor* editor = s.popupEditor;
    editor->setData(EditorData{{DocRange(text, Range(0, text->getLength()))}});
    qvbench::paint(s.popupFrame);
    const wxPoint places[] = {onCodingBar(editor, text, 2), onCodingBar(editor, text, popupSecondStart + 2)};
    PaintWatch popupPaints;
    popupPaints.watch(s.popup);
    std::vector<double> floor;
    double first = -1;
    size_t turn = 0;
    Medians medians(state);
    for (auto _ : state) {
        const wxPoint at = places[turn++ % 2];
        s.popup->Show(false);
        editor->clearSelections();
        settle(s.popupFrame);
        popupPaints.reset();
        const auto start = Clock::now();
        sendMouse(editor, wxEVT_LEFT_DOWN, at);
        sendMouse(editor, wxEVT_LEFT_UP, at);
        editor->getMouse()->fireClicks();
        popupPaints.waitForPaint();
        medians.add(bench::seconds(Clock::now() - start));
        if (first < 0) {
            first = bench::seconds(Clock::now() - start);
            // The row windows made for the first show are watched too.
            popupPaints.watch(s.popup);
        }
        if (!s.popup->IsShown() || s.popup->getRows().size() != size_t(count)) {
            state.SkipWithError("the popup did not show its rows");
            break;
        }

        s.plainFrame->Hide();
        settle(s.popupFrame);
        PaintWatch plainPaints;
        const auto plainStart = Clock::now();
        showPlainRows(s.plainFrame, count, plainPaints);
        plainPaints.waitForPaint();
        floor.push_back(bench::seconds(Clock::now() - plainStart));
    }
    s.popup->Show(false);
    s.plainFrame->Hide();
    state.counters["floor_ms"] = 1000 * median(floor);
    state.counters["first_ms"] = 1000 * first;
    state.counters["vs_floor"] = medians.value() / std::max(median(floor), 1e-9);
}
BENCHMARK(BM_CodingPopup)->Arg(1)->Arg(5)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_CommentSelector(benchmark::State& state)
{
    Setup& s = setup();
    CommentSelectorData all;
    for (const auto& code : s.codes)
        all.entities.push_back(code);
    CommentSelectorData shuffled = all;
    std::mt19937 random(5);
    std::shuffle(shuffled.entities.begin(), shuffled.entities.end(), random);
    std::vector<double> reorder;
    Medians medians(state);
    for (auto _ : state) {
        s.selector->setData(CommentSelectorData());
        settle(s.selectorFrame);
        const auto start = Clock::now();
        s.selector->setData(all);
        settle(s.selectorFrame);
        medians.add(bench::seconds(Clock::now() - start));
        // The menu button shows after the first paint; its layout is the
        // first list's.
        settle(s.selectorFrame);
        const auto again = Clock::now();
        s.selector->setData(shuffled);
        // Nothing changed, so nothing is to be painted: no yield to the toolkit.
        s.selector->Update();
        reorder.push_back(bench::seconds(Clock::now() - again));
    }
    state.counters["tabs"] = static_cast<double>(s.selector->getShown().size());
    state.counters["reorder_ms"] = 1000 * median(reorder);
}
BENCHMARK(BM_CommentSelector)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    // The filter-manager controllers of the run, as start-up makes them.
    FilterContext filters;
    return qvbench::runDisplayBenchmarks(argc, argv, prepare, cleanup);
}
