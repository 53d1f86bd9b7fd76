/*
 * Turns the data a view hands over into one RTF document. rtfViewDocument picks a section builder
 * by viewType and wraps its result in the header and the outer braces. The builders share the
 * helpers for list headers, editor content and memos, while selectiveSection runs selectionPart
 * twice, once for each selection. Items arrive as weak pointers, so they are locked at the time of
 * writing and those deleted meanwhile are left out.
 */
#include "export/RtfViews.h"

#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"
#include "export/RtfWriter.h"

namespace {

// The space ends the last control word of the format. Without it the first letters of the title
// would be read as part of that word.
std::string titleLine(const char* key)
{
    return std::string(rtf::titleParagraph) + " " + rtfText(key) + "\\par\n";
}

// A grouped paragraph and a line feed.
std::string grouped(const char* format, const std::string& escaped)
{
    return groupedParagraph(format, escaped) + "\n";
}

// Gives the first item that still exists, or null when the list is empty or all its items have
// expired. The returned pointer keeps the item alive while the caller writes it.
template <class Item>
std::shared_ptr<Item> firstLive(const std::vector<std::weak_ptr<Item>>& items)
{
    for (const auto& weak : items)
        if (auto item = weak.lock())
            return item;
    return nullptr;
}

std::string editorContent(const RtfEditorContent& editor)
{
    return editorSection(editor.firstBlock, editor.withSource);
}

// The memo of a live item that is neither the null memo nor empty.
std::shared_ptr<Memo> shownMemo(const Memoable& item)
{
    auto memo = item.getMemo();
    if (!memo || memo == DocumentRegistry::getNullMemo() || memo->isEmpty())
        return nullptr;
    return memo;
}

// Only the first live item counts: if it has no memo to show, the part is empty even when later
// items have one. With formatted set the memo keeps its style switches, otherwise just its escaped
// text is written.
std::string memoPart(const RTFExportData& data, bool formatted)
{
    const auto item = firstLive(data.commentItems);
    const auto memo = item ? shownMemo(*item) : nullptr;
    if (!memo)
        return {};
    const auto document = std::static_pointer_cast<Document>(memo);
    const std::string text = formatted ? formattedRtfText(document, Range(0, memo->getLength()))
                                       : escapeRtfText(memo->getContent());
    return grouped(rtf::headingParagraph, rtfText("SINGLE_VIEW_COMMENTPART_HEADER")) + rtf::bodyParagraph + " {" +
           text + "\\par}\n";
}

// Compares identity, not names, so a code that merely shares the name does not match. A code
// without a project is an ordinary one.
bool isAllMemoCode(const Code& code)
{
    const auto project = code.getProject();
    return project && project->getAllMemoCode().get() == &code;
}

std::string operatorText(int op)
{
    static const char* const keys[] = {"EXPORT_FILTER_OP_OR", "EXPORT_FILTER_OP_AND", "EXPORT_FILTER_OP_NAND"};
    // The range check guards the array index; an operator outside 0 to 2 gives an empty text.
    return op >= 0 && op < 3 ? rtfText(keys[op]) : std::string();
}

// Writes one selection: heading, codes with their operator, texts, editor content, then the memos
// by kind. An empty code list means the selection is unused and nothing is written for it,
// whatever the other arguments hold. The title must already be escaped, as it is joined unchanged.
std::string selectionPart(int viewType, const std::string& title, const RtfEditorContent& editor,
                          const std::vector<std::weak_ptr<Code>>& codes, const std::vector<std::weak_ptr<Text>>& texts,
                          const std::vector<std::weak_ptr<Memoable>>& commentItems, int op, bool pageBreak)
{
    if (codes.empty())
        return {};
    std::string out = std::string(pageBreak ? rtf::selectionHeadingNewPage : rtf::selectionHeading) + " " + title +
                      "\\par\n";
    // Only live codes are counted, so a deleted code never breaks the list.
    const auto live = lockAll(codes);
    // An operator needs two codes to stand between. A single live code is written as a plain list,
    // and with none left nameListParagraph gives nothing, not even the header.
    if (live.size() < 2) {
        out += nameListParagraph(codesListHeader(viewType), codes, "- ");
    } else {
        out += codesListHeader(viewType) + "\\fs24 {";
        // The operator appears just once, after the first code, and the rest are separated by
        // commas. Codes A, B and C with operator 1 give "- A", the AND text, "- B," and "- C",
        // each on its own line. The last code stands outside the loop because it ends the
        // paragraph.
        for (std::size_t i = 0; i + 1 < live.size(); ++i)
            out += "- " + escapeRtfText(live[i]->getPath()) +
                   (i == 0 ? "\\line " + operatorText(op) + "\\line " : std::string(",\\line "));
        out += "- " + escapeRtfText(live.back()->getPath()) + "\\par}\n\n";
    }
    // An empty text list means that the filter does not narrow the texts, so a label for all texts
    // takes the place of the names.
    if (texts.empty())
        out += std::string(rtf::headingParagraph) + " " + rtfText("ALL_TEXTS_FILTER_LABEL") + "\\par";
    else
        out += nameListParagraph(textsListHeader(viewType), texts, "- ");
    out += "\\par" + editorContent(editor);

    // The items come in the order of the comment area with their kinds mixed. Collecting them in
    // three strings groups them by kind, keeps that order within each kind, and shows at the end
    // which subheadings are needed.
    std::string textMemos, codeMemos, allMemos;
    for (const auto& weak : commentItems) {
        const auto item = weak.lock();
        if (!item)
            continue;
        const auto memo = shownMemo(*item);
        if (!memo)
            continue;
        if (const auto text = std::dynamic_pointer_cast<Text>(item)) {
            textMemos += grouped(rtf::minorHeading, escapeRtfText(text->getTitle()));
            textMemos += grouped(rtf::bodyParagraph, escapeRtfText(memo->getContent()));
        } else if (const auto code = std::dynamic_pointer_cast<Code>(item)) {
            // The memo of this code goes under a subheading of its own, so it gets no path line
            // above it.
            if (isAllMemoCode(*code)) {
                allMemos += grouped(rtf::bodyParagraph, escapeRtfText(memo->getContent()));
            } else {
                codeMemos += grouped(rtf::minorHeading, escapeRtfText(code->getPath()));
                codeMemos += grouped(rtf::bodyParagraph, escapeRtfText(memo->getContent()));
            }
        }
    }
    if (textMemos.empty() && codeMemos.empty() && allMemos.empty())
        return out;
    out += grouped(rtf::headingParagraph, rtfText("SELECTIVE_VIEW_COMMENTPART_HEADER"));
    if (!textMemos.empty())
        out += grouped(rtf::subheadingParagraph, rtfText("SELECTIVE_VIEW_TEXTCOMMENT_HEADER")) + textMemos;
    if (!codeMemos.empty())
        out += grouped(rtf::subheadingParagraph, rtfText("SELECTIVE_VIEW_CODECOMMENT_HEADER")) + codeMemos;
    if (!allMemos.empty())
        out += grouped(rtf::subheadingParagraph, rtfText("ALL_MEMOS_COMMENT")) + allMemos;
    return out;
}

} // namespace

// The header ends its own paragraph, and the list follows in the next one. View types not named
// here, such as GROUP, get an empty header.
std::string codesListHeader(int viewType)
{
    if (viewType == rtf_view::SEARCH || viewType == rtf_view::SELECTIVE || viewType == rtf_view::SUMMARY)
        return std::string(rtf::headingParagraph) + " " + rtfText("CODE_MANAGER_LABEL") + "\\sb50\\par";
    if (viewType == rtf_view::TEXT)
        return std::string(rtf::headingParagraph) + " " + rtfText("SINGLE_VIEW_CODEEXPORT_HEADER") + "\\par";
    return {};
}

std::string textsListHeader(int viewType)
{
    if (viewType == rtf_view::SEARCH || viewType == rtf_view::SELECTIVE || viewType == rtf_view::SUMMARY)
        return std::string(rtf::headingParagraph) + " " + rtfText("TEXT_MANAGER_LABEL") + "\\sb50\\par";
    if (viewType == rtf_view::TEXT)
        return std::string(rtf::headingParagraph) + " " + rtfText("SINGLE_VIEW_TEXTEXPORT_HEADER") + "\\par";
    return {};
}

std::string textViewSection(const RTFExportData& data)
{
    std::string out = titleLine("EDITOR_MODE_LABEL_01");
    // Without a live text the section stops at its title, and neither editor content nor memo is
    // written.
    const auto text = firstLive(data.texts);
    if (!text)
        return out;
    out += std::string(rtf::viewHeading) + escapeRtfText(text->getTitle()) + "\\par";
    return out + editorContent(data.editor) + memoPart(data, true);
}

std::string summarySection(const RTFExportData& data)
{
    std::string out = titleLine("EDITOR_MODE_LABEL_05");
    // The flags exist only in the derived class. Data of another type with this viewType gives the
    // title alone, not a failure.
    const auto* summary = dynamic_cast<const SummaryRTFExportData*>(&data);
    if (!summary)
        return out;
    const auto code = firstLive(data.codes);
    if (code)
        out += std::string(rtf::viewHeading) + escapeRtfText(code->getPath()) + "\\par";
    if (const auto text = firstLive(data.texts))
        out += std::string(rtf::viewHeading) + escapeRtfText(text->getTitle()) + "\\par";
    // The list of what is shown is left out for the all-memo code. A summary without a live code
    // still gets it.
    if (!code || !isAllMemoCode(*code)) {
        out += "\\fs24 {";
        if (summary->codingsShown)
            out += "- " + rtfText("SUMMARY_CODINGS_BUT") + "\\line ";
        if (summary->memosShown)
            out += "- " + rtfText("SUMMARY_MEMOS_BUT") + "\\line ";
        if (summary->commentsShown)
            out += "- " + rtfText("SUMMARY_COMMENTS_BUT") + ",\\line ";
        out += "\\par}\n\n";
    }
    return out + editorContent(data.editor) + memoPart(data, false);
}

std::string searchSection(const RTFExportData& data)
{
    std::string out = titleLine("EDITOR_MODE_LABEL_03");
    out += grouped(rtf::headingParagraph, rtfText("SEARCH_TERM") + ": " + escapeRtfText(data.searchTerm));
    // A filter list without live items adds nothing, not even its header, so an unfiltered search
    // goes straight from the term to the hits.
    out += nameListParagraph(codesListHeader(data.viewType), data.codes, "- ");
    out += nameListParagraph(textsListHeader(data.viewType), data.texts, "- ");
    return out + editorContent(data.editor);
}

std::string selectiveSection(const RTFExportData& data)
{
    std::string out = titleLine("EDITOR_MODE_LABEL_02");
    const auto* selective = dynamic_cast<const SelectiveRTFExportData*>(&data);
    if (!selective)
        return out;
    const std::string title = rtfText("SELECTION");
    // Selection A uses the fields of the base class, selection B those of the derived one. B
    // starts a new page only if A has codes: otherwise A wrote nothing, and the break would leave
    // the title alone on its page.
    out += selectionPart(data.viewType, title + " A", data.editor, data.codes, data.texts, data.commentItems,
                         selective->operatorA, false);
    out += selectionPart(data.viewType, title + " B", selective->editorB, selective->codesB, selective->textsB,
                         selective->commentItemsB, selective->operatorB, !data.codes.empty());
    return out;
}

std::string groupSection(const RTFExportData& data)
{
    // A deleted group gives an empty section, so the document then holds only its header.
    const auto group = data.group.lock();
    if (!group)
        return {};
    std::string out = grouped(rtf::titleParagraph, escapeRtfText(group->getName()));
    out += grouped(rtf::viewHeading, rtfText("GROUP_COMMENT"));
    const auto memo = group->getMemo();
    out += grouped(rtf::bodyParagraph, memo ? escapeRtfText(memo->getContent()) : std::string());
    out += grouped(rtf::viewHeading, rtfText("TEXT_COMMENTS"));
    for (const auto& weak : group->getMembers()) {
        // Locking an expired member gives null and the cast keeps it null, so one test covers
        // deleted members and those that are not Memoable.
        const auto member = std::dynamic_pointer_cast<Memoable>(weak.lock());
        if (!member || !member->hasMemo())
            continue;
        out += std::string(rtf::headingParagraph) + "{" + escapeRtfText(member->getName()) + "\\par}";
        out += grouped(rtf::bodyParagraph, escapeRtfText(member->getMemo()->getContent()));
    }
    return out;
}

std::string rtfViewDocument(const RTFExportData& data)
{
    std::string section;
    // An unknown view type leaves the section empty, which still yields a complete document with
    // balanced braces.
    switch (data.viewType) {
    case rtf_view::SEARCH: section = searchSection(data); break;
    case rtf_view::SELECTIVE: section = selectiveSection(data); break;
    case rtf_view::SUMMARY: section = summarySection(data); break;
    case rtf_view::TEXT: section = textViewSection(data); break;
    case rtf_view::GROUP: section = groupSection(data); break;
    default: break;
    }
    return "{\\rtf1" + writeRtfHeader() + section + "}\n";
}

bool writeRtfDocument(std::ostream& out, const RTFExportData& data)
{
    out << rtfViewDocument(data);
    out.flush();
    return out.good();
}
