/*
 * Builds the icon button strip with its menus, keeps its switches and menu entries in step with
 * one state object, and sizes it to the window's width class. Setters, project events and clicks
 * change the state, and updateMenuStates carries it to the widgets; only clicks and external
 * toggles then tell the tool bar's observers about a switch. A width class change runs through
 * computeToolBarSizes and the virtual resizeButtons, and ends with an announcement of the new icon
 * width. The vertical bar reuses the buttons, menus and state handling, but replaces the layout
 * and the sizing.
 */
#include "toolbars/ToolBar.h"

#include "base/ActionTable.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "commands/CommandStack.h"
#include "controllers/ToolBarButtonController.h"
#include "data/Project.h"
#include "gui/QvButton.h"
#include "gui/QvLastFilesMenuPopup.h"
#include "gui/QvMenuPopup.h"

#include <wx/sizer.h>

#include <cmath>
#include <map>

namespace {

const wxColour barColour(36, 36, 36);

// The proportion of undo and redo to a square button.
constexpr double wideFactor = 1.28125;

// The actions whose hotkeys the tool tips show, in the order the tool bar
// observes their keys.
constexpr int toolTipActions[] = {command_ids::openProject, command_ids::searchSwitch, command_ids::save,
                                  command_ids::redo, command_ids::undo, command_ids::memoSwitch};

wxString text(const wchar_t* key)
{
    return PreferenceManager::texts().getString(key);
}

// Both computeToolBarSizes, which reserves this margin, and updateButtonSizes, which applies it to
// the spacer, take it from here, so the reserved and the laid out width agree.
BaseSize<int> edgeMargin()
{
    return BaseSize<int>(30).setStyle0(16);
}

// The view box is as wide as the image, so one unit in the body is one pixel at natural size. The
// body goes in as an argument and not as part of the format, so a percent sign in it would not be
// interpreted.
wxString svgDocument(const char* title, int width, const char* body)
{
    return wxString::Format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="32" viewBox="0 0 %d 32">)"
                            R"(<title>%s</title>%s</svg>)",
                            width, width, title, body);
}

} // namespace

// Works in scaled pixels throughout and divides by scale only at the end. Example with style 1,
// height 44, scale 1 and width 1280: 284.3 less two margins of 30 leaves 224.3, the square is
// 224.3 / 10.3125 = 21.75, wide 27.87, small gap 5.44 and large gap 8.06.
ToolBarSizes computeToolBarSizes(double widthValue, int elementStyle, int height, double scale)
{
    // These counts must match the buttons in squareButtons and wideButtons and the gaps that
    // ToolBar::layoutButtons adds. A button or gap added there without a change here makes the
    // computed sizes miss the available width.
    constexpr int squareCount = 6, wideCount = 2, smallCount = 4, largeCount = 3;
    const double edge = scaleInt(edgeMargin().get(elementStyle), scale);
    const double available = widthValue * 0.2221110555277639 - 2 * edge;
    const double limit = height * (elementStyle == 0 ? 0.6363636363636364 : 0.5454545454545454);
    ToolBarSizes sizes;
    // Everything is expressed in squares: 6 + 2 * 1.28125 + 4 * 0.25 + 3 * 0.25 = 10.3125 of them
    // share the width, with large gaps counted as small ones at first.
    double f = available / (squareCount + wideFactor * wideCount + 0.25 * smallCount + 0.25 * largeCount);
    // The cap keeps the icons within the bar's height: at height 44 and a style other than 0 it is
    // 24. From here on, width the buttons give up can only go into the large gaps.
    if (f > limit)
        f = limit;
    const double wide = wideFactor * f;
    const double small = 0.25 * f;
    // The large gaps' count enters as a plain number, and one more small gap
    // is taken: the layout the bar has always had.
    const double rest = available - (squareCount * f + wideCount * wide + smallCount * small + largeCount + small);
    // The large gaps share what is left, up to nearly a square each. At width 1920, style 1 and
    // height 44 the square is capped at 24 and the gap would be about 48.7, so it becomes 22.5 and
    // the remaining width stays unused.
    double large = small + rest / largeCount;
    if (large > 0.9375 * f)
        large = 0.9375 * f;
    sizes.square = f / scale;
    sizes.wide = wide / scale;
    sizes.smallGap = small / scale;
    sizes.largeGap = large / scale;
    return sizes;
}

// Returns the icon as UTF-8 SVG text, or an empty string for a name that is not in the table. The
// action table's icon names for undo, redo, memo and search are looked up here too, so the keys
// must match them.
std::string ToolBar::iconSvg(const std::string& name)
{
    // Built once, on the first call. Redo is the undo drawing mirrored by x -> 41 - x, so the
    // arrow tip at 4 lands on 37. Its first piece needs the svg delimiter because the transform
    // contains a closing parenthesis followed by a quote, which would end a plain raw string.
    static const std::map<std::string, wxString> icons = {
        {"hamburger", svgDocument("icon/32/hamburger", 32,
                                  R"(<rect x="5" y="7" width="22" height="3" rx="1.5" fill="#fff"/>)"
                                  R"(<rect x="5" y="14.5" width="22" height="3" rx="1.5" fill="#fff"/>)"
                                  R"(<rect x="5" y="22" width="22" height="3" rx="1.5" fill="#fff"/>)")},
        {"folder", svgDocument("icon/32/folder", 32,
                               R"(<path d="M3 7h9l3 3h14v16H3z" fill="none" stroke="#fff" stroke-width="2.5" )"
                               R"(stroke-linejoin="round"/>)")},
        {"save", svgDocument("icon/32/save", 32,
                             R"(<path d="M5 4h18l5 5v19H5z" fill="none" stroke="#fff" stroke-width="2.5" )"
                             R"(stroke-linejoin="round"/><rect x="10" y="4" width="11" height="7" fill="#fff"/>)"
                             R"(<rect x="10" y="18" width="13" height="10" fill="#fff"/>)")},
        {"export", svgDocument("icon/32/export", 32,
                               R"(<path d="M13 6H5v21h21v-8" fill="none" stroke="#fff" stroke-width="2.5"/>)"
                               R"(<path d="M15 17L27 5M19 5h8v8" fill="none" stroke="#fff" stroke-width="2.5"/>)")},
        {"undo", svgDocument("icon/32/undo", 41,
                             R"(<path d="M12 8L4 15l8 7" fill="none" stroke="#fff" stroke-width="2.5" )"
                             R"(stroke-linejoin="round"/><path d="M5 15h19a7 7 0 0 1 0 14h-6" fill="none" )"
                             R"(stroke="#fff" stroke-width="2.5"/>)")},
        {"redo", svgDocument("icon/32/redo", 41,
                             R"svg(<g transform="matrix(-1 0 0 1 41 0)"><path d="M12 8L4 15l8 7" fill="none" )svg"
                             R"(stroke="#fff" stroke-width="2.5" stroke-linejoin="round"/><path d="M5 15h19a7 )"
                             R"(7 0 0 1 0 14h-6" fill="none" stroke="#fff" stroke-width="2.5"/></g>)")},
        {"memo", svgDocument("icon/32/memo", 32,
                             R"(<path d="M6 4h14l6 6v18H6z" fill="none" stroke="#fff" stroke-width="2.5" )"
                             R"(stroke-linejoin="round"/><path d="M10 14h12M10 19h12M10 24h8" stroke="#fff" )"
                             R"(stroke-width="2"/>)")},
        {"magnifying-glass", svgDocument("icon/32/magnifying-glass", 32,
                                         R"(<circle cx="13" cy="13" r="8" fill="none" stroke="#fff" )"
                                         R"(stroke-width="2.5"/><path d="M19 19l8 8" stroke="#fff" )"
                                         R"(stroke-width="3.5" stroke-linecap="round"/>)")},
        {"plus", svgDocument("icon/32/plus", 32,
                             R"(<path d="M16 5v22M5 16h22" stroke="#fff" stroke-width="3" )"
                             R"(stroke-linecap="round"/>)")},
    };
    const auto found = icons.find(name);
    return found == icons.end() ? std::string() : found->second.utf8_string();
}

// Virtual calls made from this constructor reach only ToolBar's own versions. A derived bar with
// its own layoutButtons must therefore pass build as false and run init and rescale from its own
// constructor.
ToolBar::ToolBar(wxWindow* parent, wxWindowID id, bool build)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      PPISupport(this)
{
    // Set before the early return so that a derived bar has it too, and before rescale because
    // applyToolBarSize dereferences it. A width of -1 leaves the width open; the height is 32 in
    // style 0 and 44 otherwise.
    toolBarSize = createScaledSize(BaseSize<wxSize>(-1, 44).setStyle0(-1, 32));
    if (!build)
        return;
    init();
    rescale();
}

ToolBar::~ToolBar()
{
    endSubscriptions(*this);
}

// The order matters: the menus attach to buttons, the layout places buttons, and updateMenuStates
// dereferences both buttons and menus without a check.
void ToolBar::initElements()
{
    SetDoubleBuffered(true);
    SetBackgroundColour(barColour);
    createButtons();
    createMenus();
    layoutButtons();
    updateToolTips();
    for (const int id : toolTipActions)
        HotkeyManager::getInstance()->addObserver(this, hotkeyOf(id));
    // Brings the fresh widgets in line with the default state, before any project event has
    // arrived.
    updateMenuStates();
}

void ToolBar::createButtons()
{
    // The bar is the parent window, so the buttons are destroyed with it and the stored pointers
    // do not own them.
    const auto make = [this](int id, const char* icon, int width) {
        auto* button = new QvButton(this, id, wxSize(width, 32), iconSvg(icon), wxALIGN_CENTER);
        return button;
    };
    mainButton = make(mainButtonId, "hamburger", 32);
    openButton = make(openButtonId, "folder", 32);
    saveButton = make(saveButtonId, "save", 32);
    exportButton = make(exportButtonId, "export", 32);
    // These four buttons carry the id of their command, which is how onButton tells them apart.
    // The result of findAction is used unchecked, so each of these commands must be in the action
    // table. The width 41 is 32 * 1.28125, the wide proportion.
    undoButton = make(command_ids::undo, findAction(command_ids::undo)->icon, 41);
    redoButton = make(command_ids::redo, findAction(command_ids::redo)->icon, 41);
    memoButton = make(command_ids::memoSwitch, findAction(command_ids::memoSwitch)->icon, 32);
    searchButton = make(command_ids::searchSwitch, findAction(command_ids::searchSwitch)->icon, 32);
    mainButton->SetToolTip(text(L"MAIN_BUTTON_TOOLTIP"));
    mainButton->SetLabel(text(L"MAIN_BUTTON_TOOLTIP"));
    exportButton->SetToolTip(text(L"EXPORT"));
    exportButton->SetLabel(text(L"EXPORT"));
    // Export comes back through updateMenuStates, undo and redo through commandStackChanged.
    exportButton->Enable(false);
    undoButton->Enable(false);
    redoButton->Enable(false);
    memoButton->setToggleable(true);
    // Matches the initial value of memosShown, so the first updateMenuStates finds nothing to
    // flip.
    memoButton->setToggled(true);
    searchButton->setToggleable(true);
    // The toolkit reports a press soon after the one before as a double
    // click, which a button takes as no press: quick repeated clicks undo or
    // redo once per click, and a menu opens again at once after the click
    // that chose its entry and whatever that entry opened was closed.
    for (QvButton* button : {undoButton, redoButton, mainButton, openButton, saveButton, exportButton})
        button->Bind(wxEVT_LEFT_DCLICK, [button](wxMouseEvent&) { button->click(); });
    // Sizing and getButton go through these two lists only; a button in neither would keep its
    // first size and could not be found by id.
    squareButtons = {mainButton, openButton, saveButton, exportButton, memoButton, searchButton};
    wideButtons = {undoButton, redoButton};
}

// Appends the entries in the order given. The separator id is tested first because it is no
// action; any other id must exist in the action table, since the result of findAction is
// dereferenced at once.
void ToolBar::addEntries(QvMenuPopup* menu, std::initializer_list<int> ids)
{
    for (const int id : ids) {
        if (id == QvMenuPopup::separatorId) {
            menu->addSeparator(id);
            continue;
        }
        menu->addButton(text(findAction(id)->labelKey), id, wxString());
    }
}

// Needs the buttons from createButtons, as each menu is attached to one. The entries carry plain
// command ids, which is what lets updateMenuStates address them later.
void ToolBar::createMenus()
{
    namespace ids = command_ids;
    const int separator = QvMenuPopup::separatorId;
    mainMenu = new QvMenuPopup(this);
    addEntries(mainMenu, {ids::newProject, ids::preferences, separator, ids::exit});
    mainMenu->attachTo(mainButton, false);

    lastFilesMenu = new QvLastFilesMenuPopup(this, lastFilesMenuId, 0, LAST_PROJECT_0, true);
    lastFilesMenu->setEntriesAtFront(false);
    addEntries(lastFilesMenu, {ids::openProject, separator, ids::fusionProject});
    lastFilesMenu->attachTo(openButton, false);
    lastFilesMenu->load();

    saveMenu = new QvMenuPopup(this);
    saveMenu->SetId(saveMenuId);
    addEntries(saveMenu, {ids::save, ids::saveAs});
    saveMenu->attachTo(saveButton, false);

    exportMenu = new QvMenuPopup(this);
    addEntries(exportMenu, {ids::exportMemos, ids::exportCodeSystem, ids::exportDistribution, ids::exportAllTexts,
                            ids::exportRefi, ids::exportCurrentView, ids::exportXhtml});
    exportMenu->attachTo(exportButton, false);
}

// The spacers start at zero and are remembered by kind; updateButtonSizes gives them their real
// sizes. Four small and three large gaps result, the counts that computeToolBarSizes assumes.
// Derived bars override this to arrange the same buttons differently.
void ToolBar::layoutButtons()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    edgeSpacers.push_back(addSpacer(row, 0));
    const auto add = [row](QvButton* button) { row->Add(button, 0, wxALIGN_CENTER_VERTICAL, 0); };
    const auto small = [this, row] { smallGaps.push_back(addSpacer(row, 0)); };
    const auto large = [this, row] { largeGaps.push_back(addSpacer(row, 0)); };
    add(mainButton);
    large();
    add(openButton);
    small();
    add(saveButton);
    small();
    add(exportButton);
    large();
    add(undoButton);
    small();
    add(redoButton);
    large();
    add(memoButton);
    small();
    add(searchButton);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 1, wxEXPAND);
    SetSizer(column);
}

void ToolBar::initConnections()
{
    // The main, save and export buttons are not bound here; what a press on them does is left to
    // their attached menus.
    for (const int id : {command_ids::searchSwitch, openButtonId, command_ids::memoSwitch, command_ids::undo,
                         command_ids::redo})
        Bind(wxEVT_BUTTON, &ToolBar::onButton, this, id);
    for (const int id : {externalMemoToggleId, externalSearchToggleId})
        Bind(wxEVT_BUTTON, &ToolBar::onExternalToggle, this, id);
    CommandStack::addCommandStackObserver(this, true);
    ProjectRegistry::addObserver(this, true);
    // The search bars' buttons follow either bar's icons.
    ToolBarButtonController::getInstance()->setToolBar(this);
}

// Rebuilds the tips from the current hotkeys, so it serves both the first setup and a later change
// of key. The label gets the same text as the tip, which keeps the two from drifting apart.
void ToolBar::updateToolTips()
{
    HotkeyManager& hotkeys = *HotkeyManager::getInstance();
    const auto set = [](QvButton* button, const wxString& tip) {
        button->SetToolTip(tip);
        button->SetLabel(tip);
    };
    namespace ids = command_ids;
    set(openButton, hotkeys.appendKeyText(text(L"LOAD_BUTTON_TOOLTIP"), hotkeyOf(ids::openProject)));
    set(saveButton, hotkeys.appendKeyText(text(L"SAVE_BUTTON_TOOLTIP"), hotkeyOf(ids::save)));
    set(searchButton, hotkeys.appendKeyText(text(L"SEARCH_IN_VIEW"), hotkeyOf(ids::searchSwitch)));
    set(redoButton, hotkeys.getLabelWithKeyText(hotkeyOf(ids::redo)));
    set(undoButton, hotkeys.getLabelWithKeyText(hotkeyOf(ids::undo)));
    // The memo button gets a pair of texts, one per toggle state, both naming the same hotkey
    // because one command switches in both directions.
    const wxString show = hotkeys.appendKeyText(text(L"SHOW_MEMOS_LABEL"), hotkeyOf(ids::memoSwitch));
    const wxString hide = hotkeys.appendKeyText(text(L"HIDE_MEMOS_LABEL"), hotkeyOf(ids::memoSwitch));
    memoButton->setToggleToolTips(show, hide);
    memoButton->setToggleLabels(show, hide);
    Layout();
}

// The keys compared here are the ones observed in initElements. One match is enough, because
// updateToolTips refreshes every tip; changes to other keys are ignored.
void ToolBar::preferenceChanged(const wxString& key, PreferenceChange)
{
    for (const int id : toolTipActions) {
        if (hotkeyOf(id) == key) {
            updateToolTips();
            return;
        }
    }
}

// The one place where the state reaches the menus and switches; code that writes the state
// directly must call it afterwards. It sends no notification, so observers may cause it to run
// without being called back.
void ToolBar::updateMenuStates()
{
    saveMenu->enableEntry(command_ids::save, findAction(command_ids::save)->isEnabled(state));
    exportButton->Enable(state.exportEnabled);
    for (const int id : {command_ids::exportCodeSystem, command_ids::exportMemos, command_ids::exportDistribution,
                         command_ids::exportCurrentView, command_ids::exportAllTexts, command_ids::exportXhtml})
        exportMenu->enableEntry(id, findAction(id)->isEnabled(state));
    // A button that already shows the right position is left alone. This lets a click handler flip
    // the state and call this method whether or not the button has toggled itself.
    if (searchButton->isToggled() != state.searchActive)
        searchButton->setToggled(state.searchActive);
    if (memoButton->isToggled() != state.memosShown)
        memoButton->setToggled(state.memosShown);
}

void ToolBar::setHasContent(bool value)
{
    setState(&ActionStates::hasContent, value);
}

void ToolBar::setDirty(bool value)
{
    setState(&ActionStates::isDirty, value);
}

// Takes a pointer to a flag of ActionStates, so the bar's own view flags, searchActive and
// memosShown, cannot be set through it. It refreshes the menus even when the value is unchanged,
// which projectChanged relies on.
void ToolBar::setState(bool ActionStates::*flag, bool value)
{
    state.*flag = value;
    updateMenuStates();
}

void ToolBar::setExportEnabled(bool value)
{
    // An unchanged value returns without a refresh, so a caller that has also written other flags
    // cannot count on this setter to apply them.
    if (state.exportEnabled == value)
        return;
    state.exportEnabled = value;
    updateMenuStates();
}

void ToolBar::setExportResultsEnabled(bool value)
{
    setState(&ActionStates::resultsExportEnabled, value);
}

void ToolBar::setExportMemosEnabled(bool value)
{
    setState(&ActionStates::memosExportEnabled, value);
}

void ToolBar::setExportAllTextsEnabled(bool value)
{
    setState(&ActionStates::allTextsExportEnabled, value);
}

void ToolBar::setExportDistributionEnabled(bool value)
{
    setState(&ActionStates::distributionExportEnabled, value);
}

void ToolBar::setExportCurrentViewEnabled(bool value)
{
    setState(&ActionStates::currentViewExportEnabled, value);
}

void ToolBar::setXhtmlExportEnabled(bool value)
{
    setState(&ActionStates::xhtmlExportEnabled, value);
}

// Changes the switch without notifying, unlike a click. An observer of ON_SEARCH_BUT can therefore
// call this without starting another round.
void ToolBar::setSearchButtonActive(bool value)
{
    if (state.searchActive == value)
        return;
    state.searchActive = value;
    updateMenuStates();
}

// Silent in the same way as setSearchButtonActive; ON_MEMO_BUT comes only from onButton and
// onExternalToggle.
void ToolBar::setMemoButtonActive(bool value)
{
    if (state.memosShown == value)
        return;
    state.memosShown = value;
    updateMenuStates();
}

void ToolBar::setCurrentViewId(int id)
{
    state.currentViewId = id;
}

bool ToolBar::isSearchButtonActive() const
{
    // Reads the button and not the state; the two agree once updateMenuStates has run.
    return searchButton->isToggled();
}

bool ToolBar::isMemoButtonActive() const
{
    return memoButton->isToggled();
}

// Touches neither the toggle position nor the state, and updateMenuStates does not enable or
// disable this button, so the setting holds until the next call.
void ToolBar::enableSearchButton(bool enable)
{
    searchButton->Enable(enable);
}

void ToolBar::enableMemoButton(bool enable)
{
    memoButton->Enable(enable);
}

// For the switches, state and buttons are updated before the notification, so an observer that
// asks isMemoButtonActive or isSearchButtonActive gets the new position. Undo and redo send no
// tool bar notification; the command stack's observers follow those.
void ToolBar::onButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case command_ids::memoSwitch:
        state.memosShown = !state.memosShown;
        updateMenuStates();
        ToolBarActionObserveable::notify(ToolBarAction::ON_MEMO_BUT);
        break;
    case command_ids::searchSwitch:
        state.searchActive = !state.searchActive;
        updateMenuStates();
        ToolBarActionObserveable::notify(ToolBarAction::ON_SEARCH_BUT);
        break;
    case command_ids::undo:
        // Quick repeated clicks can ask for more steps than the stack holds; the surplus ones do
        // nothing.
        if (CommandStack::canUndoCurrent())
            CommandStack::undoCurrent();
        break;
    case command_ids::redo:
        if (CommandStack::canRedoCurrent())
            CommandStack::redoCurrent();
        break;
    default:
        // The open button's menu opens on the same command.
        event.Skip();
        break;
    }
}

// Does for a command from outside what onButton does for the bar's own switches. With memosShown
// true, externalMemoToggleId sets it to false, releases the memo button and then sends
// ON_MEMO_BUT.
void ToolBar::onExternalToggle(wxCommandEvent& event)
{
    const bool memo = event.GetId() == externalMemoToggleId;
    if (memo)
        state.memosShown = !state.memosShown;
    else
        state.searchActive = !state.searchActive;
    updateMenuStates();
    Layout();
    ToolBarActionObserveable::notify(memo ? ToolBarAction::ON_MEMO_BUT : ToolBarAction::ON_SEARCH_BUT);
}

// The event is not read: both buttons are set from what the current stack allows now, whichever
// change was reported. Until both buttons exist the call does nothing.
void ToolBar::commandStackChanged(CommandStackEvent*)
{
    if (undoButton == nullptr || redoButton == nullptr)
        return;
    undoButton->Enable(CommandStack::canUndoCurrent());
    redoButton->Enable(CommandStack::canRedoCurrent());
    undoButton->Refresh();
    redoButton->Refresh();
}

void ToolBar::projectChanged(std::shared_ptr<ProjectEvent> event)
{
    const auto current = ProjectRegistry::getCurrentProject();
    // Events of projects other than the current one are dropped, so work in the background cannot
    // change this bar's menus.
    if (!event || current.get() != event->getProject())
        return;
    // Type 0 rereads the dirty flag and type 1 whether the project has content; other types change
    // nothing here.
    if (event->getType() == 0) {
        state.isDirty = current->isDirty();
        updateMenuStates();
    } else if (event->getType() == 1) {
        const bool content = !current->isEmpty();
        // Written without a refresh of its own. setExportEnabled may return early when its value
        // is unchanged, but setExportResultsEnabled goes through setState and always refreshes, so
        // the new hasContent reaches the menus.
        state.hasContent = content;
        setExportEnabled(content);
        // The frequency table's entry also waits for a code and a text: its
        // controller follows the registries.
        setExportResultsEnabled(content);
        setExportMemosEnabled(content);
        setExportAllTextsEnabled(content);
    }
}

void ToolBar::onBreakpointChanged(const BreakpointChange&)
{
    updateButtonSizes();
}

// Computes from the width class value, style, scale and the bar's present height, so a new height
// takes effect only when this runs again. The casts cut fractions off: a large gap of 8.06 becomes
// 8.
void ToolBar::updateButtonSizes()
{
    const int style = getElementStyle();
    const ToolBarSizes sizes = computeToolBarSizes(getValue(), style, GetSize().GetHeight(), getScale());
    resizeButtons(sizes.square, sizes.wide);
    for (wxSizerItem* item : edgeSpacers)
        setSpacerSize(item, edgeMargin());
    for (wxSizerItem* item : smallGaps)
        setSpacerSize(item, static_cast<int>(sizes.smallGap));
    for (wxSizerItem* item : largeGaps)
        setSpacerSize(item, static_cast<int>(sizes.largeGap));
    rescale();
    // Stored before the notification, because listeners of ICON_WIDTH_CHANGED may read the new
    // size through getIconWidth. The untruncated values are kept.
    state.buttonSize = sizes.square;
    state.wideButtonSize = sizes.wide;
    ToolBarActionObserveable::notify(ToolBarAction::ICON_WIDTH_CHANGED);
}

// Sizes are unscaled pixels; the rescale at the end makes each button apply the new base sizes.
void ToolBar::sizeButtons(const std::vector<QvButton*>& buttons, int minHeight, wxSize icon)
{
    for (QvButton* button : buttons) {
        button->setMinHeight(minHeight);
        button->setIconSize(BaseSize<wxSize>(icon));
        button->rescale();
    }
}

void ToolBar::resizeButtons(double square, double wide)
{
    const int side = static_cast<int>(square);
    sizeButtons(squareButtons, side, wxSize(side, side));
    sizeButtons(wideButtons, side, wxSize(static_cast<int>(wide), side));
}

void ToolBar::applyToolBarSize()
{
    // A width of -1 means no minimum width here. SetSize needs a real number instead, so the next
    // statement keeps the current width when the stored one is negative.
    SetMinSize(*toolBarSize);
    SetSize(wxSize(toolBarSize->GetWidth() < 0 ? GetSize().GetWidth() : toolBarSize->GetWidth(),
                   toolBarSize->GetHeight()));
}

void ToolBar::afterRescale()
{
    applyToolBarSize();
}

void ToolBar::updateLastFiles(const wxString& path, bool replaceNewest)
{
    if (lastFilesMenu->IsShown())
        lastFilesMenu->Close(false);
    // With nothing to replace the path is simply added.
    if (replaceNewest && !lastFilesMenu->getPaths().empty())
        lastFilesMenu->replaceMostRecent(path);
    else
        lastFilesMenu->addFile(path);
}

// Looks through both size groups and returns null for an unknown id. Undo, redo, memo and search
// are found under their command ids, the others under the constants of this class.
QvButton* ToolBar::getButton(int id) const
{
    for (QvButton* button : squareButtons) {
        if (button->GetId() == id)
            return button;
    }
    for (QvButton* button : wideButtons) {
        if (button->GetId() == id)
            return button;
    }
    return nullptr;
}

std::vector<QvMenuPopup*> ToolBar::getMenus() const
{
    return {mainMenu, lastFilesMenu, saveMenu, exportMenu};
}

// ---- The vertical twin.

namespace {

BaseSize<int> verticalGap(int base, int style0)
{
    return BaseSize<int>(base).setStyle0(style0);
}

} // namespace

// Passing false holds back the base class's init. Run from here, init reaches the overrides of
// this class, so layoutButtons builds the column and not the row.
VerticalToolBar::VerticalToolBar(wxWindow* parent, wxWindowID id) : ToolBar(parent, id, false)
{
    init();
    rescale();
}

// The gaps between buttons are fixed per style and not recorded in smallGaps or largeGaps, which
// stay empty for this bar. Only the top spacer is kept, because its size depends on the button
// size.
void VerticalToolBar::layoutButtons()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    topSpacer = addSpacer(column, 0);
    const auto add = [column](QvButton* button) { column->Add(button, 0, 0, 0); };
    const auto gap = [this, column](int base, int style0) { addSpacer(column, verticalGap(base, style0)); };
    add(mainButton);
    gap(20, 12);
    add(openButton);
    gap(6, 4);
    add(saveButton);
    gap(6, 4);
    add(exportButton);
    gap(20, 12);
    add(undoButton);
    gap(2, 1);
    add(redoButton);
    gap(20, 12);
    add(memoButton);
    gap(6, 4);
    add(searchButton);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(row, 2);
    row->Add(column, 1, 0);
    addSpacer(row, 2);
    addSpacer(row, 9);
    SetSizer(row);
}

// Needs the top spacer from layoutButtons, so init must have run. For a square of 24 the undo and
// redo icons become 24 wide and 24 / 1.28125 = 18.7, cut to 18, high; their minimum height stays
// 24.
void VerticalToolBar::resizeButtons(double square, double)
{
    const int side = static_cast<int>(square);
    sizeButtons(squareButtons, side, wxSize(side, side));
    // In the column undo and redo are as wide as the other icons, and lower.
    sizeButtons(wideButtons, side, wxSize(side, static_cast<int>(square / wideFactor)));
    // Takes the same heights as the horizontal bar, 32 in style 0 and 44 otherwise, so the first
    // button starts where a button centred in that bar would. A square of 21.75 in style 1 gives
    // (44 - 21.75) / 2 = 11.125, rounded up to 12.
    const int barHeight = BaseSize<int>(44).setStyle0(32).get(getElementStyle());
    setSpacerSize(topSpacer, static_cast<int>(std::ceil((barHeight - square) * 0.5)));
    rescale();
}
