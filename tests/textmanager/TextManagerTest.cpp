// The text manager: its list follows the project's texts, new texts come with
// their memo in one undo step, and clicks select by the mode flags.
#include "textmanager/TextManager.h"
#include "textmanager/TextManagerLinkAdapter.h"

#include "../app/ShellTestSupport.h"
#include "../dialogs/AnsweredDialogs.h"
#include "GuiTest.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/TextEditDlg.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/GuiContext.h"
#include "gui/ScrollPanelWindow.h"
#include "managers/DragState.h"
#include "managers/TextLabel.h"

#include <gtest/gtest.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

namespace {

class SignalSpy : public ActionListener {
public:
    SlotResult select(TextManagerActionSlotData)
    {
        heard.push_back("select");
        return SlotResult::NEXT_SLOT;
    }
    SlotResult open(TextManagerActionSlotData)
    {
        heard.push_back("open");
        return SlotResult::NEXT_SLOT;
    }
    SlotResult reset(TextManagerActionSlotData)
    {
        heard.push_back("reset");
        return SlotResult::NEXT_SLOT;
    }
    std::vector<std::string> take() { return std::exchange(heard, {}); }
    std::vector<std::string> heard;
};

// The hover popup as the manager sees it: a screen rectangle, and whether it
// offers its drop row.
class FakePopup : public TextToolPopupLink {
public:
    bool containsScreenPoint(wxPoint point) const override { return area.Contains(point); }
    wxRect area;
};

// Something else being dragged, such as a code label.
class OtherDrag : public Dragable {
public:
    int getDragType() override { return codeDragType; }
    void dragFinished() override {}
};

class TextManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        CommandStack::create(project);
        manager = TextManager::create(frame.frame());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(manager, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame.show();
        manager->TextManagerActionObserveable::connect(TextManagerAction::SELECT_TEXT, &SignalSpy::select, &spy);
        manager->TextManagerActionObserveable::connect(TextManagerAction::OPEN_TEXT, &SignalSpy::open, &spy);
        manager->TextManagerActionObserveable::connect(TextManagerAction::RESET, &SignalSpy::reset, &spy);
    }
    void TearDown() override
    {
        if (getCurrentDrag())
            clearCurrentDrag();
        manager->Destroy();
        qvtest::pumpEvents();
        ProjectRegistry::setCurrentProject(nullptr);
    }

    std::shared_ptr<Text> addText(const std::wstring& title)
    {
        CommandStack::execute(Command::createNewTextCommand(title, project));
        return DocumentRegistry::getLastCreatedText();
    }
    std::vector<std::wstring> listed() const
    {
        std::vector<std::wstring> titles;
        for (TextLabel* label : manager->getLabels())
            titles.push_back(label->getText().lock() ? label->getText().lock()->getTitle() : L"?");
        return titles;
    }
    std::vector<std::wstring> selected() const
    {
        std::vector<std::wstring> titles;
        for (const auto& entry : manager->getSelectedTexts())
            titles.push_back(entry.lock()->getTitle());
        return titles;
    }
    std::vector<std::wstring> highlighted() const
    {
        std::vector<std::wstring> titles;
        for (TextLabel* label : manager->getLabels()) {
            if (label->isHighlighted())
                titles.push_back(label->getText().lock()->getTitle());
        }
        return titles;
    }

    // A global mouse event at the pointer, the left button held until the
    // release; false when a catcher consumed it.
    static bool dispatchMouse(wxEventType type)
    {
        wxMouseEvent mouse(type);
        mouse.SetLeftDown(type != wxEVT_LEFT_UP);
        return GlobalEventCatcher::dispatchEvent(mouse, nullptr);
    }
    // The pointer near the top or the bottom edge of a label.
    void pointAt(TextLabel* label, bool lowerHalf)
    {
        pointer = label->GetScreenPosition() + wxPoint(20, lowerHalf ? label->GetSize().y - 3 : 3);
    }
    // Press on the label, start its drag, move over another label.
    void dragOver(TextLabel* dragged, TextLabel* over, bool lowerHalf)
    {
        pointAt(dragged, false);
        dispatchMouse(wxEVT_LEFT_DOWN);
        wxMouseEvent begin(wxEVT_MOTION);
        dragged->onDragStart(begin);
        pointAt(over, lowerHalf);
        dispatchMouse(wxEVT_MOTION);
    }

    qvtest::ShellStores stores;
    // The pointer a drag reads, for this test only.
    GuiContext desktop;
    qvtest::TestFrame frame{wxSize(300, 500)};
    wxPoint pointer;
    Project::Ptr project;
    TextManager* manager = nullptr;
    SignalSpy spy;
};

TEST_F(TextManagerTest, ListFollowsTheProjectsTexts)
{
    const auto a = addText(L"A");
    const auto b = addText(L"B");
    const auto c = addText(L"C");
    EXPECT_EQ(listed(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    EXPECT_EQ(spy.take(), (std::vector<std::string>{"select", "select", "select"}));

    // A selected text moved keeps its selection at its new place.
    manager->setData({{c}});
    spy.take();
    CommandStack::execute(Command::createMoveDocumentCommand(c, a));
    EXPECT_EQ(listed(), (std::vector<std::wstring>{L"C", L"A", L"B"}));
    EXPECT_EQ(highlighted(), std::vector<std::wstring>{L"C"});

    // A retitled text keeps its label; a content change is no list change.
    TextLabel* label = manager->findLabel(b);
    b->setTitle(L"B2");
    DocumentRegistry::titleChanged(b.get());
    EXPECT_EQ(manager->findLabel(b), label);
    EXPECT_EQ(listed(), (std::vector<std::wstring>{L"C", L"A", L"B2"}));

    // Removing the selected text deselects it and says so.
    CommandStack::execute(Command::createRemoveDocumentCommand(c));
    EXPECT_EQ(listed(), (std::vector<std::wstring>{L"A", L"B2"}));
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(spy.take(), std::vector<std::string>{"select"});
    CommandStack::undoCurrent();
    EXPECT_EQ(listed(), (std::vector<std::wstring>{L"C", L"A", L"B2"}));
}

TEST_F(TextManagerTest, OnlyTheListedProjectsRemovalEmptiesTheList)
{
    const auto a = addText(L"A");
    manager->reloadTexts();
    manager->setData({{a}});
    spy.take();
    // Another project (a merge source, an import's scratch project) goes.
    const auto other = ProjectRegistry::createProject();
    ProjectRegistry::removeProject(other);
    EXPECT_EQ(listed(), std::vector<std::wstring>{L"A"});
    EXPECT_EQ(selected(), std::vector<std::wstring>{L"A"});
    EXPECT_TRUE(spy.take().empty());
    // The listed one goes: the list empties and RESET is fired.
    ProjectRegistry::removeProject(project);
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(spy.take(), std::vector<std::string>{"reset"});
}

TEST_F(TextManagerTest, NewTextsTakeUniqueTitlesAndTheirMemoInOneStep)
{
    manager->addNewText();
    manager->addNewText();
    EXPECT_EQ(listed(), (std::vector<std::wstring>{L"New text", L"New text_1"}));
    const auto second = DocumentRegistry::getLastCreatedText();
    ASSERT_TRUE(second->hasMemo());
    const auto memo = second->getMemo();
    // Selected, opened and shown in the edit dialog.
    EXPECT_EQ(selected(), std::vector<std::wstring>{L"New text_1"});
    EXPECT_EQ(highlighted(), std::vector<std::wstring>{L"New text_1"});
    ASSERT_NE(manager->getTextEditDlg(), nullptr);
    EXPECT_TRUE(manager->getTextEditDlg()->IsShown());
    EXPECT_EQ(manager->getTextEditDlg()->getText(), second);
    manager->getTextEditDlg()->close();
    // One undo takes text and memo; redo gives the memo back.
    CommandStack::undoCurrent();
    EXPECT_EQ(listed(), std::vector<std::wstring>{L"New text"});
    CommandStack::redoCurrent();
    EXPECT_EQ(listed(), (std::vector<std::wstring>{L"New text", L"New text_1"}));
    EXPECT_EQ(second->getMemo(), memo);
}

TEST_F(TextManagerTest, ClicksSelectByTheMode)
{
    addText(L"A");
    addText(L"B");
    addText(L"C");
    spy.take();
    std::map<char, TextLabel*> labels;
    for (TextLabel* label : manager->getLabels())
        labels[char(label->getText().lock()->getTitle()[0])] = label;
    const auto clicks = [&](const std::string& sequence) {
        for (const char name : sequence)
            manager->selectLabel(labels.at(name), false);
    };
    struct Case {
        const char* what;
        std::function<void()> mode;
        std::string clicks;
        std::vector<std::wstring> selected;
    };
    const Case cases[] = {
        {"single: the last click wins", [&] { manager->setSingleSelection(); }, "AB", {L"B"}},
        {"single: a second click deselects", [&] { manager->setSingleSelection(); }, "ABB", {}},
        {"multiple: each click toggles one", [&] { manager->setMultipleSelection(); }, "ABCB", {L"A", L"C"}},
        {"none", [&] { manager->setStateFlag(TextManager::noSelection, true); }, "AB", {}},
        {"before any view set a mode", [&] { manager->clearStateFlag(7); }, "AB", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->clearSelection();
        manager->clearStateFlag(7);
        c.mode();
        clicks(c.clicks);
        EXPECT_EQ(selected(), c.selected);
        EXPECT_EQ(highlighted(), c.selected);
        EXPECT_EQ(spy.take(), std::vector<std::string>(c.clicks.size(), "select"));
    }
    // A double click opens first, then leaves the text alone selected.
    manager->setMultipleSelection();
    clicks("AB");
    spy.take();
    wxCommandEvent doubleClick(wxEVT_BUTTON, TextLabel::windowId);
    doubleClick.SetEventObject(labels.at('C'));
    doubleClick.SetInt(LABEL_DOUBLE_CLICK);
    manager->GetEventHandler()->ProcessEvent(doubleClick);
    EXPECT_EQ(spy.take(), (std::vector<std::string>{"open", "select"}));
    EXPECT_EQ(selected(), std::vector<std::wstring>{L"C"});
    // The same texts in another order change nothing and fire nothing.
    manager->setData({{labels.at('C')->getText()}});
    EXPECT_TRUE(spy.take().empty());
    // An empty list clears and says so.
    manager->setData({});
    EXPECT_TRUE(highlighted().empty());
    EXPECT_EQ(spy.take(), std::vector<std::string>{"select"});
}

TEST_F(TextManagerTest, DeletingATextAsksFirstAndUndoBringsItBack)
{
    addText(L"A");
    const auto b = addText(L"B");
    struct Case {
        int answer;
        std::vector<std::wstring> left;
    };
    const Case cases[] = {{ID_MSG_NO, {L"A", L"B"}}, {ID_MSG_YES, {L"A"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        int asked = 0;
        qvtest::AnsweredDialogs dialogs([&](QvDialog& dialog) {
            ++asked;
            qvtest::AnsweredDialogs::press(c.answer)(dialog);
        });
        manager->deleteText(b);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(listed(), c.left);
    }
    // One undo step restores the text at its place.
    CommandStack::undoCurrent();
    EXPECT_EQ(listed(), (std::vector<std::wstring>{L"A", L"B"}));
}

// The link the group view's controllers use: it reads and sets the panel's
// selection and mode, hears its SELECT_TEXT, and outlives the panel safely.
TEST_F(TextManagerTest, TheGroupViewsLinkReadsAndSetsTheSelectionAndMode)
{
    const auto a = addText(L"A");
    const auto b = addText(L"B");
    TextManagerLinkAdapter link(manager);
    EXPECT_EQ(&link.getTextManagerActions(), static_cast<TextManagerActionObserveable*>(manager));
    spy.take();
    link.setSelectedTexts({b, a});
    EXPECT_EQ(selected(), (std::vector<std::wstring>{L"B", L"A"}));
    EXPECT_EQ(highlighted(), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(spy.take(), (std::vector<std::string>{"select"}));
    link.setSelectedTexts({a, b});
    EXPECT_TRUE(spy.take().empty()) << "the same texts are no new selection";
    ASSERT_EQ(link.getSelectedTexts().size(), 2u);
    EXPECT_EQ(link.getSelectedTexts().front().lock(), b);
    link.setStateFlags(TextManagerLink::multipleSelection);
    link.clearStateFlags(TextManagerLink::noSelection);
    EXPECT_TRUE(manager->hasStateFlags(TextManager::multipleSelection));
    EXPECT_FALSE(manager->hasStateFlags(TextManager::noSelection));
    link.clearStateFlags(TextManagerLink::multipleSelection);
    link.setStateFlags(TextManagerLink::noSelection);
    EXPECT_FALSE(manager->hasStateFlags(TextManager::multipleSelection));
    EXPECT_TRUE(manager->hasStateFlags(TextManager::noSelection));

    // A link whose panel is gone reads nothing and changes nothing.
    auto* other = TextManager::create(frame.frame());
    TextManagerLinkAdapter orphan(other);
    other->Destroy();
    qvtest::pumpEvents();
    EXPECT_TRUE(orphan.getSelectedTexts().empty());
    orphan.setSelectedTexts({a});
    orphan.setStateFlags(TextManagerLink::multipleSelection);
    EXPECT_NE(&orphan.getTextManagerActions(), static_cast<TextManagerActionObserveable*>(manager));
}

// A long list has windows for the rows on screen only: filled as a load
// fills it (without notices), it makes one screen of labels; scrolled, each
// label stands where its row lies, shows that row's text and its selection.
TEST_F(TextManagerTest, LongListHasWindowsForTheRowsOnScreenOnly)
{
    std::vector<std::shared_ptr<Text>> texts;
    for (int i = 0; i < 400; ++i) {
        texts.push_back(DocumentRegistry::createText(L"T" + std::to_wstring(i), {L"A few words."}, project));
        DocumentRegistry::addDocument(texts.back(), -1, project, false);
    }
    manager->reloadTexts();
    manager->Layout();
    qvtest::pumpEvents();
    EXPECT_EQ(manager->getRowTexts(), texts);
    EXPECT_LT(manager->getLabelWindowCount(), 40u);
    manager->setData({{texts[300]}});

    const auto firstLabels = manager->getLabels();
    ASSERT_GE(firstLabels.size(), 3u);
    auto* content = dynamic_cast<ScrollPanelWindow*>(firstLabels.front()->GetParent());
    ASSERT_NE(content, nullptr);
    const int top = firstLabels[0]->GetPosition().y;
    const int pitch = firstLabels[1]->GetPosition().y - top;
    ASSERT_GT(pitch, 10);
    for (const int row : {0, 7, 150, 300, 399}) {
        SCOPED_TRACE(row);
        content->setScrollPosition(row * pitch);
        qvtest::pumpEvents();
        const int scrolled = content->CalcUnscrolledPosition(wxPoint(0, 0)).y;
        TextLabel* label = manager->findLabel(texts[size_t(row)]);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->IsShown());
        EXPECT_EQ(label->GetPosition().y + scrolled - top, row * pitch);
        EXPECT_EQ(label->isHighlighted(), row == 300);
        // The labels with a window are rows one after another.
        const auto labels = manager->getLabels();
        for (size_t i = 1; i < labels.size(); ++i)
            EXPECT_EQ(labels[i]->GetPosition().y - labels[i - 1]->GetPosition().y, pitch);
        EXPECT_LT(manager->getLabelWindowCount(), 40u);
    }
    // A text moved from far below to the front is the first row at once.
    CommandStack::execute(Command::createMoveDocumentCommand(texts[399], texts[0]));
    EXPECT_EQ(manager->getRowTexts().front(), texts[399]);
}

// A text label dragged within the list: the marker shows where the text
// would land, the release moves it there as one undo step.
TEST_F(TextManagerTest, DraggedTextMovesToTheMarker)
{
    for (const wchar_t* title : {L"A", L"B", L"C"})
        addText(title);
    manager->Layout();
    qvtest::pumpEvents();
    desktop.pointerPosition = [this] { return pointer; };
    FakePopup popup;
    manager->setToolPopup(&popup);
    using Titles = std::vector<std::wstring>;
    const Titles start{L"A", L"B", L"C"};
    const auto order = [this] {
        Titles titles;
        for (const auto& text : DocumentRegistry::getDocuments(project))
            titles.push_back(text->getTitle());
        return titles;
    };
    struct Row {
        const char* what;
        int dragged;
        int over;
        bool lowerHalf;
        int markerBefore; // the label index the marker stands before; 3 = at the end, -1 = none
        Titles after;
    };
    const Row rows[] = {
        {"the first below the second", 0, 1, true, 2, {L"B", L"A", L"C"}},
        {"the first below the third goes to the end", 0, 2, true, 3, {L"B", L"C", L"A"}},
        {"the last above the first goes to the front", 2, 0, false, 0, {L"C", L"A", L"B"}},
        {"the first into the upper half of the third", 0, 2, false, 2, {L"B", L"A", L"C"}},
        {"just below itself: no marker", 0, 0, true, -1, start},
        {"into the upper half of its successor: no marker", 0, 1, false, -1, start},
        {"the last below itself: no marker", 2, 2, true, -1, start},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        project->setDirty(false);
        const auto labels = manager->getLabels();
        dragOver(labels[size_t(row.dragged)], labels[size_t(row.over)], row.lowerHalf);
        EXPECT_EQ(manager->isDropMarkerShown(), row.markerBefore >= 0);
        if (row.markerBefore >= 0) {
            EXPECT_EQ(manager->getDropTarget(), row.markerBefore < 3 ? labels[size_t(row.markerBefore)] : nullptr);
            manager->Layout();
            qvtest::pumpEvents();
            // A grey bar 5 pixels high between the labels.
            EXPECT_EQ(manager->getDropMarker()->GetSize().y, 5);
            const wxBitmap shot = qvtest::captureWindow(manager->getDropMarker());
            EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(5, 2), wxColour(192, 192, 192)));
        }
        // The release is consumed only when it dropped.
        EXPECT_EQ(dispatchMouse(wxEVT_LEFT_UP), row.markerBefore < 0);
        qvtest::pumpEvents();
        EXPECT_FALSE(manager->isDropMarkerShown());
        EXPECT_EQ(order(), row.after);
        EXPECT_EQ(listed(), row.after);
        if (row.markerBefore >= 0) {
            EXPECT_EQ(getCurrentDrag(), nullptr);
            // The new order is the project's: it is saved with it.
            EXPECT_TRUE(project->isDirty());
            CommandStack::undoCurrent();
            EXPECT_EQ(order(), start);
            EXPECT_EQ(listed(), start);
            CommandStack::redoCurrent();
            EXPECT_EQ(listed(), row.after);
            CommandStack::undoCurrent();
        }
        if (getCurrentDrag())
            clearCurrentDrag();
    }

    // Released over the popup or outside the manager, or another kind of
    // drag: nothing moves and the release goes on to other targets.
    struct Miss {
        const char* what;
        bool otherDrag;
        std::function<void()> release;
    };
    const Miss misses[] = {
        {"over the popup", false, [&] { popup.area = wxRect(pointer - wxPoint(5, 5), wxSize(10, 10)); }},
        {"outside", false, [&] { pointer = manager->GetScreenPosition() + wxPoint(manager->GetSize().x + 30, 10); }},
        {"a code label", true, [] {}},
    };
    for (const Miss& miss : misses) {
        SCOPED_TRACE(miss.what);
        const auto labels = manager->getLabels();
        OtherDrag other;
        if (miss.otherDrag) {
            pointAt(labels[0], false);
            dispatchMouse(wxEVT_LEFT_DOWN);
            setCurrentDrag(&other);
            pointAt(labels[2], true);
            dispatchMouse(wxEVT_MOTION);
        } else {
            dragOver(labels[0], labels[2], true);
            EXPECT_TRUE(manager->isDropMarkerShown());
        }
        miss.release();
        dispatchMouse(wxEVT_MOTION);
        EXPECT_FALSE(manager->isDropMarkerShown());
        EXPECT_TRUE(dispatchMouse(wxEVT_LEFT_UP));
        EXPECT_EQ(order(), start);
        popup.area = wxRect();
        if (getCurrentDrag())
            clearCurrentDrag();
    }
    manager->setToolPopup(nullptr);
}

// The hover popup of a label: its pin, edit and delete buttons act on the
// label's text through the manager.
TEST_F(TextManagerTest, HoverPopupPinsEditsAndDeletes)
{
    struct Pins : TextPinBoardLink {
        void pinText(const std::shared_ptr<Text>& text) override { pinned.push_back(text->getTitle()); }
        std::vector<std::wstring> pinned;
    } pins;
    manager->setPinBoard(&pins);
    addText(L"A");
    const auto b = addText(L"B");
    manager->Layout();
    qvtest::pumpEvents();
    const auto hover = [&](TextLabel* label) {
        wxCommandEvent enter(wxEVT_BUTTON, TextLabel::windowId);
        enter.SetEventObject(label);
        enter.SetInt(LABEL_ENTER);
        manager->GetEventHandler()->ProcessEvent(enter);
    };
    // A click on a popup button travels up from the button as the toolkit sends it.
    const auto press = [&](int id) {
        wxWindow* button = manager->FindWindow(TextManager::toolPopupId)->FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    };
    wxWindow* popup = manager->FindWindow(TextManager::toolPopupId);
    ASSERT_NE(popup, nullptr);

    hover(manager->findLabel(b));
    EXPECT_EQ(popup->GetParent(), manager->findLabel(b));
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(manager->getToolPopup()->getText(), b);

    press(TextManager::pinBoardButtonId);
    EXPECT_EQ(pins.pinned, std::vector<std::wstring>{L"B"});
    EXPECT_FALSE(popup->IsShown());

    hover(manager->findLabel(b));
    press(TextManager::editButtonId);
    ASSERT_TRUE(manager->getTextEditDlg()->IsShown());
    EXPECT_EQ(manager->getTextEditDlg()->getText(), b);
    manager->getTextEditDlg()->close();

    hover(manager->findLabel(b));
    {
        qvtest::AnsweredDialogs dialogs(qvtest::AnsweredDialogs::press(ID_MSG_YES));
        press(TextManager::deleteButtonId);
    }
    EXPECT_EQ(listed(), std::vector<std::wstring>{L"A"});
    // The popup left the label before it went.
    qvtest::pumpEvents();
    ASSERT_EQ(manager->FindWindow(TextManager::toolPopupId), popup);
    EXPECT_FALSE(popup->IsShown());
    manager->setPinBoard(nullptr);
}

} // namespace
