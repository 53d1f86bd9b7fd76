// The Word documents of the views: the text view (the shown text's passages
// in the editor's order, then its memo), the selective view (each side's
// filter, passages with their places, and comments) and the group view (the
// group's memo and its members' memos).
//
// The views hand over what their editors show as the first block of a chain
// of blocks (null when nothing is shown); the chain and the model must not
// change while an exporter runs.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "export/DocxBuilder.h"
#include "export/DocxPassageWriter.h"

class Block;
class Code;
class Group;
class Memo;
class Text;

class DocxTextViewExporter {
public:
    DocxTextViewExporter(std::shared_ptr<Text> text, Block* firstBlock);

    // Throws ExportError (or the model's error) when the file cannot be written.
    void run(const std::filesystem::path& target);
    DocxBuilder build();
    // Whether the text's memo did not match its paragraph table.
    bool hasWarning() const { return warning; }

private:
    std::shared_ptr<Text> text;
    Block* firstBlock;
    bool warning = false;
};

// One side of the selective view as its export needs it.
struct SelectionExportSide {
    // As selected, without sub-codes; the operator combines them: 0 OR, 1 AND, 2 NAND.
    std::vector<std::shared_ptr<Code>> codes;
    int codeOperator = 0;
    std::vector<std::shared_ptr<Text>> texts;
    std::vector<std::shared_ptr<Group>> groups;
    Block* firstBlock = nullptr;
    // The memos of the side's comment selector, in its order.
    std::vector<std::shared_ptr<Memo>> memos;
};

struct SelectionExportData {
    SelectionExportSide a;
    SelectionExportSide b;
};

// "OR", "AND" or "NAND"; empty outside 0 to 2.
std::string codeFilterOperatorName(int value);

class DocxSelectionViewExporter {
public:
    explicit DocxSelectionViewExporter(SelectionExportData selection);

    void run(const std::filesystem::path& target);
    DocxBuilder build();
    // Set by a memo that did not match its paragraph table, or whose owner
    // is gone or of no known kind (it is left out and logged).
    bool hasWarning() const { return warning; }

private:
    void writeSide(DocxBuilder& builder, const SelectionExportSide& side, const char* headingKey);
    void writeSummary(DocxBuilder& builder, const SelectionExportSide& side);
    void writePassages(DocxBuilder& builder, Block* firstBlock);
    void writeComments(DocxBuilder& builder, const std::vector<std::shared_ptr<Memo>>& memos);

    SelectionExportData selection;
    bool warning = false;
    DocxPassageWriter passages;
};

class DocxGroupViewExporter {
public:
    explicit DocxGroupViewExporter(std::shared_ptr<Group> group);

    void run(const std::filesystem::path& target);
    DocxBuilder build();
    bool hasWarning() const { return warning; }

private:
    std::shared_ptr<Group> group;
    bool warning = false;
};
