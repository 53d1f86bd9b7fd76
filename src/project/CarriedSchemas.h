// The XML schemas the program carries. Every XML file it reads is validated
// against one of these, chosen by the file's namespace; no schema is ever read
// from the disk or the network. The texts are compiled in from
// src/project/schemas and live as long as the program.
#pragma once

#include <string_view>
#include <vector>

// The own project formats, UTF-8 with German documentation.
extern const std::string_view PROJECT_SCHEMA_2020;
extern const std::string_view PROJECT_SCHEMA_2013;
// The published REFI-QDA 1.0 code book and project schemas, and the code book
// schema of the older 0:4 namespace (1.0 with Codes and Sets repeatable).
extern const std::string_view REFI_CODEBOOK_SCHEMA_1_0;
extern const std::string_view REFI_CODEBOOK_SCHEMA_0_4;
extern const std::string_view REFI_PROJECT_SCHEMA_1_0;

struct CarriedSchema {
    const char* namespaceUri;
    std::string_view text;
};

// All carried schemas, in the order namespaces are matched.
const std::vector<CarriedSchema>& carriedSchemas();

// The schema text of a namespace, compared as a whole, case-sensitive string;
// empty when the program carries none for it.
std::string_view carriedSchemaFor(std::string_view namespaceUri);
