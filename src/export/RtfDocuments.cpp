/*
 * Builds each whole-project RTF document as one string in memory and only then sends it to a
 * stream. The code system walks the project twice: codeTree recurses through codeTreeLine for the
 * linked outline, then codeSection runs once per code. The two meet in codeBookmarkName, which
 * names both the link target and the bookmark. Names and memo contents are escaped before they are
 * joined, and each builder closes the braces it opens, so the pieces can simply be appended one
 * after another.
 */
#include "export/RtfDocuments.h"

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
#include "export/RtfWriter.h"

#include <sstream>

namespace {

// The "#" makes the link point inside the document. The target has to be the same string that
// codeSection puts into its bookmark, which is why both take it from codeBookmarkName.
std::string codeLink(const Code& code)
{
    return "{\\field{\\*\\fldinst HYPERLINK \"#" + codeBookmarkName(code) + "\" }{\\fldrslt " +
           escapeRtfText(code.getName()) + "}}";
}

// The quoted passage and its source in one paragraph, the source upright.
std::string quotedSourceLine(const Passage& passage, const std::wstring& source)
{
    std::string quote = passageParagraph(passage.getDocument(), passage.getRange(), true);
    // passageParagraph ends with exactly these characters, and they are cut off so that the source
    // can follow in the same paragraph. The cut also takes the closing brace of the quote's group,
    // which is put back below. A change to that ending must be made here too.
    quote.resize(quote.size() - std::string("\\par}\n").size());
    // The \i of a quote is set before its group opens, so the closing brace does not end it; \i0
    // does.
    return quote + "}" + "\\b0\\i0\\f0\\fs24\\sa200" + "{ (" + escapeRtfText(source) + ")\\par}\n";
}

// A null pointer and the registry's shared null memo both count as no memo. The document builders
// rely on this test before they dereference getMemo().
bool hasOwnMemo(const Memoable& item)
{
    return item.getMemo() && item.getMemo() != DocumentRegistry::getNullMemo();
}

// An expired member gives an empty name like one that is neither a text nor a code, since casting
// a null pointer gives null again.
std::wstring memberName(const Groupable::WeakPtr& member)
{
    const auto item = member.lock();
    if (const auto text = std::dynamic_pointer_cast<Text>(item))
        return text->getTitle();
    if (const auto code = std::dynamic_pointer_cast<Code>(item))
        return code->getName();
    return {};
}

bool writeAll(std::ostream& out, const std::string& document)
{
    out << document;
    // The flush brings a failure of buffered output to light before good() is asked.
    out.flush();
    return out.good();
}

} // namespace

std::string codeBookmarkName(const Code& code)
{
    std::string name = "CODE";
    for (const int position : code.getPositionPath()) {
        name += '_';
        name += std::to_string(position);
    }
    return name;
}

// Writes the code, then its subtree depth first, with one more tab per level: a child of a code at
// depth 1 gets two tabs. Lines end in \line and not in \par, so the tree stays one paragraph,
// which codeTree closes.
std::string codeTreeLine(const std::shared_ptr<Code>& code, int depth)
{
    std::string out = std::string(rtf::bodyParagraph) + "{";
    for (int i = 0; i < depth; ++i)
        out += "\\tab ";
    out += codeLink(*code) + "\\line }\n";
    for (const auto& child : code->getChildren())
        out += codeTreeLine(child, depth + 1);
    return out;
}

std::string codeTree(const std::shared_ptr<Project>& project)
{
    std::string out = "{";
    // The root code gets no line of its own; its children start at depth 1.
    for (const auto& code : project->getRootCode()->getChildren())
        out += codeTreeLine(code, 1);
    return out + "\\par}\n";
}

std::string codeSection(const std::shared_ptr<Code>& code)
{
    const std::string bookmark = codeBookmarkName(*code);
    std::string out = "{\\*\\bkmkstart " + bookmark + "}" + groupedParagraph(rtf::headingParagraph, escapeRtfText(code->getPath())) +
                      "{\\*\\bkmkend " + bookmark + "}\n";
    if (hasOwnMemo(*code)) {
        const auto memo = std::static_pointer_cast<Document>(code->getMemo());
        out += groupedParagraph(rtf::bodyParagraph, formattedRtfText(memo, Range(0, memo->getLength()))) + "\n";
    }
    const auto project = code->getProject();
    // Both lists are gathered before the heading is written, because the heading carries their
    // total: three passages in texts and two in memos give "(5)". A total of zero leaves out the
    // heading as well.
    std::size_t count = 0;
    std::string inTexts;
    for (const auto& text : DocumentRegistry::getDocuments(project)) {
        const auto codings = PassageRegistry::getCodingsWithCodeAndMemos(text, code);
        count += codings.size();
        if (codings.empty())
            continue;
        inTexts += groupedParagraph(rtf::headingParagraph, escapeRtfText(text->getTitle()));
        for (const auto& coding : codings)
            inTexts += quotedSourceLine(*coding, coding->getSource());
    }
    std::string inMemos;
    for (const auto& owner : project->getCodes()) {
        if (!owner->getMemo())
            continue;
        const auto codings = PassageRegistry::getDocumentCodingsWithCode(owner->getMemo(), code);
        count += codings.size();
        if (codings.empty())
            continue;
        // The heading is the path of the code that owns the memo, not of the code this section is
        // about.
        inMemos += groupedParagraph(rtf::minorHeading, escapeRtfText(owner->getPath())) + "\n";
        for (const auto& coding : codings)
            inMemos += passageParagraph(coding->getDocument(), coding->getRange(), true);
    }
    if (count > 0)
        out += groupedParagraph(rtf::subheadingParagraph, rtfText("CODINGS") + " (" + std::to_string(count) + ")") + "\n" +
               inTexts + inMemos;
    return out;
}

std::string rtfCodeSystemDocument(const std::shared_ptr<Project>& project)
{
    // Opens the outer group that the final brace closes; writeRtfHeader supplies neither the brace
    // nor \rtf1.
    std::string out = "{\\rtf1" + writeRtfHeader();
    out += std::string(rtf::titleParagraph) + " " + rtfText("RESULT_EXPORT_TITLE") + "\\par\n";
    out += groupedParagraph(rtf::headingParagraph, rtfText("CODESYSTEM")) + "\n";
    out += codeTree(project);
    out += groupedParagraph(rtf::chapterHeadingNewPage, rtfText("CODES")) + "\n";
    for (const auto& code : project->getCodes())
        out += codeSection(code);
    return out + "}";
}

std::string rtfMemosDocument(const std::shared_ptr<Project>& project)
{
    const auto texts = DocumentRegistry::getDocuments(project);
    std::string out = "{\\rtf1" + writeRtfHeader();
    out += groupedParagraph(rtf::titleParagraph, rtfText("TEXT_COMMENTS")) + "\n";
    for (const auto& text : texts) {
        if (!hasOwnMemo(*text))
            continue;
        out += groupedParagraph(rtf::headingParagraph, escapeRtfText(text->getTitle()));
        // The memo goes out as plain escaped text, without the style switches that codeSection
        // writes for a code's memo.
        out += groupedParagraph(rtf::bodyParagraph, escapeRtfText(text->getMemo()->getContent())) + "\n";
    }
    // "MEMOS" names the comments in every language.
    out += std::string(rtf::titleParagraph) + "\\page" + "{" + rtfText("MEMOS") + "\\par}\n";
    for (const auto& text : texts) {
        const auto comments = PassageRegistry::getComments(text);
        if (comments.empty())
            continue;
        out += groupedParagraph(rtf::headingParagraph, escapeRtfText(text->getTitle()));
        for (const auto& comment : comments) {
            out += groupedParagraph(rtf::commentMemoParagraph, escapeRtfText(comment->getMemo()->getContent())) + "\n";
            out += quotedSourceLine(*comment, comment->getSource());
        }
    }
    out += std::string(rtf::titleParagraph) + "\\page" + "{" + rtfText("CODE_COMMENTS") + "\\par}\n";
    for (const auto& code : project->getCodes()) {
        if (!hasOwnMemo(*code))
            continue;
        out += groupedParagraph(rtf::headingParagraph, escapeRtfText(code->getName()));
        out += groupedParagraph(rtf::bodyParagraph, escapeRtfText(code->getMemo()->getContent())) + "\n";
    }
    out += std::string(rtf::titleParagraph) + "\\page" + "{" + rtfText("GROUP_COMMENTS") + "\\par}\n";
    for (const auto& group : GroupRegistry::getGroups(project)) {
        if (!hasOwnMemo(*group))
            continue;
        std::string members;
        bool first = true;
        for (const auto& member : group->getMembers()) {
            // Expired members are passed over before a separator is chosen, so the members A, an
            // expired one and C give "A, C".
            if (member.expired())
                continue;
            members += (first ? "" : ", ") + escapeRtfText(memberName(member));
            first = false;
        }
        out += groupedParagraph(rtf::headingParagraph, escapeRtfText(group->getName()));
        out += groupedParagraph(rtf::memberListParagraph, members) + "\n";
        out += groupedParagraph(rtf::bodyParagraph, escapeRtfText(group->getMemo()->getContent())) + "\n";
    }
    return out + "}";
}

bool writeRtfCodeSystem(const std::shared_ptr<Project>& project, std::ostream& out)
{
    return writeAll(out, rtfCodeSystemDocument(project));
}

bool writeRtfMemos(const std::shared_ptr<Project>& project, std::ostream& out)
{
    return writeAll(out, rtfMemosDocument(project));
}
