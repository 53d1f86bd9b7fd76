// The file name of an autosaved copy: the project's file name, the minute it
// was made and who made it.
#pragma once

#include <wx/datetime.h>

#include <string>

// folder + "/" + the project file's name without its last extension, "_",
// the time as "%Y-%m-%d_%H%M", then "_" and a mark of the process and the
// project + ".qvl3". In the name ":", "." and "," are dropped and blanks
// become "_". The mark (process id, and a hash of the full project path when
// there is one) keeps two instances, or two projects of the same file name,
// that autosave in the same minute from overwriting each other's copy.
std::wstring makeAutosavePath(const std::wstring& folder, const std::wstring& projectPath, const wxDateTime& when,
                              long processId);
