// Log lines of one thread held back from the toolkit's log. Work that may run
// before the program's log is set up (reading the project named at start-up)
// must not log from its thread; its lines are handed to the main thread, which
// logs them in their place when it takes the work's result.
#pragma once

#include <vector>

#include <wx/string.h>

class HeldLog {
public:
    // Holds the lines logged on this thread through logMessage from now on,
    // until destroyed (nested holds keep to the innermost).
    HeldLog();
    ~HeldLog();
    HeldLog(const HeldLog&) = delete;
    HeldLog& operator=(const HeldLog&) = delete;

    // The lines held so far, in their order; the hold goes on.
    std::vector<wxString> take();

private:
    friend void logMessage(const wxString& line);

    std::vector<wxString> lines;
    HeldLog* outer;
};

// One line for the log: held when this thread holds its lines, otherwise
// straight to the toolkit's log.
void logMessage(const wxString& line);

// Logs lines held earlier, in their order.
void logHeldLines(const std::vector<wxString>& lines);
