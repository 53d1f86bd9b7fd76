#include "commands/NewCodeWithMemo.h"

#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Text.h"

#include <functional>

namespace {

// Makes an object with the first command, then its empty memo.
class NewWithMemoCommand : public Command {
public:
    NewWithMemoCommand(std::shared_ptr<Project> project, std::function<Ptr()> make,
                       std::function<std::shared_ptr<Memoable>()> made)
        : Command(std::move(project))
        , make(std::move(make))
        , made(std::move(made))
    {
    }

    // Both run nested, so their inverses are undone with this command; on
    // redo the nested commands give back the objects of the first run.
    Ptr execute() override
    {
        CommandStack::execute(make());
        if (const std::shared_ptr<Memoable> owner = made())
            CommandStack::execute(createNewEmptyDocumentCommand(owner));
        return std::make_unique<EmptyCommand>(getProject());
    }

private:
    std::function<Ptr()> make;
    std::function<std::shared_ptr<Memoable>()> made;
};

} // namespace

Command::Ptr createNewCodeWithMemoCommand(const std::wstring& name, std::shared_ptr<Code> parent, int position)
{
    auto project = parent->getProject();
    return std::make_unique<NewWithMemoCommand>(
        std::move(project), [name, parent, position] { return Command::createNewCodeCommand(name, parent, position); },
        [parent]() -> std::shared_ptr<Memoable> {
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
