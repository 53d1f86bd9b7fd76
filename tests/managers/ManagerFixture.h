// A current project with its command stack and a text (the command fixture),
// the English texts the managers show, and a shown frame for their windows.
#pragma once

#include "../commands/CommandFixture.h"
#include "GuiTest.h"
#include "base/PreferenceManager.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "gui/GuiContext.h"

#include <memory>

class ManagerTest : public CommandTest {
protected:
    GuiContext desktop;
    void SetUp() override
    {
        CommandTest::SetUp();
        PreferenceManager::ValueMap values;
        values["MEMO"] = "Memo";
        values["SET_COLOUR_TO_CHILDS"] = "The subcodes have another colour. Give them the new colour too?";
        values["YES"] = "Yes";
        values["NO"] = "No";
        PreferenceManager::texts().overlayValues(values);
        frame = std::make_unique<qvtest::TestFrame>(wxSize(500, 400));
    }
    void TearDown() override
    {
        frame.reset();
        qvtest::pumpEvents();
        CommandTest::TearDown();
    }

    Code::Ptr newSubcode(const std::wstring& name, const Code::Ptr& parent)
    {
        CommandStack::execute(Command::createNewCodeCommand(name, parent, -1));
        return CodeRegistry::getLastCode();
    }

    // A group at the end of the list, with the members.
    Group::Ptr newGroup(const std::wstring& name, const std::vector<Text::Ptr>& members = {})
    {
        CommandStack::execute(Command::createNewGroupCommand(name, project, -1));
        const Group::Ptr group = GroupRegistry::getLastGroup(project);
        for (const auto& member : members)
            CommandStack::execute(Command::createAddGroupMemberCommand(group, member));
        return group;
    }

    std::unique_ptr<qvtest::TestFrame> frame;
};
