// While it lives, every question whether written time stamps become time
// marks is answered yes, as a user accepting each form would.
#pragma once

#include "commands/PromptContext.h"
#include "commands/TimestampPrompt.h"

#include <memory>
#include <string>

namespace qvtest {

struct AcceptAllStampPatterns : TimestampPatternPrompt {
    bool confirm(const std::wstring&, const std::wstring&) override { return true; }
};

class StampPatternsAccepted : public PromptContext {
public:
    StampPatternsAccepted() { timestampPattern = std::make_shared<AcceptAllStampPatterns>(); }
};

} // namespace qvtest
