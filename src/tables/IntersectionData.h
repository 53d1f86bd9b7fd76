// The table of codes against codes (kind 5, layout 2): how often a coding of
// one code overlaps a coding of another in the texts and memos the filter
// covers. The store is symmetric, so (a, b) and (b, a) are one cell; the total
// of the code at position p is the cell (-1, p), the global cell the sum of
// all totals. A relevant model notice marks the table dirty; the next update
// of an active table calculates it again from the selection it keeps.
#pragma once

#include "data/CodeRegistry.h"
#include "data/GroupRegistry.h"
#include "data/PassageRegistry.h"
#include "tables/TableData.h"

#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class Code;
class Document;

class IntersectionData : public TableData,
                         public CodeRegistryObserver,
                         public GroupRegistryObserver,
                         public PassageRegistryObserver {
public:
    IntersectionData();
    ~IntersectionData() override;

    void clear(bool discardCells) override;
    Passages getCellPassages(int column, int row) const override;
    wxString getLabel(int column, int row) const override;
    wxString getToolTip(int column, int row) const override;
    bool isDirty() const { return dirty; }
    // How many times a document's codings were counted so far: an update
    // after a change in one document counts that one alone.
    std::size_t getDocumentsCounted() const { return documentsCounted; }

    void passageAdded(Passage* passage) override;
    void passageChanging(PassageChange change) override;
    void passageChanged(PassageChange change) override;
    void passageRemoving(Passage* passage) override;
    void passageRemoved(Passage* passage) override;
    void groupChanged(const Group::WeakPtr& group, int kind) override;
    void codeChanged(Code* code, int kind) override;
    void codeRemoving(Code* code) override;
    void codeRemoved(Code* code) override;

protected:
    bool prepare(const FilterData& filterData) override;
    // Every pair of codes counted straight into its cell, the totals beside
    // them, document by document.
    void computeAll() override;
    void update() override;

private:
    void buildCodeKeys(const FilterData& filterData);
    // The position of a code of the table, or -1, as the row keys give it:
    // asked for every coding a count reads.
    int codePosition(int codeId) const;
    void collectScopeIds(const FilterData& filterData);
    // The pairs of positions a document added one to, one key per count
    // (the smaller position in the high half).
    using Contribution = std::vector<std::uint64_t>;
    struct Sweep;
    // Starts a pass of counts over documents.
    void beginSweep();
    void countDocument(const std::shared_ptr<Document>& document, Contribution& counted);
    // The positions a coding of the code counts for under aggregation.
    const std::vector<int>& aggregatedPositions(const Code& code);
    void setGlobalTotal(int sum);
    void addToCell(int column, int row, int delta);
    // Takes the touched documents' old counts out and counts them again;
    // false when only a whole calculation can bring the table up to date.
    bool recountTouchedDocuments();
    void markTouched(const Passage& passage);
    void markWholeTable();
    bool isRelevantPassage(const Passage* passage) const;
    // Appends the overlaps of a coding of x with a coding of y (two different
    // codes) in the scope's documents.
    void intersectionPassages(const Code& x, const Code& y, Passages& list) const;
    wxString codeLabel(int position) const;

    std::unique_ptr<FilterData> filterSelection;
    std::vector<std::shared_ptr<Code>> codes;
    std::unordered_map<int, int> positionOfCode;
    std::vector<int> scopeIds;
    std::unordered_map<int, Contribution> contributions;
    std::unique_ptr<Sweep> sweep;
    std::set<int> touchedDocuments;
    bool dirty = false;
    // A change beyond the codings of some documents (codes, groups).
    bool wholeTable = false;
    std::size_t documentsCounted = 0;
};
