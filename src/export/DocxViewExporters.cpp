/*
 * Builds one Word document per view: headings come from fixed texts and from the titles and names
 * of the model, passages from the block chain handed in, and comments from memos written through
 * DocxPassageWriter. In each exporter run calls build and saves the result, so build can be used
 * alone when no file is wanted. The warning flag is raised while a document is built and stays set
 * afterwards, so read it after build or run.
 */
#include "export/DocxViewExporters.h"

#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "utils/StringConversion.h"

#include <wx/log.h>

namespace {

using MemoKind = DocxPassageWriter::MemoKind;

// Casts the item's memo to a Document pointer that shares ownership; a null memo stays null.
std::shared_ptr<Document> memoOf(const Memoable& item)
{
    return std::static_pointer_cast<Document>(item.getMemo());
}

} // namespace

DocxTextViewExporter::DocxTextViewExporter(std::shared_ptr<Text> text, Block* firstBlock)
    : text(std::move(text))
    , firstBlock(firstBlock)
{
}

DocxBuilder DocxTextViewExporter::build()
{
    DocxBuilder builder;
    DocxPassageWriter passages;
    passages.seed(std::static_pointer_cast<Document>(text));
    builder.addHeading(utf8FromWString(text->getTitle()), 1);
    passages.writeBlocks(builder, firstBlock);
    builder.addHeading(docxText("COMMENT"), 2);
    // writeMemo stands left of the || so that it runs even when the flag is set already; with the
    // operands swapped, an earlier warning would leave the memo out of the document.
    warning = DocxPassageWriter::writeMemo(builder, memoOf(*text), MemoKind::Comment, true) || warning;
    return builder;
}

void DocxTextViewExporter::run(const std::filesystem::path& target)
{
    build().save(target);
}

std::string codeFilterOperatorName(int value)
{
    // Indexed by the operator's number, so the order must match SelectionExportSide::codeOperator:
    // 1 gives AND, while -1 or 3 give an empty name.
    static const char* const names[] = {"OR", "AND", "NAND"};
    return value >= 0 && value < 3 ? names[value] : "";
}

DocxSelectionViewExporter::DocxSelectionViewExporter(SelectionExportData selection) : selection(std::move(selection))
{
}

DocxBuilder DocxSelectionViewExporter::build()
{
    DocxBuilder builder;
    writeSide(builder, selection.a, "SELECTION_A");
    writeSide(builder, selection.b, "SELECTION_B");
    return builder;
}

void DocxSelectionViewExporter::run(const std::filesystem::path& target)
{
    build().save(target);
}

void DocxSelectionViewExporter::writeSide(DocxBuilder& builder, const SelectionExportSide& side,
                                          const char* headingKey)
{
    // A side whose editor shows nothing is left out whole.
    if (!side.firstBlock)
        return;
    builder.addHeading(docxText(headingKey), 1);
    writeSummary(builder, side);
    writePassages(builder, side.firstBlock);
    writeComments(builder, side.memos);
}

void DocxSelectionViewExporter::writeSummary(DocxBuilder& builder, const SelectionExportSide& side)
{
    builder.addHeading(docxText("CODES"), 4);
    for (std::size_t i = 0; i < side.codes.size(); ++i) {
        // With codes A, B, C and operator 1 the paragraphs read A, AND, B, C; a single code stands
        // without an operator.
        builder.newSelectionParagraph().addText(utf8FromWString(side.codes[i]->getName()));
        // The operator stands once, between the first code and the others.
        if (i == 0 && side.codes.size() >= 2)
            builder.newParagraph().addText(
                docxText(("EXPORT_FILTER_OP_" + codeFilterOperatorName(side.codeOperator)).c_str()));
    }
    builder.addHeading(docxText("TEXTS"), 4);
    for (const auto& text : side.texts)
        builder.newSelectionParagraph().addText(utf8FromWString(text->getTitle()));
    builder.addHeading(docxText("GROUPS"), 4);
    for (const auto& group : side.groups)
        builder.newSelectionParagraph().addText(utf8FromWString(group->getName()));
    builder.newParagraph();
}

void DocxSelectionViewExporter::writePassages(DocxBuilder& builder, Block* firstBlock)
{
    // A run's passages come first and its place follows once, right-aligned, so passages that
    // share a run share one place line.
    for (const auto& run : passages.shownRuns(firstBlock)) {
        for (const auto& tokens : run.passages)
            passages.writeTokens(builder, tokens, DocxPassageWriter::MemoStyle::ByOwner);
        builder.newParagraph().addParagraphProperties("<w:jc w:val=\"right\"/>").addText(
            utf8FromWString(run.location));
    }
}

void DocxSelectionViewExporter::writeComments(DocxBuilder& builder, const std::vector<std::shared_ptr<Memo>>& memos)
{
    // Three lists sort the memos by the kind of their owner, while within a list they keep the
    // order of the selector.
    std::vector<std::pair<std::shared_ptr<Memoable>, std::shared_ptr<Memo>>> codes, texts, groups;
    for (const auto& memo : memos) {
        // An item without a memo has nothing to show; an empty memo stands
        // with its heading, as the view lists it.
        if (!memo || memo == DocumentRegistry::getNullMemo())
            continue;
        // The owner is held weakly. If it is gone, lock gives null, the casts below give null too,
        // and the memo falls through to the last branch.
        const auto owner = memo->getOwner().lock();
        if (std::dynamic_pointer_cast<Code>(owner))
            codes.emplace_back(owner, memo);
        else if (std::dynamic_pointer_cast<Text>(owner))
            texts.emplace_back(owner, memo);
        else if (std::dynamic_pointer_cast<Group>(owner))
            groups.emplace_back(owner, memo);
        else {
            // Left out; the user learns of it through the warning.
            wxLogError("A comment of the selection view has no owner and was not exported.");
            warning = true;
        }
    }
    builder.addHeading(docxText("COMMENTS"), 2);
    for (const auto& [key, list] : {std::pair{"GROUP_COMMENTS", &groups}, {"TEXT_COMMENTS", &texts},
                                    {"CODE_COMMENTS", &codes}}) {
        // The order is groups, texts, codes, and a kind without memos still gets its heading.
        builder.addHeading(docxText(key), 3);
        for (const auto& [owner, memo] : *list) {
            builder.addHeading(utf8FromWString(owner->getName()), 4);
            warning = DocxPassageWriter::writeMemo(builder, memo, MemoKind::Comment, true) || warning;
        }
    }
}

DocxGroupViewExporter::DocxGroupViewExporter(std::shared_ptr<Group> group) : group(std::move(group)) {}

DocxBuilder DocxGroupViewExporter::build()
{
    DocxBuilder builder;
    builder.addHeading(utf8FromWString(group->getName()), 1);
    builder.addHeading(docxText("GROUP_COMMENT"), 2);
    warning = DocxPassageWriter::writeMemo(builder, memoOf(*group), MemoKind::Comment, true) || warning;
    std::vector<std::shared_ptr<Memoable>> owners;
    for (const auto& member : group->getMembers()) {
        // An expired member locks to null and the cast keeps it null, so it is skipped like a
        // member without a memo.
        const auto item = std::dynamic_pointer_cast<Memoable>(member.lock());
        // Memos as members are no Memoable and carry no memo of their own.
        if (item && item->hasMemo())
            owners.push_back(item);
    }
    builder.addHeading(docxText("TEXT_COMMENTS"), 2);
    for (const auto& owner : owners) {
        builder.addHeading(utf8FromWString(owner->getName()), 3);
        warning = DocxPassageWriter::writeMemo(builder, memoOf(*owner), MemoKind::Comment, true) || warning;
    }
    return builder;
}

void DocxGroupViewExporter::run(const std::filesystem::path& target)
{
    build().save(target);
}
