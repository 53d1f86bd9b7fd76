// A stretch of one coding or comment: at first its whole range, after the
// combination of selections possibly a part of it.
#pragma once

#include <memory>

#include "data/Passage.h"
#include "data/Range.h"

struct PassagePiece {
    // Lies within the passage's range.
    Range range;
    // The coding or comment; it also gives the document.
    Passage::Ptr passage;
};

// How two piece lists combine; the numbers are those of the selective filter's
// operator.
enum class PieceOperation { Or = 0, And = 1, Nand = 2 };
