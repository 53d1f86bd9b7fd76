// Layout: what a relayout keeps in place at the top of the view.
#pragma once

class Block;
class Document;

// The text position at the view's top edge that a relayout keeps in place.
struct ViewAnchor {
    Document* document = nullptr;
    int position = 0;
    // Scroll position minus the content y of the line holding the position.
    int offset = 0;
    Block* block = nullptr;
};
