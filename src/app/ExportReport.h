// How the user learns the outcome of an export, the same for every export of
// the main window: the status line, and a message for a failure or warnings.
#pragma once

#include "app/core/ExportLauncher.h"

class StatusController;
class wxWindow;

// A failure shows "EXPORT_FAILED_STATUS" on the status line and a message
// over the parent: the text of "EXPORT_FAILED" first, then the target with
// the reason the file system gave ("disk full") or else the errors, one a
// line. Otherwise the status line shows "EXPORT_FINISHED" for 5 s, and the
// warnings (or, with the bare flag, "EXPORT_FINISHED_WITH_WARNING") follow in
// a message. Failures are logged.
void reportExportOutcome(wxWindow* parent, StatusController& status, const ExportOutcome& outcome);
