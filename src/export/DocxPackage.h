// Assembles the bytes of a docx package from the template and a document
// body: the parts that change from one export to the next are the creation
// time in the core properties and the paragraphs of the main document part.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

// The time as ISO 8601 in UTC, e.g. "2024-03-05T14:07:09Z".
std::string docxCreationTime(std::time_t time);

// The core properties part with the creation time.
std::string docxCoreProperties(std::time_t created);

// The main document part around the paragraph XML of the body.
std::string docxDocumentPart(std::string_view body);

// The whole package: every template entry in order, the core properties and
// the main document part replaced. The unchanging entries are compressed once
// a run and their bytes copied, the same in every package. Throws
// ExportError when the zip cannot be made.
std::string docxPackageBytes(std::string_view body, std::time_t created);
