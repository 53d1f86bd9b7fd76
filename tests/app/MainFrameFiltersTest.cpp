// The main window ties its code system and group list to the filters: what is
// marked there reaches an active filter, and what the filter drops is no
// longer marked.
#include "app/MainFrame.h"

#include "../filters/ShownRangesRecorder.h"
#include "app/AppEventFilter.h"
#include "GuiTest.h"
#include "TempDir.h"
#include "ShellTestSupport.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/CodeRegistry.h"
#include "data/GroupRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "filters/FilterItem.h"
#include "filters/FilterRowCanvas.h"
#include "filters/SearchFilter.h"
#include "filters/SearchFilterEditorController.h"
#include "filters/SelectiveFilter.h"
#include "gui/DropDownCtrl.h"
#include "gui/QvCanvas.h"
#include "gui/QvLabel.h"
#include "gui/QvButton.h"
#include "gui/QvTextCtrl.h"
#include "gui/StatusCtrl.h"
#include "managers/CodeLabel.h"
#include "managers/CodeManager.h"
#include "managers/GroupLabel.h"
#include "managers/GroupManager.h"

#include <wx/sizer.h>
#include <wx/eventfilter.h>
#include <wx/utils.h>

#include <cstdlib>

namespace {

// Key presses reach the main window's hotkeys as in the program, which hands
// every event to the application filter first.
using qvtest::MainWindowKeys;

// A click on the remove button of the filter's row of the code.
void clickCodeRowRemove(SelectiveFilter* filter, const Code::Ptr& code)
{
    FilterRowCanvas* rows = filter->getCodeRows();
    const int list = FilterRowCanvas::codeList;
    for (std::size_t i = 0; i < rows->getRowCount(list); ++i)
        if (rows->getRowItem(list, i).lock() == code) {
            const wxRect button = rows->getRemoveButtonRect(list, i);
            qvtest::click(rows->getCanvas(), button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
            return;
        }
    ADD_FAILURE() << "no row of the code";
}

// "And not" chosen with real keys in the operator's drop-down.
void chooseAndNot(DropDownCtrl* choice, SelectiveFilter* filter)
{
    choice->getTextCtrl()->SetFocus();
    qvtest::pumpEvents();
    for (int step = 0; step < 4 && choice->getText() != "And not"; ++step)
        qvtest::realKey(WXK_DOWN);
    qvtest::realKey(WXK_RETURN);
    EXPECT_TRUE(
        qvtest::pumpUntil([&] { return filter->getCodes().codeOperator == CodeFilterOperator::NAND; }, 5000));
}

bool xdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

// Occurrences of the term in the project's texts, ignoring case.
int plainCount(const std::shared_ptr<Project>& project, const std::wstring& term)
{
    int count = 0;
    for (const auto& text : DocumentRegistry::getDocuments(project)) {
        wxString content(text->getContent());
        content.MakeLower();
        const std::wstring folded = content.ToStdWstring();
        for (auto at = folded.find(term); at != std::wstring::npos; at = folded.find(term, at + term.size()))
            ++count;
    }
    return count;
}

class MainFrameFiltersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new MainFrame(wxDefaultPosition, wxDefaultSize, "Quarvelyn test");
        frame->SetSize(0, 0, 1400, 800);
        frame->Show();
        qvtest::pumpEvents();
        project = ProjectRegistry::getCurrentProject();
    }
    void TearDown() override
    {
        frame->Destroy();
        qvtest::pumpEvents();
    }

    // QualCoder's demo project, imported as the window imports it, without
    // its hint and save dialogs.
    void importDemo()
    {
        ASSERT_TRUE(qvtest::loadQualCoderDemo(frame));
        project = ProjectRegistry::getCurrentProject();
    }
    // An active selective filter and a search panel in the view area, the
    // search run by its controller with its progress on the status line.
    void placeFilters()
    {
        selective = SelectiveFilter::create(frame->getMainPanel(), L"Selection A ...");
        selective->SetSize(0, 0, 500, 300);
        selective->setActive(true);
        search = new SearchFilter(frame->getMainPanel());
        search->SetSize(0, 300, 700, 250);
        searchController = std::make_unique<SearchFilterEditorController>();
        searchController->setResultView(&results);
        searchController->setProgress(&MainFrame::getSearchProgress());
        searchController->setSearchFilter(search);
        selective->Raise();
        search->Raise();
        qvtest::pumpEvents();
    }
    void removeFilters()
    {
        searchController.reset();
        if (selective) {
            selective->setActive(false);
            selective->Destroy();
        }
        if (search)
            search->Destroy();
        qvtest::pumpEvents();
    }
    // Types the term into the search field with real keys.
    void typeSearchTerm(const std::wstring& term)
    {
        search->getSearchField()->getTextCtrl()->SetFocus();
        qvtest::pumpEvents();
        for (wchar_t character : term)
            qvtest::realKey(character);
    }

    qvtest::ShellStores stores;
    MainFrame* frame = nullptr;
    std::shared_ptr<Project> project;
    SelectiveFilter* selective = nullptr;
    SearchFilter* search = nullptr;
    ShownRangesRecorder results;
    std::unique_ptr<SearchFilterEditorController> searchController;
};

} // namespace

TEST_F(MainFrameFiltersTest, MarkedCodesAndSelectedGroupsReachTheActiveFilter)
{
    CommandStack::execute(Command::createNewCodeCommand(L"Joy", project->getRootCode(), -1));
    const Code::Ptr joy = CodeRegistry::getLastCode();
    CommandStack::execute(Command::createNewCodeCommand(L"Anger", project->getRootCode(), -1));
    const Code::Ptr anger = CodeRegistry::getLastCode();
    CommandStack::execute(Command::createNewGroupCommand(L"Women", project, -1));
    const Group::Ptr women = GroupRegistry::getLastGroup(project);
    qvtest::pumpEvents();

    SelectiveFilter* filter = SelectiveFilter::create(frame->getMainPanel(), L"Selection A ...");
    // Its rows are painted to its size, which a click finds them by.
    filter->SetSize(0, 0, 500, 300);
    filter->setActive(true);
    CodeManager* codes = MainFrame::getCodeManager();
    auto* groups = dynamic_cast<GroupManager*>(MainFrame::getGroupManager());
    ASSERT_NE(groups, nullptr);

    codes->setData(CodeManagerData{{joy, anger}});
    ASSERT_EQ(filter->getCodes().codes.size(), 2u);
    EXPECT_EQ(filter->getCodes().codes[0].lock(), joy);
    ASSERT_NE(filter->getOperatorChoice(), nullptr);

    GroupManagerData selected = groups->getData();
    selected.selectedGroups = {women};
    groups->setData(selected);
    ASSERT_EQ(filter->getGroups().size(), 1u);
    EXPECT_EQ(filter->getGroups()[0].lock(), women);

    // The filter drops a code: the code system no longer marks it.
    clickCodeRowRemove(filter, anger);
    qvtest::pumpEvents();
    const auto marked = codes->getData().markedCodes;
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked.front().lock(), joy);

    // Clear empties the filter and the managers' selections.
    filter->getResetButton()->click();
    qvtest::pumpEvents();
    EXPECT_TRUE(codes->getData().markedCodes.empty());
    EXPECT_TRUE(groups->getData().selectedGroups.empty());

    // Deactivated, it no longer takes the managers' selections.
    filter->setActive(false);
    codes->setData(CodeManagerData{{anger}});
    EXPECT_TRUE(filter->getCodes().codes.empty());
    filter->Destroy();
}

// Real clicks on the code system's labels reach an active filter panel as its
// code rows, with the operator between the first two.
TEST_F(MainFrameFiltersTest, ClickedCodeLabelsBecomeTheFiltersCodeRows)
{
    CommandStack::execute(Command::createNewCodeCommand(L"Joy", project->getRootCode(), -1));
    const Code::Ptr joy = CodeRegistry::getLastCode();
    CommandStack::execute(Command::createNewCodeCommand(L"Anger", project->getRootCode(), -1));
    const Code::Ptr anger = CodeRegistry::getLastCode();
    qvtest::pumpEvents();

    SelectiveFilter* filter = SelectiveFilter::create(frame->getMainPanel(), L"Selection A ...");
    filter->SetSize(0, 0, 500, 300);
    filter->Raise();
    filter->setActive(true);
    CodeManager* codes = MainFrame::getCodeManager();
    // Several codes marked at once by a click, as a filter view lets the code
    // system do (the text view shown at start marks none by a click).
    codes->setState(codes->getState() | CodeManager::multiMark | CodeManager::clickMarks);
    for (const Code::Ptr& code : {joy, anger}) {
        CodeLabel* label = codes->findLabel(code.get());
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->IsShownOnScreen());
        const std::size_t before = filter->getCodes().codes.size();
        qvtest::realClick(label, wxPoint(label->GetSize().x / 2, label->GetSize().y / 2));
        EXPECT_TRUE(qvtest::pumpUntil([&] { return filter->getCodes().codes.size() == before + 1; }, 5000));
    }
    ASSERT_EQ(filter->getCodes().codes.size(), 2u);
    EXPECT_EQ(filter->getCodes().codes[0].lock(), joy);
    DropDownCtrl* choice = filter->getOperatorChoice();
    ASSERT_NE(choice, nullptr);

    // "And not" chosen with real keys in the drop-down between the rows.
    chooseAndNot(choice, filter);

    // The filter drops Joy: the code system no longer marks it.
    clickCodeRowRemove(filter, joy);
    qvtest::pumpEvents();
    const auto marked = codes->getData().markedCodes;
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked.front().lock(), anger);
    filter->setActive(false);
    filter->Destroy();
}

// QualCoder's demo project, imported, with an active selective filter and a
// search panel in the view area: a term typed with real keys and Enter finds
// what a plain count finds, and a real click on autocode and Ctrl+Z take the
// code, its codings and its memo together.
TEST_F(MainFrameFiltersTest, TheDemoProjectThroughRealInput)
{
    QV_REQUIRE_EXTERNAL();
    importDemo();
    ASSERT_EQ(DocumentRegistry::getDocuments(project).size(), 2u);
    placeFilters();
    MainWindowKeys keys(frame);

    // A typed term and Enter: as many hits as the texts hold, the progress
    // at its end on the status line.
    typeSearchTerm(L"school");
    qvtest::realKey(WXK_RETURN);
    ASSERT_TRUE(qvtest::pumpUntil([&] { return search->getPassageCount() >= 0; }, 10000));
    EXPECT_EQ(search->getHitCount(), plainCount(project, L"school"));
    EXPECT_GT(search->getHitCount(), 0);
    EXPECT_EQ(frame->getStatusCtrl()->getMessage(), wxString(L"Searching…"));
    EXPECT_EQ(frame->getStatusCtrl()->getValue(), 100);

    // Autocode, then Ctrl+Z: the code goes with its codings and its memo.
    ASSERT_TRUE(search->getAutocodeButton()->IsShownOnScreen());
    const std::size_t codesBefore = project->getCodes().size();
    qvtest::realClick(search->getAutocodeButton(), wxPoint(4, 4));
    ASSERT_TRUE(qvtest::pumpUntil([&] { return project->getCodes().size() == codesBefore + 1; }, 5000));
    const Code::Ptr autocoded = CodeRegistry::getLastCode();
    ASSERT_TRUE(autocoded->hasMemo());
    const auto memo = autocoded->getMemo();
    const std::size_t codings = PassageRegistry::getCodingsWithCode(autocoded).size();
    EXPECT_GT(codings, 0u);
    // Out of the search field, whose own history takes Ctrl+Z.
    ASSERT_TRUE(CommandStack::canUndoCurrent());
    MainFrame::getCodeManager()->SetFocus();
    qvtest::pumpEvents();
    // The lower-case key: an upper-case one is pressed with Shift, which redoes.
    qvtest::realKey('z', wxMOD_CONTROL);
    EXPECT_TRUE(qvtest::pumpUntil([&] { return project->getCodes().size() == codesBefore; }, 5000));
    EXPECT_TRUE(PassageRegistry::getCodingsWithCode(autocoded).empty());
    const auto memos = DocumentRegistry::getCodeMemos(project);
    EXPECT_EQ(std::find(memos.begin(), memos.end(), memo), memos.end());
    removeFilters();
}

// QualCoder's demo project, with an active selective filter: real clicks on
// two code labels give two code rows with the operator between them, "And
// not" is chosen with real keys, a real click on a row's remove button
// unmarks its code in the code system, a click on a group made here gives its
// row, and Clear empties the selection and the managers' marks.
TEST_F(MainFrameFiltersTest, TheDemoProjectsCodesAndAGroupThroughRealClicks)
{
    QV_REQUIRE_EXTERNAL();
    // The program's event filter: a button clicks on the release it catches.
    MainWindowKeys keys(frame);
    importDemo();
    CommandStack::execute(Command::createNewGroupCommand(L"Interviews", project, -1));
    const Group::Ptr group = GroupRegistry::getLastGroup(project);
    for (const auto& text : DocumentRegistry::getDocuments(project))
        CommandStack::execute(Command::createAddGroupMemberCommand(group, text));
    qvtest::pumpEvents();
    placeFilters();
    CodeManager* codes = MainFrame::getCodeManager();
    codes->setState(codes->getState() | CodeManager::multiMark | CodeManager::clickMarks);
    std::vector<Code::Ptr> clicked;
    for (const Code::Ptr& code : project->getCodes()) {
        CodeLabel* label = codes->findLabel(code.get());
        if (label && label->IsShownOnScreen() && clicked.size() < 2) {
            const std::size_t before = selective->getCodes().codes.size();
            qvtest::realClick(label, wxPoint(label->GetSize().x / 2, label->GetSize().y / 2));
            ASSERT_TRUE(qvtest::pumpUntil([&] { return selective->getCodes().codes.size() == before + 1; }, 5000));
            clicked.push_back(code);
        }
    }
    ASSERT_EQ(clicked.size(), 2u);
    FilterRowCanvas* codeRows = selective->getCodeRows();
    const int codeList = FilterRowCanvas::codeList;
    ASSERT_EQ(codeRows->getRowCount(codeList), 2u);
    DropDownCtrl* choice = selective->getOperatorChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->IsShownOnScreen());
    EXPECT_GE(choice->GetPosition().y, codeRows->getRowRect(codeList, 0).GetBottom());
    EXPECT_LT(choice->GetRect().GetBottom(), codeRows->getRowRect(codeList, 1).y);

    chooseAndNot(choice, selective);

    // The second code's remove button, clicked with the pointer.
    const Code::Ptr dropped = codeRows->getRowItem(codeList, 1).lock() == clicked[0] ? clicked[0] : clicked[1];
    const Code::Ptr kept = dropped == clicked[0] ? clicked[1] : clicked[0];
    const wxRect button = codeRows->getRemoveButtonRect(codeList, 1);
    ASSERT_FALSE(button.IsEmpty());
    qvtest::realClick(codeRows->getCanvas(), button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
    ASSERT_TRUE(qvtest::pumpUntil([&] { return codes->getData().markedCodes.size() == 1; }, 5000));
    EXPECT_EQ(codes->getData().markedCodes.front().lock(), kept);
    EXPECT_EQ(selective->getCodes().codes.size(), 1u);

    // The group clicked in the group manager: its row shows among the texts.
    // (A click selects there as a filter view lets it; the text view shown at
    // start selects none by a click.)
    auto* groups = dynamic_cast<GroupManager*>(MainFrame::getGroupManager());
    ASSERT_NE(groups, nullptr);
    groups->setFlags(GroupManager::multiSelection | GroupManager::selectOnClick, true);
    GroupLabel* groupLabel = groups->findLabel(group);
    ASSERT_NE(groupLabel, nullptr);
    ASSERT_TRUE(groupLabel->IsShownOnScreen());
    qvtest::realClick(groupLabel, wxPoint(groupLabel->GetSize().x / 2, groupLabel->GetSize().y / 2));
    ASSERT_TRUE(qvtest::pumpUntil([&] { return selective->getGroups().size() == 1; }, 5000));
    FilterRowCanvas* textRows = selective->getTextRows();
    ASSERT_EQ(textRows->getRowCount(FilterRowCanvas::itemList), 1u);
    EXPECT_EQ(textRows->getRowItem(FilterRowCanvas::itemList, 0).lock(), group);
    EXPECT_TRUE(textRows->IsShownOnScreen());

    // Clear: nothing stays selected, here or in the managers.
    QvButton* clear = selective->getResetButton();
    ASSERT_TRUE(clear->IsShownOnScreen());
    qvtest::realClick(clear, wxPoint(clear->GetSize().x / 2, clear->GetSize().y / 2));
    EXPECT_TRUE(qvtest::pumpUntil([&] { return selective->getFilterData().isEmpty(); }, 5000));
    EXPECT_TRUE(codes->getData().markedCodes.empty());
    EXPECT_TRUE(groups->getData().selectedGroups.empty());
    EXPECT_TRUE(selective->getTextsHint()->IsShown());
    EXPECT_TRUE(selective->getCodesHint()->IsShown());
    removeFilters();
}

// Escape held on a large project: the search stops before it has shown all
// its hits.
TEST_F(MainFrameFiltersTest, HeldEscapeStopsASearch)
{
    for (int index = 0; index < 200; ++index) {
        std::wstring content;
        for (int word = 0; word < 100; ++word)
            content += L"alpha beta ";
        CommandStack::execute(Command::createAddDocumentCommand(
            DocumentRegistry::createText(L"T" + std::to_wstring(index), std::vector<std::wstring>{content}, project),
            project));
    }
    placeFilters();
    typeSearchTerm(L"alpha");
    ASSERT_TRUE(xdotool("keydown Escape"));
    const bool held = qvtest::pumpUntil([] { return wxGetKeyState(WXK_ESCAPE); }, 5000);
    if (held)
        search->runSearch();
    ASSERT_TRUE(xdotool("keyup Escape"));
    qvtest::pumpUntil([] { return !wxGetKeyState(WXK_ESCAPE); }, 5000);
    // The run goes on from the event loop to its end.
    qvtest::pumpUntil([&] { return !search->isSearching(); }, 10000);
    ASSERT_TRUE(held);
    EXPECT_TRUE(search->isAborted());
    EXPECT_EQ(search->getHitCount(), 20000);
    EXPECT_LT(results.shown.size(), 20000u);
    EXPECT_FALSE(search->isSearching());
    removeFilters();
}
