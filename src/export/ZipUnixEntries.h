// The zip library records every entry as made on MS-DOS, so Info-ZIP unzip
// reads the names in the DOS code page ("Eins äöü" comes out as "Eins +�+�++")
// and leaves the file modes to chance. This marks the entries of a finished
// package as made on Unix with ordinary modes and UTF-8 names, which unzip,
// Python's zipfile, bsdtar and LibreOffice all read alike.
#pragma once

#include <filesystem>

// Rewrites the central directory (and the name flags of the local headers)
// of the zip file in place: "made by" Unix, mode 0644 for files and 0755 for
// folders, the UTF-8 name flag set. A package too large for the plain end
// record (Zip64) is left as it is. Throws ExportError when the file is no
// zip archive or cannot be rewritten.
void markEntriesMadeOnUnix(const std::filesystem::path& zip);
