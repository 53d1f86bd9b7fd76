#include "commands/TimestampPrompt.h"

#include "commands/PromptContext.h"
#include "data/TextLookup.h"

bool confirmTimestampPattern(const std::wstring& pattern)
{
    // Held while it asks: the answer may end the context that gave it.
    const auto prompt = PromptContext::provided(&PromptContext::timestampPattern);
    if (!prompt)
        return false;
    std::wstring question = lookupText(L"TIMESTAMP_FORMAT_RECOGNIZED");
    if (auto at = question.find(L"%s"); at != std::wstring::npos)
        question.replace(at, 2, pattern);
    return prompt->confirm(pattern, question);
}
