// The tables of texts and groups against codes (layout 1): absolute
// frequencies (kind 1), percentages per text (2) and per code (3), and
// occurrence (4). The first counts the codings of each code in each text or
// group (a column for comments when the all-memo code is selected), with the
// totals of every row and column; the others derive their values from the
// same counts. Each follows the model through marks on what a change touched
// (a coding: its cells; a group's members: the group's row; a code moved under
// aggregation: its columns), recounting only those and the totals they feed
// while the table is active.
#pragma once

#include <set>
#include <tuple>
#include <unordered_map>

#include "data/CodeRegistry.h"
#include "data/GroupRegistry.h"
#include "data/PassageRegistry.h"
#include "tables/TableData.h"

class Code;
class Group;
class Text;

class FrequencyBasedData : public TableData {
public:
    FrequencyBasedData();

    void clear(bool discardCells) override;
    // A group row sits at position T (the number of text rows) or later.
    bool isGroupRow(int row) const;
    // The column's code is the current project's all-memo code.
    bool isMemoColumn(int column) const;

    int getTextCount() const { return textCount; }

protected:
    bool prepare(const FilterData& filterData) override;

    std::shared_ptr<Code> codeAt(int column) const;
    std::shared_ptr<Text> textAt(int row) const;
    std::shared_ptr<Group> groupAt(int row) const;
    int rowCount() const { return static_cast<int>(texts.size() + groups.size()); }
    int columnCount() const { return static_cast<int>(codes.size()); }

    std::vector<std::shared_ptr<Text>> texts;
    std::vector<std::shared_ptr<Code>> codes;
    std::vector<std::shared_ptr<Group>> groups;
    int textCount = 0;
};

class FrequenceAbsoluteData : public FrequencyBasedData,
                              public CodeRegistryObserver,
                              public GroupRegistryObserver,
                              public PassageRegistryObserver {
public:
    FrequenceAbsoluteData();

    wxString getLabel(int column, int row) const override;
    wxString getToolTip(int column, int row) const override;
    Passages getCellPassages(int column, int row) const override;

    // Sets the count cell, or removes it when the count is below 1.
    virtual void setCountCell(int column, int row, int count, std::span<const int> passageIds);
    // The value and kind of value setCountCell gives a cell of that count
    // (at least 1).
    virtual void setCountValue(BaseTypeDataEntry& cell, int count) const;
    // One pass over the rows, each counted by the row counter.
    void computeAll() override;
    void aggregateColumn(int column);
    void aggregateRow(int row);
    // Marks the cells the passage counts in: a coding to be placed there (or
    // taken out), with recount the cells to be counted again.
    void markPassageDirty(Passage* passage, bool recount = false);
    void markGroupDirty(const std::shared_ptr<Group>& group);
    // Also follow passage changes that keep a coding's code (changed bounds).
    void setTrackAllPassageChanges(bool value) { trackAllPassageChanges = value; }
    // How many times a row's codings were collected so far: an update after
    // one coding changed collects the rows it counts for alone.
    std::size_t getRowsCollected() const { return rowsCollected; }

    // Names and placeholders shared with the derived kinds.
    wxString getTextName(int row) const;
    wxString getGroupName(int row) const;
    wxString getCodeLabel(int column) const;
    wxString replaceTextPlaceholder(const wxString& text, int row) const;
    wxString replaceCodePlaceholder(const wxString& text, int column) const;
    wxString replaceGroupPlaceholder(const wxString& text, int row) const;
    static wxString replaceNumberPlaceholder(const wxString& text, const wxString& number);
    wxString fillToolTip(const wxString& text, int column, int row, const wxString& number) const;

    // ---- Model notices.
    void passageAdded(Passage* passage) override;
    void passageRemoving(Passage* passage) override;
    void passageRemoved(Passage* passage) override;
    void passageChanging(PassageChange change) override;
    void passageChanged(PassageChange change) override;
    void memberAdded(const Group::WeakPtr& group, const Groupable::WeakPtr& member) override;
    void memberRemoved(const Group::WeakPtr& group, const Groupable::WeakPtr& member) override;
    void codeChanged(Code* code, int kind) override;
    void codeRemoving(Code* code) override;
    void codeRemoved(Code* code) override;

protected:
    // An update's recount of a marked group's row, or of a marked code's
    // column, with their totals.
    void computeRow(int rowId, bool aggregationOnly);
    void computeColumn(int columnId, bool aggregationOnly);
    // The global total, from the rows' totals.
    virtual void aggregateTotal();
    void update() override;
    // After an update's counts and totals: the kind's values derived from
    // them, on the rows and columns given (null: all of them) and the totals.
    virtual void deriveValues(const std::set<int>*, const std::set<int>*) {}

    // The number text of a cell: its integer value, "0" without a cell.
    wxString countText(int column, int row) const;

private:
    // Counts a calculation's cells row by row: each row's codings gathered by
    // code once, handed to the cells of the columns they count in, each cell
    // filed where it belongs with its ids appended to the table's list, and
    // the row's and columns' totals.
    class RowCounter;

    // The ids of a row's codings by code id, and of its comments, collected
    // once per row while a calculation or an update runs.
    struct RowPassages {
        std::unordered_map<int, std::vector<int>> codingsByCode;
        std::vector<int> comments;
    };

    const RowPassages& rowPassages(int row);
    // The texts of the row (a text row's text, a group row's members), with
    // the documents whose codings count there appended in the order a cell
    // lists them: each text, the memos of its comments, its memo; then a
    // group's memo.
    std::vector<std::shared_ptr<Text>> rowDocuments(int row, std::vector<std::shared_ptr<Document>>& documents) const;
    // Collects every row once, with the rows each code and the comments occur
    // in, so a column pass visits only the rows that count for it.
    void collectAllRows();
    // The ids whose codings a column counts: its code's, with the aggregation
    // option those of all its descendants as well.
    std::vector<int> countedCodeIds(int column) const;
    void computeCell(int column, int row, bool memoColumn, const std::vector<int>& codeIds);
    void markCodeIds(const Code& code);
    // The columns that count codings of the code: its own, and under
    // aggregation those of its ancestors.
    std::vector<int> countingColumns(const Code& code) const;
    // The cells of those columns in the rows the passage counts for.
    void markCells(const std::vector<int>& columns, const Passage& passage, bool recount);
    // Brings the coding's place in the cell in line with the model: in it,
    // in the order a calculation lists it, when it counts there, else not.
    // False when only counting the cell again can tell its place.
    bool placeCoding(int column, int row, int codingId, BaseTypeDataEntry*& cell);
    // Where a calculation lists the coding's document in the row: the text,
    // the memos of its comments, its memo; in a group row text by text, then
    // the group's memo. -1 outside the row.
    int documentRank(int row, const Document* document);
    // Where the code's codings come in the column's cells.
    int codeRank(int column, int codeId);

    std::set<int> markedCodes;
    std::set<int> markedGroups;
    // (column, row, passage id): a coding that may have come into or left
    // the cell; comments in the memo column have their cell counted again.
    std::set<std::tuple<int, int, int>> markedCodings;
    std::set<std::pair<int, int>> markedCells;
    // Built once per update, for the rows and columns it places codings in.
    std::unordered_map<int, std::unordered_map<const Document*, int>> documentRanks;
    std::unordered_map<int, std::unordered_map<int, int>> codeRanks;
    bool trackAllPassageChanges = false;
    std::size_t rowsCollected = 0;
    std::unordered_map<int, RowPassages> rowCache;
    // An update recounts a column only in the rows its codings lie in,
    // found through the registry, instead of collecting every row.
    bool updating = false;
    bool allRowsCollected = false;
    std::unordered_map<int, std::vector<int>> rowsByCode;
    std::vector<int> rowsWithComments;
};

class PercentagesPerTextData : public FrequenceAbsoluteData {
public:
    PercentagesPerTextData();
    wxString getLabel(int column, int row) const override;
    wxString getToolTip(int column, int row) const override;

protected:
    void aggregateTotal() override;
    void deriveValues(const std::set<int>* rows, const std::set<int>* columns) override;
};

class PercentagesPerCodeData : public FrequenceAbsoluteData {
public:
    PercentagesPerCodeData();
    wxString getLabel(int column, int row) const override;
    wxString getToolTip(int column, int row) const override;

protected:
    void aggregateTotal() override;
    void deriveValues(const std::set<int>* rows, const std::set<int>* columns) override;
};

class OccurencePerTextData : public FrequenceAbsoluteData {
public:
    OccurencePerTextData();
    wxString getLabel(int column, int row) const override;
    wxString getToolTip(int column, int row) const override;
    void setCountValue(BaseTypeDataEntry& cell, int count) const override;
};

// Shared by the kinds' labels and tool tips.
namespace table_texts {
wxString text(const wchar_t* key);
// "%i" of a count.
wxString integerText(int value);
// A percentage with at most two decimals, trailing zeros dropped: "33.33%".
wxString percentText(double value);
// Every occurrence of the placeholder replaced.
wxString replaceAll(const wxString& text, const wxString& placeholder, const wxString& value);
} // namespace table_texts
