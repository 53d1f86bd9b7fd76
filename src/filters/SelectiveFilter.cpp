/*
 * Shows the selected texts, groups and codes in two columns of rows and tells listeners when the
 * selection changes. Everything on screen is derived from one FilterData member: setters, row
 * removals and registry callbacks change that first, then rebuild the column concerned and notify.
 * Texts and groups share the left column, codes have the right one, and the hint of an empty
 * column depends on what the other holds, so a change on one side also refreshes the other side's
 * hint. Showing or hiding a window takes effect on the layout through relayout(), which therefore
 * has to follow such changes.
 */
#include "filters/SelectiveFilter.h"

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/Group.h"
#include "data/Text.h"
#include "filters/FilterItem.h"
#include "filters/FilterRowCanvas.h"
#include "filters/data/CodeOperatorTexts.h"
#include "filters/data/ListUtils.h"
#include "gui/DropDownCtrl.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/QvCanvas.h"
#include "gui/QvLabel.h"
#include "filters/PanelTexts.h"

#include <wx/sizer.h>

namespace {
namespace selective_filter_detail {

// Captions, hints, row canvases and two of the buttons take the panel's own colour, so they do not
// stand out as boxes on it.
const wxColour panelBackground(236, 236, 236);
const wxColour scrollBarColour(207, 205, 210);

} // namespace selective_filter_detail
} // namespace

using filter_texts::textOf;

// The constructor makes no child windows, and methods such as setFilterData() use them without a
// check, so the filter is usable only after init(). The parent window owns the result, as with
// other wxWidgets children.
SelectiveFilter* SelectiveFilter::create(wxWindow* parent, const std::wstring& title)
{
    auto* filter = new SelectiveFilter(parent, title);
    filter->SetBackgroundColour(selective_filter_detail::panelBackground);
    filter->init();
    return filter;
}

SelectiveFilter::SelectiveFilter(wxWindow* parent, const std::wstring& title)
    : wxPanel(parent, windowId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      PPISupport(this), title(title)
{
}

SelectiveFilter::~SelectiveFilter()
{
    // Both handles are dropped in the destructor body, while the data and the child windows'
    // pointers still exist, rather than during member destruction, whose order depends on the
    // declarations.
    registration.reset();
    observation.reset();
}

void SelectiveFilter::initElements()
{
    using selective_filter_detail::panelBackground;
    textsCaption = new QvLabel(this, textOf("TEXT_MANAGER_LABEL"));
    codesCaption = new QvLabel(this, textOf("CODE_MANAGER_LABEL"));
    for (QvLabel* caption : {textsCaption, codesCaption}) {
        caption->SetBackgroundColour(panelBackground);
        caption->SetDoubleBuffered(true);
    }
    // Hints and rows are children of a panel of their own with its own sizer, so relayout() has to
    // lay out listsPanel as well as the filter itself.
    listsPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    listsPanel->SetBackgroundColour(panelBackground);
    textRows = new FilterRowCanvas(listsPanel, FilterItem::withRemoveButton, panelBackground);
    codeRows = new FilterRowCanvas(listsPanel, FilterItem::withRemoveButton, panelBackground);
    textsHint = new QvLabel(listsPanel, textOf("FILTER_ALL_TEXTS_LABEL"));
    codesHint = new QvLabel(listsPanel, textOf("FILTER_ALL_CODES_LABEL"));
    for (QvLabel* hint : {textsHint, codesHint}) {
        hint->setFontKind(FILTER_NORMAL_FONT);
        hint->SetBackgroundColour(panelBackground);
    }

    passagesAsCodingsButton = new QvButton(this, passagesAsCodingsButtonId, wxString(), wxALIGN_CENTER);
    withSubcodesButton = new QvButton(this, withSubcodesButtonId, wxString(), wxALIGN_CENTER);
    resetButton = new QvButton(this, resetButtonId, wxString(), wxALIGN_CENTER);
    passagesAsCodingsButton->setLabel(textOf("PASSAGES_AS_CODINGS"), BUTTON_FONT, wxNullColour);
    withSubcodesButton->setLabel(textOf("WITH_SUBCODES"), BUTTON_FONT, wxNullColour);
    resetButton->setLabel(textOf("RESET_FILTER"), BUTTON_FONT, wxNullColour);
    withSubcodesButton->setNormalBackground(panelBackground);
    resetButton->setNormalBackground(panelBackground);
    // The button keeps a pressed state: onCommand() reads it into data.withSubcodes, and
    // rebuildCodeRows() sets it back from there.
    withSubcodesButton->setToggleable(true);
    // Has to come last, since the sizers take the windows made above.
    layoutPanel();
}

void SelectiveFilter::layoutPanel()
{
    textsCaption->setFontKind(FILTER_MAIN_FONT);
    codesCaption->setFontKind(FILTER_MAIN_FONT);
    for (FilterRowCanvas* rows : {textRows, codeRows}) {
        rows->setScrollBarThickness(BaseSize<int>(16).setStyle0(12), BaseSize<int>(8).setStyle0(6));
        rows->setScrollBarColour(selective_filter_detail::scrollBarColour);
    }
    auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
    captionRow->Add(textsCaption, 1);
    addSpacer(captionRow, BaseSize<int>(8).setStyle0(4));
    captionRow->Add(codesCaption, 1);

    // Each column: its hint while it is empty, else its rows.
    auto* listsRow = new wxBoxSizer(wxHORIZONTAL);
    // A sizer skips hidden windows, so hint and rows can sit in the same column and whichever is
    // shown gets the space.
    for (auto [hint, rows] : {std::pair{textsHint, textRows}, std::pair{codesHint, codeRows}}) {
        auto* columnSizer = new wxBoxSizer(wxVERTICAL);
        addSpacer(columnSizer, BaseSize<int>(14).setStyle0(9));
        columnSizer->Add(hint, 0, wxEXPAND);
        // With wxFIXED_MINSIZE the sizer does not ask the canvas for its best size again, so a
        // long list scrolls instead of demanding a taller column.
        columnSizer->Add(rows, 1, wxEXPAND | wxFIXED_MINSIZE);
        // True only in the second pass, which puts the gap between the two columns and not before
        // the first.
        if (rows == codeRows)
            addSpacer(listsRow, BaseSize<int>(8).setStyle0(4));
        listsRow->Add(columnSizer, 1, wxEXPAND);
    }
    listsPanel->SetSizer(listsRow);

    buttonRowSizer = new wxBoxSizer(wxHORIZONTAL);
    // The stretching spacer takes the free width and so keeps the buttons at the right edge. The
    // gap of 9 belongs to each button's own sizer item and vanishes with the button when it is
    // hidden.
    buttonRowSizer->AddStretchSpacer(1);
    buttonRowSizer->Add(passagesAsCodingsButton, 0, wxRIGHT, 9);
    buttonRowSizer->Add(withSubcodesButton, 0, wxRIGHT, 9);
    buttonRowSizer->Add(resetButton, 0);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(captionRow, 0, wxEXPAND);
    addSpacer(column, BaseSize<int>(24).setStyle0(16));
    column->Add(listsPanel, 1, wxEXPAND);
    addSpacer(column, BaseSize<int>(24).setStyle0(16));
    // wxRIGHT only names the side here; the width comes from setBorder().
    setBorder(column->Add(buttonRowSizer, 0, wxEXPAND | wxRIGHT), BaseSize<int>(16).setStyle0(12));
    SetSizer(column);
    rescale();
}

void SelectiveFilter::initConnections()
{
    for (int id : {resetButtonId, withSubcodesButtonId, passagesAsCodingsButtonId})
        Bind(wxEVT_BUTTON, &SelectiveFilter::onCommand, this, id);
    // Bound on the panel by id and not on the control, because updateOperatorChoice() destroys and
    // recreates the control; command events travel up from it to this panel.
    Bind(wxEVT_TEXT, &SelectiveFilter::onCommand, this, operatorChoiceId);
    registration = std::make_unique<FilterManagerRegistration>(static_cast<TextFilterDataInterface*>(this),
                                                               static_cast<CodeFilterDataInterface*>(this),
                                                               static_cast<GroupFilterDataInterface*>(this));
    Bind(wxEVT_BUTTON, &SelectiveFilter::onItemCommand, this, FilterItem::windowId);
    // Observing starts at the end of the set-up, because the callbacks rebuild rows and show or
    // hide buttons that must exist by then.
    observation = std::make_unique<RegistryObservation>(static_cast<CodeRegistryObserver*>(this),
                                                        static_cast<DocumentRegistryObserver*>(this),
                                                        static_cast<GroupRegistryObserver*>(this));
}

void SelectiveFilter::relayout()
{
    // Only a window shown or hidden moves the others; the rows repaint by
    // themselves, so an unchanged set spares the layout of the whole panel.
    std::vector<bool> shown;
    // IsShown() gives each window's own flag, even while a parent is hidden, so the comparison
    // also works for a filter that is not on screen. The order of the list matters only in that it
    // stays the same from call to call.
    for (wxWindow* window : std::initializer_list<wxWindow*>{textsHint, codesHint, textRows, codeRows,
                                                             passagesAsCodingsButton, withSubcodesButton, resetButton})
        shown.push_back(window->IsShown());
    // Before the first layout shownWhenLaidOut is empty and differs from the seven flags, so the
    // first call does lay out. Later, choosing a first text flips the flags of textsHint and
    // textRows, while a second text changes none and returns here.
    if (shown == shownWhenLaidOut)
        return;
    shownWhenLaidOut = std::move(shown);
    listsPanel->Layout();
    Layout();
    Refresh();
}

// Brings the windows into line with the data without notifying anyone; reset(), which onCommand()
// calls before it, does its own notifying.
void SelectiveFilter::refreshAll()
{
    updateResetButton();
    rebuildTextRows();
    rebuildCodeRows();
    relayout();
}

int SelectiveFilter::getCodeRowsMade() const
{
    return codeRows->getRowsMade();
}

void SelectiveFilter::rebuildTextRows()
{
    // A single group is enough to show the rows, even with no text chosen directly.
    const bool none = data.isTextListEmpty() && data.isGroupListEmpty();
    textRows->sync(FilterRowCanvas::itemList, data.itemsRef());
    textsHint->Show(none);
    textRows->Show(!none);
    if (none) {
        updateTextsHint();
        textsCaption->setText(textOf("TEXT_MANAGER_LABEL"));
    } else {
        updateTextsCaption();
    }
    // This button depends on texts and groups too. It is updated before relayout(), which would
    // otherwise miss its change.
    updatePassagesAsCodingsButton();
    relayout();
}

void SelectiveFilter::rebuildCodeRows()
{
    ++codeRowsBuilds;
    const bool none = data.isCodeListEmpty();
    // Comes before the sync, so that the canvas already has the right window, or none, to place
    // after the first row.
    updateOperatorChoice();
    codeRows->sync(FilterRowCanvas::codeList, data.codesRef());
    codesHint->Show(none);
    codeRows->Show(!none);
    if (none) {
        updateCodesHint();
        codesCaption->setText(textOf("CODE_MANAGER_LABEL"));
    } else {
        codesCaption->setText(textOf("CODE_MANAGER_LABEL") + " (" + std::to_string(data.codesRef().size()) + ")");
    }
    // The data may have been replaced from outside, so the button follows it and not its last
    // click.
    withSubcodesButton->setToggled(data.withSubcodes);
    updateWithSubcodesButton();
    updatePassagesAsCodingsButton();
    relayout();
}

void SelectiveFilter::updateOperatorChoice()
{
    // An operator needs two codes to combine; below that the control goes away.
    if (data.codesRef().size() < 2) {
        if (operatorChoice) {
            // The canvas lets go of the control before it is destroyed, and the options are
            // cleared after it, because the control was given raw pointers to them.
            codeRows->setWindowAfterFirst(FilterRowCanvas::codeList, nullptr);
            operatorChoice->Destroy();
            operatorChoice = nullptr;
            operatorOptions.clear();
        }
        return;
    }
    // The choice stays while two codes or more do; it follows the operator.
    if (operatorChoice) {
        for (DropDownOption* option : operatorChoice->getOptions())
            if (const auto* op = TypedDropDownOption<CodeFilterOperator>::valueOf(option);
                op && *op == data.codeOperator && option != operatorChoice->getSelectedOption())
                operatorChoice->selectOption(option, false);
        return;
    }
    DropDownOption* preselected = nullptr;
    std::vector<DropDownOption*> options;
    for (CodeFilterOperator op : {CodeFilterOperator::OR, CodeFilterOperator::AND, CodeFilterOperator::NAND}) {
        // operatorOptions owns the options and the control gets plain pointers. Each option is
        // allocated separately, so its address holds while the vector grows.
        operatorOptions.push_back(
            std::make_unique<TypedDropDownOption<CodeFilterOperator>>(codeOperatorChoiceText(op), wxString(), op));
        options.push_back(operatorOptions.back().get());
        if (op == data.codeOperator)
            preselected = options.back();
    }
    operatorChoice = new DropDownCtrl(codeRows->getCanvas(), operatorChoiceId, options, preselected,
                                      BaseSize<int>(44).setStyle0(32));
    operatorChoice->initElements();
    operatorChoice->initConnections();
    operatorChoice->postInit();
    operatorChoice->setButtonIconSize(BaseSize<wxSize>(18, 18).setStyle0(14, 14));
    operatorChoice->setFontKind(ENTITY_FONT);
    // Handed to the canvas only when fully set up. Being a child of that canvas, it sits among the
    // code rows.
    codeRows->setWindowAfterFirst(FilterRowCanvas::codeList, operatorChoice);
}

// With nothing chosen on either side the hint is FILTER_TEXTS_AND_GROUPS; once a code is chosen it
// becomes FILTER_ALL_TEXTS_LABEL. Changes to the codes therefore have to call this too.
void SelectiveFilter::updateTextsHint()
{
    if (textsHint)
        textsHint->setText(textOf(data.isCodeListEmpty() ? "FILTER_TEXTS_AND_GROUPS" : "FILTER_ALL_TEXTS_LABEL"));
}

void SelectiveFilter::updateCodesHint()
{
    if (codesHint)
        codesHint->setText(textOf(data.isTextListEmpty() ? "FILTER_CODES" : "FILTER_ALL_CODES_LABEL"));
}

// The count can change while the rows stay the same: groupChanged() calls this when the members of
// a selected group change.
void SelectiveFilter::updateTextsCaption()
{
    textsCaption->setText(textOf("TEXT_MANAGER_LABEL") + " (" + std::to_string(data.countAllTexts()) + ")");
}

void SelectiveFilter::updateResetButton()
{
    resetButton->Show(!data.isEmpty());
}

void SelectiveFilter::updateWithSubcodesButton()
{
    // Depends on the code tree as well as on the selection, which is why codeAdded() and
    // codeRemoved() ask again.
    const bool show = Code::anyHasChildren(data.codesRef());
    if (show == withSubcodesButton->IsShown())
        return;
    withSubcodesButton->Show(show);
    relayout();
}

void SelectiveFilter::updatePassagesAsCodingsButton()
{
    // Needs a code plus something to combine it with. One code alone hides the button; two codes,
    // or one code and one group, show it, provided both state flags are set.
    const bool show = state.passagesAsCodingsAllowed && state.resultAvailable && !data.isCodeListEmpty()
                      && (data.codesRef().size() > 1 || !data.isTextListEmpty() || !data.isGroupListEmpty());
    passagesAsCodingsButton->Show(show);
}

void SelectiveFilter::notifySelectionChanged(bool textsAndGroups, bool codes)
{
    notifyFilterSelectionChanged(*this, textsAndGroups, codes);
}

void SelectiveFilter::setActive(bool active)
{
    switchFilterActive(*this, state.active, active);
}

void SelectiveFilter::setFilterData(const FilterData& newData)
{
    // Equal data ends here without a notification, so a listener that hands the same selection
    // back does not start another round.
    if (newData == data)
        return;
    // Replaced as a whole before either column is rebuilt, since each hint looks at the other
    // column's data.
    data = newData;
    updateResetButton();
    rebuildTextRows();
    rebuildCodeRows();
    relayout();
    notifySelectionChanged(true, true);
}

void SelectiveFilter::setTexts(const std::vector<std::weak_ptr<Text>>& texts)
{
    // When takeTexts() returns false, nothing is rebuilt and nobody is notified.
    if (data.takeTexts(texts))
        showTextSelection();
}

void SelectiveFilter::setGroups(const std::vector<std::weak_ptr<Group>>& groups)
{
    if (data.takeGroups(groups))
        showTextSelection();
}

void SelectiveFilter::showTextSelection()
{
    updateResetButton();
    rebuildTextRows();
    // The text rows are rebuilt above, but the hint in the code column also depends on whether
    // texts are chosen.
    updateCodesHint();
    relayout();
    notifySelectionChanged(true, false);
}

void SelectiveFilter::setCodes(const CodeFilterData& codes)
{
    if (!data.takeCodes(codes))
        return;
    updateResetButton();
    rebuildCodeRows();
    updateTextsHint();
    relayout();
    notifySelectionChanged(false, true);
}

void SelectiveFilter::reset()
{
    // Both answers are taken before anything is cleared; they decide which notifications go out.
    // An empty selection sends none at all.
    const bool textsOrGroups = !data.isTextListEmpty() || !data.isGroupListEmpty();
    const bool codes = !data.isCodeListEmpty();
    if (!textsOrGroups && !codes)
        return;
    if (textsOrGroups) {
        data.clearTexts();
        data.clearGroups();
        rebuildTextRows();
        // Sent while the codes are still in the data, so a listener that reads the whole selection
        // here may see the old codes. Texts and groups are both announced even if only one of them
        // had entries.
        TextFilterActionObserveable::notify(TextFilterAction::TEXT_SELECTION_CHANGED);
        GroupFilterActionObserveable::notify(GroupFilterAction::GROUP_SELECTION_CHANGED);
    }
    if (codes) {
        data.clearCodes();
        rebuildCodeRows();
        CodeFilterActionObserveable::notify(CodeFilterAction::CODE_SELECTION_CHANGED);
    }
    // The hints of both columns and Clear follow the empty selection, however
    // the reset was asked for.
    updateTextsHint();
    updateCodesHint();
    updateResetButton();
    relayout();
    // Comes last, when both columns are empty and the hints and buttons agree with that.
    FilterActionObserveable::notify(FilterAction::FILTER_CHANGED);
}

void SelectiveFilter::setPassagesAsCodingsAllowed(bool allowed)
{
    if (state.passagesAsCodingsAllowed == allowed)
        return;
    state.passagesAsCodingsAllowed = allowed;
    updatePassagesAsCodingsButton();
    // Only the button row is arranged here. shownWhenLaidOut stays as it was, so the next
    // relayout() notices a changed button and lays out the whole panel.
    buttonRowSizer->Layout();
}

void SelectiveFilter::setResultAvailable(bool available)
{
    if (state.resultAvailable == available)
        return;
    state.resultAvailable = available;
    updatePassagesAsCodingsButton();
    Layout();
}

BaseSize<int> SelectiveFilter::getHeaderHeight()
{
    // Guards the division below against a scale of zero.
    const double factor = getScale() > 0 ? getScale() : 1.0;
    // Turns the caption's height on screen back into an unscaled one. At scale 1.5 a caption of 30
    // pixels counts as 20, which gives 20 + 64 = 84, or 20 + 48 = 68 for style 0.
    const int caption = static_cast<int>(textsCaption->GetSize().y / factor);
    return BaseSize<int>(caption + 2 * 32).setStyle0(caption + 2 * 24);
}

void SelectiveFilter::onCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case resetButtonId:
        reset();
        refreshAll();
        break;
    case withSubcodesButtonId:
        // The rows list the selected codes themselves, so this changes what the selection covers
        // but needs no rebuild.
        data.withSubcodes = withSubcodesButton->isToggled();
        notifySelectionChanged(false, true);
        break;
    case operatorChoiceId:
        if (operatorChoice) {
            if (const auto* op = TypedDropDownOption<CodeFilterOperator>::valueOf(operatorChoice->getSelectedOption()))
                data.codeOperator = *op;
            notifySelectionChanged(false, true);
        }
        break;
    case passagesAsCodingsButtonId:
        SelectiveFilterActionObserveable::notify(SelectiveFilterAction::PASSAGES_AS_CODING);
        break;
    default:
        break;
    }
}

void SelectiveFilter::onItemCommand(wxCommandEvent& event)
{
    if (event.GetInt() != FilterItem::removeRequest)
        return;
    // The result says which column lost the entry, so only that one is rebuilt; the other gets
    // just its hint refreshed.
    switch (data.removeEntity(filterRowEntity(event).lock())) {
    case FilterData::RemovedFrom::TEXTS_AND_GROUPS:
        rebuildTextRows();
        updateCodesHint();
        notifySelectionChanged(true, false);
        break;
    case FilterData::RemovedFrom::CODES:
        rebuildCodeRows();
        updateTextsHint();
        notifySelectionChanged(false, true);
        break;
    case FilterData::RemovedFrom::NOTHING:
        break;
    }
    updateResetButton();
    // The rebuild has already laid out the panel, but the reset button may have been hidden since
    // then.
    relayout();
}

void SelectiveFilter::codeAdded(Code* code)
{
    // Once for each selected code it widens.
    for (int below = code ? data.countSelectedAncestors(*code) : 0; below > 0; --below) {
        rebuildCodeRows();
        notifySelectionChanged(false, true);
    }
    updateWithSubcodesButton();
}

void SelectiveFilter::codeChanged(Code*, int kind)
{
    // New or lost children alter what the filter covers only while subcodes are included. The code
    // itself is not looked at, so a change below an unselected code also notifies.
    if (kind == CodeRegistryObserver::CHILDREN && data.withSubcodes) {
        rebuildCodeRows();
        notifySelectionChanged(false, true);
    }
}

void SelectiveFilter::codeRemoving(Code* code)
{
    // A code that was not selected leaves rows and listeners alone.
    if (!data.removeCode(static_cast<const Code*>(code)))
        return;
    rebuildCodeRows();
    updateTextsHint();
    updateResetButton();
    notifySelectionChanged(false, true);
}

void SelectiveFilter::codeRemoved(Code*)
{
    // Needed even when codeRemoving() returned early: the removed code may not have been selected
    // but may have been the last child of one that was.
    updateWithSubcodesButton();
}

void SelectiveFilter::documentRemoving(Document* document)
{
    auto text = std::dynamic_pointer_cast<Text>(DocumentRegistry::getSharedDocument(document));
    // The cast gives null for a document that is not a Text, so other kinds of document end here,
    // as do texts that were not selected.
    if (!text || !data.removeText(text))
        return;
    rebuildTextRows();
    updateCodesHint();
    updateResetButton();
    relayout();
    notifySelectionChanged(true, false);
}

void SelectiveFilter::groupRemoving(const Group::WeakPtr& group)
{
    if (!data.removeGroup(group))
        return;
    rebuildTextRows();
    updateResetButton();
    relayout();
    notifySelectionChanged(true, false);
}

void SelectiveFilter::groupChanged(const Group::WeakPtr& group, int kind)
{
    // The group stays selected and keeps its row, so only the count, the button and the listeners
    // need to hear of its new members.
    if (kind != GroupRegistryObserver::MEMBERS || !ListUtils::contains(group, data.groupsRef()))
        return;
    updateTextsCaption();
    updatePassagesAsCodingsButton();
    notifySelectionChanged(true, false);
}
