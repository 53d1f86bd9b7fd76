// The editor on a long transcript: a page scroll and a paragraph that needs
// layout again (what a keystroke leaves) must cost the same, and stay within
// a frame (16 ms), whether the text holds 10,000 or 1,000,000 characters:
// only the visible blocks are laid out and painted. Each measure is reported
// against the same measure on the short text, taken in the same run.
//
// Run on a display: xvfb-run -a build/test/bench/EditorBench
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "editor/EditorEditServices.h"
#include "editor/text/StyledTokenList.h"
#include "gui/ScrollBar.h"
#include "import/TextImporter.h"

#include "../tests/import/DocxFixture.h"
#include "DisplayBenchMain.h"

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

const wxSize viewSize(960, 540);

wxFrame* frame()
{
    static wxFrame* const instance = [] {
        auto* shown = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, viewSize);
        shown->Show(); // painting reads the pointer in screen coordinates
        return shown;
    }();
    return instance;
}

// An editor showing a transcript of about `characters` characters in
// paragraphs of about 100, laid out once.
Editor* editorFor(int characters)
{
    static std::map<int, Editor*> editors;
    Editor*& slot = editors[characters];
    if (!slot) {
        const std::wstring paragraph =
            L"Anna: I was looking for something with people, at first only a summer job, then I stayed.";
        std::vector<std::wstring> paragraphs(std::size_t(characters) / (paragraph.size() + 1), paragraph);
        auto text = std::make_shared<Text>(L"Interview", paragraphs, nullptr, nullptr);
        slot = new Editor(frame(), wxID_ANY);
        slot->SetSize(viewSize);
        slot->addDocumentRange(text, 0, 0, false);
        slot->relayout(false, L"");
    }
    return slot;
}

double seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// One page down (back to the top at the end) and its paint.
double pageScroll(Editor* editor, wxDC& dc)
{
    const auto start = std::chrono::steady_clock::now();
    const int next = editor->getScrollPosition() + viewSize.y;
    editor->scrollTo(next < editor->getContentSize().y - viewSize.y ? next : 0, 1);
    editor->updateGeometry();
    editor->drawIntoDC(dc);
    return seconds(std::chrono::steady_clock::now() - start);
}

// The paragraph at the top of the view changed and is painted again.
double changedParagraph(Editor* editor, wxDC& dc)
{
    const auto start = std::chrono::steady_clock::now();
    if (Block* block = editor->getBlockAt(0, editor->getScrollPosition() + 30))
        block->invalidate();
    editor->drawIntoDC(dc);
    return seconds(std::chrono::steady_clock::now() - start);
}

template <double (*Step)(Editor*, wxDC&)>
void measure(benchmark::State& state)
{
    Editor* editor = editorFor(int(state.range(0)));
    Editor* shortOne = editorFor(10000);
    wxBitmap bitmap(viewSize);
    wxMemoryDC dc(bitmap);
    double total = 0;
    double shortTotal = 0;
    for (auto _ : state) {
        const double elapsed = Step(editor, dc);
        state.SetIterationTime(elapsed);
        total += elapsed;
        shortTotal += Step(shortOne, dc);
    }
    state.counters["ms"] = total / double(state.iterations()) * 1000;
    state.counters["vs_10000_characters"] = total / shortTotal;
}

void BM_PageScroll(benchmark::State& state)
{
    measure<pageScroll>(state);
}
BENCHMARK(BM_PageScroll)->Arg(10000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_ChangedParagraph(benchmark::State& state)
{
    measure<changedParagraph>(state);
}
BENCHMARK(BM_ChangedParagraph)->Arg(10000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// ---- A coded transcript: per 1,000,000 characters 5,000 paragraphs, 5,000
// codings and 2,000 time stamps, shown whole in an editor, against a plain
// multi-line text control showing the same characters.

constexpr int PARAGRAPH_LENGTH = 200;

struct Transcript {
    std::shared_ptr<Text> text;
    std::wstring plain;
};

Project::Ptr transcriptProject()
{
    static const Project::Ptr project = [] {
        Project::Ptr made = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(made);
        const RgbColour colours[] = {{230, 60, 60}, {60, 160, 60}, {60, 90, 220}, {220, 170, 30}};
        for (int i = 0; i < 20; ++i) {
            CodeRegistry::createCode(made->getRootCode(), L"Topic " + std::to_wstring(i), -1, true);
            CodeRegistry::getLastCode()->setColour(colours[i % 4]);
        }
        return made;
    }();
    return project;
}

const Transcript& transcript(int characters)
{
    static std::map<int, Transcript> made;
    Transcript& slot = made[characters];
    if (slot.text)
        return slot;
    const Project::Ptr project = transcriptProject();
    std::mt19937 generator{unsigned(characters)};
    const int paragraphs = characters / PARAGRAPH_LENGTH;
    std::wstring content;
    content.reserve(std::size_t(characters));
    std::vector<int> starts;
    std::vector<int> stamps;
    for (int p = 0; p < paragraphs; ++p) {
        starts.push_back(int(content.size()));
        std::wstring paragraph = p % 2 ? L"Anna: " : L"Interviewer: ";
        // Two time stamps in every five paragraphs, at the turn's start.
        if (p % 5 < 2) {
            stamps.push_back(int(content.size()));
            paragraph = TIMESTAMP_CHAR.ToStdWstring() + paragraph;
        }
        while (int(paragraph.size()) < PARAGRAPH_LENGTH - 1) {
            const int letters = 2 + int(generator() % 8);
            for (int i = 0; i < letters; ++i)
                paragraph += wchar_t(L'a' + generator() % 26);
            paragraph += L' ';
        }
        paragraph.resize(PARAGRAPH_LENGTH - 1);
        content += paragraph;
        if (p + 1 < paragraphs)
            content += L'\u2029';
    }
    slot.text = DocumentRegistry::createText(L"Transcript " + std::to_wstring(characters), content, starts,
                                             DocumentRegistry::getNullMemo(), project);
    for (std::size_t i = 0; i < stamps.size(); ++i)
        slot.text->addTimestamp(stamps[i], int(i) * 4000);
    CommandStack::execute(Command::createAddDocumentCommand(slot.text, project));
    // One coding per paragraph over some of its words.
    PassageRegistry::Codings codings;
    const Code::Ptr root = project->getRootCode();
    for (int p = 0; p < paragraphs; ++p) {
        const int at = starts[std::size_t(p)] + 20 + int(generator() % 60);
        codings.push_back(PassageRegistry::createCoding(slot.text, at, 40 + int(generator() % 80),
                                                        root->getChild(p % root->getChildCount())));
    }
    PassageRegistry::addCodings(codings);
    slot.plain = content;
    std::replace(slot.plain.begin(), slot.plain.end(), L'\u2029', L'\n');
    return slot;
}

// A new editor on the text, laid out and painted once.
Editor* openText(const std::shared_ptr<Text>& text, wxDC& dc)
{
    auto* editor = new Editor(frame(), wxID_ANY);
    editor->SetSize(viewSize);
    editor->setData(EditorData{{DocRange(text, Range(0, 0))}});
    editor->relayout(false, L"");
    editor->drawIntoDC(dc);
    return editor;
}

Editor* openTranscript(const Transcript& shown, wxDC& dc)
{
    return openText(shown.text, dc);
}

Editor* shownTranscript(int characters)
{
    static std::map<int, Editor*> editors;
    Editor*& slot = editors[characters];
    if (!slot) {
        wxBitmap bitmap(viewSize);
        wxMemoryDC dc(bitmap);
        slot = openTranscript(transcript(characters), dc);
    }
    return slot;
}

void transcriptCounters(benchmark::State& state, const std::vector<double>& times)
{
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ms"] = sorted[sorted.size() / 2] * 1000;
    state.counters["max_ms"] = sorted.back() * 1000;
}

template <typename Step>
void timeSteps(benchmark::State& state, Step step)
{
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const double elapsed = seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(elapsed);
        times.push_back(elapsed);
    }
    transcriptCounters(state, times);
}

// One character typed into the paragraph at the top of the view, through
// the command stack as the editor's typing does: the model changes, the
// editor lays the changed block out again and paints the view. The headline
// (median_ms) is all of it, the repaint included; command_median_ms is the
// command alone. Goal: median_ms under 8 at 1,000,000 characters.
void BM_TranscriptKeystroke(benchmark::State& state)
{
    Editor* editor = shownTranscript(int(state.range(0)));
    editor->scrollTo(editor->getContentSize().y / 2, ScrollBar::SCROLL_PLAIN);
    editor->updateGeometry();
    wxBitmap bitmap(viewSize);
    wxMemoryDC dc(bitmap);
    const auto text = std::dynamic_pointer_cast<Text>(editor->getFirstBlock()->getDocument());
    // The command alone (the model and the editor following it), without the
    // paint: the part that would grow with the text's length.
    std::vector<double> commandTimes;
    timeSteps(state, [&] {
        Block* block = editor->getBlockAt(0, editor->getScrollPosition() + 30);
        const int at = block->getStart() + block->getLength() / 2;
        const auto start = std::chrono::steady_clock::now();
        CommandStack::execute(Command::createInsertTextCommand(text, at, L"x", {}));
        commandTimes.push_back(seconds(std::chrono::steady_clock::now() - start));
        editor->drawIntoDC(dc);
    });
    std::sort(commandTimes.begin(), commandTimes.end());
    state.counters["command_median_ms"] = commandTimes[commandTimes.size() / 2] * 1000;
}
BENCHMARK(BM_TranscriptKeystroke)->Arg(250000)->Arg(500000)->Arg(1000000)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_TranscriptPageScroll(benchmark::State& state)
{
    Editor* editor = shownTranscript(int(state.range(0)));
    wxBitmap bitmap(viewSize);
    wxMemoryDC dc(bitmap);
    timeSteps(state, [&] { pageScroll(editor, dc); });
}
BENCHMARK(BM_TranscriptPageScroll)->Arg(250000)->Arg(500000)->Arg(1000000)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(40);

// To the end of the transcript and back to its start, each with its paint.
void BM_TranscriptJumpToEnd(benchmark::State& state)
{
    Editor* editor = shownTranscript(int(state.range(0)));
    wxBitmap bitmap(viewSize);
    wxMemoryDC dc(bitmap);
    Document* document = editor->getFirstBlock()->getDocument().get();
    bool toEnd = true;
    timeSteps(state, [&] {
        editor->scrollToPosition(document, toEnd ? document->getLength() : 0, 0,
                                 toEnd ? ScrollBar::SCROLL_END : ScrollBar::SCROLL_PLAIN);
        editor->updateGeometry();
        editor->drawIntoDC(dc);
        toEnd = !toEnd;
    });
}
BENCHMARK(BM_TranscriptJumpToEnd)->Arg(250000)->Arg(500000)->Arg(1000000)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(40);

// ---- Key to pixel: a real key press (XTest, through the X server, GTK and
// the event loop) until the changed characters are on the screen, in the
// editor and, as the floor, in a bare GTK text view showing the same text,
// with the toolkit's text control beside it; each in a window of its own,
// shown the whole run and typed into as a user types. The editor's part
// includes its typing buffer's commit delay.

// The pixels of a screen area, read from the X server after it has drawn
// everything asked of it (Xvfb has no compositor: the screen is what the
// windows drew).
std::vector<unsigned long> screenPixels(const wxRect& area)
{
    Display* display = wxGetX11Display();
    XSync(display, False);
    XImage* shot = XGetImage(display, DefaultRootWindow(display), area.x, area.y, unsigned(area.width),
                             unsigned(area.height), AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;
    if (!shot)
        return pixels;
    pixels.reserve(std::size_t(area.width) * std::size_t(area.height));
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            pixels.push_back(XGetPixel(shot, x, y));
    XDestroyImage(shot);
    return pixels;
}

// True when the characters moved: pixels changed in more columns than a
// blinking caret covers.
bool textChanged(const std::vector<unsigned long>& before, const std::vector<unsigned long>& now, int width)
{
    if (before.size() != now.size() || width <= 0)
        return false;
    std::vector<bool> columns(std::size_t(width), false);
    int changedColumns = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const std::size_t column = i % std::size_t(width);
        if (before[i] != now[i] && !columns[column]) {
            columns[column] = true;
            ++changedColumns;
        }
    }
    return changedColumns > 8;
}

// Turns of the event loop until `done` holds or about `limit` seconds passed.
template <typename Done>
bool pumpUntil(Done done, double limit)
{
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        wxTheApp->Yield(true);
        if (seconds(std::chrono::steady_clock::now() - start) > limit)
            return false;
    }
    return true;
}

// Until nothing the toolkit has to do is left (a text view lays out a long
// text in its idle time), for about `limit` seconds at the most.
void settle(double limit)
{
    pumpUntil([] { return false; }, 0.2); // every commit and repaint of the last key done
    const auto start = std::chrono::steady_clock::now();
    while (wxTheApp->Pending() && seconds(std::chrono::steady_clock::now() - start) < limit)
        wxTheApp->Dispatch();
}

// One 'x' typed into the focused window, from the X server as a user's key
// comes; the seconds until the area showed it (negative when it never did). Meanwhile an event loop runs as the
// program's does, waiting for events between them, and a timer looks at the
// screen every millisecond: a loop spinning on yields would send idle events
// to every window at each turn, which no user's typing pays.
double keyToPixel(const wxRect& area)
{
    settle(30);
    const std::vector<unsigned long> before = screenPixels(area);
    Display* display = wxGetX11Display();
    const KeyCode key = XKeysymToKeycode(display, XK_x);
    wxGUIEventLoop loop;
    wxTimer probe;
    double shown = -1;
    const auto start = std::chrono::steady_clock::now();
    probe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const double now = seconds(std::chrono::steady_clock::now() - start);
        if (textChanged(before, screenPixels(area), area.width))
            shown = now;
        if (shown >= 0 || now > 2.0)
            loop.Exit();
    });
    // Straight to the X server: the toolkit's simulator waits for its own
    // events to be handled before it returns, which would be timed here.
    XTestFakeKeyEvent(display, key, True, 0);
    XTestFakeKeyEvent(display, key, False, 0);
    XFlush(display);
    probe.Start(1);
    loop.Run();
    probe.Stop();
    return shown;
}

// The pointer over the window (without a window manager the keyboard goes
// where the pointer is) and the window focused.
bool focusForTyping(wxWindow* window)
{
    wxUIActionSimulator simulator;
    const wxPoint centre = window->GetScreenRect().GetPosition() + wxPoint(200, 200);
    simulator.MouseMove(centre);
    window->SetFocus();
    return pumpUntil([&] { return wxGetMousePosition() == centre && wxWindow::FindFocus() == window; }, 2.0);
}

// A bare GTK text view in a toplevel window of its own, without the
// toolkit's wrapper (which copies the whole text out of the view for the
// change event of every key): the floor under typing into a text view.
class BareTextView {
public:
    BareTextView(const wxString& text, int caret, const wxPoint& at)
    {
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(window), viewSize.x, viewSize.y);
        gtk_window_move(GTK_WINDOW(window), at.x, at.y);
        GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
        view = gtk_text_view_new();
        gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
        const wxScopedCharBuffer utf8 = text.utf8_str();
        gtk_text_buffer_set_text(buffer, utf8.data(), int(utf8.length()));
        GtkTextIter place;
        gtk_text_buffer_get_iter_at_offset(buffer, &place, caret);
        gtk_text_buffer_place_cursor(buffer, &place);
        gtk_container_add(GTK_CONTAINER(scrolled), view);
        gtk_container_add(GTK_CONTAINER(window), scrolled);
        gtk_widget_show_all(window);
        gtk_widget_grab_focus(view);
    }
    ~BareTextView() { gtk_widget_destroy(window); }
    BareTextView(const BareTextView&) = delete;
    BareTextView& operator=(const BareTextView&) = delete;

    // Its area on the screen.
    wxRect screenRect() const
    {
        gint x = 0, y = 0, dx = 0, dy = 0;
        gdk_window_get_origin(gtk_widget_get_window(window), &x, &y);
        gtk_widget_translate_coordinates(view, window, 0, 0, &dx, &dy);
        return wxRect(x + dx, y + dy, gtk_widget_get_allocated_width(view), gtk_widget_get_allocated_height(view));
    }
    // The pointer over it and the keyboard's focus in it.
    bool focusForTyping() const
    {
        wxUIActionSimulator simulator;
        const wxPoint centre = screenRect().GetPosition() + wxPoint(200, 200);
        simulator.MouseMove(centre);
        gtk_widget_grab_focus(view);
        return pumpUntil([&] { return wxGetMousePosition() == centre && gtk_widget_has_focus(view); }, 2.0);
    }

private:
    GtkWidget* window = nullptr;
    GtkWidget* view = nullptr;
};

void BM_KeyToPixel(benchmark::State& state)
{
    const Transcript& shown = transcript(int(state.range(0)));
    // The first line of each: the typed characters push its rest along.
    const int caret = 30;
    auto* editor = new Editor(frame(), wxID_ANY);
    editor->SetSize(viewSize);
    editor->setEditServices(std::make_shared<EditorEditServices>());
    editor->setData(EditorData{{DocRange(shown.text, Range(0, 0))}});
    editor->relayout(false, L"");
    editor->setActive(true);
    // The text view in a window of its own right beside the editor's, both
    // shown the whole run as a user's views are: showing one again before
    // each key would time its laying out the whole text anew, not a key.
    auto* controlFrame = new wxFrame(nullptr, wxID_ANY, "text view",
                                     frame()->GetScreenPosition() + wxPoint(viewSize.x, 0), viewSize);
    auto* control = new wxTextCtrl(controlFrame, wxID_ANY, wxEmptyString, wxDefaultPosition, viewSize,
                                   wxTE_MULTILINE | wxTE_RICH2);
    control->SetValue(shown.plain);
    controlFrame->Show();
    control->SetInsertionPoint(caret);
    control->ShowPosition(0);
    const BareTextView bare(shown.plain, caret, frame()->GetScreenPosition() + wxPoint(0, viewSize.y));
    // The other benchmarks' editors share the frame: out of the way.
    std::vector<wxWindow*> hidden;
    for (wxWindow* child : frame()->GetChildren())
        if (child != editor && child->IsShown()) {
            child->Hide();
            hidden.push_back(child);
        }
    const wxRect line(0, 0, viewSize.x - 40, 40);
    std::vector<double> editorTimes;
    std::vector<double> controlTimes;
    std::vector<double> bareTimes;
    for (auto _ : state) {
        editor->setCaret(caret, shown.text.get());
        if (!focusForTyping(editor)) {
            state.SkipWithError("the editor took no focus");
            break;
        }
        const double typed = keyToPixel(wxRect(editor->GetScreenPosition() + line.GetPosition(), line.GetSize()));
        if (!focusForTyping(control)) {
            state.SkipWithError("the text view took no focus");
            break;
        }
        const double wrapped = keyToPixel(wxRect(control->GetScreenPosition() + line.GetPosition(), line.GetSize()));
        if (!bare.focusForTyping()) {
            state.SkipWithError("the bare text view took no focus");
            break;
        }
        const double floor = keyToPixel(wxRect(bare.screenRect().GetPosition() + line.GetPosition(), line.GetSize()));
        if (typed < 0 || wrapped < 0 || floor < 0) {
            state.SkipWithError("a typed key never reached the screen");
            break;
        }
        state.SetIterationTime(typed);
        editorTimes.push_back(typed);
        controlTimes.push_back(wrapped);
        bareTimes.push_back(floor);
    }
    pumpUntil([] { return false; }, 0.2);
    editor->Destroy();
    controlFrame->Destroy();
    for (wxWindow* child : hidden)
        child->Show();
    wxTheApp->Yield(true);
    if (editorTimes.empty())
        return;
    transcriptCounters(state, editorTimes);
    const auto median = [](std::vector<double> times) {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    // The floor: the bare GTK text view; beside it the toolkit's text
    // control, the same view with the toolkit's handling of each change.
    const double bareMedian = median(bareTimes);
    state.counters["gtk_text_view_median_ms"] = bareMedian * 1000;
    state.counters["wx_text_ctrl_median_ms"] = median(controlTimes) * 1000;
    state.counters["vs_gtk_text_view"] = state.counters["median_ms"] / 1000 / bareMedian;
}
BENCHMARK(BM_KeyToPixel)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// Registered last: opening and dropping editors and text controls of a
// million characters leaves the heap and the X server busy, which the
// measures above would otherwise pay for.
// The editor from nothing to its first paint; the plain control's time for
// the same characters, taken alternately, is reported beside it.
void BM_TranscriptOpen(benchmark::State& state)
{
    const Transcript& shown = transcript(int(state.range(0)));
    wxBitmap bitmap(viewSize);
    wxMemoryDC dc(bitmap);
    std::vector<double> editorTimes;
    std::vector<double> controlTimes;
    std::vector<double> bareTimes;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Editor* editor = openTranscript(shown, dc);
        const double elapsed = seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(elapsed);
        editorTimes.push_back(elapsed);
        editor->Destroy();

        start = std::chrono::steady_clock::now();
        auto* control = new wxTextCtrl(frame(), wxID_ANY, wxEmptyString, wxDefaultPosition, viewSize,
                                       wxTE_MULTILINE | wxTE_RICH2);
        control->SetValue(shown.plain);
        control->Update();
        wxTheApp->Yield(true);
        controlTimes.push_back(seconds(std::chrono::steady_clock::now() - start));
        control->Destroy();
        wxTheApp->Yield(true);
    }
    transcriptCounters(state, editorTimes);
    std::sort(controlTimes.begin(), controlTimes.end());
    const double controlMedian = controlTimes[controlTimes.size() / 2];
    state.counters["textctrl_median_ms"] = controlMedian * 1000;
    state.counters["vs_textctrl"] = state.counters["median_ms"] / 1000 / controlMedian;
}
BENCHMARK(BM_TranscriptOpen)->Arg(250000)->Arg(500000)->Arg(1000000)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(5);

// A docx of many one-letter paragraphs (a list pasted from a spreadsheet):
// its import without a display, then the editor from nothing to its first
// paint, which must stay within twice the import.
void BM_ManyParagraphsOpen(benchmark::State& state)
{
    const int paragraphs = int(state.range(0));
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("qv-bench-paragraphs-" + std::to_string(::getpid()) + ".docx");
    {
        std::string body;
        for (int i = 0; i < paragraphs; ++i)
            body += "<w:p><w:r><w:t>a</w:t></w:r></w:p>";
        std::ofstream(file, std::ios::binary) << qvtest::docxPackage(qvtest::documentXml(body));
    }
    wxBitmap bitmap(viewSize);
    wxMemoryDC dc(bitmap);
    std::vector<double> importTimes;
    std::vector<double> viewTimes;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        TextImporter importer(transcriptProject(), nullptr);
        importer.importFile(file);
        importTimes.push_back(seconds(std::chrono::steady_clock::now() - start));
        const auto text = importer.getLastDocument();

        start = std::chrono::steady_clock::now();
        Editor* editor = openText(text, dc);
        const double elapsed = seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(elapsed);
        viewTimes.push_back(elapsed);
        editor->Destroy();
        wxTheApp->Yield(true);
    }
    std::filesystem::remove(file);
    transcriptCounters(state, viewTimes);
    std::sort(importTimes.begin(), importTimes.end());
    const double importMedian = importTimes[importTimes.size() / 2];
    state.counters["import_median_ms"] = importMedian * 1000;
    state.counters["vs_import"] = state.counters["median_ms"] / 1000 / importMedian;
}
BENCHMARK(BM_ManyParagraphsOpen)->Arg(50000)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return qvbench::runDisplayBenchmarks(
        argc, argv,
        [] {
            (void)editorFor(10000);
            (void)editorFor(1000000);
            for (int characters : {250000, 500000, 1000000})
                (void)shownTranscript(characters);
        },
        [] { frame()->Destroy(); });
}
