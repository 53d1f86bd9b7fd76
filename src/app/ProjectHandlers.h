// The main window's project operations that need no window of their own:
// writing a project file and the set-up of the crash guard's start-up steps.
#pragma once

#include <wx/string.h>

#include <memory>

class AppContext;
class Project;

// Writes the project to the path in the current format: a temporary file
// beside it, checked to load again, then renamed over the old file. False
// when it was not written completely; the old file is then as it was, and
// error (when given) says why.
bool writeProjectFile(const std::shared_ptr<Project>& project, const wxString& path, wxString* error = nullptr);

// Fills the context's start-up steps of the crash guard (start, recovery
// offer, open file, stop) and its emergency autosave, unless a test filled them.
void installProjectHandlerHooks(AppContext& context);
// Gives the main window's commands the operations that exist so far.
void installMainFrameOperations();

// The test run's switches: answers to the dialogs and a short autosave period.
void useTestAnswers(const wxString& path);
void useTestAutosavePeriod(long milliseconds);
