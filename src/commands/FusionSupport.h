// Steps shared by the copy and fusion commands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/Command.h"

class Coding;
class Memo;
class Memoable;
class StyleMap;

namespace fusion {

// Runs the command nested in the running one.
void run(Command::Ptr command);

// Inserts text with its paragraph starts (relative) at position; the inserted
// characters carry exactly the given runs (relative to the text), whatever the
// runs around them; the passages after it move. One nested step.
void insertContent(const std::shared_ptr<Document>& document, int position, const std::wstring& text,
                   const std::vector<int>& starts, const StyleMap* runs = nullptr);

// Codes the target like the source, positions moved by shift, codes through
// the map (kept where it is empty). A code the map lacks is logged and its
// codings skipped. Answers the codings made.
std::vector<std::shared_ptr<Coding>> copyCodings(const std::shared_ptr<Document>& target,
                                                 const std::shared_ptr<Document>& source, int shift,
                                                 const CodeMap& codeMap);

// A new empty memo of the owner, with its place in the document list.
std::shared_ptr<Memo> newMemo(const std::shared_ptr<Memoable>& owner, int& index);
// A recorded memo back at its place, its owner's again.
void reinsertMemo(const std::shared_ptr<Memo>& memo, int index, const std::shared_ptr<Project>& project);

// The text on a time mark.
void addTimestamp(const std::shared_ptr<Text>& text, int position, int milliseconds);

} // namespace fusion
