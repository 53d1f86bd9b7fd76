/*
 * Builds the pins of the board, each a header element above an editor, and keeps them in step with
 * the project. createPin() picks the kind by what the Pinable holds; the static create() functions
 * then construct the pin, give it its header through init() and only after that register it as an
 * observer. From then on notifications drive it: a new name or title refreshes the header, and the
 * removal of the pinned item requests the close. The content differs by kind: a passage that can
 * be widened, the passages of a table cell that are fetched again when the table changes, or the
 * memo of a text, code or group.
 */
#include "pinboard/Pins.h"

#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/DocumentChange.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/PassageOrder.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "gui/Fonts.h"
#include "entities/PaintedEntities.h"
#include "entities/PaintedTableSelection.h"
#include "gui/QvButton.h"
#include "gui/QvCanvas.h"
#include "panels/CommentArea.h"
#include "tables/FrequencyTables.h"

#include <wx/sizer.h>

#include <algorithm>

namespace {

// The element must not be null, as it is dereferenced unchecked.
std::unique_ptr<PaintedEntity> withScopes(std::unique_ptr<PaintedEntity> element)
{
    element->createScopes();
    element->applyLightScheme();
    return element;
}

// May be null when no project is current, so callers test the result.
std::shared_ptr<Project> currentProject() { return ProjectRegistry::getCurrentProject(); }

} // namespace

// ---- DocRangePin

DocRangePin::DocRangePin(wxWindow* parent, const DocRange& range)
    : Pin(parent, Pinable(range))
    , range(range)
{
}

DocRangePin::~DocRangePin() { endSubscriptions(*this); }

// The header needs the pin's scale and element style, so the pin has to exist before its header
// can be made. Registering after init() means that notifications meet a pin whose parts are in
// place.
Pin* DocRangePin::create(wxWindow* parent, const DocRange& range)
{
    auto* pin = new DocRangePin(parent, range);
    pin->init(withScopes(std::make_unique<PaintedDocRange>(pin->getScale(), pin->getElementStyle(), range, true)));
    DocumentRegistry::addObserver(pin, true);
    return pin;
}

void DocRangePin::initElements(std::unique_ptr<Painted> headerElement)
{
    // Has to run first: the code below uses the editor and the sizer that the base class provides.
    Pin::initElements(std::move(headerElement));
    editor->setFlags(0);
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                              "panel");
    footer = panel;
    showMore = new QvButton(panel, SHOW_MORE_ID, wxString(), wxALIGN_CENTRE);
    showMore->setLabel(PreferenceManager::texts().getString("SHOW_MORE"), 3, wxNullColour);
    panel->SetBackgroundColour(editor->GetBackgroundColour());
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // Two spacers and the button share the width with proportion 1 each, so the button takes the
    // middle third: about 100 of 300 pixels.
    sizer->AddStretchSpacer(1);
    wxSizerItem* button = sizer->Add(showMore, 1, wxEXPAND | wxTOP | wxBOTTOM);
    setBorder(button, BaseSize<int>(8));
    sizer->AddStretchSpacer(1);
    panel->SetSizer(sizer);
    GetSizer()->Add(panel, 0, wxEXPAND);
}

void DocRangePin::initConnections()
{
    Pin::initConnections();
    Bind(wxEVT_BUTTON, &DocRangePin::onShowMoreButton, this, SHOW_MORE_ID);
}

void DocRangePin::onShowMoreButton(wxCommandEvent& event)
{
    if (event.GetId() == SHOW_MORE_ID)
        widen();
    event.Skip();
}

// Passes a copy because showRange() assigns to range, and its parameter would otherwise refer to
// that same member.
void DocRangePin::updateContent() { showRange(DocRange(range)); }

void DocRangePin::showRange(const DocRange& shownRange)
{
    editor->clear();
    editor->addDocumentRange(shownRange.getDocument(), shownRange.getStart(), shownRange.getLength(), false);
    range = shownRange;
    editor->relayout(false, L"");
    editor->applyMemosShown();
    updateShowMoreButton();
}

void DocRangePin::widen()
{
    const auto& document = range.getDocument();
    if (!document)
        return;
    // From what the editor shows now, kept inside the document as it is now
    // (it may have shrunk since the passage was pinned).
    const int length = document->getLength();
    // In a document of length 100, a range of 90 to 120 becomes 90 to 100, and one of 120 to 130
    // becomes the empty range at 100. Using start as the lower bound for the end keeps the bounds
    // in order, which std::clamp requires.
    const int start = std::clamp(range.getStart(), 0, length);
    const int end = std::clamp(range.getEnd(), start, length);
    // Words are added first and the result is then rounded out to paragraphs, so a widened passage
    // does not begin or end in the middle of one.
    Range widened = document->expandByWords(Range(start, end - start), WIDENING_WORDS);
    widened = document->expandToParagraphs(widened);
    const int newStart = std::clamp(widened.getStart(), 0, length);
    const int newEnd = std::clamp(widened.getEnd(), newStart, length);
    DocRange trimmed(document, Range(newStart, newEnd - newStart));
    trimmed.trim();
    // The wider passage takes the narrower one's place through the pending
    // chain: the user's marks, the memos open in the pin and the place read
    // stay as they were.
    const ViewAnchor anchor = editor->getVisibleAnchor();
    // Selections and anchor are read before the editor's content changes, since both are compared
    // or restored after the commit.
    const SelectionList marks = editor->getSelections();
    editor->addDocumentRange(document, trimmed.getStart(), trimmed.getLength(), true);
    // Stores the untrimmed range, though the editor shows the trimmed one. If the range reaches
    // 500 in a document of length 500 and trim() cuts it to 498, the button must still see 500, or
    // it would stay enabled with nothing left to add.
    range = DocRange(document, Range(newStart, newEnd - newStart));
    editor->reshowMemos();
    editor->commitPendingChain(L"");
    if (editor->getSelections() != marks)
        editor->setSelections(marks);
    if (anchor.document)
        editor->scrollToPosition(anchor.document, anchor.position, anchor.offset, 0);
    editor->Refresh();
    updateShowMoreButton();
}

void DocRangePin::updateShowMoreButton()
{
    if (!showMore || !range.getDocument())
        return;
    // Enabled as long as some of the document lies before or after the range; 0 to the full length
    // disables it.
    showMore->Enable(range.getStart() > 0 || range.getEnd() < range.getDocument()->getLength());
}

void DocRangePin::setHighlighted(bool on)
{
    // The base class goes first, because the footer copies the background colour that the editor
    // has afterwards.
    Pin::setHighlighted(on);
    if (footer)
        footer->SetBackgroundColour(editor->GetBackgroundColour());
    Refresh(true);
}

void DocRangePin::documentChanged(DocumentChange change)
{
    if (change.getWhat() == DocumentChange::TITLE && change.getDocument() == range.getDocument().get())
        refreshHeader();
}

void DocRangePin::documentRemoving(Document* document)
{
    // The null test keeps a null argument from matching a range that has no document.
    if (document && document == range.getDocument().get())
        requestClose();
}

// ---- TableSelectionPin

TableSelectionPin::TableSelectionPin(wxWindow* parent, const TableCell& cell)
    : Pin(parent, Pinable(cell))
    , tableData(createTableData(cell.getCalculation()))
{
    // Without table data the pin still exists but stays without passages; the other methods test
    // tableData for this reason.
    if (!tableData)
        return;
    if (tableData->getTableLayout() == TableData::TEXTS_BY_CODES)
        if (auto* frequencies = dynamic_cast<FrequenceAbsoluteData*>(tableData.get()))
            frequencies->setTrackAllPassageChanges(true);
    // Aggregation is set before calculate() so that the first result already takes subcodes into
    // account if the filter asks for them. The connection follows the calculation, so a CHANGED
    // sent during that first pass does not reach this pin.
    tableData->setAggregated(cell.getFilter().withSubcodes);
    tableData->calculate(cell.getFilter());
    tableData->connect(RelationalDataAction::CHANGED, &TableSelectionPin::onTableDataAction, this);
    tableData->setActive(true);
}

TableSelectionPin::~TableSelectionPin()
{
    endSubscriptions(*this);
}

Pin* TableSelectionPin::create(wxWindow* parent, const TableCell& cell)
{
    auto* pin = new TableSelectionPin(parent, cell);
    TableSelectionItems items;
    items.rowText = cell.getRow()->getText();
    items.rowGroup = cell.getRow()->getGroup();
    items.rowCode = cell.getRow()->getCode();
    items.columnCode = cell.getColumn()->getCode();
    auto header = PaintedTableSelection::create(items, pin->getScale(), pin->getElementStyle(), false);
    pin->init(std::move(header));
    DocumentRegistry::addObserver(pin, true);
    CodeRegistry::addObserver(pin, true);
    GroupRegistry::addObserver(pin, true);
    CommandStack::addCommandObserver(pin, true);
    return pin;
}

SlotResult TableSelectionPin::onTableDataAction(RelationalDataActionSlotData)
{
    updateContent();
    return SlotResult::NEXT_SLOT;
}

// Refills the editor from the table's present result. It runs after every CHANGED of the table and
// when a command context ends, and does nothing while the pin is paused, closing or not yet built.
void TableSelectionPin::updateContent()
{
    if (paused || closing || !editor || !tableData)
        return;
    const TableCell& cell = pinable.getTableCell();
    const std::shared_ptr<Memoable> rowItem = cell.getRow()->getItem();
    const std::shared_ptr<Code> column = cell.getColumn()->getCode();
    // Taken before clear(), as an emptied editor has no reading place to report; the last lines
    // scroll back to it.
    const ViewAnchor anchor = editor->getVisibleAnchor();
    editor->clear();
    shown.clear();
    // The cell is found by the ids of its items, not by fixed positions: an
    // intersection of a code with itself has one row and one column.
    const TableData::KeyMap& columns = tableData->getColumnKeys();
    const TableData::KeyMap& rows = tableData->getRowKeys();
    // A missing item gives end(), just like an id the table does not contain. Either way the
    // editor stays empty and no cell is read.
    const auto columnKey = column ? columns.find(column->getId()) : columns.end();
    const auto rowKey = rowItem ? rows.find(rowItem->getId()) : rows.end();
    if (columnKey != columns.end() && rowKey != rows.end()) {
        shown = tableData->getCellPassages(columnKey->second, rowKey->second);
        // Brings the passages into the order PassageOrder derives from the project's documents;
        // those it ranks equal keep the order in which the table delivered them. Without a current
        // project the table's order stays.
        if (const auto project = currentProject())
            std::stable_sort(shown.begin(), shown.end(), PassageOrder(DocumentRegistry::getDocuments(project)));
        // Empty passages and those without a document have no text to show.
        std::erase_if(shown, [](const std::shared_ptr<Passage>& passage) {
            return !passage || passage->getLength() <= 0 || !passage->getDocument();
        });
        for (const auto& passage : shown)
            editor->addDocumentRange(passage->getDocument(), passage->getStart(), passage->getLength(), false);
    }
    editor->relayout(true, L"");
    editor->applyMemosShown();
    // The column code, then the row's item where it is a code (a table of
    // codes by codes): a click where codings meet prefers the cell's codes.
    std::vector<std::weak_ptr<Code>> selected{column};
    if (const auto rowCode = std::dynamic_pointer_cast<Code>(rowItem))
        selected.push_back(rowCode);
    editor->setFilterCodes(selected);
    if (anchor.document)
        editor->scrollToPosition(anchor.document, anchor.position, anchor.offset, 0);
}

// The flag is set before anything else, so that a table or registry notification arriving during
// the close neither refills the editor nor requests the close a second time.
void TableSelectionPin::requestClose()
{
    closing = true;
    if (tableData)
        tableData->setActive(false);
    Pin::requestClose();
}

void TableSelectionPin::codeChanged(Code*, int kind)
{
    // The code is not compared with those of the cell: a new name or colour of any code refreshes
    // the header.
    if (kind == CodeRegistryObserver::COLOUR || kind == CodeRegistryObserver::NAME)
        refreshHeader();
}

void TableSelectionPin::codeRemoving(Code* code)
{
    if (!closing && pinable.getTableCell().hasCode(code))
        requestClose();
}

void TableSelectionPin::documentChanged(DocumentChange change)
{
    if (change.getWhat() == DocumentChange::TITLE &&
        pinable.getTableCell().hasText(dynamic_cast<Text*>(change.getDocument())))
        refreshHeader();
}

void TableSelectionPin::documentRemoving(Document* document)
{
    if (!closing && pinable.getTableCell().hasText(dynamic_cast<Text*>(document)))
        requestClose();
}

void TableSelectionPin::groupChanged(const Group::WeakPtr& group, int kind)
{
    const auto locked = group.lock();
    if (kind == GroupRegistryObserver::NAME && locked && pinable.getTableCell().hasGroup(locked.get()))
        refreshHeader();
}

void TableSelectionPin::groupRemoving(const Group::WeakPtr& group)
{
    const auto locked = group.lock();
    if (!closing && locked && pinable.getTableCell().hasGroup(locked.get()))
        requestClose();
}

// Pauses the pin while a command context is open, so that a command with many single changes does
// not refill the editor for each of them, and catches up once when the context is cleared.
void TableSelectionPin::commandEvent(CommandEvent* event)
{
    if (event->getContext() == -1 || !tableData)
        return;
    // Only the current project's contexts hold the pin's table.
    const Command* command = event->getCommand();
    const auto project = currentProject();
    if (!command || !project || command->getProject() != project)
        return;
    if (event->getKind() == CommandEvent::CONTEXT_SET) {
        // Both are needed: the inactive table rests, and the flag stops updateContent() if it is
        // called in spite of that.
        paused = true;
        tableData->setActive(false);
    } else if (event->getKind() == CommandEvent::CONTEXT_CLEARED) {
        // The flag is cleared first because updateContent() returns while it is set. A pin that is
        // closing stops here, or its table would become active again after requestClose() switched
        // it off.
        paused = false;
        if (closing)
            return;
        tableData->setActive(true);
        updateContent();
    }
}

// ---- Comment pins

const wxColour CommentPin::memoColour(255, 252, 206);

// The pin listens for key presses through the catcher, which the destructor has to unregister, or
// events would still be sent to a deleted pin.
CommentPin::CommentPin(wxWindow* parent, const Pinable& item, std::shared_ptr<Memoable> memoable)
    : Pin(parent, item)
    , memoable(std::move(memoable))
{
    registerCatcher(this, wxEVT_KEY_DOWN, false);
}

CommentPin::~CommentPin() { unregisterFromAll(this); }

void CommentPin::initElements(std::unique_ptr<Painted> headerElement)
{
    Pin::initElements(std::move(headerElement));
    setColour(memoColour);
    editor->setScrollBarColour(wxColour(230, 228, 221));
    editor->setFlags(52);
}

void CommentPin::updateContent() { followMemo(); }

void CommentPin::followMemo()
{
    if (!memoable || !editor)
        return;
    // Without a memo of its own the editor shows its placeholder, never the
    // shared empty memo, which is no one's to edit; the placeholder takes
    // the click and the keys that create the memo.
    const std::shared_ptr<Memo> memo = memoable->hasMemo() ? memoable->getMemo() : nullptr;
    if (!memo) {
        // Added only to an empty editor, so repeated calls do not pile up placeholders.
        if (!editor->getFirstBlock()) {
            editor->addDocumentRange(DocumentRegistry::getNullDocument(), 0, 0, false);
            editor->relayout(false, L"");
        }
        return;
    }
    // Makes repeated calls harmless: reloading the same memo would clear the editor under the
    // user's hands each time any document is added.
    if (memo == shownMemo)
        return;
    shownMemo = memo;
    // Emptying the editor takes the keyboard away from it: the keys after
    // the one that made the memo go into it too.
    const bool focused = wxWindow::FindFocus() == editor;
    editor->clear();
    editor->addDocumentRange(memo, 0, 0, false);
    editor->relayout(false, L"");
    if (focused)
        editor->SetFocus();
}

// Should the same Memo object return to the item later, followMemo() would otherwise take it for
// the one already on show and not load it.
void CommentPin::forgetMemo(const Document* document)
{
    if (document && document == shownMemo.get())
        shownMemo.reset();
}

// Turns the first suitable key press in the placeholder into a new memo. It returns true on every
// path, whether or not a memo was made.
bool CommentPin::catchGlobalEvent(wxEvent& event)
{
    // The type is tested first, which makes the cast to wxKeyEvent below valid. Keys meant for
    // other windows, including other pins' editors, are left alone.
    if (event.GetEventType() != wxEVT_KEY_DOWN || !editor || event.GetEventObject() != editor)
        return true;
    if (!memoable || memoable->hasMemo() || !editor->showsNullDocument() ||
        !CommentArea::createsMemo(static_cast<wxKeyEvent&>(event)))
        return true;
    CommandStack::execute(Command::createNewEmptyDocumentCommand(memoable));
    // If the command has already led here through documentAdded(), this second call finds the memo
    // on show and returns.
    followMemo();
    return true;
}

// The text is handed on three times: as the pinned item, as the owner of the memo and, with its
// own type, for comparing with the documents in notifications.
TextCommentPin::TextCommentPin(wxWindow* parent, const std::shared_ptr<Text>& text)
    : CommentPin(parent, Pinable(text), text)
    , item(text)
{
}

TextCommentPin::~TextCommentPin() { endSubscriptions(*this); }

Pin* TextCommentPin::create(wxWindow* parent, const std::shared_ptr<Text>& text)
{
    auto* pin = new TextCommentPin(parent, text);
    pin->init(withScopes(std::make_unique<PaintedText>(pin->getScale(), pin->getElementStyle(), text, true)));
    DocumentRegistry::addObserver(pin, true);
    return pin;
}

void TextCommentPin::documentChanged(DocumentChange change)
{
    if (change.getWhat() == DocumentChange::TITLE && change.getDocument() == item.get())
        refreshHeader();
}

// A text and its memo are both documents, so one callback serves both: losing the memo only
// forgets it, losing the text closes the pin.
void TextCommentPin::documentRemoving(Document* document)
{
    forgetMemo(document);
    if (document && document == item.get())
        requestClose();
}

// The added document need not be looked at: followMemo() asks the item for its memo and returns if
// nothing has changed.
void TextCommentPin::documentAdded(Document*) { followMemo(); }

CodeCommentPin::CodeCommentPin(wxWindow* parent, const std::shared_ptr<Code>& code)
    : CommentPin(parent, Pinable(code), code)
    , item(code)
{
}

CodeCommentPin::~CodeCommentPin()
{
    endSubscriptions(*this);
}

Pin* CodeCommentPin::create(wxWindow* parent, const std::shared_ptr<Code>& code)
{
    auto* pin = new CodeCommentPin(parent, code);
    pin->init(withScopes(std::make_unique<PaintedCode>(pin->getScale(), pin->getElementStyle(), code, true)));
    CodeRegistry::addObserver(pin, true);
    // The code registry reports on the code itself, the document registry on its memo, so this pin
    // needs both.
    DocumentRegistry::addObserver(pin, true);
    return pin;
}

void CodeCommentPin::codeChanged(Code* code, int kind)
{
    // Unlike the table pin, this one reacts only to its own code.
    if (code == item.get() && (kind == CodeRegistryObserver::COLOUR || kind == CodeRegistryObserver::NAME))
        refreshHeader();
}

void CodeCommentPin::codeRemoving(Code* code)
{
    if (code && code == item.get())
        requestClose();
}

void CodeCommentPin::documentAdded(Document*) { followMemo(); }

void CodeCommentPin::documentRemoving(Document* document) { forgetMemo(document); }

GroupCommentPin::GroupCommentPin(wxWindow* parent, const std::shared_ptr<Group>& group)
    : CommentPin(parent, Pinable(group), group)
    , item(group)
{
}

GroupCommentPin::~GroupCommentPin()
{
    endSubscriptions(*this);
}

Pin* GroupCommentPin::create(wxWindow* parent, const std::shared_ptr<Group>& group)
{
    auto* pin = new GroupCommentPin(parent, group);
    pin->init(withScopes(std::make_unique<PaintedGroup>(pin->getScale(), pin->getElementStyle(), group, true)));
    GroupRegistry::addObserver(pin, true);
    DocumentRegistry::addObserver(pin, true);
    return pin;
}

void GroupCommentPin::groupChanged(const Group::WeakPtr& group, int kind)
{
    // A group that has already expired locks to null and is ignored.
    const auto locked = group.lock();
    if (kind == GroupRegistryObserver::NAME && locked && locked == item)
        refreshHeader();
}

void GroupCommentPin::groupRemoving(const Group::WeakPtr& group)
{
    const auto locked = group.lock();
    if (locked && locked == item)
        requestClose();
}

void GroupCommentPin::documentAdded(Document*) { followMemo(); }

void GroupCommentPin::documentRemoving(Document* document) { forgetMemo(document); }

// Returns null for an item that holds none of the five kinds, so the caller has to test the
// result.
Pin* createPin(wxWindow* parent, const Pinable& item)
{
    if (item.hasTableCell())
        return TableSelectionPin::create(parent, item.getTableCell());
    if (item.hasDocRange())
        return DocRangePin::create(parent, item.getDocRange());
    if (item.hasText())
        return TextCommentPin::create(parent, item.getText());
    if (item.hasCode())
        return CodeCommentPin::create(parent, item.getCode());
    if (item.hasGroup())
        return GroupCommentPin::create(parent, item.getGroup());
    return nullptr;
}
