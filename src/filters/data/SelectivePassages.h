// What one side of the selective view shows: the pieces of codings and
// comments that a selection yields, combined by its operator and put in the
// order the view shows them. Without a text or group, every text of the
// project counts, with the codings in code memos and group memos.
#pragma once

#include "data/PassageRegistry.h"

#include <memory>
#include <vector>

class FilterData;
class Memoable;
class Project;
class Text;

struct SelectivePassages {
    // In the order shown, none shorter than one character.
    PassageRegistry::Pieces pieces;
    // The order the pieces were sorted by: the all-memo code, the project's
    // codes in tree order, then the texts collected.
    std::vector<std::shared_ptr<Memoable>> order;
    bool wholeProject = false;
};

SelectivePassages collectSelectivePassages(const FilterData& selection, const std::shared_ptr<Project>& project);

// The texts whose passages the selection collects, in the order of its items
// (a text reached twice stands twice); every text of the project, in display
// order, when none of its items exists (whole-project mode).
std::vector<std::shared_ptr<Text>> selectiveTexts(const FilterData& selection, const std::shared_ptr<Project>& project,
                                                  bool& wholeProject);

// The pieces in the text's own content that collectSelectivePassages yields,
// in the order shown: what the view shows of that text alone. `listed` is
// what selectiveTexts gives for the selection, worked out once for several
// texts.
PassageRegistry::Pieces collectTextPieces(const FilterData& selection, const std::shared_ptr<Project>& project,
                                          const std::shared_ptr<Text>& text,
                                          const std::vector<std::shared_ptr<Text>>& listed);
