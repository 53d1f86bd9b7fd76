// Helpers shared by the preference and hotkey tests: an observer that writes
// down what it hears, and a log target that keeps the lines logged while it
// lives.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <wx/log.h>

#include "PreferenceManager.h"

namespace qvtest {

class RecordingObserver : public PreferenceObserver {
public:
    void preferenceChanged(const wxString& key, PreferenceChange kind) override
    {
        heard.emplace_back(key, kind);
    }
    std::vector<std::pair<wxString, PreferenceChange>> heard;
};

class LogCapture : public wxLog {
public:
    LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }

    bool contains(const wxString& part) const
    {
        for (const wxString& line : lines) {
            if (line.Contains(part))
                return true;
        }
        return false;
    }
    std::vector<wxString> lines;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { lines.push_back(text); }

private:
    wxLog* m_previous;
};

} // namespace qvtest
