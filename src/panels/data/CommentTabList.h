// Which entities the comment selector shows as tabs, in which order, and
// which one is selected, apart from any window. The selector hands it every
// list its controllers pass in and paints what it says.
//
// New entities enter at the front, the last new one selected; entities that
// stay keep their place; when the selected entity leaves, the selection moves
// to the entity that followed it, or to the last one left.
#pragma once

#include "data/Memoable.h"

#include <memory>
#include <vector>

class CommentTabList {
public:
    using Entity = std::weak_ptr<Memoable>;
    using List = std::vector<Entity>;

    // What one update did, for the selector to announce and to mend its popup.
    struct Update {
        bool unchanged = false;
        bool cleared = false;
        bool selectionChanged = false;
        // The shown entities that left (expired ones included).
        List removed;
    };

    // A list with the same entities as the held one (counted, order ignored)
    // changes nothing, not even the held order.
    Update setData(const List& entities);
    // True when the selection changed: only a living, shown entity other than
    // the selected one is selected; with toFront its tab moves to the front.
    bool select(const Entity& entity, bool toFront);
    void clear();

    const List& getData() const { return entities; }
    const List& getShown() const { return shown; }
    const Entity& getSelected() const { return selected; }

private:
    List entities;
    List shown;
    Entity selected;
};
