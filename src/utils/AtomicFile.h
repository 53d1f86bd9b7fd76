// Whole-file reads and replacing writes for files a user keeps: the bytes go
// to a temporary file beside the target, are flushed to disk, and only then
// renamed over the target, so a failed write leaves the old file intact.
#pragma once

#include <cstddef>
#include <string>

// Replaces the file at path with the bytes. A new file gets the usual
// permissions (0666 less the umask); an existing one keeps its mode. On
// failure returns false, leaves any old file untouched, removes the temporary
// file and puts a short reason (with the system's error text) into error.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

enum class ReadResult { Ok, Missing, Failed, TooLarge };

// Reads the whole file into bytes, refusing files larger than maxBytes.
ReadResult readWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes);
