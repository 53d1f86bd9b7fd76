// What exports take from an editor's chain of blocks and from passages: runs
// of blocks with their ranges and locations, and passages as plain UTF-8 text
// with time stamps written out and their location below.
#pragma once

#include <cstdio>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "data/Range.h"

class Block;
class Document;
class DocRange;
class Passage;

namespace BlockUtils {

// Blocks of one chain in chain order.
using Run = std::vector<Block*>;

// Cuts the chain from first on into runs: a block starts a new run when the
// predicate, asked with the last block of the current run and it, says no.
std::vector<Run> groupBlocks(Block* first, const std::function<bool(const Block*, const Block*)>& together);
bool sameGroup(const Block* a, const Block* b);
// Same document, and nothing but CR, LF or U+2029 between the two.
bool onlyBreaksBetween(const Block* a, const Block* b);
// From the first block's start to the end of the last block of the first
// block's document; blocks of other documents (inline memos) do not count.
Range runRange(const Run& run);
std::wstring runLocation(const Run& run);
// The run as ranges of its documents: blocks that only breaks separate form
// one range, an inline memo a range of its own.
std::list<std::shared_ptr<DocRange>> runDocRanges(const Run& run);
// The passages a chain shows, in chain order: the ranges of one document
// merged where they overlap or only white space lies between them (a
// passage laid out as one block per paragraph is one entry), empty ranges
// dropped.
std::vector<DocRange> collectBlockRanges(const Block* first);
// "Block No.<i>: '<first 10 characters>'" per block.
void dumpRun(const Run& run, std::FILE* out = stdout);

} // namespace BlockUtils

namespace PassageTexts {

// The range of the document as plain UTF-8 text: time stamps of a text in
// their display form, paragraphs separated by an empty line.
std::string rangeText(const Document& document, const Range& range);

// The passage's text (time stamps in their display form, paragraphs
// separated by an empty line), a line feed and its location in parentheses.
std::string passageText(const std::shared_ptr<Passage>& passage);
// The texts of the passages that are present, an empty line apart, trimmed.
std::string passagesText(const std::list<std::shared_ptr<Passage>>& passages);

} // namespace PassageTexts
