// Helpers shared by the preference and hotkey tests: an observer that writes
// down what it hears, and the log target of LogCapture.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "base/PreferenceManager.h"

namespace qvtest {

class RecordingObserver : public PreferenceObserver {
public:
    void preferenceChanged(const wxString& key, PreferenceChange kind) override
    {
        heard.emplace_back(key, kind);
    }
    std::vector<std::pair<wxString, PreferenceChange>> heard;
};

} // namespace qvtest
