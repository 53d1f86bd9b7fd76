/*
 * Runs the search bar of the editors and the find behind it. The bar turns typing, keys and clicks
 * into SearchAction signals; the editor controller answers them by handing the term to its editors
 * and by searching these in short, timed stretches, so that a long find does not block the window.
 * Two singletons join the bars: one carries the latest term from bar to bar, the other ties the
 * active bar to the tool bars' search buttons and the search hotkey. The term travels in the bar's
 * data, which hiding the bar empties while the field keeps its text.
 */
#include "panels/SearchBar.h"

#include "base/ActionTable.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "commands/CommandStack.h"
#include "controllers/ControlledToolBar.h"
#include "controllers/StatusController.h"
#include "data/Document.h"
#include "editor/text/Block.h"
#include "gui/DrawingUtils.h"
#include "gui/QvButton.h"
#include "gui/QvExtendedLabel.h"
#include "gui/QvTextCtrl.h"
#include "panels/PanelIcons.h"

#include <wx/sizer.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// An empty entry gives the fallback, so a label or tool tip does not come out blank.
wxString text(const wxString& key, const wxString& fallback)
{
    const wxString value = PreferenceManager::texts().getString(key);
    return value.empty() ? fallback : value;
}

// Keypad Enter carries its own key code, which no binding of Enter matches.
wxKeyEvent asMainKeyboard(const wxKeyEvent& event)
{
    wxKeyEvent copy(event);
    if (copy.GetKeyCode() == WXK_NUMPAD_ENTER)
        copy.m_keyCode = WXK_RETURN;
    return copy;
}

} // namespace

// ---- Bar ----------------------------------------------------------------------------

SearchBar::SearchBar(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      PPISupport(this)
{
    SetBackgroundColour(background);
    init();
    HotkeyManager::getInstance()->addObserver(this, hotkeyOf(command_ids::searchPrevious));
    HotkeyManager::getInstance()->addObserver(this, hotkeyOf(command_ids::searchNext));
}

SearchBar::~SearchBar()
{
    endSubscriptions(*this);
}

void SearchBar::initElements()
{
    label = new QvExtendedLabel(this, text("SEARCH_IN_VIEW", "Search in editor"));
    label->setTextColour(*wxWHITE);
    label->setFontKind(2);
    const BaseSize<wxSize> iconSize(24, 24);
    prevButton = new QvButton(this, prevId, iconSize, whiteArrowLeftIconSvg(), wxALIGN_CENTER);
    nextButton = new QvButton(this, nextId, iconSize, whiteArrowRightIconSvg(), wxALIGN_CENTER);
    fieldPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER, "panel");
    field = new QvTextCtrl(fieldPanel, fieldId);
    // The panel takes the field's colour so that the field and the magnifier beside it look like
    // one box.
    fieldPanel->SetBackgroundColour(field->GetBackgroundColour());
    magnifier = new QvButton(fieldPanel, wxID_ANY, BaseSize<wxSize>(32, 32), greyMagnifierIconSvg(), wxALIGN_CENTER);
    // The magnifier is only a picture: being disabled it takes no clicks, and it is drawn with the
    // opacity set here.
    magnifier->setDisabledIconOpacity(70);
    magnifier->Enable(false);
    closeButton = new QvButton(this, closeId, iconSize, whiteDeleteIconSvg(), wxALIGN_CENTER);
    // A double click counts as a press, so quick repeated clicks are not lost.
    for (QvButton* button : {prevButton, nextButton, closeButton})
        button->Bind(wxEVT_LEFT_DCLICK, [button](wxMouseEvent&) { button->click(); });
    // Their icons grow and shrink with the tool bars'.
    for (QvButton* button : {prevButton, nextButton, magnifier, closeButton})
        button->followToolBarIconSize();
    updateToolTips();
    buildLayout();
}

void SearchBar::buildLayout()
{
    for (QvButton* button : {prevButton, nextButton, closeButton}) {
        button->setMinWidth(32);
        button->setMinHeight(32);
    }
    // The size is bound by address; afterRescale hands the current value to the panel.
    bindSize(&fieldPanelSize, BaseSize<wxSize>(-1, 44).setStyle0(wxSize(-1, 32)));
    auto* fieldSizer = new wxBoxSizer(wxHORIZONTAL);
    fieldSizer->Add(field, 1, wxALIGN_CENTER_VERTICAL);
    fieldSizer->Add(magnifier, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT, 8);
    fieldPanel->SetSizer(fieldSizer);

    spacer = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(18, -1), wxNO_BORDER, "panel");
    spacer->SetBackgroundColour(background);
    spacer->SetMinSize(wxSize(18, -1));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 34);
    row->Add(spacer, 0, 0);
    row->Add(prevButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 16);
    row->Add(nextButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    row->Add(fieldPanel, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 16);
    row->Add(closeButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 16);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 1, wxEXPAND | wxTOP | wxBOTTOM, 10);
    SetSizer(column);
    rescale();
}

void SearchBar::afterRescale()
{
    if (!fieldPanel)
        return;
    fieldPanel->SetSize(fieldPanelSize);
    fieldPanel->SetMinSize(fieldPanelSize);
}

void SearchBar::initConnections()
{
    // Bind covers the whole id range from its first to its last id, so nextId must not be greater
    // than prevId. Ids in between would reach onButton too, which ignores them.
    Bind(wxEVT_BUTTON, &SearchBar::onButton, this, nextId, prevId);
    Bind(wxEVT_BUTTON, &SearchBar::onButton, this, closeId);
    field->getTextCtrl()->Bind(wxEVT_KEY_DOWN, &SearchBar::onKeyDown, this);
    field->getTextCtrl()->Bind(wxEVT_TEXT, &SearchBar::onTextChanged, this);
    SearchBarSyncController* sync = SearchBarSyncController::getInstance();
    connect(SearchAction::VALUE_CHANGED, &SearchBarSyncController::onSearchBarValueChanged, sync);
    connect(SearchAction::SHOWN, &SearchBarSyncController::onSearchBarShown, sync);
    SearchBarToolBarController::getInstance()->addSearchBar(this);
}

// Returns null for an id that is none of the three buttons.
QvButton* SearchBar::getButton(int id) const
{
    switch (id) {
    case prevId: return prevButton;
    case nextId: return nextButton;
    case closeId: return closeButton;
    default: return nullptr;
    }
}

wxWindow* SearchBar::getLabel() const { return label; }

void SearchBar::updateToolTips()
{
    HotkeyManager* hotkeys = HotkeyManager::getInstance();
    nextButton->SetToolTip(hotkeys->getLabelWithKeyText(hotkeyOf(command_ids::searchNext)));
    prevButton->SetToolTip(hotkeys->getLabelWithKeyText(hotkeyOf(command_ids::searchPrevious)));
    closeButton->SetToolTip(text("CLOSE", "Close"));
}

// Tool tips hold translated texts and key names, both of which can change with the preferences.
void SearchBar::preferenceChanged(const wxString&, PreferenceChange)
{
    updateToolTips();
    Layout();
}

// The new state is stored before the signal goes out, so a handler that calls back with the same
// value returns at once. ACTIVATE makes the tool bar controller deactivate the bar that was active
// before.
void SearchBar::setActive(bool active)
{
    if (state.active == active)
        return;
    state.active = active;
    notify(active ? SearchAction::ACTIVATE : SearchAction::DEACTIVATE);
}

void SearchBar::hideLabel()
{
    label->Hide();
    spacer->Hide();
    Layout();
}

// Empties the field and the term but sends no VALUE_CHANGED of its own.
void SearchBar::clear()
{
    field->setValue(wxString());
    data.text.clear();
}

void SearchBar::onTextChanged(wxCommandEvent& event)
{
    event.Skip();
    const wxString value = field->getValue();
    // A single character does not search: "a" gives an empty term, "ab" is passed on. The signal
    // goes out in both cases, so that shortening the text to one character also clears the term in
    // the editors.
    data.text = value.length() < 2 ? std::wstring() : value.ToStdWstring();
    data.options = 0;
    notify(SearchAction::VALUE_CHANGED);
}

// Keys handled here are not skipped, so they do not reach the text field as well. The order of the
// Escape branches matters: while a long find is going on the first Escape only cancels it, and the
// next one closes the bar.
void SearchBar::onKeyDown(wxKeyEvent& event)
{
    HotkeyManager* hotkeys = HotkeyManager::getInstance();
    const wxKeyEvent key = asMainKeyboard(event);
    const int code = key.GetKeyCode();
    if (hotkeys->matchesAction(key, command_ids::searchNext) || code == WXK_DOWN || code == WXK_PAGEDOWN) {
        notify(SearchAction::NEXT);
    } else if (hotkeys->matchesAction(key, command_ids::searchPrevious) || code == WXK_UP || code == WXK_PAGEUP) {
        notify(SearchAction::PREV);
    } else if (code == WXK_ESCAPE && finding) {
        notify(SearchAction::CANCEL);
    } else if (code == WXK_ESCAPE || hotkeys->matchesAction(key, command_ids::searchSwitch)) {
        announceHidden();
    } else {
        event.Skip();
    }
}

// HIDDEN is sent here while the bar is still visible, which lets the editor take the focus first,
// and Show(false) sends it a second time. Handlers of HIDDEN must therefore bear being called
// twice in a row.
void SearchBar::announceHidden()
{
    notify(SearchAction::HIDDEN);
    Show(false);
    if (wxWindow* parent = GetParent())
        parent->Refresh(true);
}

void SearchBar::onButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case prevId:
        notify(SearchAction::PREV);
        // The click took the focus; giving it back lets the user go on typing or stepping with the
        // keys.
        field->SetFocus();
        break;
    case nextId:
        notify(SearchAction::NEXT);
        field->SetFocus();
        break;
    case closeId:
        announceHidden();
        break;
    default: break;
    }
}

// Used by the controllers to put a term into the bar. VALUE_CHANGED is sent only if the field's
// text really differs, which also ends the chain when a handler sets the same term again.
void SearchBar::setData(const SearchBarData& newData)
{
    if (newData == data)
        return;
    data = newData;
    if (field->getValue().ToStdWstring() == data.text)
        return;
    field->setValue(data.text);
    notify(SearchAction::VALUE_CHANGED);
}

// Does its full work even if the bar already has the wanted state: Show(true) on an open bar sends
// SHOWN again, which takes over the selection and focuses the field. A disabled, hidden bar
// refuses to open; Enable(true) has to come first.
bool SearchBar::Show(bool show)
{
    if (show && !IsEnabled() && !IsShown())
        return false;
    const bool result = wxPanel::Show(show);
    for (wxSizerItem* item : linkedItems)
        item->Show(show);
    if (show) {
        // SHOWN goes first because its handlers may put another term into the field through
        // setData. Only then is the field read, so that VALUE_CHANGED carries the final term.
        notify(SearchAction::SHOWN);
        data.text = field->getValue().ToStdWstring();
        data.options = 0;
        notify(SearchAction::VALUE_CHANGED);
        field->SetFocus();
    } else {
        // Only the data is emptied, so the editors get an empty term while the field keeps its
        // text. With "house" typed, hiding sends an empty term, and the next Show(true) reads
        // "house" again unless a handler of SHOWN replaced it.
        data.text.clear();
        data.options = 0;
        notify(SearchAction::VALUE_CHANGED);
        notify(SearchAction::HIDDEN);
    }
    relayoutParents(this, 3);
    if (wxWindow* parent = GetParent())
        parent->Refresh(true);
    return result;
}

// Disabling an open bar also closes it, and enabling it opens it again. hiddenByDisable remembers
// that the closing came from here and not from the user.
bool SearchBar::Enable(bool enable)
{
    const bool changed = wxPanel::Enable(enable);
    // The state did not change, so hiddenByDisable must stay as it is; adding a second editor, for
    // instance, enables the bar again without effect.
    if (!changed)
        return false;
    if (enable) {
        if (hiddenByDisable && !IsShown()) {
            hiddenByDisable = false;
            Show(true);
        }
    } else if (IsShown()) {
        Show(false);
        hiddenByDisable = true;
    } else {
        // The bar was already closed when it was disabled, so enabling it later must not open it.
        hiddenByDisable = false;
    }
    return changed;
}

// ---- Sync controller -----------------------------------------------------------------

SearchBarSyncController* SearchBarSyncController::getInstance()
{
    // Never deleted, so the bars can stay connected to it until the program ends.
    static auto* instance = new SearchBarSyncController();
    return instance;
}

// Hiding a bar empties its data and sends VALUE_CHANGED too, so the shared term is then empty as
// well.
SlotResult SearchBarSyncController::onSearchBarValueChanged(SearchActionSlotData slot)
{
    if (auto* bar = slot.as<SearchBar>())
        term = bar->getData().text;
    return SlotResult::NEXT_SLOT;
}

// An empty shared term leaves a bar that was just opened unchanged, because its data is empty too,
// and the text left in its field is used.
SlotResult SearchBarSyncController::onSearchBarShown(SearchActionSlotData slot)
{
    if (auto* bar = slot.as<SearchBar>()) {
        SearchBarData record = bar->getData();
        record.text = term;
        bar->setData(record);
    }
    return SlotResult::NEXT_SLOT;
}

// ---- Editor controller ---------------------------------------------------------------

// What a find holds between its stretches.
struct SearchBarEditorController::Run {
    SearchBarEditorController::Direction direction = Direction::Forward;
    // One editor wraps inside itself; several go on from editor to editor.
    bool single = false;
    // Still in the editor the find began in, or back in it after the others.
    bool first = true;
    // The find has gone round all shown editors and is back where it began. This last pass covers
    // what lay on the other side of the caret; if it finds nothing, the find ends.
    bool atStart = false;
    // Weak references, because an editor can be destroyed between two stretches.
    wxWeakRef<Editor> start;
    wxWeakRef<Editor> editor;
    std::unique_ptr<Editor::FindRun> find;
    std::wstring progressText;
    // When the current stretch began; its time limit is measured from here.
    std::chrono::steady_clock::time_point lastPass;
    std::chrono::steady_clock::time_point lastShown;
    // The highest percentage shown so far. A find newly begun in the next editor may report less,
    // and nothing is shown until it passes this value.
    int shownPercent = 0;
    // Its stretches come from the event loop.
    bool later = false;
    // Asked to end while a stretch runs (a command the find's own commit of
    // the typing ran): the stretch ends it.
    bool stopped = false;
    // The cursor is busy until the run ends.
    std::optional<BusyCursorHold> busy;
};

namespace {

// How long each progress message stays unless a newer one replaces it.
constexpr int findProgressDurationMs = 1000;
// Least time between two progress messages.
constexpr std::chrono::milliseconds findProgressInterval{50};

} // namespace

SearchBarEditorController::SearchBarEditorController()
    : clock([] { return std::chrono::steady_clock::now(); }),
      progress(&StatusController::getInstance())
{
    CommandStack::addCommandObserver(this, true);
}

SearchBarEditorController::~SearchBarEditorController()
{
    // The bar may outlive its controller: Escape closes it again.
    stopFind();
}

void SearchBarEditorController::setSearchBar(SearchBar* bar)
{
    searchBar = bar;
    bar->connect(SearchAction::NEXT, &SearchBarEditorController::onNext, this);
    bar->connect(SearchAction::PREV, &SearchBarEditorController::onPrevious, this);
    bar->connect(SearchAction::VALUE_CHANGED, &SearchBarEditorController::onValueChanged, this);
    bar->connect(SearchAction::HIDDEN, &SearchBarEditorController::onHidden, this);
    bar->connect(SearchAction::SHOWN, &SearchBarEditorController::onShown, this);
    bar->connect(SearchAction::CANCEL, &SearchBarEditorController::onCancel, this);
}

// The bar is enabled before its data is read: enabling can reopen it, and opening fills the data
// from the field.
void SearchBarEditorController::handTermTo(Editor* editor)
{
    editor->EditorActionObserveable::connect(EditorAction::ACTIVE, &SearchBarEditorController::onEditorActive, this);
    if (SearchBar* bar = searchBar.get()) {
        bar->Enable(true);
        const SearchBarData record = bar->getData();
        editor->setSearch(record.text, record.options);
    }
}

void SearchBarEditorController::disconnectEditor(Editor* editor)
{
    editor->EditorActionObserveable::disconnect(EditorAction::ACTIVE, &SearchBarEditorController::onEditorActive,
                                                this);
}

void SearchBarEditorController::addEditor(Editor* editor)
{
    // The first editor is the current one until an ACTIVE signal names another.
    if (editors.empty())
        currentEditor = editor;
    editors.push_back(editor);
    handTermTo(editor);
}

// The new editor takes the old one's place in the list, which keeps the order in which a find
// visits the editors. If the old one is not in the list, the new one goes to its end.
void SearchBarEditorController::replaceEditor(Editor* oldEditor, Editor* newEditor)
{
    if (currentEditor.get() == oldEditor)
        currentEditor = newEditor;
    const auto found = std::find(editors.begin(), editors.end(), oldEditor);
    if (found != editors.end()) {
        disconnectEditor(oldEditor);
        *found = newEditor;
    } else {
        editors.push_back(newEditor);
    }
    handTermTo(newEditor);
}

void SearchBarEditorController::removeEditor(Editor* editor)
{
    stopFind();
    if (currentEditor.get() == editor) {
        if (editors.size() > 1) {
            // Looked up before the editor leaves the list, since nextEditor counts from its
            // position: with three shown editors, removing the one at index 1 makes the one at
            // index 0 current.
            currentEditor = nextEditor(editor, Direction::Backward);
        } else {
            // Closed before it is disabled, so that Enable does not note the bar as hidden by
            // disabling and reopen it with the next editor. currentEditor is still set here
            // because HIDDEN turns that editor's caret blinking on again.
            if (SearchBar* bar = searchBar.get())
                bar->Show(false);
            currentEditor = nullptr;
            if (SearchBar* bar = searchBar.get())
                bar->Enable(false);
        }
    }
    disconnectEditor(editor);
    editors.erase(std::remove(editors.begin(), editors.end(), editor), editors.end());
}

void SearchBarEditorController::removeEditors()
{
    stopFind();
    if (SearchBar* bar = searchBar.get()) {
        bar->Show(false);
        bar->Enable(false);
    }
    currentEditor = nullptr;
    editors.clear();
}

SlotResult SearchBarEditorController::onValueChanged(SearchActionSlotData)
{
    // A find going on still looks for the old term, so it ends before the editors get the new one.
    stopFind();
    if (SearchBar* bar = searchBar.get()) {
        const SearchBarData record = bar->getData();
        for (Editor* editor : editors)
            editor->setSearch(record.text, record.options);
    }
    return SlotResult::NEXT_SLOT;
}

SlotResult SearchBarEditorController::onNext(SearchActionSlotData)
{
    searchInEditors(Direction::Forward);
    return SlotResult::NEXT_SLOT;
}

SlotResult SearchBarEditorController::onPrevious(SearchActionSlotData)
{
    searchInEditors(Direction::Backward);
    return SlotResult::NEXT_SLOT;
}

// The caret stops blinking while the bar is open; onHidden turns it on again.
SlotResult SearchBarEditorController::onShown(SearchActionSlotData)
{
    if (Editor* editor = currentEditor.get()) {
        takeSelectionAsSearchTerm();
        editor->setCaretBlink(false);
    }
    return SlotResult::NEXT_SLOT;
}

SlotResult SearchBarEditorController::onHidden(SearchActionSlotData)
{
    stopFind();
    if (Editor* editor = currentEditor.get()) {
        editor->SetFocus();
        editor->setCaretBlink(true);
    }
    return SlotResult::NEXT_SLOT;
}

// Also makes this controller's bar the active one, which is how the search buttons and the hotkey
// come to act on the view the user works in.
SlotResult SearchBarEditorController::onEditorActive(EditorActionSlotData slot)
{
    if (auto* editor = slot.as<Editor>()) {
        currentEditor = editor;
        if (SearchBar* bar = searchBar.get())
            bar->setActive(true);
    }
    return SlotResult::NEXT_SLOT;
}

// currentEditor must be set; onShown checks that. The last selection in the list is used, and the
// bar keeps its term if there is none.
void SearchBarEditorController::takeSelectionAsSearchTerm()
{
    SearchBar* bar = searchBar.get();
    const SelectionList selections = currentEditor->getSelections();
    if (!bar || selections.empty() || !selections.back())
        return;
    // Trimming works on a copy, so the selection in the editor stays as it is.
    std::unique_ptr<Passage> passage(selections.back()->clone());
    passage->trimParSign();
    const auto& document = passage->getDocument();
    if (!document)
        return;
    const int length = document->getLength();
    // The range is cut to the document. With a length of 10, a range from 8 to 14 gives start 8
    // and end 10, so two characters are read.
    const int start = std::clamp(passage->getRange().getStart(), 0, length);
    const int end = std::clamp(passage->getRange().getEnd(), start, length);
    SearchBarData record = bar->getData();
    record.text = document->getRangeText(Range(start, end - start));
    bar->setData(record);
}

// Goes round the list from the given editor to the next one that is shown. The last step comes
// back to the starting editor, so it returns that one if no other is shown, and null if none is.
Editor* SearchBarEditorController::nextEditor(Editor* from, Direction direction) const
{
    const auto count = static_cast<std::ptrdiff_t>(editors.size());
    if (count == 0)
        return nullptr;
    const auto found = std::find(editors.begin(), editors.end(), from);
    std::ptrdiff_t index = found - editors.begin();
    const bool forward = direction == Direction::Forward;
    // An unknown editor starts just outside the list, so the first step lands on index 0 going
    // forward and on the last index going backward.
    if (found == editors.end())
        index = forward ? -1 : count;
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        // Adding count keeps the value from turning negative: with three editors, backward from
        // index 0 gives (0 - 1 + 3) % 3 = 2.
        index = forward ? (index + 1) % count : (index - 1 + count) % count;
        if (isShownWithParents(editors[static_cast<size_t>(index)]))
            return editors[static_cast<size_t>(index)];
    }
    return nullptr;
}

// Begins a find and runs its first stretch at once. If that does not finish it, the rest comes in
// further stretches, with a busy cursor and progress messages.
void SearchBarEditorController::searchInEditors(Direction direction)
{
    Editor* current = currentEditor.get();
    // A find going on answers first.
    if (run || editors.empty() || !current)
        return;
    const bool forward = direction == Direction::Forward;
    auto begun = std::make_unique<Run>();
    begun->direction = direction;
    if (editors.size() == 1) {
        SearchBar* bar = searchBar.get();
        begun->single = true;
        begun->find = current->beginFind(forward, bar ? bar->getWrapFlag() : true);
    } else {
        // A hidden editor cannot show a hit, so the find begins in the next shown one and is given
        // up if there is none.
        if (!isShownWithParents(current)) {
            current = nextEditor(current, direction);
            if (!current)
                return;
            currentEditor = current;
            current->setActive(true);
            current->setCaret(0, nullptr);
        }
        // No wrapping inside an editor here: the round through the list takes its place.
        begun->find = current->beginFind(forward, false);
    }
    // Set only after a hidden editor was exchanged, because the find ends on coming back to the
    // editor it really began in.
    begun->start = current;
    begun->editor = current;
    run = std::move(begun);
    // A short find ends in this first stretch.
    if (!stretch())
        return;
    run->later = true;
    run->busy.emplace(this);
    if (SearchBar* bar = searchBar.get())
        bar->setFinding(true);
    run->progressText = text("PROCESSING_SEARCH", L"Searching\u2026").ToStdWstring();
    run->lastShown = run->lastPass;
    run->shownPercent = run->find->percent();
    if (progress)
        progress->showSearchProgress(run->progressText, findProgressDurationMs, run->shownPercent);
    // With yield set, the call returns only when the find has ended. run is tested again after
    // yield, since what was handled there may have stopped the find.
    if (yield) {
        while (run) {
            yield();
            if (run)
                stretch();
        }
    } else {
        // Returning false ends the schedule; the lambda does so once run is gone or its last
        // stretch is done.
        stretches.schedule([this] { return run && stretch(); });
    }
}

// Works on the find until the time is used up and returns true if there is more to do, false once
// it has ended. run must be set on entry. After finishFind the Run behind r is destroyed, so each
// such branch returns at once without touching r.
bool SearchBarEditorController::stretch()
{
    Run& r = *run;
    // While this flag is set, stopFind only marks the run instead of destroying it under the
    // running continueFind. It is cleared on every way out and lies in the controller, so it
    // outlives the Run.
    struct InStretch {
        bool& flag;
        explicit InStretch(bool& flag) : flag(flag) { flag = true; }
        ~InStretch() { flag = false; }
    } inside(inStretch);
    r.lastPass = clock();
    // Handed to the editor, which can ask it during the search; false means that the time is up or
    // the find was stopped.
    auto keepGoing = [this, &r] { return !r.stopped && clock() - r.lastPass < StretchedWork::yieldInterval; };
    const bool forward = r.direction == Direction::Forward;
    for (;;) {
        Editor* editor = r.editor.get();
        if (!editor || r.stopped) {
            finishFind();
            return false;
        }
        // False means that the editor is not searched to the end yet. After a stop, the loop goes
        // back to its top, which ends the run.
        if (!editor->continueFind(*r.find, keepGoing)) {
            if (r.stopped)
                continue;
            const int percent = r.find->percent();
            if (progress && r.later && percent > r.shownPercent && r.lastPass - r.lastShown >= findProgressInterval) {
                r.shownPercent = percent;
                r.lastShown = r.lastPass;
                progress->showSearchProgress(r.progressText, findProgressDurationMs, percent);
            }
            return true;
        }
        // Ends with a single editor searched, with a hit, or after the second pass through the
        // starting editor. Editors A, B and C without a hit are searched in the order A, B, C, A.
        if (r.single || r.find->result || r.atStart) {
            finishFind();
            return false;
        }
        // Only on leaving the editor the find began in: its old selection must not remain while
        // the find goes on elsewhere.
        if (r.first) {
            editor->clearSelections();
            editor->Refresh();
            r.first = false;
        }
        Editor* next = nextEditor(editor, r.direction);
        if (!next) {
            finishFind();
            return false;
        }
        currentEditor = next;
        next->setActive(true);
        if (forward) {
            next->setCaret(0, nullptr);
        } else {
            // Blocks form a chain that is followed from the first one, so the last is found by
            // walking through all of them. An editor without blocks passes null.
            Block* last = next->getFirstBlock();
            while (last && last->getNext())
                last = last->getNext();
            next->setCaret(-1, last ? last->getDocument().get() : nullptr);
        }
        // Also true if the starting editor is the only one shown: nextEditor then returns it
        // again, and it gets one more pass before the find ends.
        r.atStart = next == r.start.get();
        r.editor = next;
        r.find = next->beginFind(forward, false);
        // The time ran out while changing editors. The new find is already in place, so the next
        // stretch goes on from here.
        if (!keepGoing() && !r.stopped)
            return true;
    }
}

// The run is moved out first, so run is already null for whatever the calls below set off. The
// find and the busy cursor are released when this function returns.
void SearchBarEditorController::finishFind()
{
    const std::unique_ptr<Run> ended = std::move(run);
    stretches.cancel();
    if (SearchBar* bar = searchBar.get())
        bar->setFinding(false);
    // Completes the progress display of a find that showed one. A stopped find does not jump to
    // 100, and one already there is not reported again.
    if (ended->later && progress && !ended->stopped && ended->shownPercent < 100)
        progress->showSearchProgress(ended->progressText, findProgressDurationMs, 100);
}

void SearchBarEditorController::stopFind()
{
    if (!run)
        return;
    run->stopped = true;
    // Inside a stretch the stretch ends it; between stretches it ends here.
    if (!inStretch)
        finishFind();
}

SlotResult SearchBarEditorController::onCancel(SearchActionSlotData)
{
    stopFind();
    return SlotResult::NEXT_SLOT;
}

void SearchBarEditorController::commandEvent(CommandEvent* event)
{
    // The find's place in the chain no longer says where it is.
    const auto kind = event->getKind();
    // Other kinds of events leave the find going.
    if (kind == CommandEvent::EXECUTED || kind == CommandEvent::UNDONE || kind == CommandEvent::REDONE)
        stopFind();
}

// ---- Tool bar controller -------------------------------------------------------------

SearchBarToolBarController* SearchBarToolBarController::getInstance()
{
    static auto* instance = new SearchBarToolBarController();
    return instance;
}

SearchBarToolBarController::SearchBarToolBarController()
{
    GlobalEventCatcher::registerCatcher(this, wxEVT_KEY_DOWN, false);
}

void SearchBarToolBarController::addSearchBar(SearchBar* bar)
{
    bar->connect(SearchAction::ACTIVATE, &SearchBarToolBarController::onSearchBarActivated, this);
    bar->connect(SearchAction::SHOWN, &SearchBarToolBarController::onSearchBarShown, this);
    bar->connect(SearchAction::HIDDEN, &SearchBarToolBarController::onSearchBarHidden, this);
}

// The list holds plain pointers, and the clean-up below calls the tool bar, so the returned
// Subscription has to end before the tool bar is destroyed.
Subscription SearchBarToolBarController::addToolBar(ControlledToolBar* toolBar)
{
    toolBars.push_back(toolBar);
    toolBar->getToolBarActions().connect(ToolBarAction::ON_SEARCH_BUT, &SearchBarToolBarController::onSearchButton,
                                         this);
    // A tool bar added while the bar is open starts with its button pressed.
    toolBar->setSearchButtonActive(activeSearchBar && activeSearchBar->IsShown());
    return Subscription(alive, [this, toolBar] {
        std::erase(toolBars, toolBar);
        toolBar->getToolBarActions().disconnect(ToolBarAction::ON_SEARCH_BUT,
                                                &SearchBarToolBarController::onSearchButton, this);
    });
}

void SearchBarToolBarController::showSearchButtons(bool pressed)
{
    // Loops over a copy, so a tool bar added or removed during these calls does not invalidate the
    // iteration.
    for (ControlledToolBar* toolBar : std::vector<ControlledToolBar*>(toolBars))
        toolBar->setSearchButtonActive(pressed);
}

// The buttons take the state of the newly active bar: changing from a view with an open bar to one
// with a closed bar releases them.
SlotResult SearchBarToolBarController::onSearchBarActivated(SearchActionSlotData slot)
{
    auto* bar = slot.as<SearchBar>();
    if (!bar || bar == activeSearchBar.get())
        return SlotResult::NEXT_SLOT;
    if (SearchBar* previous = activeSearchBar.get())
        previous->setActive(false);
    showSearchButtons(bar->IsShown());
    activeSearchBar = bar;
    return SlotResult::NEXT_SLOT;
}

// Only the active bar: another view's bar closing (the pin board's when it
// is cleared) says nothing about the one the switches open and close.
SlotResult SearchBarToolBarController::onSearchBarShown(SearchActionSlotData slot)
{
    if (slot.as<SearchBar>() == activeSearchBar.get())
        showSearchButtons(true);
    return SlotResult::NEXT_SLOT;
}

SlotResult SearchBarToolBarController::onSearchBarHidden(SearchActionSlotData slot)
{
    if (slot.as<SearchBar>() == activeSearchBar.get())
        showSearchButtons(false);
    return SlotResult::NEXT_SLOT;
}

SlotResult SearchBarToolBarController::onSearchButton(ToolBarActionSlotData)
{
    SearchBar* bar = activeSearchBar.get();
    if (bar) {
        bar->Show(!bar->IsShown());
        if (bar->IsShown())
            bar->getField()->getTextCtrl()->SetFocus();
    }
    // The switch that was clicked has flipped by itself: with no bar to
    // open (or one that would not show) it goes back to what is shown.
    showSearchButtons(bar && bar->IsShown());
    return SlotResult::NEXT_SLOT;
}

// Returns true for events it leaves to others and false for the search hotkey, even when there is
// no active bar to open.
bool SearchBarToolBarController::catchGlobalEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_KEY_DOWN)
        return true;
    auto& key = static_cast<wxKeyEvent&>(event);
    if (!HotkeyManager::getInstance()->matchesAction(key, command_ids::searchSwitch))
        return true;
    SearchBar* bar = activeSearchBar.get();
    // Inside the bar's own field the hotkey closes the bar (its key handling).
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (bar && source && bar->IsShown() && (source == bar->getField()->getTextCtrl()))
        return true;
    // Called for an open bar as well: with the focus elsewhere, the hotkey takes the current
    // selection as the term and moves to the field.
    if (bar)
        bar->Show(true);
    return false;
}
