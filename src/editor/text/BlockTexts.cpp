/*
 * Walks a chain of blocks through getNext and turns it into runs, document ranges or UTF-8 text.
 * groupBlocks cuts the chain with a predicate such as sameGroup or onlyBreaksBetween, and the
 * resulting runs feed runRange, runLocation, runDocRanges and dumpRun. Runs hold plain pointers,
 * so they are usable only while the chain's blocks live. collectBlockRanges reads the chain
 * directly, without runs. For passages, passagesText builds on passageText, which builds on
 * rangeText.
 */
#include "editor/text/BlockTexts.h"

#include "data/Document.h"
#include "data/Passage.h"
#include "data/Text.h"
#include "editor/text/Block.h"
#include "utils/StringConversion.h"

#include <boost/algorithm/string/replace.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <algorithm>
#include <unordered_map>

namespace BlockUtils {

std::vector<Run> groupBlocks(Block* first, const std::function<bool(const Block*, const Block*)>& together)
{
    std::vector<Run> runs;
    Run current;
    for (Block* block = first; block; block = block->getNext()) {
        // Only neighbours are compared, so a run can hold two blocks for which the predicate would
        // say no if asked directly.
        if (!current.empty() && !together(current.back(), block)) {
            runs.push_back(std::move(current));
            current.clear();
        }
        current.push_back(block);
    }
    if (!current.empty())
        runs.push_back(std::move(current));
    return runs;
}

bool sameGroup(const Block* a, const Block* b)
{
    return a->getGroupLeader() == b->getGroupLeader();
}

bool onlyBreaksBetween(const Block* a, const Block* b)
{
    return Passage::joinedAcrossBreaks(a, b);
}

Range runRange(const Run& run)
{
    if (run.empty())
        return Range::NONE;
    const Block* first = run.front();
    int end = first->getEnd();
    for (const Block* block : run) {
        // Offsets of another document do not fit this range: blocks at 0-10, a memo at 0-5 and
        // 10-20 give 0-20, and a memo at the end changes nothing.
        if (block->getDocument() == first->getDocument())
            end = block->getEnd();
    }
    return Range::fromStartEnd(first->getStart(), end);
}

std::wstring runLocation(const Run& run)
{
    if (run.empty())
        return {};
    return run.front()->getDocument()->getPassageLocation(runRange(run));
}

std::list<std::shared_ptr<DocRange>> runDocRanges(const Run& run)
{
    std::list<std::shared_ptr<DocRange>> ranges;
    if (run.empty())
        return ranges;
    const Block* partFirst = run.front();
    const Block* partLast = partFirst;
    for (auto it = run.begin() + 1; it != run.end(); ++it) {
        // Each block is compared with its direct predecessor, so text resuming after a memo opens
        // a new range, where collectBlockRanges can extend the earlier one.
        if (onlyBreaksBetween(partLast, *it)) {
            partLast = *it;
            continue;
        }
        ranges.push_back(std::make_shared<DocRange>(partFirst->getDocument(),
                                                    Range::fromStartEnd(partFirst->getStart(), partLast->getEnd())));
        partFirst = partLast = *it;
    }
    ranges.push_back(std::make_shared<DocRange>(partFirst->getDocument(),
                                                Range::fromStartEnd(partFirst->getStart(), partLast->getEnd())));
    return ranges;
}

void dumpRun(const Run& run, std::FILE* out)
{
    for (size_t i = 0; i < run.size(); ++i) {
        const Block* block = run[i];
        // The limit counts wide characters before conversion, so the UTF-8 text can exceed ten
        // bytes.
        const std::string text =
            utf8FromWString(block->getDocument()->getText(block->getStart(), std::min(block->getLength(), 10)));
        std::fprintf(out, "Block No.%zu: '%s'\n", i, text.c_str());
    }
    std::fflush(out);
}

std::vector<DocRange> collectBlockRanges(const Block* first)
{
    std::vector<DocRange> ranges;
    // The entry each document's ranges last went into: a passage with an
    // open comment memo inside it goes on after the memo's blocks.
    std::unordered_map<const Document*, std::size_t> lastOf;
    for (const Block* block = first; block; block = block->getNext()) {
        const std::shared_ptr<Document>& document = block->getDocument();
        const Range range = block->getRange();
        if (!document || range.getLength() <= 0)
            continue;
        if (const auto found = lastOf.find(document.get()); found != lastOf.end()) {
            DocRange& last = ranges[found->second];
            const int lastEnd = last.getEnd();
            // The short-circuit means the white space test is asked only about gaps that start
            // before they end.
            const bool joins = range.getStart() <= lastEnd ||
                               document->isWhitespaceRange(Range::fromStartEnd(lastEnd, range.getStart()));
            // A block ending before the last range starts passes the first test but not this one:
            // after 10-20, a block at 15-30 gives 10-30, while one at 0-5 gets its own entry.
            if (joins && range.getEnd() >= last.getStart()) {
                last.setRange(Range::fromStartEnd(std::min(last.getStart(), range.getStart()),
                                                  std::max(lastEnd, range.getEnd())));
                continue;
            }
        }
        // An index stays valid when the vector reallocates, which a pointer would not. Taken
        // before the insertion, the size is the new entry's position.
        lastOf[document.get()] = ranges.size();
        ranges.emplace_back(document, range);
    }
    return ranges;
}

} // namespace BlockUtils

namespace PassageTexts {

std::string rangeText(const Document& document, const Range& range)
{
    const auto* text = document.isText() ? dynamic_cast<const Text*>(&document) : nullptr;
    std::string result = utf8FromWString(text ? text->getTextWithMarks(range) : document.getRangeText(range));
    boost::algorithm::replace_all(result, "\u2029", "\n\n");
    return result;
}

std::string passageText(const std::shared_ptr<Passage>& passage)
{
    const Document& document = *passage->getDocument();
    const Range& range = passage->getRange();
    return rangeText(document, range) + "\n(" + utf8FromWString(document.getPassageLocation(range)) + ")\n";
}

std::string passagesText(const std::list<std::shared_ptr<Passage>>& passages)
{
    std::string result;
    bool first = true;
    for (const auto& passage : passages) {
        if (!passage)
            continue;
        if (!first)
            result += "\n\n";
        result += passageText(passage);
        first = false;
    }
    // This also drops the line feed passageText leaves at the end. Testing ASCII values only keeps
    // multi-byte UTF-8 characters whole in any locale.
    boost::algorithm::trim_if(result, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    return result;
}

} // namespace PassageTexts
