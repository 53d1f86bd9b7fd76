/*
 * Holds the passage being worked on weakly, together with its handles and drag state; setting
 * another passage first clears both.
 */
#include "editor/HandledPassage.h"

void HandledPassage::reset()
{
    startHandleRect = NO_RECT;
    endHandleRect = NO_RECT;
    passage.reset();
    dragMode = NO_DRAG;
    dragRange = Range::NONE;
}

void HandledPassage::setPassage(std::weak_ptr<Passage> value)
{
    reset();
    passage = std::move(value);
}

void HandledPassage::setDragRange(const Range& range)
{
    dragRange = range;
    const auto alive = passage.lock();
    if (alive && alive->getPassageType() == Passage::SELECTION)
        alive->setRange(range);
}

Range HandledPassage::getDragRange() const
{
    const auto alive = passage.lock();
    // Until a drag stores a range, a living passage answers with its own.
    if (alive && dragRange == Range::NONE)
        return alive->getRange();
    return dragRange;
}
