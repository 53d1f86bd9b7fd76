// A new code together with its empty memo, as one command: undo takes both
// away and redo brings back the same code with the same memo. Attaching the
// memo outside the command would leave a redone code without its memo.
#pragma once

#include "commands/Command.h"

#include <memory>
#include <string>
#include <vector>

class Code;
class Project;
class Text;

// The code is made under parent at position (-1: at the end); afterwards it
// is CodeRegistry::getLastCode.
Command::Ptr createNewCodeWithMemoCommand(const std::wstring& name, std::shared_ptr<Code> parent, int position);

// The same for a new text at the end of the project's texts; afterwards it is
// DocumentRegistry::getLastCreatedText.
Command::Ptr createNewTextWithMemoCommand(const std::wstring& title, std::shared_ptr<Project> project);

// A new group at the end of the project's groups, with its empty memo and the
// texts as members, in their order, each once; texts that are gone, removed
// from the project or of another project are left out. Afterwards it is GroupRegistry::getLastGroup.
Command::Ptr createNewGroupWithMemoCommand(const std::wstring& name, std::shared_ptr<Project> project,
                                          std::vector<std::weak_ptr<Text>> members);
