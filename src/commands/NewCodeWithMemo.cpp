#include "commands/NewCodeWithMemo.h"

#include "commands/CommandStack.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"

namespace {

class NewCodeWithMemoCommand : public Command {
public:
    NewCodeWithMemoCommand(std::wstring name, std::shared_ptr<Code> parent, int position)
        : Command(parent->getProject())
        , name(std::move(name))
        , parent(std::move(parent))
        , position(position)
    {
    }

    // Both run nested, so their inverses are undone with this command; on
    // redo the nested commands give back the objects of the first run.
    Ptr execute() override
    {
        CommandStack::execute(createNewCodeCommand(name, parent, position));
        const std::shared_ptr<Code> code = CodeRegistry::getLastCode();
        if (code && code->getParent().lock() == parent)
            CommandStack::execute(createNewEmptyDocumentCommand(code));
        return std::make_unique<EmptyCommand>(getProject());
    }

private:
    std::wstring name;
    std::shared_ptr<Code> parent;
    int position;
};

} // namespace

Command::Ptr createNewCodeWithMemoCommand(const std::wstring& name, std::shared_ptr<Code> parent, int position)
{
    return std::make_unique<NewCodeWithMemoCommand>(name, std::move(parent), position);
}
