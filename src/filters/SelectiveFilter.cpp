#include "filters/SelectiveFilter.h"

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/Group.h"
#include "data/Text.h"
#include "filters/FilterItem.h"
#include "filters/FilterRowList.h"
#include "filters/data/CodeOperatorTexts.h"
#include "filters/data/ListUtils.h"
#include "gui/DropDownCtrl.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"
#include "gui/QvScrollPanel.h"
#include "gui/ScrollPanelWindow.h"
#include "filters/PanelTexts.h"

#include <wx/sizer.h>
#include <wx/wupdlock.h>

namespace {
namespace selective_filter_detail {

const wxColour panelBackground(236, 236, 236);
const wxColour scrollBarColour(207, 205, 210);

} // namespace selective_filter_detail
} // namespace

using filter_texts::textOf;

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
    listsPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    listsPanel->SetBackgroundColour(panelBackground);
    textsScrollPanel = new QvScrollPanel(listsPanel, wxID_ANY, 144);
    codesScrollPanel = new QvScrollPanel(listsPanel, wxID_ANY, 144);
    for (QvScrollPanel* scroll : {textsScrollPanel, codesScrollPanel}) {
        scroll->SetDoubleBuffered(true);
        scroll->SetBackgroundColour(panelBackground);
        scroll->getContentPanel()->SetBackgroundColour(panelBackground);
    }
    textRowsWindow = textsScrollPanel->getContentPanel();
    codeRowsWindow = codesScrollPanel->getContentPanel();

    passagesAsCodingsButton = new QvButton(this, passagesAsCodingsButtonId, wxString(), wxALIGN_CENTER);
    withSubcodesButton = new QvButton(this, withSubcodesButtonId, wxString(), wxALIGN_CENTER);
    resetButton = new QvButton(this, resetButtonId, wxString(), wxALIGN_CENTER);
    passagesAsCodingsButton->setLabel(textOf("PASSAGES_AS_CODINGS"), BUTTON_FONT, wxNullColour);
    withSubcodesButton->setLabel(textOf("WITH_SUBCODES"), BUTTON_FONT, wxNullColour);
    resetButton->setLabel(textOf("RESET_FILTER"), BUTTON_FONT, wxNullColour);
    withSubcodesButton->setNormalBackground(panelBackground);
    resetButton->setNormalBackground(panelBackground);
    withSubcodesButton->setToggleable(true);
    layoutPanel();
}

void SelectiveFilter::layoutPanel()
{
    textsCaption->setFontKind(FILTER_MAIN_FONT);
    codesCaption->setFontKind(FILTER_MAIN_FONT);
    for (QvScrollPanel* scroll : {textsScrollPanel, codesScrollPanel}) {
        scroll->setScrollBarThickness(BaseSize<int>(16).setStyle0(12), BaseSize<int>(8).setStyle0(6));
        scroll->setScrollBarColour(selective_filter_detail::scrollBarColour);
    }
    auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
    captionRow->Add(textsCaption, 1);
    addSpacer(captionRow, BaseSize<int>(8).setStyle0(4));
    captionRow->Add(codesCaption, 1);

    textRowsSizer = new wxBoxSizer(wxVERTICAL);
    codeRowsSizer = new wxBoxSizer(wxVERTICAL);
    textRowsWindow->SetSizer(textRowsSizer);
    codeRowsWindow->SetSizer(codeRowsSizer);
    textRows = std::make_unique<FilterRowList>(textRowsWindow, textRowsSizer, *this, BaseSize<int>(4).setStyle0(2));
    codeRows = std::make_unique<FilterRowList>(codeRowsWindow, codeRowsSizer, *this, BaseSize<int>(4).setStyle0(2));

    auto* listsRow = new wxBoxSizer(wxHORIZONTAL);
    listsRow->Add(textsScrollPanel, 1, wxEXPAND | wxFIXED_MINSIZE);
    addSpacer(listsRow, BaseSize<int>(8).setStyle0(4));
    listsRow->Add(codesScrollPanel, 1, wxEXPAND | wxFIXED_MINSIZE);
    listsPanel->SetSizer(listsRow);

    buttonRowSizer = new wxBoxSizer(wxHORIZONTAL);
    buttonRowSizer->AddStretchSpacer(1);
    buttonRowSizer->Add(passagesAsCodingsButton, 0, wxRIGHT, 9);
    buttonRowSizer->Add(withSubcodesButton, 0, wxRIGHT, 9);
    buttonRowSizer->Add(resetButton, 0);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(captionRow, 0, wxEXPAND);
    addSpacer(column, BaseSize<int>(24).setStyle0(16));
    column->Add(listsPanel, 1, wxEXPAND);
    addSpacer(column, BaseSize<int>(24).setStyle0(16));
    setBorder(column->Add(buttonRowSizer, 0, wxEXPAND | wxRIGHT), BaseSize<int>(16).setStyle0(12));
    SetSizer(column);
    rescale();
}

void SelectiveFilter::initConnections()
{
    for (int id : {resetButtonId, withSubcodesButtonId, passagesAsCodingsButtonId})
        Bind(wxEVT_BUTTON, &SelectiveFilter::onCommand, this, id);
    Bind(wxEVT_TEXT, &SelectiveFilter::onCommand, this, operatorChoiceId);
    registration = std::make_unique<FilterManagerRegistration>(static_cast<TextFilterDataInterface*>(this),
                                                               static_cast<CodeFilterDataInterface*>(this),
                                                               static_cast<GroupFilterDataInterface*>(this));
    Bind(wxEVT_BUTTON, &SelectiveFilter::onItemCommand, this, FilterItem::windowId);
    observation = std::make_unique<RegistryObservation>(static_cast<CodeRegistryObserver*>(this),
                                                        static_cast<DocumentRegistryObserver*>(this),
                                                        static_cast<GroupRegistryObserver*>(this));
}

void SelectiveFilter::relayout()
{
    Layout();
    Refresh();
}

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
    wxWindowUpdateLocker freeze(this);
    if (data.isTextListEmpty() && data.isGroupListEmpty()) {
        textRows->clear();
        if (!textsHint) {
            textRowsSizer->Clear(true);
            textsHint = new QvLabel(textRowsWindow, textOf("FILTER_ALL_TEXTS_LABEL"));
            textsHint->setFontKind(FILTER_NORMAL_FONT);
            addSpacer(textRowsSizer, BaseSize<int>(14).setStyle0(9));
            textRowsSizer->Add(textsHint, 0, wxEXPAND);
        }
        updateTextsHint();
        textsCaption->setText(textOf("TEXT_MANAGER_LABEL"));
    } else {
        if (textsHint) {
            textRowsSizer->Clear(true);
            textsHint = nullptr;
        }
        textRows->sync(data.itemsRef());
        updateTextsCaption();
    }
    updatePassagesAsCodingsButton();
    textsScrollPanel->updateLayout();
}

void SelectiveFilter::rebuildCodeRows()
{
    ++codeRowsBuilds;
    wxWindowUpdateLocker freeze(this);
    if (operatorChoice) {
        codeRowsSizer->Detach(operatorChoice);
        operatorChoice->Destroy();
        operatorChoice = nullptr;
    }
    operatorOptions.clear();
    if (data.isCodeListEmpty()) {
        codeRows->clear();
        if (!codesHint) {
            codeRowsSizer->Clear(true);
            codesHint = new QvLabel(codeRowsWindow, textOf("FILTER_ALL_CODES_LABEL"));
            codesHint->setFontKind(FILTER_NORMAL_FONT);
            addSpacer(codeRowsSizer, BaseSize<int>(14).setStyle0(9));
            codeRowsSizer->Add(codesHint, 0, wxEXPAND);
        }
        updateCodesHint();
        codesCaption->setText(textOf("CODE_MANAGER_LABEL"));
    } else {
        if (codesHint) {
            codeRowsSizer->Clear(true);
            codesHint = nullptr;
        }
        createOperatorChoice();
        codeRows->sync(data.codesRef(), operatorChoice);
        codesCaption->setText(textOf("CODE_MANAGER_LABEL") + " (" + std::to_string(data.codesRef().size()) + ")");
    }
    withSubcodesButton->setToggled(data.withSubcodes);
    updateWithSubcodesButton();
    updatePassagesAsCodingsButton();
    codesScrollPanel->updateLayout();
}

void SelectiveFilter::createOperatorChoice()
{
    if (data.codesRef().size() < 2)
        return;
    DropDownOption* preselected = nullptr;
    std::vector<DropDownOption*> options;
    for (CodeFilterOperator op : {CodeFilterOperator::OR, CodeFilterOperator::AND, CodeFilterOperator::NAND}) {
        operatorOptions.push_back(
            std::make_unique<TypedDropDownOption<CodeFilterOperator>>(codeOperatorChoiceText(op), wxString(), op));
        options.push_back(operatorOptions.back().get());
        if (op == data.codeOperator)
            preselected = options.back();
    }
    operatorChoice = new DropDownCtrl(codeRowsWindow, operatorChoiceId, options, preselected, BaseSize<int>(44).setStyle0(32));
    operatorChoice->initElements();
    operatorChoice->initConnections();
    operatorChoice->postInit();
    operatorChoice->setButtonIconSize(BaseSize<wxSize>(18, 18).setStyle0(14, 14));
    operatorChoice->setFontKind(ENTITY_FONT);
}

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
    const bool show = Code::anyHasChildren(data.codesRef());
    if (show == withSubcodesButton->IsShown())
        return;
    withSubcodesButton->Show(show);
    relayout();
}

void SelectiveFilter::updatePassagesAsCodingsButton()
{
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
    if (newData == data)
        return;
    data = newData;
    updateResetButton();
    rebuildTextRows();
    rebuildCodeRows();
    relayout();
    notifySelectionChanged(true, true);
}

void SelectiveFilter::setTexts(const std::vector<std::weak_ptr<Text>>& texts)
{
    if (ListUtils::sameEntries(data.textsRef(), texts))
        return;
    data.setTexts(texts);
    updateResetButton();
    rebuildTextRows();
    updateCodesHint();
    relayout();
    notifySelectionChanged(true, false);
}

void SelectiveFilter::setGroups(const std::vector<std::weak_ptr<Group>>& groups)
{
    if (ListUtils::sameEntries(data.groupsRef(), groups))
        return;
    data.setGroups(groups);
    updateResetButton();
    rebuildTextRows();
    updateCodesHint();
    relayout();
    notifySelectionChanged(true, false);
}

void SelectiveFilter::setCodes(const CodeFilterData& codes)
{
    if (ListUtils::sameEntries(data.codesRef(), codes.codes) && codes.withSubcodes == data.withSubcodes
        && codes.codeOperator == data.codeOperator)
        return;
    data.setCodes(codes.codes);
    data.codeOperator = codes.codeOperator;
    data.withSubcodes = codes.withSubcodes;
    updateResetButton();
    rebuildCodeRows();
    updateTextsHint();
    relayout();
    notifySelectionChanged(false, true);
}

void SelectiveFilter::reset()
{
    const bool textsOrGroups = !data.isTextListEmpty() || !data.isGroupListEmpty();
    const bool codes = !data.isCodeListEmpty();
    if (!textsOrGroups && !codes)
        return;
    if (textsOrGroups) {
        data.clearTexts();
        data.clearGroups();
        rebuildTextRows();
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
    FilterActionObserveable::notify(FilterAction::FILTER_CHANGED);
}

void SelectiveFilter::setPassagesAsCodingsAllowed(bool allowed)
{
    if (state.passagesAsCodingsAllowed == allowed)
        return;
    state.passagesAsCodingsAllowed = allowed;
    updatePassagesAsCodingsButton();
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
    const double factor = getScale() > 0 ? getScale() : 1.0;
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
    auto* row = dynamic_cast<FilterItem*>(event.GetEventObject());
    if (!row || event.GetInt() != FilterItem::removeRequest)
        return;
    if (const auto entity = row->getItem().lock()) {
        if (auto text = std::dynamic_pointer_cast<Text>(entity)) {
            data.removeText(text);
            rebuildTextRows();
            updateCodesHint();
            notifySelectionChanged(true, false);
        } else if (auto code = std::dynamic_pointer_cast<Code>(entity)) {
            data.removeCode(std::weak_ptr<Code>(code));
            rebuildCodeRows();
            updateTextsHint();
            notifySelectionChanged(false, true);
        } else if (auto group = std::dynamic_pointer_cast<Group>(entity)) {
            data.removeGroup(group);
            rebuildTextRows();
            updateCodesHint();
            notifySelectionChanged(true, false);
        }
    }
    updateResetButton();
    relayout();
}

void SelectiveFilter::codeAdded(Code* code)
{
    if (data.withSubcodes && code) {
        for (const auto& entry : data.getCodes()) {
            auto selected = entry.lock();
            if (selected && code->isDescendantOf(selected.get())) {
                rebuildCodeRows();
                notifySelectionChanged(false, true);
            }
        }
    }
    updateWithSubcodesButton();
}

void SelectiveFilter::codeChanged(Code*, int kind)
{
    if (kind == CodeRegistryObserver::CHILDREN && data.withSubcodes) {
        rebuildCodeRows();
        notifySelectionChanged(false, true);
    }
}

void SelectiveFilter::codeRemoving(Code* code)
{
    if (!data.removeCode(static_cast<const Code*>(code)))
        return;
    rebuildCodeRows();
    updateTextsHint();
    updateResetButton();
    notifySelectionChanged(false, true);
}

void SelectiveFilter::codeRemoved(Code*)
{
    updateWithSubcodesButton();
}

void SelectiveFilter::documentRemoving(Document* document)
{
    auto text = std::dynamic_pointer_cast<Text>(DocumentRegistry::getSharedDocument(document));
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
    if (kind != GroupRegistryObserver::MEMBERS || !ListUtils::contains(group, data.groupsRef()))
        return;
    updateTextsCaption();
    updatePassagesAsCodingsButton();
    notifySelectionChanged(true, false);
}
