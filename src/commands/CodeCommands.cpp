#include "commands/CodeCommands.h"

#include <stdexcept>

#include "data/Code.h"

namespace CodeCommands {

// FIXME: the code command family is not built yet; merging fails loudly rather
// than doing half a merge.
Command::Ptr createMergeCodesCommand(const std::wstring&, std::shared_ptr<Code>, std::shared_ptr<Code>)
{
    throw std::logic_error("merging codes is not available yet");
}

} // namespace CodeCommands
