// The question whether a recognised form of written time stamps should become
// time marks. The dialog of the user interface installs itself here; tests
// install a stand-in. With none installed the answer is no, so nothing is
// changed behind the user's back.
#pragma once

#include <memory>
#include <string>

class TimestampPatternPrompt {
public:
    virtual ~TimestampPatternPrompt() = default;
    // question: the sentence to show, with the pattern in it. True for YES.
    virtual bool confirm(const std::wstring& pattern, const std::wstring& question) = 0;

    // An empty prompt uninstalls.
    static void install(std::shared_ptr<TimestampPatternPrompt> prompt);
    static std::shared_ptr<TimestampPatternPrompt> installed();
};

// Asks the installed prompt about the pattern.
bool confirmTimestampPattern(const std::wstring& pattern);
