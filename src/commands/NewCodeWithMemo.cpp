/*
 * Makes a code, text or group and its empty memo within one command, each part as a nested
 * command. The creating command hands out no pointer to its object, so each factory supplies a
 * function that fetches the newest one from a registry and checks that it fits. Only when it does
 * are the memo and, for a group, the members added.
 */
#include "commands/NewCodeWithMemo.h"

#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Text.h"

#include <algorithm>
#include <functional>

namespace {

// Makes an object with the first command, then its empty memo, then
// whatever else belongs to it.
class NewWithMemoCommand : public Command {
public:
    using Owner = std::shared_ptr<Memoable>;

    NewWithMemoCommand(std::shared_ptr<Project> project, std::function<Ptr()> make, std::function<Owner()> made,
                       std::function<void(const Owner&)> complete = {})
        : Command(std::move(project))
        , make(std::move(make))
        , made(std::move(made))
        , complete(std::move(complete))
    {
    }

    // All run nested, so their inverses are undone with this command; on
    // redo the nested commands give back the objects of the first run.
    Ptr execute() override
    {
        // The creating command is built afresh on each run. The owner is asked for directly after
        // it, while its object is still the newest.
        CommandStack::execute(make());
        if (const Owner owner = made()) {
            CommandStack::execute(createNewEmptyDocumentCommand(owner));
            // Codes and texts leave this function empty; only groups have something to complete.
            if (complete)
                complete(owner);
        }
        return std::make_unique<EmptyCommand>(getProject());
    }

private:
    std::function<Ptr()> make;
    std::function<Owner()> made;
    std::function<void(const Owner&)> complete;
};

} // namespace

Command::Ptr createNewCodeWithMemoCommand(const std::wstring& name, std::shared_ptr<Code> parent, int position)
{
    // The parent must not be null: its project is read here, before any command runs.
    auto project = parent->getProject();
    return std::make_unique<NewWithMemoCommand>(
        std::move(project), [name, parent, position] { return Command::createNewCodeCommand(name, parent, position); },
        [parent]() -> std::shared_ptr<Memoable> {
            // The last code is not tied to this parent, so one with another parent counts as not
            // made and gets no memo.
            const std::shared_ptr<Code> code = CodeRegistry::getLastCode();
            return code && code->getParent().lock() == parent ? code : nullptr;
        });
}

Command::Ptr createNewTextWithMemoCommand(const std::wstring& title, std::shared_ptr<Project> project)
{
    return std::make_unique<NewWithMemoCommand>(
        project, [title, project] { return Command::createNewTextCommand(title, project); },
        [project]() -> std::shared_ptr<Memoable> {
            const std::shared_ptr<Text> text = DocumentRegistry::getLastCreatedText();
            return text && text->getProject() == project ? text : nullptr;
        });
}

Command::Ptr createNewGroupWithMemoCommand(const std::wstring& name, std::shared_ptr<Project> project,
                                          std::vector<std::weak_ptr<Text>> members)
{
    return std::make_unique<NewWithMemoCommand>(
        project, [name, project] { return Command::createNewGroupCommand(name, project, -1); },
        [project, name]() -> std::shared_ptr<Memoable> {
            const std::shared_ptr<Group> group = GroupRegistry::getLastGroup(project);
            // The name is compared as well, so that a last group called otherwise gets neither
            // memo nor members.
            return group && group->getTitle() == name ? group : nullptr;
        },
        [project, members = std::move(members)](const std::shared_ptr<Memoable>& owner) {
            const auto group = std::dynamic_pointer_cast<Group>(owner);
            // The texts are checked when the command runs, not when it is built, as they may have
            // gone in between. The entries a, b, a add a and b once each, in that order.
            std::vector<std::shared_ptr<Text>> added;
            for (const auto& entry : members) {
                const std::shared_ptr<Text> text = entry.lock();
                if (!text || text->getProject() != project || DocumentRegistry::indexOf(text) < 0
                    || std::find(added.begin(), added.end(), text) != added.end())
                    continue;
                added.push_back(text);
                CommandStack::execute(Command::createAddGroupMemberCommand(group, text));
            }
        });
}
