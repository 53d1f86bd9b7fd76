/*
 * Routes each thread's lines through a thread-local pointer to its innermost hold; a dying hold
 * restores the outer one, so holds must end in reverse order on their own thread.
 */
#include "utils/HeldLog.h"

#include <utility>

#include <wx/log.h>

namespace {

thread_local HeldLog* currentHold = nullptr;

} // namespace

HeldLog::HeldLog() : outer(currentHold)
{
    currentHold = this;
}

HeldLog::~HeldLog()
{
    currentHold = outer;
}

std::vector<wxString> HeldLog::take()
{
    return std::exchange(lines, {});
}

void logMessage(const wxString& line)
{
    if (currentHold)
        currentHold->lines.push_back(line);
    else
        wxLogMessage("%s", line);
}

void logHeldLines(const std::vector<wxString>& lines)
{
    for (const wxString& line : lines)
        wxLogMessage("%s", line);
}
