// What a view shows of the filters' material: a range of a document per
// block.
#pragma once

#include "data/Range.h"

#include <memory>

class Document;

struct ShownRange {
    std::shared_ptr<Document> document;
    Range range;
};
