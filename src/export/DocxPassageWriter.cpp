/*
 * Turns the tokens of stored documents into paragraphs and runs of a DocxBuilder. Passages are
 * read through streamOf, which keeps one token stream per document, while writeMemo reads its memo
 * through a stream of its own. In writeMemo, writeQuote and writeTokens a paragraph-start token
 * can open a paragraph, a newline token adds a line break, and the token's text follows. They
 * differ in the kind of paragraph they open and in whether an empty one is taken out again.
 */
#include "export/DocxPassageWriter.h"

#include "base/PreferenceManager.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "editor/text/Block.h"
#include "editor/text/BlockTexts.h"
#include "utils/StringConversion.h"

std::uint8_t tokenFlags(const DocumentToken& token, bool withComment)
{
    // The low eight bits of the style serve directly as RunStyle flags. A bold italic token (3)
    // covered by a comment becomes 19 with the highlight (16).
    auto flags = static_cast<std::uint8_t>(token.getStyle() & 0xFF);
    if (withComment && token.hasMemo())
        flags |= RunStyle::HIGHLIGHT;
    return flags;
}

std::string docxText(const char* key)
{
    return utf8FromWx(PreferenceManager::texts().getString(wxString::FromUTF8(key)));
}

TextEventStream& DocxPassageWriter::streamOf(const std::shared_ptr<Document>& document)
{
    auto found = streams.find(document);
    // The stream is built in place inside the map, since its index points into its own token list.
    // The returned reference stays valid when further documents are added, as a std::map does not
    // move its elements.
    if (found == streams.end())
        found = streams.try_emplace(document, document, TextEventStream::TIMESTAMP_DISPLAY_TEXT).first;
    return found->second;
}

void DocxPassageWriter::seed(const std::shared_ptr<Document>& document)
{
    streamOf(document);
}

std::list<DocumentToken> DocxPassageWriter::passageTokens(const std::shared_ptr<Passage>& passage)
{
    return streamOf(passage->getDocument()).getTokens(passage);
}

bool DocxPassageWriter::writeMemo(DocxBuilder& builder, const std::shared_ptr<Document>& memo, MemoKind kind,
                                  bool withComment)
{
    // The null memo takes the place of a missing one, so the loop below needs no separate case.
    const std::shared_ptr<Document> document =
        memo ? memo : std::static_pointer_cast<Document>(DocumentRegistry::getNullMemo());
    TextEventStream stream(document, TextEventStream::TIMESTAMP_DISPLAY_TEXT);
    for (const DocumentToken& token : stream.getTokens()) {
        if (token.isParagraphStart()) {
            if (kind == MemoKind::Comment)
                builder.newCommentParagraph();
            else
                builder.newMemoParagraph();
        }
        if (token.isNewline())
            builder.addLineBreak();
        builder.addFormattedText(utf8FromWString(token.getText()), tokenFlags(token, withComment));
    }
    return stream.hasParagraphMismatch();
}

void DocxPassageWriter::writeQuote(DocxBuilder& builder, const std::shared_ptr<Passage>& passage,
                                   const std::string& open, const std::string& close, const std::string& source,
                                   bool formatted)
{
    // The opening sign is written at once, so the quote's first paragraph is not empty.
    builder.newParagraph().addText(open);
    bool first = true;
    for (const DocumentToken& token : passageTokens(passage)) {
        // The quote's own paragraph stands for the first token's.
        const bool opens = token.isParagraphStart() && !first;
        first = false;
        if (opens)
            builder.newParagraph();
        if (token.isNewline())
            builder.addLineBreak();
        const std::string text = utf8FromWString(token.getText());
        if (formatted)
            builder.addFormattedText(text, tokenFlags(token, false));
        else
            builder.addText(text);
        // Only a paragraph this quote opened and left empty goes again.
        if (opens && builder.isLastParagraphEmpty())
            builder.removeLastParagraph();
    }
    // Goes into whichever paragraph is last now: when the quote's final paragraph was blank and
    // has been removed, the closing sign ends the one before it.
    builder.addText(close + " (" + source + ")");
}

void DocxPassageWriter::writeTokens(DocxBuilder& builder, const std::list<DocumentToken>& tokens, MemoStyle memoStyle)
{
    // Returns before anything is opened; front() below needs at least one token.
    if (tokens.empty())
        return;
    // Opens the paragraph that suits the token's document and answers whether it may be dropped
    // when blank: true for text, false for a memo. With ByOwner, an owner that no longer exists
    // casts to null and gives a comment paragraph.
    auto open = [&builder, memoStyle](const DocumentToken& token) {
        const auto& document = token.getDocument();
        const bool memo = document->getType() == Document::MEMO;
        if (!memo) {
            builder.newParagraph();
            return true;
        }
        const auto owner = std::dynamic_pointer_cast<Memo>(document)->getOwner().lock();
        if (memoStyle == MemoStyle::Memo || std::dynamic_pointer_cast<Comment>(owner))
            builder.newMemoParagraph();
        else
            builder.newCommentParagraph();
        return false;
    };
    // Opened whether or not the first token starts a paragraph, because a passage can begin in the
    // middle of one. The flag first then keeps the loop from opening it twice.
    bool dropEmpty = open(tokens.front());
    // Whether the current paragraph is the one this passage opened last and
    // may still be taken out, so that an earlier paragraph never is.
    bool removable = dropEmpty;
    bool first = true;
    for (const DocumentToken& token : tokens) {
        if (token.isParagraphStart() && !first) {
            dropEmpty = open(token);
            removable = dropEmpty;
        }
        first = false;
        if (token.isNewline())
            builder.addLineBreak();
        builder.addFormattedText(utf8FromWString(token.getText()), tokenFlags(token, true));
        // Allows one removal per opened paragraph. Suppose a memo passage ended in a blank
        // paragraph and a text passage follows with two empty tokens: the first takes out its own
        // paragraph, and without removable the second would take out the memo's.
        if (dropEmpty && removable && builder.isLastParagraphEmpty()) {
            builder.removeLastParagraph();
            removable = false;
        }
    }
}

std::list<DocxPassageWriter::ShownRun> DocxPassageWriter::shownRuns(Block* firstBlock)
{
    std::list<ShownRun> runs;
    for (const BlockUtils::Run& run : BlockUtils::groupBlocks(firstBlock, BlockUtils::sameGroup)) {
        ShownRun shown;
        // Each range keeps its own token list, so writeTokens later starts a new paragraph for it
        // even within one run.
        for (const auto& range : BlockUtils::runDocRanges(run))
            shown.passages.push_back(passageTokens(range));
        shown.location = BlockUtils::runLocation(run);
        runs.push_back(std::move(shown));
    }
    return runs;
}

void DocxPassageWriter::writeBlocks(DocxBuilder& builder, Block* firstBlock)
{
    // The locations of the runs are not written here, and memos get the default style, memo
    // paragraphs.
    for (const ShownRun& run : shownRuns(firstBlock))
        for (const auto& tokens : run.passages)
            writeTokens(builder, tokens);
}
