// A new code together with its empty memo, as one command: undo takes both
// away and redo brings back the same code with the same memo. Attaching the
// memo outside the command would leave a redone code without its memo.
#pragma once

#include "commands/Command.h"

#include <memory>
#include <string>

class Code;
class Project;

// The code is made under parent at position (-1: at the end); afterwards it
// is CodeRegistry::getLastCode.
Command::Ptr createNewCodeWithMemoCommand(const std::wstring& name, std::shared_ptr<Code> parent, int position);

// The same for a new text at the end of the project's texts; afterwards it is
// DocumentRegistry::getLastCreatedText.
Command::Ptr createNewTextWithMemoCommand(const std::wstring& title, std::shared_ptr<Project> project);
