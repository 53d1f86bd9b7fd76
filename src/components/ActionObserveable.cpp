/*
 * Reports the two misuses that the signal template detects: both functions only put out a message,
 * while signalAt and notify decide what the caller gets back.
 */
#include "components/ActionObserveable.h"

#include <wx/debug.h>
#include <wx/log.h>

namespace action_signal_detail {

void reportBadAction(int action, int actionCount)
{
    wxFAIL_MSG(wxString::Format("action %d fired or connected on a signal class of %d actions", action,
                                actionCount));
}

void reportRestartLimit(int action)
{
    wxLogWarning("ERROR: handling of action %d restarted more than %d times; stopped", action,
                 maxHandlingRestarts);
}

} // namespace action_signal_detail
