// What the Word exports of views, the code system and the memos share: the
// token streams of the documents passages are quoted from (each document
// read once per exporter), memos written token by token into one kind of
// paragraph, and passages written as quotes or as shown paragraphs.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "data/TextEventStream.h"
#include "export/DocxBuilder.h"

class Block;
class Document;
class Memo;
class Passage;

// The run flags of a token: its style bits, with the highlight when a
// comment covers it and withComment is set.
std::uint8_t tokenFlags(const DocumentToken& token, bool withComment);

class DocxPassageWriter {
public:
    enum class MemoKind { Comment, Memo };

    DocxPassageWriter() = default;
    // A stream's token index points into its own token list: never copied.
    DocxPassageWriter(const DocxPassageWriter&) = delete;
    DocxPassageWriter& operator=(const DocxPassageWriter&) = delete;

    // The tokens of the passage, the first and last cut to it.
    std::list<DocumentToken> passageTokens(const std::shared_ptr<Passage>& passage);

    // Every paragraph of the memo (the null memo when empty) in paragraphs of
    // the kind, formatting kept; answers whether its paragraph table does
    // not match its content.
    static bool writeMemo(DocxBuilder& builder, const std::shared_ptr<Document>& memo, MemoKind kind,
                          bool withComment = false);

    // The passage as one quote: the opening sign, its paragraphs (empty
    // ones dropped), the closing sign, " (", the source and ")". Formatting
    // is kept when formatted is set.
    void writeQuote(DocxBuilder& builder, const std::shared_ptr<Passage>& passage, const std::string& open,
                    const std::string& close, const std::string& source, bool formatted);

    // How the paragraphs of a shown memo are styled: always as memo
    // paragraphs, or by the memo's owner (a comment's memo as a memo
    // paragraph, any other as a comment paragraph).
    enum class MemoStyle { Memo, ByOwner };

    // The passages an editor's chain of blocks shows, in its order: text
    // paragraphs (blank ones dropped) and memo paragraphs (kept), commented
    // text highlighted. Each passage opens its own paragraph.
    void writeBlocks(DocxBuilder& builder, Block* firstBlock);
    // The passages of the blocks, joined as the editor shows them, per run of
    // blocks with the run's location; for exports that follow each run with
    // its place.
    struct ShownRun {
        std::list<std::list<DocumentToken>> passages;
        std::wstring location;
    };
    std::list<ShownRun> shownRuns(Block* firstBlock);
    void writeTokens(DocxBuilder& builder, const std::list<DocumentToken>& tokens,
                     MemoStyle memoStyle = MemoStyle::Memo);

    // Seeds the cache with a stream built already.
    void seed(const std::shared_ptr<Document>& document);

private:
    TextEventStream& streamOf(const std::shared_ptr<Document>& document);

    std::map<std::shared_ptr<Document>, TextEventStream, std::owner_less<std::shared_ptr<Document>>> streams;
};

// The user-visible text of the key as UTF-8; empty when it is missing.
std::string docxText(const char* key);
