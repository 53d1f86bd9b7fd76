// Where an editor lays out each character it shows, for comparing a layout
// made in place with one made from scratch.
#pragma once

#include "editor/Editor.h"
#include "editor/text/Block.h"

#include <string>

namespace qvtest {

// Every character's place in the editor's blocks, "x,y" each, a block a line.
inline std::string characterPlaces(Editor* editor)
{
    std::string places;
    for (Block* block = editor->getFirstBlock(); block; block = block->getNext()) {
        for (int position = block->getStart(); position < block->getEnd(); ++position) {
            const wxRect rect = block->rectOfPosition(position);
            places += std::to_string(rect.x) + "," + std::to_string(rect.y) + " ";
        }
        places += "\n";
    }
    return places;
}

} // namespace qvtest
