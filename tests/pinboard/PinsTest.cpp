/*
 * Builds single pins with createPin() on a bare frame, without a board, and checks what their
 * canvas, editor and buttons show while styles, contexts, codes and memos change. make() notes
 * each pin for TearDown to destroy. A close request reaches the frame, which just writes down the
 * pin's id, so a pin lives on after asking and can still be checked. Events are pumped before the
 * noted ids are read. Contexts run through the project's command stack, which runContext() creates
 * when there is none.
 */
#include "pinboard/Pins.h"

#include "GuiTest.h"
#include "TinyProject.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "controllers/ToolBarEditorController.h"
#include "editor/Editor.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/QvButton.h"
#include "gui/QvCanvas.h"
#include "gui/ScrollBar.h"
#include "tables/TableData.h"

namespace {

// Collects the pins' close requests as their parent would.
class PinsTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame->Bind(EVT_PIN_CLOSE_REQUEST, [this](wxCommandEvent& event) { closeRequests.push_back(event.GetInt()); });
        frame.show();
    }
    void TearDown() override
    {
        // The pins go first, so that the style sent last reaches none of them. A test that deletes
        // a pin itself has to take it out of this list before, or it would be destroyed twice.
        for (Pin* pin : pins)
            pin->Destroy();
        qvtest::pumpEvents();
        ElementStyleRegistry::getInstance().distribute(ElementStyleChange(ElementStyleRegistry::initialStyle, 0));
    }
    Pin* make(const Pinable& item)
    {
        Pin* pin = createPin(frame.frame(), item);
        pin->SetSize(wxSize(300, 400));
        pins.push_back(pin);
        return pin;
    }
    TableCell textCell(int calculation, const std::shared_ptr<Text>& row, const std::shared_ptr<Code>& column,
                       bool aggregated = false)
    {
        FilterData filter;
        filter.setTexts(std::vector<std::shared_ptr<Text>>{row});
        filter.setCodes(std::vector<std::shared_ptr<Code>>{column});
        filter.withSubcodes = aggregated;
        filter.setTableSelection(true);
        return TableCell(calculation, row, column, filter);
    }
    TableCell intersection(const std::shared_ptr<Code>& row, const std::shared_ptr<Code>& column, bool aggregated)
    {
        FilterData filter;
        // Unlike in textCell(), the filter spans the documents of the whole project, and it is
        // given the column's code before the row's. With the same code for both, the cell lies on
        // the table's diagonal.
        filter.setTexts(DocumentRegistry::getDocuments(tiny.project));
        filter.setCodes(std::vector<std::shared_ptr<Code>>{column});
        filter.addCode(row);
        filter.withSubcodes = aggregated;
        filter.setTableSelection(true);
        return TableCell(5, row, column, filter);
    }
    static std::vector<std::wstring> shownTexts(const Pin* pin)
    {
        std::vector<std::wstring> texts;
        // The cast is unchecked: the pin has to be one made from a TableCell. The texts keep the
        // pin's order, so comparing them tests the document order as well.
        for (const auto& passage : static_cast<const TableSelectionPin*>(pin)->getShownPassages())
            texts.push_back(passage->getText());
        return texts;
    }
    void runContext(int kind)
    {
        // An existing stack is kept, so that a clear runs on the same stack as the set before it.
        // A kind other than CONTEXT_SET clears.
        if (!CommandStack::getStack(tiny.project))
            CommandStack::create(tiny.project);
        CommandStack::execute(kind == CommandEvent::CONTEXT_SET ? Command::createSetContextCommand(2, tiny.project)
                                                                : Command::createClearContextCommand(2, tiny.project));
    }

    qvtest::TinyProject tiny;
    qvtest::TestFrame frame{wxSize(600, 600)};
    std::vector<Pin*> pins;
    std::vector<int> closeRequests;
};

TEST_F(PinsTest, HeaderAndScrollBarFollowTheElementStyle)
{
    for (const auto& [style, header] : {std::pair{2, 44}, std::pair{0, 32}}) {
        ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, 0));
        Pin* pin = make(Pinable(tiny.b));
        pin->Layout();
        EXPECT_EQ(pin->getCanvas()->GetSize().y, header) << style;
        EXPECT_EQ(pin->getEditor()->getScrollBar()->getThicknessPixels(), header) << style;
        EXPECT_FALSE(pin->getMoreButton()->IsShown());
        pin->showMoreButton(true);
        EXPECT_TRUE(pin->getMoreButton()->IsShown());
        EXPECT_GE(pin->getMoreButton()->GetSize().x, header);
    }
}

TEST_F(PinsTest, ACellPinShowsWhatItsTableCountsInDocumentOrder)
{
    struct Case {
        const char* name;
        TableCell cell;
        std::vector<std::wstring> passages;
    };
    // "A x B" expects just the stretch that both codes cover: of A's "aaaa" and B's "aa bbb" that
    // is "aa".
    const Case cases[] = {
        {"A in T1", textCell(1, tiny.t1, tiny.a), {L"aaaa", L"cccc"}},
        {"B in G1", TableCell(1, tiny.g1, tiny.b, [&] {
             FilterData f;
             f.setGroups(std::vector<std::shared_ptr<Group>>{tiny.g1});
             f.setCodes(std::vector<std::shared_ptr<Code>>{tiny.b});
             return f;
         }()),
         {L"aa bbb"}},
        {"A x B", intersection(tiny.a, tiny.b, false), {L"aa"}},
    };
    for (const Case& c : cases) {
        Pin* pin = make(Pinable(c.cell));
        EXPECT_EQ(shownTexts(pin), c.passages) << c.name;
        // The editor prefers the codings of the cell's codes: its column's,
        // then its row's when the row is a code.
        std::vector<std::shared_ptr<Code>> preferred;
        for (const auto& code : pin->getEditor()->getFilterCodes())
            preferred.push_back(code.lock());
        // For "A x B" the row is A and the column B, so the expected order is B, A. For a text or
        // group row getCode() gives null, and the column's code stands alone.
        std::vector<std::shared_ptr<Code>> expected{c.cell.getColumn()->getCode()};
        if (const auto rowCode = c.cell.getRow()->getCode())
            expected.push_back(rowCode);
        EXPECT_EQ(preferred, expected) << c.name;
    }

    // A code with itself: the diagonal pin shows what the whole table counts
    // in that cell, with and without sub-codes.
    for (const bool aggregated : {false, true}) {
        // The table serves as the reference: it calculates over four codes, while the pin's filter
        // is given B alone. The mode is set before calculate(), so that the calculation runs with
        // it.
        auto table = createTableData(5);
        table->setAggregated(aggregated);
        FilterData all;
        all.setTexts(DocumentRegistry::getDocuments(tiny.project));
        all.setCodes(std::vector<std::shared_ptr<Code>>{tiny.a, tiny.b, tiny.b1, tiny.c});
        all.withSubcodes = aggregated;
        table->calculate(all);
        const int key = table->getColumnKeys().at(tiny.b->getId());
        auto counted = table->getCellPassages(key, table->getRowKeys().at(tiny.b->getId()));
        std::erase_if(counted, [](const auto& passage) { return passage->getLength() <= 0; });
        Pin* pin = make(Pinable(intersection(tiny.b, tiny.b, aggregated)));
        EXPECT_EQ(shownTexts(pin).size(), counted.size()) << aggregated;
    }
}

TEST_F(PinsTest, ACellPinHoldsStillDuringAContextAndClosesWithItsItems)
{
    Pin* pin = make(Pinable(textCell(1, tiny.t1, tiny.a)));
    auto* cellPin = static_cast<TableSelectionPin*>(pin);
    runContext(CommandEvent::CONTEXT_SET);
    EXPECT_TRUE(cellPin->isPaused());
    EXPECT_FALSE(cellPin->getTableData()->isActive());
    // Codes "ffff", the last four characters of a text of 29 (25 + 4), while the pin is paused. It
    // still shows two passages and picks up the third when the context is cleared.
    PassageRegistry::addCoding(PassageRegistry::createCoding(tiny.t1, 25, 4, tiny.a), true);
    EXPECT_EQ(shownTexts(pin).size(), 2u);
    runContext(CommandEvent::CONTEXT_CLEARED);
    EXPECT_FALSE(cellPin->isPaused());
    EXPECT_EQ(shownTexts(pin), (std::vector<std::wstring>{L"aaaa", L"cccc", L"ffff"}));

    // Deleting another code leaves it; deleting its column code closes it.
    CodeRegistry::deleteCode(tiny.c);
    // Without pumping, an empty list would prove nothing, as a request might still be in the
    // queue.
    qvtest::pumpEvents();
    EXPECT_TRUE(closeRequests.empty());
    CodeRegistry::deleteCode(tiny.a);
    qvtest::pumpEvents();
    EXPECT_EQ(closeRequests, std::vector<int>{pin->getPinId()});
    // After asking to close, a context's end refills nothing.
    runContext(CommandEvent::CONTEXT_SET);
    runContext(CommandEvent::CONTEXT_CLEARED);
    // Three passages remain although their code is gone: the pin keeps its last content once it
    // has asked to close.
    EXPECT_EQ(shownTexts(pin).size(), 3u);
}

TEST_F(PinsTest, ShowMoreWidensWhatIsShownWithinTheDocument)
{
    struct Case {
        const char* name;
        Range pinned;
        bool enabledAtFirst;
    };
    for (const Case& c : {Case{"whole", Range(0, 29), false}, Case{"from the start", Range(0, 4), true},
                          Case{"inside", Range(10, 4), true}}) {
        auto* pin = static_cast<DocRangePin*>(make(Pinable(DocRange(tiny.t1, c.pinned))));
        EXPECT_EQ(pin->getShowMoreButton()->IsEnabled(), c.enabledAtFirst) << c.name;
        // In the "whole" case the button is disabled and the call has to change nothing. From
        // Range(10, 4) a single call must reach 10 characters back and 15 forward to give Range(0,
        // 29).
        pin->widen();
        EXPECT_EQ(pin->getShownRange().getRange(), Range(0, 29)) << c.name;
        EXPECT_FALSE(pin->getShowMoreButton()->IsEnabled()) << c.name;
        // The pinned passage and so the pin's identity stay.
        EXPECT_EQ(pin->getPinable(), Pinable(DocRange(tiny.t1, c.pinned))) << c.name;
    }
    // A passage reaching past the document's end (the text shrank since):
    // widening stays inside the document.
    auto* stale = static_cast<DocRangePin*>(make(Pinable(DocRange(tiny.t3, Range(15, 40)))));
    // Range(15, 40) would end at 55 in a document of 19 characters, so the widened range has to be
    // cut to Range(0, 19).
    stale->widen();
    EXPECT_EQ(stale->getShownRange().getRange(), Range(0, 19));
}

TEST_F(PinsTest, APinsEditorFollowsTheMemoSwitchesWhileThePinLives)
{
    ToolBarEditorController* memos = ToolBarEditorController::getInstance();
    // The controller is a shared instance that may already hold editors, so the counts are
    // compared with this start value.
    const size_t before = memos->getEditorCount();
    Pin* first = make(Pinable(DocRange(tiny.t1, Range(0, 4))));
    Pin* second = make(Pinable(DocRange(tiny.t2, Range(0, 4))));
    EXPECT_EQ(memos->getEditorCount(), before + 2);
    memos->setMemosShown(false);
    EXPECT_FALSE(first->getEditor()->isMemosShown());
    EXPECT_FALSE(second->getEditor()->isMemosShown());
    // A closed pin leaves; the switch then reaches the other alone.
    std::erase(pins, first);
    // A plain delete runs the destructor at once, so the count read next already lacks this pin's
    // editor.
    delete first;
    EXPECT_EQ(memos->getEditorCount(), before + 1);
    memos->setMemosShown(true);
    EXPECT_TRUE(second->getEditor()->isMemosShown());
}

TEST_F(PinsTest, CommentPinsShowTheMemoInMemoColourAndNeverTheSharedEmptyMemo)
{
    Pin* withMemo = make(Pinable(tiny.a));
    EXPECT_EQ(withMemo->getEditor()->GetBackgroundColour(), CommentPin::memoColour);
    EXPECT_NE(withMemo->getEditor()->getFirstBlock(), nullptr);
    withMemo->setHighlighted(true);
    EXPECT_EQ(withMemo->getEditor()->GetBackgroundColour(), Pin::highlightColour);
    withMemo->setHighlighted(false);
    EXPECT_EQ(withMemo->getEditor()->GetBackgroundColour(), CommentPin::memoColour);

    // Without a memo of its own the pin shows the editor's placeholder, not
    // the shared empty memo; a memo given later shows.
    Pin* without = make(Pinable(tiny.b));
    // The placeholder has a block too, so this check alone cannot tell it from a memo; the two
    // after it do.
    ASSERT_NE(without->getEditor()->getFirstBlock(), nullptr);
    EXPECT_TRUE(without->getEditor()->showsNullDocument());
    EXPECT_NE(without->getEditor()->getFirstBlock()->getDocument(), DocumentRegistry::getNullMemo());
    tiny.addMemo(tiny.b, L"memo of B");
    // The memo has to be on the code before this call, because the notification hands over what
    // getMemo() returns.
    DocumentRegistry::notifyDocumentAdded(tiny.b->getMemo().get());
    ASSERT_NE(without->getEditor()->getFirstBlock(), nullptr);

    // Deleting the code closes its pin, not the other one.
    CodeRegistry::deleteCode(tiny.b);
    qvtest::pumpEvents();
    EXPECT_EQ(closeRequests, std::vector<int>{without->getPinId()});
}

} // namespace
