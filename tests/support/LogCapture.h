// A log target that keeps the lines logged while it lives, then puts the
// previous target back.
#pragma once

#include <vector>

#include <wx/log.h>

namespace qvtest {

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
