// The command through which a project's code system changes: a new code, a
// colour (optionally for the whole subtree), deleting a code with all that
// hangs on it, renaming, moving, merging two codes and re-inserting a deleted
// one. Everything beyond the code itself changes through nested commands, so
// one undo takes all of it back.
#pragma once

#include <memory>
#include <string>

#include "base/RgbColour.h"

#include "commands/Command.h"

class Code;

class CodeCommand : public Command {
public:
    CodeCommand(int kind, std::shared_ptr<Code> code);

    Ptr execute() override;

    int getKind() const { return kind; }

    // True when `code` may go under `parent`: not into itself or its own
    // subtree, which would cut it off from the tree.
    static bool canMoveUnder(const std::shared_ptr<Code>& code, const std::shared_ptr<Code>& parent);
    // True when the kept code has a parent and the two are distinct codes of
    // which neither lies in the other's subtree.
    static bool canMerge(const std::shared_ptr<Code>& kept, const std::shared_ptr<Code>& merged);

private:
    friend class Command;

    Ptr executeNew();
    Ptr executeSetColour();
    Ptr executeDelete();
    Ptr executeRename();
    Ptr executeMove();
    Ptr executeMerge();
    Ptr executeReinsert();
    Ptr empty() const;

    int kind;
    // The code acted on; CREATE: the parent; MERGE: the kept code.
    std::shared_ptr<Code> code;
    // CREATE: the code made; MOVE and REINSERT: the parent to go
    // under; MERGE: the merged code.
    std::shared_ptr<Code> otherCode;
    int position = -1;
    std::wstring name;
    RgbColour colour;
    bool applyToSubcodes = true;
};
