// Project documents of both generations, written by hand with every element
// of the format, for the schema and document tests.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qvtest {

enum class Generation { Current, Older };

// A valid document that uses every element and attribute of its generation.
std::string sampleProject(Generation generation);

// The text with each (from, to) replaced once; fails the test when a "from"
// is missing, so a table row cannot silently test the unchanged sample.
std::string withReplacements(std::string text,
                             const std::vector<std::pair<std::string, std::string>>& replacements);

// Whether libxml2's xmllint, the second opinion on what the schemas accept,
// is installed.
bool haveXmllint();
// Validates with xmllint against the carried text itself, never a file of the
// source tree, so what is compiled in is what is checked.
bool xmllintAccepts(std::string_view schema, const std::string& xml);

} // namespace qvtest
