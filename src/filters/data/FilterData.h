// What a filter has selected: texts, codes and groups as weak references, so
// a selection never keeps a deleted entity alive, together with the order in
// which texts and groups were chosen, the sub-code switch and how the codes
// are combined. Views, tables, exports and controllers receive copies and
// skip the entries whose entity is gone.
#pragma once

#include <iosfwd>
#include <memory>
#include <vector>

#include "components/EnumNames.h"

class Code;
class Group;
class Memoable;
class Text;

// How the selected codes combine: any of them, all of them, the first without
// the others.
QV_NAMED_ENUM(CodeFilterOperator, OR, AND, NAND);

// The code side of a selection, as the code data interface passes it.
struct CodeFilterData {
    std::vector<std::weak_ptr<Code>> codes;
    bool withSubcodes = false;
    CodeFilterOperator codeOperator = CodeFilterOperator::OR;
};

class FilterData {
public:
    using TextList = std::vector<std::weak_ptr<Text>>;
    using CodeList = std::vector<std::weak_ptr<Code>>;
    using GroupList = std::vector<std::weak_ptr<Group>>;
    using ItemList = std::vector<std::weak_ptr<Memoable>>;

    // Copies of the lists, expired entries included.
    ItemList getItems() const { return items; }
    TextList getTexts() const { return texts; }
    GroupList getGroups() const { return groups; }
    // Without sub-codes a copy of the codes; with them each living code
    // followed by its descendants, depth first, nothing merged.
    CodeList getCodes(bool withSubcodesExpanded = false) const;

    const ItemList& itemsRef() const { return items; }
    const TextList& textsRef() const { return texts; }
    const CodeList& codesRef() const { return codes; }
    const GroupList& groupsRef() const { return groups; }

    // The list becomes a copy of the new one. Entities that stay selected keep
    // their place in the selection order, new ones go to its end, dropped ones
    // leave it.
    void setTexts(const TextList& newTexts);
    void setTexts(const std::vector<std::shared_ptr<Text>>& newTexts);
    void setGroups(const GroupList& newGroups);
    void setGroups(const std::vector<std::shared_ptr<Group>>& newGroups);
    // Codes never enter the selection order.
    void setCodes(const CodeList& newCodes);
    void setCodes(const std::vector<std::shared_ptr<Code>>& newCodes);
    void addCode(const std::weak_ptr<Code>& code);

    // Each takes its list (a code list with its switch and operator) over
    // unless nothing would change: the same entries as now, as many times
    // each, order ignored. True when it changed.
    bool takeTexts(const TextList& newTexts);
    bool takeGroups(const GroupList& newGroups);
    bool takeCodes(const CodeFilterData& newCodes);

    // The lists a removal from a filter's row changed.
    enum class RemovedFrom { NOTHING, TEXTS_AND_GROUPS, CODES };
    // Removes the entries of a text, code or group (as its row's remove
    // button asks) from the list of its kind.
    RemovedFrom removeEntity(const std::shared_ptr<Memoable>& entity);
    // How many of the selected codes a new code lies below while the
    // sub-codes count: each of them now stands for more.
    int countSelectedAncestors(const Code& code) const;

    // Each removes every entry of the same living entity; true when the list
    // got shorter. An argument whose entity is gone removes nothing.
    bool removeText(const std::weak_ptr<Text>& text);
    bool removeGroup(const std::weak_ptr<Group>& group);
    bool removeCode(const std::weak_ptr<Code>& code);
    // For a code being deleted: removes its entries and says whether the
    // effective selection changed, which it also does when the sub-codes count
    // and the code lies below a selected one.
    bool removeCode(const Code* code);

    void clearTexts();
    void clearGroups();
    void clearCodes() { codes.clear(); }
    // Empties the three lists; the flags and the operator stay.
    void clear();

    // Expired entries count as entries; the selection order is not looked at.
    bool isTextListEmpty() const { return texts.empty(); }
    bool isCodeListEmpty() const { return codes.empty(); }
    bool isGroupListEmpty() const { return groups.empty(); }
    bool isEmpty() const { return texts.empty() && codes.empty() && groups.empty(); }

    // The living selected texts, then the living text members of the living
    // selected groups that are not yet listed.
    std::vector<std::shared_ptr<Text>> getAllTexts() const;
    int countAllTexts() const { return static_cast<int>(getAllTexts().size()); }
    bool hasNoTexts() const { return getAllTexts().empty(); }

    void setTableSelection(bool value) { tableSelection = value; }

    // The same entities in each list, as many times each, order ignored; the
    // same operator; the same sub-code switch, which does not matter between
    // two table cells of the all-memo code alone. tableSelection itself is
    // not compared.
    bool operator==(const FilterData& other) const;

    // Lists the living titles, UTF-8 encoded.
    void dump() const;
    void dump(std::ostream& out) const;

    // A selection made by the cross table for one of its cells.
    bool tableSelection = false;
    // The codes stand for themselves and their sub-codes.
    bool withSubcodes = false;
    CodeFilterOperator codeOperator = CodeFilterOperator::OR;

private:
    template <class T>
    void replaceOrdered(std::vector<std::weak_ptr<T>>& list, const std::vector<std::weak_ptr<T>>& newList);
    template <class T>
    void clearOrdered(std::vector<std::weak_ptr<T>>& list);
    void removeFromItems(const void* entity);

    // Every selected text and group in the order they were first selected.
    ItemList items;
    TextList texts;
    CodeList codes;
    GroupList groups;
};

// The cross table's selection holds no further field.
using TableFilterData = FilterData;

// The summary view's selection: one entity at most, and which of its material
// the summary shows.
struct SummaryFilterData : FilterData {
    bool showMemos = false;
    bool showCodings = true;
    bool showComments = false;
};
