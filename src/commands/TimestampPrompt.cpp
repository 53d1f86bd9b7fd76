#include "commands/TimestampPrompt.h"

#include "data/TextLookup.h"

namespace {

std::shared_ptr<TimestampPatternPrompt>& current()
{
    static std::shared_ptr<TimestampPatternPrompt> prompt;
    return prompt;
}

} // namespace

void TimestampPatternPrompt::install(std::shared_ptr<TimestampPatternPrompt> prompt)
{
    current() = std::move(prompt);
}

std::shared_ptr<TimestampPatternPrompt> TimestampPatternPrompt::installed()
{
    return current();
}

bool confirmTimestampPattern(const std::wstring& pattern)
{
    auto prompt = current();
    if (!prompt)
        return false;
    std::wstring question = lookupText(L"TIMESTAMP_FORMAT_RECOGNIZED");
    if (auto at = question.find(L"%s"); at != std::wstring::npos)
        question.replace(at, 2, pattern);
    return prompt->confirm(pattern, question);
}
