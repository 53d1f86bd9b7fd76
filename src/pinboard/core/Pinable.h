// One item that can be pinned to the pin board: a text, a code or a group
// (whose memo the pin shows), a passage of a document, or a cell of the cross
// table. Each record has exactly one kind; it holds its items strongly, so a
// pinned item stays alive as long as a copy of the record exists. Records are
// compared by identity of their items, never by names or content.
#pragma once

#include <memory>

#include "data/Passage.h"
#include "tables/TableCell.h"

class Code;
class Group;
class Text;

class Pinable {
public:
    explicit Pinable(const std::shared_ptr<Text>& text);
    explicit Pinable(const std::shared_ptr<Code>& code);
    explicit Pinable(const std::shared_ptr<Group>& group);
    explicit Pinable(const DocRange& docRange);
    explicit Pinable(const TableCell& tableCell);

    bool hasText() const { return text != nullptr; }
    bool hasCode() const { return code != nullptr; }
    bool hasGroup() const { return group != nullptr; }
    // The passage's document is set; its range is not looked at.
    bool hasDocRange() const { return docRange.getDocument() != nullptr; }
    // The cell has both its row item and its column item.
    bool hasTableCell() const { return tableCell.getRow() && tableCell.getColumn(); }

    const std::shared_ptr<Text>& getText() const { return text; }
    const std::shared_ptr<Code>& getCode() const { return code; }
    const std::shared_ptr<Group>& getGroup() const { return group; }
    const DocRange& getDocRange() const { return docRange; }
    const TableCell& getTableCell() const { return tableCell; }

    bool operator==(const Pinable& other) const;
    bool operator!=(const Pinable& other) const { return !(*this == other); }

private:
    std::shared_ptr<Text> text;
    std::shared_ptr<Code> code;
    std::shared_ptr<Group> group;
    DocRange docRange{nullptr, Range(0, -1)};
    TableCell tableCell;
};

// Where the pin actions hand their items: the pin board, or whatever stands
// in for it. Shows the item as a pin, or flashes it when it is there already.
class PinableSink {
public:
    virtual ~PinableSink() = default;
    virtual void addPinable(const Pinable& pinable) = 0;
};
