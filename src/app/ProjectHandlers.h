// The main window's project operations that need no window of their own:
// writing a project file and the set-up of the crash guard's start-up steps.
#pragma once

#include <wx/string.h>

#include <memory>

class MainFrame;
class Project;

// Writes the project to the path in the current format: a temporary file
// beside it, checked to load again, then renamed over the old file. False
// when it was not written completely; the old file is then as it was, and
// error (when given) says why.
bool writeProjectFile(const std::shared_ptr<Project>& project, const wxString& path, wxString* error = nullptr);

// Fills the start-up hooks of the crash guard (start, recovery offer, open
// file, stop) and the emergency autosave, unless a test filled them.
void installProjectHandlerHooks();
// Gives the window's commands the operations that exist so far.
void installMainFrameOperations(MainFrame& frame);

// The test run's switches: answers to the dialogs and a short autosave period.
void useTestAnswers(const wxString& path);
void useTestAutosavePeriod(long milliseconds);
