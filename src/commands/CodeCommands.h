// Factories of the code commands that the model itself runs.
#pragma once

#include <memory>
#include <string>

#include "commands/Command.h"

class Code;

namespace CodeCommands {

// Merges `merged` into `kept` (named `name`): the merged code's children move
// under the kept code (equally named ones merged in turn), its codings go to
// the kept code, and the merged code is deleted. Not yet executed.
Command::Ptr createMergeCodesCommand(const std::wstring& name, std::shared_ptr<Code> kept,
                                     std::shared_ptr<Code> merged);

} // namespace CodeCommands
