// Labels dragged with the real pointer onto the tool popup of another label
// in the main window: a text onto a group's ADD, a group onto another group's
// FUSION, a code onto another code's FUSION. GTK holds the pointer for the
// dragged label, so no other label hears the pointer enter it; the popup
// still has to come up under the pointer and take the drop. Without a window
// manager and under openbox.
#include "MainFrameFixture.h"
#include "Openbox.h"
#include "app/ShellContext.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "gui/QvButton.h"
#include "gui/QvDialog.h"
#include "managers/CodeLabel.h"
#include "managers/CodeManager.h"
#include "managers/DragState.h"
#include "managers/GroupLabel.h"
#include "managers/GroupManager.h"
#include "managers/TextLabel.h"
#include "panels/EntityToolPopups.h"
#include "textmanager/TextManager.h"

#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class PopupDropScenarioTest : public qvtest::MainFrameFixture {
protected:
    // The label drag the event filter finishes, for this test only.
    ShellContext shell;

    static ToolPopup* popupOn(wxWindow* label)
    {
        for (wxWindow* child : label->GetChildren())
            if (auto* popup = dynamic_cast<ToolPopup*>(child))
                return popup;
        return nullptr;
    }

    // Presses on the source, moves in steps to the right end of the target,
    // where its popup opens with the drop row, then onto the button and
    // releases there. Says what went wrong, or nothing.
    static std::string dropOnPopupButton(wxWindow* source, wxWindow* target, int buttonId)
    {
        wxUIActionSimulator pointer;
        qvtest::realMoveTo(source, wxPoint(20, source->GetSize().y / 2));
        pointer.MouseDown();
        qvtest::pumpEvents();
        const wxPoint start = source->ClientToScreen(wxPoint(20, source->GetSize().y / 2));
        const wxPoint end = target->ClientToScreen(wxPoint(target->GetSize().x - 12, target->GetSize().y / 2));
        for (int step = 1; step <= 10; ++step) {
            pointer.MouseMove(start + (end - start) * step / 10);
            qvtest::pumpEvents();
        }
        QvButton* button = nullptr;
        qvtest::pumpUntil([&] {
            ToolPopup* popup = popupOn(target);
            button = popup && popup->IsShown() && popup->isExpanded() ? qvtest::childButton(popup, buttonId) : nullptr;
            return button && button->IsShown();
        });
        if (!button || !button->IsShown()) {
            pointer.MouseUp();
            qvtest::pumpEvents();
            ToolPopup* popup = popupOn(target);
            return std::string("no drop row over the target: popup ") +
                   (!popup ? "elsewhere" : !popup->IsShown() ? "hidden" : "compact");
        }
        const wxPoint onButton = button->ClientToScreen(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
        pointer.MouseMove(onButton);
        qvtest::pumpUntil([button] { return button->isHovered(); });
        pointer.MouseUp();
        qvtest::pumpEvents();
        return std::string();
    }

    // The edit dialog a merge opens would lie over the next drag's path.
    static void closeDialogs()
    {
        const std::vector<QvDialog*> open = QvDialog::getOpenDialogs();
        for (QvDialog* dialog : open)
            dialog->close();
        qvtest::pumpEvents();
    }
};

} // namespace

TEST_F(PopupDropScenarioTest, ALabelDroppedOnAPopupButtonDoesWhatTheButtonSays)
{
    makeFrame();
    qvtest::MainWindowKeys keys(frame);
    shell.dragState = &getLabelDragState();
    const auto project = ProjectRegistry::getCurrentProject();
    auto* texts = frame->getTextList();
    auto* groups = dynamic_cast<GroupManager*>(MainFrame::getGroupManager());
    CodeManager* codes = MainFrame::getCodeManager();
    ASSERT_NE(groups, nullptr);
    ASSERT_NE(codes, nullptr);
    const auto groupNamed = [&project](const std::wstring& name) {
        for (const auto& group : GroupRegistry::getGroups(project))
            if (group->getName() == name)
                return group;
        return Group::Ptr();
    };
    const auto codeNamed = [&project](const std::wstring& name) {
        for (const auto& code : CodeRegistry::getCodes(project))
            if (code->getName() == name)
                return code;
        return Code::Ptr();
    };
    const auto interview = [&project] {
        for (const auto& document : DocumentRegistry::getDocuments(project))
            if (document->getTitle() == L"Interview")
                return std::dynamic_pointer_cast<Text>(document);
        return Text::Ptr();
    };

    struct Drop {
        const char* what;
        std::function<wxWindow*()> source;
        std::function<wxWindow*()> target;
        int buttonId;
        std::function<bool()> done;
    };
    const Drop drops[] = {
        {"a text onto a group's ADD", [&] { return texts->findLabel(interview()); },
         [&] { return groups->findLabel(groupNamed(L"Women")); }, GroupToolPopup::addId,
         [&] {
             const auto group = groupNamed(L"Women");
             return group && group->getMembers().size() == 1 && group->getMembers().front().lock() == interview();
         }},
        {"a group onto another group's FUSION", [&] { return groups->findLabel(groupNamed(L"Men")); },
         [&] { return groups->findLabel(groupNamed(L"Women")); }, GroupToolPopup::fusionId,
         [&] { return groupNamed(L"Women/Men") != nullptr; }},
        {"a code onto another code's FUSION", [&] { return codes->findLabel(codeNamed(L"Hope").get()); },
         [&] { return codes->findLabel(codeNamed(L"Fear").get()); }, CodeToolPopup::fusionId,
         [&] { return codeNamed(L"Fear/Hope") != nullptr; }},
    };

    const auto runAll = [&] {
        for (const wchar_t* name : {L"Women", L"Men"})
            CommandStack::execute(Command::createNewGroupCommand(name, project, -1));
        for (const wchar_t* name : {L"Fear", L"Hope"})
            CommandStack::execute(Command::createNewCodeCommand(name, project->getRootCode(), -1));
        CommandStack::execute(Command::createNewTextCommand(L"Interview", project));
        frame->Layout();
        qvtest::pumpEvents();
        for (const Drop& drop : drops) {
            SCOPED_TRACE(drop.what);
            wxWindow* source = drop.source();
            wxWindow* target = drop.target();
            ASSERT_NE(source, nullptr);
            ASSERT_NE(target, nullptr);
            ASSERT_TRUE(source->IsShownOnScreen() && target->IsShownOnScreen());
            EXPECT_EQ(dropOnPopupButton(source, target, drop.buttonId), "");
            EXPECT_TRUE(qvtest::pumpUntil(drop.done));
            EXPECT_FALSE(isDragActive());
            closeDialogs();
        }
        // The next run starts from the empty project again.
        while (CommandStack::canUndoProject(project))
            CommandStack::undoProject(project);
        qvtest::pumpEvents();
    };

    {
        SCOPED_TRACE("without a window manager");
        runAll();
    }
    qvtest::Openbox openbox;
    ASSERT_TRUE(openbox.running) << "openbox did not start";
    qvtest::pumpEvents();
    {
        SCOPED_TRACE("under openbox");
        runAll();
    }
}
