// What the headless code asks and tells the user through: the question
// whether written time stamps become time marks, and the text import's
// messages. The user interface fills one for the run; a test makes its own.
// Without a prompt the answer is no; without messages they go to the log.
#pragma once

#include "base/StackedContext.h"

#include <memory>

class ImportMessages;
class TimestampPatternPrompt;

class PromptContext : public StackedContext<PromptContext> {
public:
    std::shared_ptr<TimestampPatternPrompt> timestampPattern;
    // Not owned.
    ImportMessages* importMessages = nullptr;
};
