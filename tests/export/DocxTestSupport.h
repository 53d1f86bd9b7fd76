// Reading back the documents the tests write.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "export/DocxParagraph.h"

namespace qvtest {

// Every entry of a zip file by name (folders with empty content). Fails the
// current test when the file is no readable zip or an entry's CRC is wrong.
std::map<std::string, std::string> readZipEntries(const std::filesystem::path& zip);

// The visible text of a document part: paragraphs end in a line feed, a line
// break is a line feed, a tab a tab; page breaks write nothing.
std::string documentText(const std::string& documentXml);

// One line per paragraph: its style, ": ", then its runs, a formatted run as
// "{" flags (b, i, u, s, h for highlight) ":" text "}", a line break as "|",
// a tab as ">".
std::string outline(const std::vector<DocxParagraph>& paragraphs);

// True when an executable of that name is in a folder of PATH: tests of an
// outside reader are skipped without it.
bool toolOnPath(const char* tool);

} // namespace qvtest
