/*
 * Runs one change to the tree of codes and answers the command that undoes it. The factories at
 * the end fill in a command, and execute() chooses the step by its kind. Delete, recolour and
 * merge hand further work to nested commands on CommandStack, so their own inverse covers the code
 * alone, or nothing in a merge. Move and merge test the tree in the factory and again when they
 * run.
 */
#include "commands/CodeCommand.h"

#include <vector>

#include <wx/gdicmn.h>

#include "commands/CommandStack.h"
#include "commands/ModelEdits.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"

namespace {

bool isFreeCode(const Code::Ptr& code)
{
    return !code || code == CodeRegistry::getNullCode();
}

} // namespace

// The base is initialised before the members, so the project is read from the parameter before
// std::move empties it.
CodeCommand::CodeCommand(int kind, std::shared_ptr<Code> code)
    : Command(code ? code->getProject() : nullptr)
    , kind(kind)
    , code(std::move(code))
{
}

bool CodeCommand::canMoveUnder(const Code::Ptr& code, const Code::Ptr& parent)
{
    // The null tests come first, so a factory may pass its arguments unchecked. A code may go
    // under its present parent again, which changes its place among its siblings.
    return code && parent && code != parent && !parent->isDescendantOf(code.get());
}

bool CodeCommand::canMerge(const Code::Ptr& kept, const Code::Ptr& merged)
{
    if (isFreeCode(kept) || isFreeCode(merged) || kept == merged)
        return false;
    if (kept->isDescendantOf(merged.get()) || merged->isDescendantOf(kept.get()))
        return false;
    return !isFreeCode(kept->getParent().lock());
}

Command::Ptr CodeCommand::empty() const
{
    return std::make_unique<EmptyCommand>(getProject());
}

Command::Ptr CodeCommand::execute()
{
    if (!code)
        return empty();
    switch (kind) {
    case CommandKind::CREATE:
        return executeNew();
    case CommandKind::SET_PROPERTY:
        return executeSetColour();
    case CommandKind::REMOVE:
        return executeDelete();
    case CommandKind::RENAME:
        return executeRename();
    case CommandKind::MOVE:
        return executeMove();
    case CommandKind::MERGE:
        return executeMerge();
    case CommandKind::REINSERT:
        return executeReinsert();
    default:
        return empty();
    }
}

Command::Ptr CodeCommand::executeNew()
{
    bool madeNow = false;
    // A merge builds a fresh command for its result code on every run, so otherCode is empty when
    // a redo gets here; makeOnce finds the earlier code through the outermost command instead.
    otherCode = makeOnce<Code>(
        [this] {
            CodeRegistry::createCode(code, name, position, true);
            return CodeRegistry::getLastCode();
        },
        &madeNow);
    // Later runs put the same code back in its place.
    if (!madeNow)
        CommandStack::execute(createReinsertCodeCommand(otherCode, code, position));
    return createDeleteCodeCommand(otherCode);
}

Command::Ptr CodeCommand::executeReinsert()
{
    if (!otherCode)
        return empty();
    // Both notices wait until the code is registered and linked under its parent, so observers
    // meet the finished change.
    CodeRegistry::registerCode(code);
    otherCode->addChild(code, position);
    CodeRegistry::notifyCodeAdded(code.get());
    CodeRegistry::notifyCodeChanged(otherCode.get(), CodeRegistryObserver::CHILDREN);
    return createDeleteCodeCommand(code);
}

Command::Ptr CodeCommand::executeDelete()
{
    Ptr inverse = empty();
    // Parent and index have to be read while the code still hangs in the tree.
    if (Code::Ptr parent = code->getParent().lock())
        inverse = createReinsertCodeCommand(code, parent, parent->getChildIndex(code));

    // The count is read once and child 0 taken each time, because every nested delete removes the
    // first child and the next moves up: [a, b, c] loses a, then b, then c.
    for (int n = code->getChildCount(); n > 0; --n)
        CommandStack::execute(createDeleteCodeCommand(code->getChild(0)));
    for (const auto& coding : PassageRegistry::getCodingsWithCode(code))
        CommandStack::execute(createRemovePassageCommand(coding));
    if (code->hasMemo())
        CommandStack::execute(createRemoveDocumentCommand(code->getMemo()));
    CodeRegistry::deleteCode(code);
    return inverse;
}

Command::Ptr CodeCommand::executeRename()
{
    Ptr inverse = createRenameCodeCommand(code, code->getName());
    code->setName(name);
    CodeRegistry::notifyCodeChanged(code.get(), CodeRegistryObserver::NAME);
    return inverse;
}

Command::Ptr CodeCommand::executeMove()
{
    // Checked again here: the tree may have changed since the factory ran.
    if (!canMoveUnder(code, otherCode))
        return empty();
    Ptr inverse = empty();
    if (Code::Ptr oldParent = code->getParent().lock()) {
        // The old index goes into the inverse. Within one parent [a, b, c], moving a to position 1
        // first leaves [b, c], then gives [b, a, c]; the inverse takes a out again and puts it
        // back at 0.
        const int oldIndex = oldParent->removeChild(code);
        CodeRegistry::notifyCodeChanged(oldParent.get(), CodeRegistryObserver::CHILDREN);
        otherCode->addChild(code, position);
        code->setParent(otherCode);
        inverse = createMoveCodeCommand(code, oldParent, oldIndex);
    }
    CodeRegistry::notifyCodeChanged(otherCode.get(), CodeRegistryObserver::CHILDREN);
    CodeRegistry::notifyCodeChanged(code.get(), CodeRegistryObserver::MOVED);
    return inverse;
}

Command::Ptr CodeCommand::executeSetColour()
{
    if (!colour.isOk())
        return empty();
    // The flag is false because each subcode's nested command has its own inverse; with true, undo
    // would paint the whole subtree in this code's old colour.
    Ptr inverse = createSetCodeColourCommand(code, code->getColour(), false);
    code->setColour(colour);
    if (applyToSubcodes)
        for (const Code::Ptr& child : code->getChildren())
            CommandStack::execute(createSetCodeColourCommand(child, colour, true));
    CodeRegistry::notifyCodeChanged(code.get(), CodeRegistryObserver::COLOUR);
    return inverse;
}

Command::Ptr CodeCommand::executeMerge()
{
    const Code::Ptr& kept = code;
    const Code::Ptr& merged = otherCode;
    if (!canMerge(kept, merged))
        return empty();

    Code::Ptr parent = kept->getParent().lock();
    // The kept code is still in place when its index is read, so the new code lands directly
    // before it: [x, kept, y] becomes [x, result, kept, y], and the delete at the end leaves [x,
    // result, y].
    CommandStack::execute(createNewCodeCommand(name, parent, parent->getChildIndex(kept)));
    const Code::Ptr result = CodeRegistry::getLastCode();
    result->setColour(kept->getColour());
    CodeRegistry::notifyCodeChanged(result.get(), CodeRegistryObserver::COLOUR);

    const int mergedChildren = merged->getChildCount();
    // Going backwards and inserting at 0 keeps the order, and the indexes still to come stay valid
    // as children leave. With kept [a, b] and merged [c, d], the result grows from [d] to [c, d],
    // [b, c, d] and [a, b, c, d].
    for (int i = mergedChildren - 1; i >= 0; --i)
        CommandStack::execute(createMoveCodeCommand(merged->getChild(i), result, 0));
    const int keptChildren = kept->getChildCount();
    for (int i = keptChildren - 1; i >= 0; --i)
        CommandStack::execute(createMoveCodeCommand(kept->getChild(i), result, 0));
    if (keptChildren > 0 && mergedChildren > 0)
        mergeEqualNamedChildren(keptChildren, result);

    auto codings = PassageRegistry::getCodingsWithCode(merged);
    for (const auto& coding : PassageRegistry::getCodingsWithCode(kept))
        codings.push_back(coding);
    // Codings and memos must reach the result before the two codes are deleted, since
    // executeDelete removes whatever codings and memo a code still has.
    CommandStack::execute(createSetCodesCommand(std::move(codings), result));

    CommandStack::execute(createMergeMemosCommand(result, kept->getMemo(), merged->getMemo()));

    CommandStack::execute(createDeleteCodeCommand(merged));
    CommandStack::execute(createDeleteCodeCommand(kept));
    return empty();
}

// Factories.

Command::Ptr Command::createNewCodeCommand(const std::wstring& name, std::shared_ptr<Code> parent, int position)
{
    auto command = std::make_unique<CodeCommand>(CommandKind::CREATE, std::move(parent));
    command->name = name;
    command->position = position;
    return command;
}

Command::Ptr Command::createNewTopCodeCommand(const std::wstring& name, std::shared_ptr<Code> parent)
{
    return createNewCodeCommand(name, std::move(parent), 0);
}

Command::Ptr Command::createSetCodeColourCommand(std::shared_ptr<Code> code, const RgbColour& colour,
                                                bool applyToSubcodes)
{
    auto command = std::make_unique<CodeCommand>(CommandKind::SET_PROPERTY, std::move(code));
    command->colour = colour;
    command->applyToSubcodes = applyToSubcodes;
    return command;
}

Command::Ptr Command::createDeleteCodeCommand(std::shared_ptr<Code> code)
{
    return std::make_unique<CodeCommand>(CommandKind::REMOVE, std::move(code));
}

Command::Ptr Command::createRenameCodeCommand(std::shared_ptr<Code> code, const std::wstring& name)
{
    auto command = std::make_unique<CodeCommand>(CommandKind::RENAME, std::move(code));
    command->name = name;
    return command;
}

Command::Ptr Command::createMoveCodeCommand(std::shared_ptr<Code> code, std::shared_ptr<Code> newParent,
                                           int position)
{
    // This test also keeps a null parent from being dereferenced for its project below.
    if (!CodeCommand::canMoveUnder(code, newParent))
        return nullptr;
    auto command = std::make_unique<CodeCommand>(CommandKind::MOVE, std::move(code));
    command->setProject(newParent->getProject());
    command->otherCode = std::move(newParent);
    command->position = position;
    return command;
}

Command::Ptr Command::createMergeCodesCommand(const std::wstring& name, std::shared_ptr<Code> kept,
                                             std::shared_ptr<Code> merged)
{
    if (!CodeCommand::canMerge(kept, merged))
        return nullptr;
    auto command = std::make_unique<CodeCommand>(CommandKind::MERGE, std::move(kept));
    command->otherCode = std::move(merged);
    command->name = name;
    return command;
}

Command::Ptr Command::createReinsertCodeCommand(std::shared_ptr<Code> code, std::shared_ptr<Code> parent,
                                               int position)
{
    auto command = std::make_unique<CodeCommand>(CommandKind::REINSERT, std::move(code));
    // Without a parent the command keeps the code's project, and executeReinsert answers an
    // EmptyCommand.
    if (parent)
        command->setProject(parent->getProject());
    command->otherCode = std::move(parent);
    command->position = position;
    return command;
}
