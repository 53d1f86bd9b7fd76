// The small project "mini" the panel tests share: texts T1 "Anna", T2 "Ben",
// T3 "Clara"; codes P (red) > K > L, Q (blue), a chain D1 > ... > D8 and
// R > R1 > R2 > R3; group G = {T2, T1, Q}; a memo on T1; codings P on
// T1[0,5] and K on T1[3,4]; comment C1 on T1[10,3].
#pragma once

#include "../managers/ManagerFixture.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "managers/DragState.h"

#include <map>
#include <string>
#include <vector>

class PanelTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        PreferenceManager::ValueMap values;
        for (const char* key : {"EDIT", "DELETE", "PINBOARD", "NEW_SUBCODE", "EDIT_CODE", "COMMENT",
                                "COMMENT_OF_CODE", "CLEAR_CODE", "DELETE_CODE", "FUSION", "ADD"})
            values[key] = key;
        PreferenceManager::texts().overlayValues(values);
        for (const wchar_t* title : {L"Anna", L"Ben", L"Clara"}) {
            auto made = DocumentRegistry::createText(
                title, std::vector<std::wstring>{std::wstring(title) + L" speaks of the sea and the wind"}, project);
            CommandStack::execute(Command::createAddDocumentCommand(made, project));
            texts.push_back(made);
        }
        codes["P"] = newCode(L"P");
        codes["P"]->setColour(RgbColour(220, 40, 40));
        codes["K"] = newSubcode(L"K", codes["P"]);
        codes["L"] = newSubcode(L"L", codes["K"]);
        codes["Q"] = newCode(L"Q");
        codes["Q"]->setColour(RgbColour(40, 80, 220));
        Code::Ptr parent = project->getRootCode();
        for (int level = 1; level <= 8; ++level) {
            const std::string name = "D" + std::to_string(level);
            CommandStack::execute(Command::createNewCodeCommand(wxString(name).ToStdWstring(), parent, -1));
            parent = codes[name] = CodeRegistry::getLastCode();
        }
        codes["R"] = newCode(L"R");
        codes["R1"] = newSubcode(L"R1", codes["R"]);
        codes["R2"] = newSubcode(L"R2", codes["R1"]);
        codes["R3"] = newSubcode(L"R3", codes["R2"]);
        CommandStack::execute(Command::createNewGroupCommand(L"G", project, -1));
        group = GroupRegistry::getLastGroup(project);
        group->addMember(texts[1]);
        group->addMember(texts[0]);
        group->addMember(codes["Q"]);
        CommandStack::execute(Command::createNewPassageCommand(texts[0], Range(0, 5), codes["P"]));
        CommandStack::execute(Command::createNewPassageCommand(texts[0], Range(3, 4), codes["K"]));
        CommandStack::execute(Command::createNewCommentCommand(texts[0], Range(10, 3)));
    }
    void TearDown() override
    {
        clearCurrentDrag();
        desktop.pointerPosition = nullptr;
        ManagerTest::TearDown();
    }

    std::vector<Text::Ptr> texts;
    std::map<std::string, Code::Ptr> codes;
    Group::Ptr group;
};
