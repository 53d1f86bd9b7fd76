// The names of autosave copies and which of them are kept.
//
// A copy is named "<project>_<YYYY-mm-dd_HHMM>_<tag>_<pid>.qvl3" in the
// autosave folder: the project file's name without folder and extension
// (":", "." and "," removed, blanks as "_"; empty for a project never saved),
// the local time to the minute, a short hash of the project file's full path
// and this process's id. So projects of the same name in different folders,
// and the unsaved projects of two instances, never write over each other's
// copy; within one minute a process replaces its own copy.
#pragma once

#include <ctime>
#include <string>
#include <vector>

// How many copies of one project stay in the folder.
inline constexpr int AUTOSAVE_COPIES_KEPT = 5;

// The file name part "<project>_" and "_<tag>_<pid>" around the time stamp.
std::wstring autosaveStem(const std::wstring& projectPath);
std::wstring autosaveTag(const std::wstring& projectPath, int processId);

// The full path of the copy for the project at the local time.
std::wstring makeAutosaveCopyPath(const std::wstring& folder, const std::wstring& projectPath, const std::tm& localTime,
                                  int processId);

// Removes the older copies of the same project, keeping the newest `keep`
// (by modification time) and every path in `protectedPaths` (the copies that
// lock files name, which a recovery may still need). A project never saved
// is one project per process; a saved one is the same project in every
// process. Other files of the folder are never touched. Returns the removed
// paths; errors leave the file and are not reported.
std::vector<std::string> pruneAutosaveCopies(const std::wstring& folder, const std::wstring& projectPath,
                                             int processId, int keep,
                                             const std::vector<std::string>& protectedPaths);
