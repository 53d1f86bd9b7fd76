// The command through which every change to a project's documents runs:
// creating a text or memo, adding, re-inserting, removing and moving a
// document, a text's title and media path, merging two memos, inserting and
// removing text (style runs, codings, comments and time marks follow through
// nested commands) and turning written time stamps into time marks.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "data/Range.h"

class Document;
class Memo;
class Memoable;
class Text;

class DocumentCommand : public Command {
public:
    // Which property of a text a SET_PROPERTY command changes (the "what" of
    // the change notice).
    static constexpr int TITLE = 8;
    static constexpr int MEDIA_PATH = 16;

    // The user's answer per time-stamp pattern, shared by the conversions of
    // one import or load, so each pattern is asked about once.
    using PatternAnswers = std::map<std::wstring, bool>;

    DocumentCommand(int kind, std::shared_ptr<Project> project);

    // The source's content as new paragraphs after the target's own (reusing
    // an empty last paragraph), with its paragraph starts and style runs; no
    // command, for documents not yet in the project.
    static void appendContent(Document& target, const Document& source);
    // Where appendContent puts a source's first character in a target of
    // this length and last character.
    static int appendOffset(int targetLength, wchar_t targetLast);

    // The inverse for the present fields, from the state before the change.
    Ptr createInverse() const;
    Ptr execute() override;

    int getKind() const { return kind; }
    const std::shared_ptr<Document>& getDocument() const { return document; }
    // For a conversion, before it runs.
    void setPatternAnswers(std::shared_ptr<PatternAnswers> answers) { patternAnswers = std::move(answers); }
    // The pattern a conversion uses once the user accepted it; empty before.
    const std::wstring& getTimestampPattern() const { return timestampPattern; }

private:
    friend class Command;

    static Ptr createSetPropertyCommand(std::shared_ptr<Text> text, int property, const std::wstring& value);

    Ptr createDocument();
    Ptr addDocument();
    Ptr removeDocument();
    Ptr moveDocument();
    Ptr setProperty();
    Ptr mergeMemos();
    // An insertion (ADD) or removal (REMOVE) of text at the range, unchecked.
    static std::unique_ptr<DocumentCommand> makeTextEdit(int kind, const std::shared_ptr<Document>& document,
                                                         const Range& range);
    Ptr insertText();
    // Style runs, passages and (in a text) marks follow the text inserted or
    // removed, unless this is an inverse.
    void followEdit(const Range& changed, bool inserted) const;
    Ptr removeText();
    Ptr convertTimestamps();
    // Asks once per pattern and run, through patternAnswers where set.
    bool acceptPattern(const std::wstring& pattern);
    // A new memo of the owner holding both memos.
    std::shared_ptr<Memo> joinMemos(const std::shared_ptr<Memo>& first, const std::shared_ptr<Memo>& second) const;
    // Gives the owner `memo` and answers the command that gives back the one
    // it had.
    Ptr attachMemo(const std::shared_ptr<Memo>& memo);

    // The document acted on; for a merge the first memo.
    std::shared_ptr<Document> document;
    // MOVE: the document to move before (none: the end). MERGE: the second memo.
    std::shared_ptr<Document> otherDocument;
    // Range::NONE: the whole document.
    Range range = Range::NONE;
    // CREATE of a memo and MERGE: the item that receives the new memo.
    std::shared_ptr<Memoable> owner;
    // CREATE of a text: the memo the text starts with.
    std::shared_ptr<Memo> textMemo;
    // MERGE: the memo the first run made, brought back by every later run.
    std::shared_ptr<Memo> mergedMemo;
    int documentType = 0;
    int property = 0;
    std::wstring title;
    std::wstring mediaPath;
    std::wstring text;
    // ADD of a whole document: the place in the document list (-1: the end).
    int listPosition = -1;
    std::vector<int> paragraphStarts;
    // ADD of text: where it goes in.
    int position = 0;
    // Text edits: whether style runs, passages and marks follow; the inverses
    // leave that to the undo of the nested commands.
    bool runNested = true;
    std::wstring timestampPattern;
    std::shared_ptr<PatternAnswers> patternAnswers;
    int kind;
};
