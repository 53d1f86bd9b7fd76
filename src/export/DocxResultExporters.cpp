/*
 * Builds two Word documents from a project: the code system with the quotes coded by each code,
 * and the memos of texts, comments, codes and groups. In both exporters run calls build, which
 * fills the member builder section by section, and then saves that same builder. Subcodes are
 * visited depth first, with a path of ancestor names carried along for their headings. Quotes are
 * written through the member passages, and warning gathers the mismatches that writeMemo reports.
 */
#include "export/DocxResultExporters.h"

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "utils/StringConversion.h"

namespace {

using MemoKind = DocxPassageWriter::MemoKind;

// A code below the top level is announced by one heading per ancestor.
void writeAncestorHeadings(DocxBuilder& builder, const std::vector<std::string>& path, const std::string& name)
{
    // The path A, B with the name C gives three headings, "A —", "B —" and "C". All have level 3,
    // so the depth shows in their number and not in their level.
    for (const std::string& ancestor : path)
        builder.addHeading(ancestor + " \u2014", 3);
    builder.addHeading(name, 3);
}

std::shared_ptr<Document> memoOf(const Memoable& item)
{
    // A null memo stays null through the cast, and writeMemo then uses the null memo instead.
    return std::static_pointer_cast<Document>(item.getMemo());
}

} // namespace

DocxCodesystemExporter::DocxCodesystemExporter(std::shared_ptr<Code> rootCode) : rootCode(std::move(rootCode)) {}

DocxBuilder DocxCodesystemExporter::build()
{
    // Starts from an empty builder, so a second build does not append to the first.
    builder = DocxBuilder();
    builder.addHeading(docxText("CODESYSTEM"), 1);
    // The root code itself is not written; its children are the top level, at depth 0.
    for (const auto& code : rootCode->getChildren())
        writeCodeSystemEntry(code, 0);
    builder.addHeading(docxText("CODES"), 1);
    for (const auto& code : rootCode->getChildren()) {
        builder.addHeading(utf8FromWString(code->getName()), 2);
        writeCodeDetails(code);
        std::vector<std::string> path{utf8FromWString(code->getName())};
        writeSubcodes(code, path);
    }
    // Returns a copy, so the member keeps its content for run to save.
    return builder;
}

void DocxCodesystemExporter::run(const std::filesystem::path& target)
{
    // The returned copy is not needed here: build has filled the member that is saved next.
    build();
    builder.save(target);
}

void DocxCodesystemExporter::writeCodeSystemEntry(const std::shared_ptr<Code>& code, int depth)
{
    builder.newStyledParagraph("qvCodesystem");
    // One tab per level: a top-level code has none, its grandchild two.
    for (int i = 0; i < depth; ++i)
        builder.addTab();
    builder.addText(utf8FromWString(code->getName()));
    for (const auto& child : code->getChildren())
        writeCodeSystemEntry(child, depth + 1);
}

void DocxCodesystemExporter::writeSubcodes(const std::shared_ptr<Code>& code, std::vector<std::string>& path)
{
    for (const auto& child : code->getChildren()) {
        const std::string name = utf8FromWString(child->getName());
        writeAncestorHeadings(builder, path, name);
        writeCodeDetails(child);
        // path is shared by the whole recursion and holds the names from the top-level code down
        // to the parent of the codes being written. Each push needs its pop, or the next sibling
        // would be announced beneath this child.
        path.push_back(name);
        writeSubcodes(child, path);
        path.pop_back();
    }
}

void DocxCodesystemExporter::writeCodeDetails(const std::shared_ptr<Code>& code)
{
    // The call must stand to the left of the "or": with warning first, an earlier mismatch would
    // short-circuit it and the remaining memos would not be written.
    warning = DocxPassageWriter::writeMemo(builder, memoOf(*code), MemoKind::Comment) || warning;
    writeCodings(code);
}

void DocxCodesystemExporter::writeCodings(const std::shared_ptr<Code>& code)
{
    const std::string open = docxText("QUOTE_OPENSIGN");
    const std::string close = docxText("QUOTE_CLOSESIGN");
    const auto project = code->getProject();
    // Quotes come out in the order collected here: first by text, then from the memos of codes,
    // last from the memos of groups.
    std::vector<std::shared_ptr<Coding>> codings;
    for (const auto& text : DocumentRegistry::getDocuments(project))
        for (const auto& coding : PassageRegistry::getCodingsWithCodeAndMemos(text, code))
            codings.push_back(coding);
    // Goes through the project's codes and not just this one, because a passage in another code's
    // memo can carry this code too. Codes without a memo are passed over before the lookup.
    for (const auto& owner : project->getCodes())
        if (owner->getMemo())
            for (const auto& coding : PassageRegistry::getDocumentCodingsWithCode(owner->getMemo(), code))
                codings.push_back(coding);
    for (const auto& group : GroupRegistry::getGroups(project))
        if (group->getMemo())
            for (const auto& coding : PassageRegistry::getDocumentCodingsWithCode(group->getMemo(), code))
                codings.push_back(coding);
    for (const auto& coding : codings)
        passages.writeQuote(builder, coding, open, close, utf8FromWString(coding->getSource()), true);
}

DocxMemosExporter::DocxMemosExporter(std::shared_ptr<Project> project) : project(std::move(project)) {}

DocxBuilder DocxMemosExporter::build()
{
    builder = DocxBuilder();
    // Fetched once for both the text comments and the memos, so the two sections list the texts in
    // the same order.
    const auto texts = DocumentRegistry::getDocuments(project);
    builder.addHeading(docxText("TEXT_COMMENTS"), 1);
    for (const auto& text : texts) {
        builder.addHeading(utf8FromWString(text->getTitle()), 2);
        warning = DocxPassageWriter::writeMemo(builder, memoOf(*text), MemoKind::Comment) || warning;
    }
    builder.addHeading(docxText("MEMOS"), 1);
    const std::string open = docxText("QUOTE_OPENSIGN");
    const std::string close = docxText("QUOTE_CLOSESIGN");
    for (const auto& text : texts) {
        for (const auto& comment : PassageRegistry::getComments(text)) {
            // The quote is written without its formatting, while the memo below it keeps its own.
            // These quotes get no heading per text; the source in brackets tells where each
            // belongs.
            passages.writeQuote(builder, comment, open, close, utf8FromWString(comment->getSource()), false);
            warning = DocxPassageWriter::writeMemo(builder, memoOf(*comment), MemoKind::Memo) || warning;
        }
    }
    builder.addHeading(docxText("CODE_COMMENTS"), 1);
    for (const auto& code : project->getRootCode()->getChildren()) {
        builder.addHeading(utf8FromWString(code->getName()), 2);
        warning = DocxPassageWriter::writeMemo(builder, memoOf(*code), MemoKind::Comment) || warning;
        // Starts with the top-level name because the headings of its subcodes repeat all
        // ancestors.
        std::vector<std::string> path{utf8FromWString(code->getName())};
        writeSubcodeMemos(code, path);
    }
    builder.addHeading(docxText("GROUP_COMMENTS"), 1);
    // Groups are written as a flat list, so they need no path.
    for (const auto& group : GroupRegistry::getGroups(project)) {
        builder.addHeading(utf8FromWString(group->getName()), 2);
        warning = DocxPassageWriter::writeMemo(builder, memoOf(*group), MemoKind::Comment) || warning;
    }
    return builder;
}

void DocxMemosExporter::run(const std::filesystem::path& target)
{
    build();
    builder.save(target);
}

// Walks the subcodes as writeSubcodes does, with the same push and pop of the path, but writes
// just the memo of each code and no quotes.
void DocxMemosExporter::writeSubcodeMemos(const std::shared_ptr<Code>& code, std::vector<std::string>& path)
{
    for (const auto& child : code->getChildren()) {
        const std::string name = utf8FromWString(child->getName());
        writeAncestorHeadings(builder, path, name);
        warning = DocxPassageWriter::writeMemo(builder, memoOf(*child), MemoKind::Comment) || warning;
        path.push_back(name);
        writeSubcodeMemos(child, path);
        path.pop_back();
    }
}
