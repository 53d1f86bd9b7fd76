// What the summary shows for its filter's one chosen text, group or code: the
// chosen material as ranges of texts and memos, in the summary's order. Pure:
// it reads the model and changes nothing.
#pragma once

#include "filters/data/ShownRange.h"

#include <memory>
#include <vector>

class Code;
class Group;
class Passage;
class Project;
class Text;
struct SummaryFilterData;

// The first entry of the list whose kind decides (texts before groups before
// codes). An expired first entry counts as no choice: nothing is gathered.
struct SummarySource {
    std::shared_ptr<Text> text;
    std::shared_ptr<Group> group;
    std::shared_ptr<Code> code;

    bool empty() const { return !text && !group && !code; }
};
SummarySource summarySourceOf(const SummaryFilterData& data);

// The ranges, ordered: material in the memos of codes first, the code latest
// in the code system first; then the texts in display order, each with its
// own passages, then its comments' memos, then its own memo; within one part
// by start. Ranges of length 0, empty memos and passages of white space (but
// for comments' memos) are left out.
std::vector<ShownRange> gatherSummaryRanges(const SummaryFilterData& data, const std::shared_ptr<Project>& project);

// Whether the summary of the filter shows the coding, or the memo of the
// comment; group members' texts count as chosen texts.
bool summaryShowsCoding(const SummaryFilterData& data, const Passage* passage);
bool summaryShowsComment(const SummaryFilterData& data, const Passage* passage,
                         const std::shared_ptr<Project>& project);
