/*
 * Keeps the summary's selection down to a single text, group or code and announces it to the
 * managers and the view. Requests from outside meet in applySelection, which compares the wanted
 * selection with the present one, picks the entity, puts it in the row and has updateControls
 * adapt the buttons. publishChange then sends the selection signals. The row holds the entity that
 * shownEntity reads back, so it has to be set before updateControls runs. Registry callbacks use
 * the same path to empty the panel when its entity is removed.
 */
#include "filters/SummaryFilter.h"

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/Group.h"
#include "data/Project.h"
#include "data/Text.h"
#include "filters/FilterItem.h"
#include "filters/data/ListUtils.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"
#include "filters/PanelTexts.h"

#include <wx/sizer.h>

namespace {
namespace summary_filter_detail {

// The texts and groups in selection order, then the codes.
std::vector<std::weak_ptr<Memoable>> candidates(const FilterData& data)
{
    // Codes come last, so when a request brings a new text or group together with a new code, the
    // text or group wins in applySelection.
    auto list = data.getItems();
    for (const auto& code : data.codesRef()) {
        auto locked = code.lock();
        list.push_back(locked ? std::weak_ptr<Memoable>(std::static_pointer_cast<Memoable>(locked))
                              : std::weak_ptr<Memoable>());
    }
    return list;
}

bool isAllMemoCode(const Code& code)
{
    auto project = code.getProject();
    return project && project->getAllMemoCode().get() == &code;
}

} // namespace summary_filter_detail
} // namespace

using filter_texts::textOf;

SummaryFilter* SummaryFilter::create(wxWindow* parent)
{
    // init() runs on the finished object, after the constructor; a panel made with the constructor
    // alone has no child controls yet.
    auto* filter = new SummaryFilter(parent);
    filter->init();
    filter->rescale();
    return filter;
}

SummaryFilter::SummaryFilter(wxWindow* parent)
    : wxPanel(parent, windowId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      PPISupport(this)
{
}

SummaryFilter::~SummaryFilter()
{
    // Ends the registration before the observation. Left to member destruction the order would be
    // the opposite, because observation is declared last.
    registration.reset();
    observation.reset();
}

void SummaryFilter::initElements()
{
    SetBackgroundColour(wxColour(236, 236, 236));
    codingsButton = new QvButton(this, codingsButtonId, wxString(), wxALIGN_CENTER);
    memosButton = new QvButton(this, memosButtonId, wxString(), wxALIGN_CENTER);
    commentsButton = new QvButton(this, commentsButtonId, wxString(), wxALIGN_CENTER);
    const std::pair<QvButton*, const char*> labels[] = {
        {codingsButton, "SUMMARY_CODINGS_BUT"}, {memosButton, "SUMMARY_MEMOS_BUT"}, {commentsButton, "SUMMARY_COMMENTS_BUT"}};
    for (const auto& [button, key] : labels) {
        button->setLabel(textOf(key), BUTTON_FONT, wxNullColour);
        button->setToggleable(true);
        button->setAutoSize(true);
    }
    fromItem = new FilterItem(this, FilterItem::withRemoveButton, std::weak_ptr<Memoable>());
    auto* showLabel = new QvLabel(this, textOf("SHOW"));
    auto* fromLabel = new QvLabel(this, textOf("FROM"));
    showLabel->setFontKind(FILTER_MAIN_FONT);
    fromLabel->setFontKind(FILTER_MAIN_FONT);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    for (QvButton* button : {codingsButton, memosButton, commentsButton}) {
        if (button != codingsButton)
            addSpacer(buttonRow, 9);
        button->setMinHeight(BaseSize<int>(44).setStyle0(32));
        buttonRow->Add(button, 0);
    }
    auto* left = new wxBoxSizer(wxVERTICAL);
    setBorder(left->Add(showLabel, 0, wxEXPAND | wxBOTTOM), BaseSize<int>(24).setStyle0(16));
    left->Add(buttonRow, 0, wxBOTTOM, wxSizerFlags::GetDefaultBorder());
    auto* right = new wxBoxSizer(wxVERTICAL);
    setBorder(right->Add(fromLabel, 0, wxEXPAND | wxBOTTOM), BaseSize<int>(24).setStyle0(16));
    right->Add(fromItem, 0, wxEXPAND | wxBOTTOM, wxSizerFlags::GetDefaultBorder());
    auto* main = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(main, 24);
    setBorder(main->Add(left, 1, wxEXPAND | wxTOP | wxBOTTOM), BaseSize<int>(32).setStyle0(24));
    addSpacer(main, 24);
    setBorder(main->Add(right, 1, wxEXPAND | wxTOP | wxBOTTOM), BaseSize<int>(32).setStyle0(24));
    addSpacer(main, 24);
    SetSizer(main);
    fromItem->Hide();
    // The toggles show the flags from the start, so a first click turns
    // "Coded passages" off as it looks it would.
    codingsButton->setToggled(data.showCodings);
    memosButton->setToggled(data.showMemos);
    commentsButton->setToggled(data.showComments);
}

void SummaryFilter::initConnections()
{
    for (int id : {memosButtonId, codingsButtonId, commentsButtonId})
        Bind(wxEVT_BUTTON, &SummaryFilter::onToggle, this, id);
    Bind(wxEVT_BUTTON, &SummaryFilter::onItemCommand, this, FilterItem::windowId);
    // The casts pick out the separate base interfaces of this one object, since each receiver
    // works with its own interface.
    observation = std::make_unique<RegistryObservation>(static_cast<CodeRegistryObserver*>(this),
                                                        static_cast<DocumentRegistryObserver*>(this),
                                                        static_cast<GroupRegistryObserver*>(this));
    registration = std::make_unique<FilterManagerRegistration>(static_cast<TextFilterDataInterface*>(this),
                                                               static_cast<CodeFilterDataInterface*>(this),
                                                               static_cast<GroupFilterDataInterface*>(this));
}

std::shared_ptr<Memoable> SummaryFilter::shownEntity() const
{
    return fromItem ? fromItem->getItem().lock() : nullptr;
}

bool SummaryFilter::applySelection(const FilterData& selection)
{
    // Entries the request has and the panel lacks. With A shown and A and B requested this is B,
    // which then replaces A; with several new ones the first is taken.
    const auto added =
        ListUtils::difference(summary_filter_detail::candidates(selection), summary_filter_detail::candidates(data));
    if (!added.empty()) {
        auto entity = added.front().lock();
        std::weak_ptr<Memoable> shown;
        if (auto text = std::dynamic_pointer_cast<Text>(entity)) {
            data.clear();
            data.setTexts(std::vector<std::weak_ptr<Text>>{text});
            // Goes back to the user's own choice, undoing what an all-memo code may have forced on
            // before.
            data.showMemos = memosChoice;
            shown = text;
        } else if (auto group = std::dynamic_pointer_cast<Group>(entity)) {
            data.clear();
            data.setGroups(std::vector<std::weak_ptr<Group>>{group});
            data.showMemos = memosChoice;
            shown = group;
        } else if (auto code = std::dynamic_pointer_cast<Code>(entity)) {
            data.clear();
            data.setCodes(std::vector<std::weak_ptr<Code>>{code});
            // The all-memo code turns memos on without touching memosChoice: with the choice off,
            // this code shows memos and the next text hides them again.
            data.showMemos = memosChoice || summary_filter_detail::isAllMemoCode(*code);
            shown = std::static_pointer_cast<Memoable>(code);
        } else {
            // An entity that is gone, or of another type, leaves the shown one in place and counts
            // as no change.
            data.showMemos = memosChoice;
            return false;
        }
        // updateControls finds the entity through this row, so the row must be filled first.
        fromItem->setItem(shown);
        updateControls();
        return true;
    }
    // Nothing new was asked for, so the request either repeats the shown entity or drops it. As
    // the panel holds one entity at most, a dropped entry empties it.
    const auto removed =
        ListUtils::difference(summary_filter_detail::candidates(data), summary_filter_detail::candidates(selection));
    data.showMemos = memosChoice;
    if (removed.empty())
        return false;
    data.clear();
    fromItem->setItem(std::weak_ptr<Memoable>());
    updateControls();
    return true;
}

void SummaryFilter::publishChange()
{
    // The buttons follow the data before anyone is told, because applySelection may have changed
    // showMemos without a click.
    commentsButton->setToggled(data.showComments);
    codingsButton->setToggled(data.showCodings);
    memosButton->setToggled(data.showMemos);
    notifyFilterSelectionChanged(*this, true, true);
}

void SummaryFilter::updateControls()
{
    // The shared pointer keeps the entity alive while the plain pointers below are in use; with an
    // empty row all the casts give null or false.
    const auto entity = shownEntity();
    const auto* code = dynamic_cast<const Code*>(entity.get());
    const bool group = dynamic_cast<const Group*>(entity.get()) != nullptr;
    const bool text = dynamic_cast<const Text*>(entity.get()) != nullptr;
    const bool allMemo = code && summary_filter_detail::isAllMemoCode(*code);
    fromItem->Show(text || group || code);
    // A null key hides the comments button, which happens for a text, for a code without children
    // and for the all-memo code. A code with sub-codes, a group and an empty row each get their
    // own label.
    const char* commentsKey = nullptr;
    if (code && code->hasChildren() && !allMemo)
        commentsKey = "SUMMARY_SUBCODE_COMMENTS_BUT";
    else if (group)
        commentsKey = "SUMMARY_GROUP_COMMENTS_BUT";
    else if (!entity || (!text && !code))
        commentsKey = "SUMMARY_COMMENTS_BUT";
    if (commentsKey)
        commentsButton->setLabel(textOf(commentsKey), BUTTON_FONT, wxNullColour);
    commentsButton->Show(commentsKey != nullptr);
    codingsButton->Show(!allMemo);
    memosButton->Show();
    Layout();
    fromItem->Refresh();
    // Sent from here too, so callers such as codeAdded that adapt the buttons without a new
    // selection need no announcement of their own.
    FilterActionObserveable::notify(FilterAction::FILTER_CHANGED);
}

void SummaryFilter::setData(const SummaryFilterData& newData)
{
    // Passes on the selection part alone; the show flags inside newData do not reach the panel's
    // toggles.
    applySelection(newData);
    publishChange();
}

void SummaryFilter::setFilterData(const FilterData& newData)
{
    // A selection that comes back unchanged, for example from a receiver of the announcement, ends
    // here instead of going round again.
    if (applySelection(newData))
        publishChange();
}

void SummaryFilter::setTexts(const std::vector<std::weak_ptr<Text>>& texts)
{
    // Starts from the present selection and swaps one list. With code C shown and text T
    // requested, the request holds T and C, T is the new entry, and T replaces C.
    FilterData request = getFilterData();
    request.setTexts(texts);
    setFilterData(request);
}

void SummaryFilter::setCodes(const CodeFilterData& codes)
{
    FilterData request = getFilterData();
    // Takes the list alone; the operator and the sub-code switch of the argument are not used.
    request.setCodes(codes.codes);
    setFilterData(request);
}

void SummaryFilter::setGroups(const std::vector<std::weak_ptr<Group>>& groups)
{
    FilterData request = getFilterData();
    request.setGroups(groups);
    setFilterData(request);
}

void SummaryFilter::reset()
{
    SummaryFilterData empty;
    empty.showCodings = false;
    setData(empty);
}

void SummaryFilter::onToggle(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case codingsButtonId:
        data.showCodings = codingsButton->isToggled();
        break;
    case memosButtonId:
        data.showMemos = memosButton->isToggled();
        // The one place where the choice is recorded, so a value forced by the all-memo code is
        // never mistaken for the user's.
        memosChoice = data.showMemos;
        break;
    case commentsButtonId:
        data.showComments = commentsButton->isToggled();
        break;
    default:
        return;
    }
    // The flag is stored in any case, but it is announced only when the data does not count as
    // empty.
    if (!getData().isEmpty())
        FilterActionObserveable::notify(FilterAction::FILTER_CHANGED);
}

void SummaryFilter::onItemCommand(wxCommandEvent& event)
{
    if (event.GetInt() == FilterItem::removeRequest)
        reset();
}

void SummaryFilter::codeAdded(Code* code)
{
    const auto* shown = dynamic_cast<const Code*>(shownEntity().get());
    // A first sub-code can bring up the comments button, which a code without children hides.
    if (shown && code && code->isDescendantOf(shown))
        updateControls();
}

void SummaryFilter::codeChanged(Code*, int)
{
    if (dynamic_cast<const Code*>(shownEntity().get()))
        updateControls();
}

void SummaryFilter::codeRemoving(Code* code)
{
    const auto entity = shownEntity();
    const auto* shown = dynamic_cast<const Code*>(entity.get());
    if (!shown || !code)
        return;
    // Losing the shown code empties the panel. Losing one of its descendants keeps the code shown
    // but changes its material, so the buttons are adapted now and codeRemoved announces once more
    // after the removal.
    if (code == shown) {
        setData(SummaryFilterData());
    } else if (code->isDescendantOf(shown)) {
        codeRemovalPending = true;
        updateControls();
    }
}

void SummaryFilter::codeRemoved(Code*)
{
    if (!codeRemovalPending)
        return;
    // Cleared before the notification, so a handler that leads back here does not announce a
    // second time.
    codeRemovalPending = false;
    FilterActionObserveable::notify(FilterAction::FILTER_CHANGED);
}

void SummaryFilter::documentRemoving(Document* document)
{
    const auto entity = shownEntity();
    const auto* text = dynamic_cast<const Text*>(entity.get());
    // Compared as Document pointers, since the registry reports the base type.
    if (text && document && static_cast<const Document*>(text) == document)
        setData(SummaryFilterData());
}

void SummaryFilter::groupRemoving(const Group::WeakPtr& group)
{
    const auto entity = shownEntity();
    const auto* shown = dynamic_cast<const Group*>(entity.get());
    if (shown && group.lock().get() == shown)
        setData(SummaryFilterData());
}

void SummaryFilter::groupChanged(const Group::WeakPtr&, int kind)
{
    // A change of members alters the material but not the buttons, so the announcement is enough.
    if (kind == GroupRegistryObserver::MEMBERS && dynamic_cast<const Group*>(shownEntity().get()))
        FilterActionObserveable::notify(FilterAction::FILTER_CHANGED);
}
