// A current project with its command stack, four texts and two groups built
// through commands, the English texts the group view shows, a test frame,
// and a stand-in for the text manager that records what it is told.
#pragma once

#include "../commands/CommandFixture.h"
#include "GuiTest.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "controllers/TextManagerLink.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "EnglishTexts.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Announces SELECT_TEXT only when the selection changes, as the panel does.
class FakeTextManager : public TextManagerLink {
public:
    std::list<std::weak_ptr<Text>> getSelectedTexts() const override { return selected; }
    void setSelectedTexts(const std::list<std::weak_ptr<Text>>& texts) override
    {
        // The call is counted before the comparison, so a test can also see calls that set the
        // selection it already had.
        ++setCalls;
        if (same(texts))
            return;
        // The new list is stored before the announcement, because a listener may read
        // getSelectedTexts while it handles SELECT_TEXT.
        selected = texts;
        actions.notify(TextManagerAction::SELECT_TEXT);
    }
    // The masks work bit by bit: from the starting 24, setStateFlags(1) gives 25, and
    // clearStateFlags(8) then gives 17. Bits outside the mask stay as they are.
    void setStateFlags(int mask) override { flags |= mask; }
    void clearStateFlags(int mask) override { flags &= ~mask; }
    TextManagerActionObserveable& getTextManagerActions() override { return actions; }

    // What a user's clicks leave: the texts, announced.
    void userSelects(const std::vector<std::shared_ptr<Text>>& texts)
    {
        userSelectsEntries(std::list<std::weak_ptr<Text>>(texts.begin(), texts.end()));
    }
    void userSelectsEntries(const std::list<std::weak_ptr<Text>>& texts)
    {
        // Unlike setSelectedTexts this neither counts nor compares, so selecting the same texts
        // twice is announced twice.
        selected = texts;
        actions.notify(TextManagerAction::SELECT_TEXT);
    }
    std::vector<std::shared_ptr<Text>> selection() const
    {
        std::vector<std::shared_ptr<Text>> result;
        // An entry whose text is gone comes out as a null pointer, so the result keeps the length
        // and order of the selection.
        for (const auto& entry : selected)
            result.push_back(entry.lock());
        return result;
    }

    int flags = 24;
    int setCalls = 0;

private:
    bool same(const std::list<std::weak_ptr<Text>>& texts) const
    {
        // std::equal reads as many entries of selected as texts has, so the sizes must match
        // first. Order counts: T1, T2 against T2, T1 is a change.
        if (texts.size() != selected.size())
            return false;
        return std::equal(texts.begin(), texts.end(), selected.begin(),
                          [](const auto& a, const auto& b) { return a.lock() == b.lock(); });
    }

    std::list<std::weak_ptr<Text>> selected;
    TextManagerActionObserveable actions;
};

class GroupViewTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        qvtest::useEnglishTexts();
        for (const wchar_t* title : {L"T1", L"T2", L"T3", L"T4"})
            texts.push_back(addText(title));
        // G1 holds T1 and T2, G2 holds T3, and T4 is left without a group.
        g1 = newGroup(L"G1", {texts[0], texts[1]});
        g2 = newGroup(L"G2", {texts[2]});
        // Steps are counted from here on.
        stack->clear();
        frame = std::make_unique<qvtest::TestFrame>(wxSize(900, 700));
    }
    void TearDown() override
    {
        // The frame goes first and the pending events are run, so that no window outlives the
        // project it shows.
        frame.reset();
        qvtest::pumpEvents();
        CommandTest::TearDown();
    }

    Text::Ptr addText(const std::wstring& title)
    {
        auto made = DocumentRegistry::createText(title, std::vector<std::wstring>{L"Words of " + title}, project);
        CommandStack::execute(Command::createAddDocumentCommand(made, project));
        return made;
    }
    Group::Ptr newGroup(const std::wstring& name, const std::vector<Text::Ptr>& members)
    {
        CommandStack::execute(Command::createNewGroupCommand(name, project, -1));
        // The new group is picked up as the project's last one, which has to happen before another
        // group is made.
        auto group = GroupRegistry::getLastGroup(project);
        for (const auto& member : members)
            CommandStack::execute(Command::createAddGroupMemberCommand(group, member));
        return group;
    }
    std::shared_ptr<Memo> giveMemo(const std::shared_ptr<Memoable>& owner, const std::wstring& content)
    {
        CommandStack::execute(Command::createNewDocumentCommand(owner, content, {0}));
        return owner->getMemo();
    }
    // The undo steps on the stack, counted by undoing and redoing them all.
    int doneCount()
    {
        // With three done steps the first loop undoes three and the second redoes three, so the
        // stack ends where it began. Steps that were already undone before the call are not
        // counted.
        int steps = 0;
        for (; stack->canUndo(); ++steps)
            stack->undo();
        for (int step = 0; step < steps; ++step)
            stack->redo();
        return steps;
    }
    static std::vector<Text::Ptr> membersOf(const Group::Ptr& group) { return GroupRegistry::getTextsOfGroup(group); }

    std::vector<Text::Ptr> texts;
    Group::Ptr g1, g2;
    std::unique_ptr<qvtest::TestFrame> frame;
};
