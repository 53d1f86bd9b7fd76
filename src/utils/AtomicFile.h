// Whole-file reads and replacing writes for files a user keeps: the bytes go
// to a temporary file beside the target, are flushed to disk, and only then
// renamed over the target, so a failed write leaves the old file intact. A
// target that is a symbolic link is followed: the file it leads to is
// replaced, beside it, and the link stays.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Creates the temporary file that a save of path writes first, beside it and
// opened for writing; -1 with errno set on failure. Its name tells its owner:
// path, ".tmp-qv", a hash of the host's name, this process's id and a random
// part, so that a later save can tell the leftovers of dead processes.
int createTemporaryBeside(const std::string& path, std::string& tempPath);

// Removes the temporary files that saves of this host's processes left in
// the folder when they died before renaming them, and logs each. Files of
// living processes, of other hosts or users and of other programs stay.
// Returns the paths removed.
std::vector<std::string> removeStaleTemporaries(const std::string& folder);

// Replaces the file at path with the bytes. A new file gets the usual
// permissions (0666 less the umask); an existing one keeps its mode. On
// failure returns false, leaves any old file untouched, removes the temporary
// file and puts a short reason (with the system's error text) into error.
// The stale temporary files of the folder go first.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error);
// The same with the file's permissions set to mode (e.g. 0600 for a file only
// its user may read) before any byte is written, whatever the old file had.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error, unsigned mode);
// The same, but the written and flushed temporary file only replaces the
// target when mayReplace then answers true (it may wait for a check of the
// bytes running elsewhere meanwhile); otherwise it is removed, and error
// holds what mayReplace put there.
using ReplaceGate = std::function<bool(std::string& error)>;
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error,
                         const ReplaceGate& mayReplace);

enum class ReadResult { Ok, Missing, Failed, TooLarge };

// Reads the whole file into bytes, refusing files larger than maxBytes.
ReadResult readWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

// Puts a temporary file that a writer filled (made by createTemporaryBeside)
// in place of path: flushed to disk, with the old file's mode, renamed over
// it. On failure removes the temporary file, leaves the old one untouched and
// puts the reason into error.
bool replaceWithTemporary(const std::string& tempPath, const std::string& path, std::string& error);
