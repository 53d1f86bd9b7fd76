// The blocks of the page's body: a text or memo walked over its paragraph,
// coding, comment and style events, and the code system list.
#include "export/XhtmlExporter.h"

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

namespace {

constexpr wchar_t XHTML_TIMESTAMP_MARK = 0xF475;
constexpr wchar_t XHTML_SEPARATOR = 0x2029;

struct PassageEvent {
    Passage::Ptr passage;
    bool start;
};

// Character position to the events there, in the order they were added.
using EventMap = std::map<int, std::vector<PassageEvent>>;

struct OpenSpan {
    // 1 to 6 for a coding, -1 beyond the sixth, 0 for a comment or style run.
    int level = 0;
    Passage::Ptr passage;
};

// The markup a document is wrapped in.
enum class XhtmlFrame {
    TextBlock,   // the text itself: numbered paragraphs
    TextMemo,    // the text's memo: plain paragraphs in a block
    CommentMemo, // a comment's memo: a memo span, paragraphs apart by line breaks
    Bare,        // a memo without a living owner: no markup of its own
};

int xhtmlPassageRank(const Passage& passage)
{
    switch (passage.getPassageType()) {
    case Passage::COMMENT: return 0;
    case Passage::STYLED_PASSAGE: return 1;
    default: return 2;
    }
}

// Text of a transcript with each time mark written as its time.
std::wstring withXhtmlTimestamps(const Text& text, std::wstring piece, int start)
{
    for (std::size_t at = piece.rfind(XHTML_TIMESTAMP_MARK); at != std::wstring::npos;
         at = at == 0 ? std::wstring::npos : piece.rfind(XHTML_TIMESTAMP_MARK, at - 1))
        piece.replace(at, 1, text.getTimestampAt(start + static_cast<int>(at)).getText());
    return piece;
}

// A paragraph of a text with no character besides its separator.
bool isBlankXhtmlParagraph(const Document& document, const Passage& paragraph)
{
    return paragraph.getLength() == 0 ||
           (paragraph.getLength() == 1 && document.getContent()[paragraph.getStart()] == XHTML_SEPARATOR);
}


// The walk over one document's events that writes its text and nests its
// spans. A span never holds a paragraph: at a paragraph's end the open spans
// close and wait on the reopen list until the next paragraph starts. A span
// that ends while others are open inside it closes those for the moment and
// reopens them behind its end. Codings take the lowest free of six border
// levels (-1 beyond the sixth); the code links of the codings ending at one
// position follow the last of them, the memos of the comments ending there
// follow the events.
class XhtmlSpanWalk {
public:
    XhtmlSpanWalk(XhtmlExporter& exporter, std::string& out, const std::shared_ptr<Document>& document,
                  XhtmlFrame frame, std::function<void(const std::shared_ptr<Memo>&)> writeMemo)
        : exporter(exporter),
          out(out),
          document(document),
          text(document->isText() ? static_cast<const Text*>(document.get()) : nullptr),
          frame(frame),
          writeMemo(std::move(writeMemo))
    {
    }

    // The text up to the position, then the events there in their order.
    void eventsAt(int at, const std::vector<PassageEvent>& list)
    {
        if (position < at)
            appendText(at);
        std::vector<std::shared_ptr<Coding>> waitingLinks;
        // Every comment ending here has its memo written, in end order.
        std::vector<std::shared_ptr<Comment>> pendingMemos;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Passage::Ptr& passage = list[i].passage;
            const int type = passage->getPassageType();
            if (type == Passage::PARAGRAPH) {
                if (list[i].start) {
                    startParagraph();
                } else {
                    writeMemos(pendingMemos);
                    endParagraph();
                }
            } else if (list[i].start) {
                openSpan(passage);
            } else {
                closeSpan(passage);
                bool lastCodingHere = false;
                if (type == Passage::CODING) {
                    waitingLinks.push_back(std::static_pointer_cast<Coding>(passage));
                    lastCodingHere = std::none_of(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end(),
                                                  [](const PassageEvent& later) {
                                                      return !later.start &&
                                                             later.passage->getPassageType() == Passage::CODING;
                                                  });
                } else if (type == Passage::COMMENT) {
                    pendingMemos.push_back(std::static_pointer_cast<Comment>(passage));
                }
                reopenSpans();
                if (lastCodingHere && !waitingLinks.empty()) {
                    std::reverse(waitingLinks.begin(), waitingLinks.end());
                    out += exporter.buildCodeLinks(waitingLinks);
                    waitingLinks.clear();
                }
            }
        }
        writeMemos(pendingMemos);
    }

    // Whatever follows the last event, so no content is ever lost, then the
    // frame's end.
    void finish()
    {
        if (position < document->getLength())
            appendText(document->getLength());
        switch (frame) {
        case XhtmlFrame::TextBlock:
        case XhtmlFrame::TextMemo: out += "</div>"; break;
        case XhtmlFrame::CommentMemo: out += "</span>"; break;
        case XhtmlFrame::Bare: break;
        }
    }

private:
    void startParagraph()
    {
        const int n = paragraphCount + 1;
        switch (frame) {
        case XhtmlFrame::TextBlock:
            out += "<div class=\"para-item\"><p>" + std::to_string(n) + "</p></div>\n<p>";
            break;
        case XhtmlFrame::TextMemo: out += "<p>"; break;
        case XhtmlFrame::CommentMemo:
            if (n != 1)
                out += "<br/>";
            break;
        case XhtmlFrame::Bare: break;
        }
        inParagraph = true;
        reopenSpans();
        paragraphCount = n;
    }

    void endParagraph()
    {
        while (!open.empty()) {
            reopen.push_back(std::move(open.back()));
            open.pop_back();
            out += "</span>";
        }
        if (frame == XhtmlFrame::TextBlock || frame == XhtmlFrame::TextMemo)
            out += "</p>\n";
        inParagraph = false;
    }

    void openSpan(const Passage::Ptr& passage)
    {
        OpenSpan span{0, passage};
        if (passage->getPassageType() == Passage::CODING) {
            span.level = -1;
            for (std::size_t l = 0; l < levelTaken.size(); ++l) {
                if (!levelTaken[l]) {
                    levelTaken[l] = true;
                    span.level = static_cast<int>(l) + 1;
                    break;
                }
            }
        }
        if (inParagraph) {
            out += startTag(span);
            open.push_back(std::move(span));
        } else {
            // The innermost of those waiting.
            reopen.insert(reopen.begin(), std::move(span));
        }
    }

    // Closes the passage's span, and the spans inside it for the moment. A
    // span that is not open (closed by a paragraph end at this position, or
    // waiting for the next paragraph) only leaves the reopen list.
    void closeSpan(const Passage::Ptr& passage)
    {
        const auto isThis = [&passage](const OpenSpan& span) { return span.passage == passage; };
        if (std::any_of(open.begin(), open.end(), isThis)) {
            while (!open.empty()) {
                OpenSpan span = std::move(open.back());
                open.pop_back();
                out += "</span>";
                if (span.passage == passage) {
                    freeLevel(span.level);
                    return;
                }
                reopen.push_back(std::move(span));
            }
        }
        const auto waiting = std::find_if(reopen.begin(), reopen.end(), isThis);
        if (waiting != reopen.end()) {
            freeLevel(waiting->level);
            reopen.erase(waiting);
        }
    }

    void reopenSpans()
    {
        if (!inParagraph)
            return;
        while (!reopen.empty()) {
            OpenSpan span = std::move(reopen.back());
            reopen.pop_back();
            out += startTag(span);
            open.push_back(std::move(span));
        }
    }

    void freeLevel(int level)
    {
        if (level >= 1 && level <= 6)
            levelTaken[static_cast<std::size_t>(level - 1)] = false;
    }

    std::string startTag(const OpenSpan& span) const
    {
        switch (span.passage->getPassageType()) {
        case Passage::CODING:
            return "<span class=\"bul" + std::to_string(span.level) + " " +
                   exporter.getCodeStyle(static_cast<const Coding&>(*span.passage).getCode()).borderClass + "\">";
        case Passage::COMMENT: return "<span class=\"memorized\">";
        default: return exporter.buildStyleSpan(static_cast<const StyledPassage&>(*span.passage));
        }
    }

    void appendText(int end)
    {
        const std::wstring_view content = document->getContentView();
        const std::wstring_view piece =
            position < end ? content.substr(std::min(static_cast<std::size_t>(position), content.size()),
                                            static_cast<std::size_t>(end - position))
                           : std::wstring_view();
        if (text && piece.find(XHTML_TIMESTAMP_MARK) != std::wstring_view::npos)
            appendEscapedXhtml(out, withXhtmlTimestamps(*text, std::wstring(piece), position));
        else
            appendEscapedXhtml(out, piece);
        position = end;
    }

    void writeMemos(std::vector<std::shared_ptr<Comment>>& comments)
    {
        for (const auto& comment : comments)
            if (const std::shared_ptr<Memo> memo = comment->getMemo())
                writeMemo(memo);
        comments.clear();
    }

    XhtmlExporter& exporter;
    std::string& out;
    const std::shared_ptr<Document>& document;
    const Text* text;
    XhtmlFrame frame;
    std::function<void(const std::shared_ptr<Memo>&)> writeMemo;
    std::vector<OpenSpan> open;   // innermost last
    std::vector<OpenSpan> reopen; // outermost last
    std::array<bool, 6> levelTaken{};
    int paragraphCount = 0;
    int position = 0;
    bool inParagraph = false;
};
} // namespace

std::string XhtmlExporter::buildTextHeader(const Text& text) const
{
    return "<div id=\"Text\">\n<h2>" + escapeXhtml(text.getTitle()) + "</h2>\n";
}

std::string XhtmlExporter::buildMemoHeader(bool ownerIsText, bool ownerLives) const
{
    if (!ownerLives)
        return {};
    if (ownerIsText)
        return "<div id=\"Comment\">\n<h2>" + lookupText("TEXT_COMMENT") + "</h2>\n";
    return "<span class=\"memo\">";
}

std::string XhtmlExporter::buildDocumentHeader(const std::shared_ptr<Document>& document) const
{
    if (document->isText())
        return buildTextHeader(static_cast<const Text&>(*document));
    if (const auto memo = std::dynamic_pointer_cast<Memo>(document)) {
        const Memoable::Ptr owner = memo->getOwner().lock();
        return buildMemoHeader(std::dynamic_pointer_cast<Text>(owner) != nullptr, owner != nullptr);
    }
    return {};
}

std::string XhtmlExporter::buildStyleSpan(const StyledPassage& run) const
{
    static constexpr std::pair<int, const char*> classes[] = {
        {1, "bold"}, {2, "italic"}, {4, "underline"}, {8, "strikethrough"}};
    std::string list;
    for (const auto& [flag, name] : classes) {
        if (!(run.getStyle() & flag))
            continue;
        if (!list.empty())
            list += ' ';
        list += name;
    }
    return "<span class=\"" + list + "\">";
}

std::string XhtmlExporter::buildCodeLinks(const std::vector<std::shared_ptr<Coding>>& codings)
{
    std::string links = "<span class=\"encoded\">";
    for (std::size_t i = 0; i < codings.size(); ++i) {
        if (i > 0)
            links += ", ";
        links += buildCodeLink(*codings[i]);
    }
    return links + "</span>";
}

std::string XhtmlExporter::buildCodeLink(const Coding& coding)
{
    const CodeStyle& style = getCodeStyle(coding.getCode());
    return "<span class=\"" + style.textClass + "\"><a href=\"#" + style.anchor + "\" title=\"" +
           escapeXhtmlAttribute(coding.getCode()->getName()) + "\">" + style.numberPath + "</a></span>";
}

std::string XhtmlExporter::buildCodeSystem()
{
    std::string block = "<div id=\"Codesystem\">\n<h2>" + lookupText("CODESYSTEM") + "</h2>\n";
    for (const Code::Ptr& code : project->getCodes())
        block += buildCodeEntry(code);
    return block + "</div>\n";
}

std::string XhtmlExporter::buildCodeEntry(const std::shared_ptr<Code>& code)
{
    const CodeStyle& style = getCodeStyle(code);
    std::string id = style.numberPath;
    std::replace(id.begin(), id.end(), '-', '.');
    return "<div id=\"" + style.anchor + "\" class=\"code-item " + style.indentClass + "\"><p>\n" +
           "<span class=\"code-id\">" + id + "</span>\n" + "<span class=\"color-box " + style.backgroundClass +
           "\"></span>\n" + "<span class=\"code-name\">" + escapeXhtml(code->getName()) + "</span>\n" + "</p>\n" +
           "</div>\n";
}

std::string XhtmlExporter::renderDocument(const std::shared_ptr<Document>& document)
{
    std::string out;
    appendDocument(out, document);
    return out;
}

void XhtmlExporter::appendDocument(std::string& out, const std::shared_ptr<Document>& document)
{
    XhtmlFrame frame = document->isText() ? XhtmlFrame::TextBlock : XhtmlFrame::Bare;
    if (const auto memo = std::dynamic_pointer_cast<Memo>(document)) {
        const Memoable::Ptr owner = memo->getOwner().lock();
        if (owner)
            frame = std::dynamic_pointer_cast<Text>(owner) ? XhtmlFrame::TextMemo : XhtmlFrame::CommentMemo;
    }
    // Codings and comments with the style runs, in page order: the smaller
    // start first, the longer first at one start, then a comment before a
    // style run before a coding, codings by their codes' number paths; what
    // still ties comes in the reverse of the gathered order.
    std::vector<Passage::Ptr> passages = PassageRegistry::getPassages(document);
    for (const auto& run : getStyledPassages(document))
        passages.push_back(run);
    std::reverse(passages.begin(), passages.end());
    std::stable_sort(passages.begin(), passages.end(), [this](const Passage::Ptr& a, const Passage::Ptr& b) {
        if (a->getStart() != b->getStart())
            return a->getStart() < b->getStart();
        if (a->getLength() != b->getLength())
            return a->getLength() > b->getLength();
        const int rankA = xhtmlPassageRank(*a);
        const int rankB = xhtmlPassageRank(*b);
        if (rankA != rankB)
            return rankA < rankB;
        if (rankA != 2)
            return false;
        return numberPathOf(static_cast<const Coding&>(*a).getCode().get()) <
               numberPathOf(static_cast<const Coding&>(*b).getCode().get());
    });

    EventMap events;
    const auto addEvents = [&events](const Passage::Ptr& passage) {
        events[passage->getStart()].push_back({passage, true});
        events[passage->getEnd()].push_back({passage, false});
    };
    // A text leaves out paragraphs with nothing but their separator; a
    // one-character paragraph is content.
    for (const auto& paragraph : DocumentRegistry::getParagraphs(document))
        if (!document->isText() || !isBlankXhtmlParagraph(*document, *paragraph))
            addEvents(paragraph);
    for (const Passage::Ptr& passage : passages)
        addEvents(passage);

    out += buildDocumentHeader(document);
    XhtmlSpanWalk walk(*this, out, document, frame,
                       [this, &out](const std::shared_ptr<Memo>& memo) { appendDocument(out, memo); });
    for (const auto& [at, list] : events)
        walk.eventsAt(at, list);
    walk.finish();
}
