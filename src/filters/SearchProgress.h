// Where the search controller reports how far a run has come. The status line
// implements it; the filters cannot reach the status line themselves, since it
// lives above them, so whoever composes a search view hands one in.
#pragma once

#include <string>

class SearchProgress {
public:
    virtual ~SearchProgress() = default;
    // The message with the share of the hits shown so far (0 to 100) for the
    // given time.
    virtual void showSearchProgress(const std::wstring& text, int durationMs, int percent) = 0;
};
