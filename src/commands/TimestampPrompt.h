// The question whether a recognised form of written time stamps should become
// time marks. The user interface puts its dialog in the prompt context; tests
// put a stand-in. With none the answer is no, so nothing is changed behind
// the user's back.
#pragma once

#include <memory>
#include <string>

class TimestampPatternPrompt {
public:
    virtual ~TimestampPatternPrompt() = default;
    // question: the sentence to show, with the pattern in it. True for YES.
    virtual bool confirm(const std::wstring& pattern, const std::wstring& question) = 0;
};

// Asks the prompt context's prompt about the pattern.
bool confirmTimestampPattern(const std::wstring& pattern);
