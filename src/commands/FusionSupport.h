// Steps shared by the copy and fusion commands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/Command.h"

class Coding;
class FusionStep;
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

// The codings a copy made, and the codings of the target they absorbed.
struct CodingCopy {
    std::vector<std::shared_ptr<Coding>> made;
    std::vector<std::shared_ptr<Coding>> absorbed;
};

// Codes the target like the source, positions moved by shift, codes through
// the map (kept where it is empty). A code the map lacks is logged and its
// codings skipped. New codings that overlap or touch codings of their code
// become one coding over them all. In one sweep, so long documents cost
// linear time.
CodingCopy copyCodings(const std::shared_ptr<Document>& target, const std::shared_ptr<Document>& source, int shift,
                       const CodeMap& codeMap);
// The same codings again, after an undo of the copy.
void replayCodings(const CodingCopy& copy);

// Brings each comment of the source into the target text through a comment
// fusion, looking the target's comments up once rather than per comment;
// answers the fusions kept for replay.
std::vector<std::shared_ptr<FusionStep>> fuseComments(const std::shared_ptr<Text>& target,
                                                      const std::shared_ptr<Document>& source,
                                                      const CodeMap& codeMap, const std::wstring& origin,
                                                      bool prefixExcerpt);

// A new empty memo of the owner, with its place in the document list.
std::shared_ptr<Memo> newMemo(const std::shared_ptr<Memoable>& owner, int& index);
// A recorded memo back at its place, its owner's again.
void reinsertMemo(const std::shared_ptr<Memo>& memo, int index, const std::shared_ptr<Project>& project);

// The text on a time mark.
void addTimestamp(const std::shared_ptr<Text>& text, int position, int milliseconds);

} // namespace fusion
