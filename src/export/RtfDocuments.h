// The two whole-project RTF documents: the code system (the code tree as
// links, then a section per code with its memo and every passage coded with
// it) and the memos and comments (of texts, in texts, of codes, of groups).
#pragma once

#include <memory>
#include <ostream>
#include <string>

class Code;
class Project;

// Each writes the whole document to the stream in one piece and answers
// whether the stream is still good.
bool writeRtfCodeSystem(const std::shared_ptr<Project>& project, std::ostream& out);
bool writeRtfMemos(const std::shared_ptr<Project>& project, std::ostream& out);

// The documents as text (bare line feeds).
std::string rtfCodeSystemDocument(const std::shared_ptr<Project>& project);
std::string rtfMemosDocument(const std::shared_ptr<Project>& project);

// "CODE_" and the code's positions in the code tree ("CODE_1_2"): unique in
// one project, so every link of the tree reaches its own code.
std::string codeBookmarkName(const Code& code);
std::string codeTree(const std::shared_ptr<Project>& project);
std::string codeTreeLine(const std::shared_ptr<Code>& code, int depth);
std::string codeSection(const std::shared_ptr<Code>& code);
