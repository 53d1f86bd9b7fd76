// Keeps the documents of every project: one ordered list per project holding
// its texts and memos together, in the order the text manager shows them.
// Creating a document does not list it; addDocument does.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "base/Subscription.h"
#include "data/DocumentChange.h"
#include "data/Memoable.h"
#include "data/Range.h"

class Document;
class Memo;
class Paragraph;
class Project;
class Text;

// Its registrations end when it is destroyed (Subscriber).
class DocumentRegistryObserver : public Subscriber {
public:
    virtual ~DocumentRegistryObserver() = default;
    virtual void documentAdded(Document*) {}
    virtual void documentChanged(DocumentChange) {}
    virtual void documentRemoving(Document*) {}
    virtual void documentRemoved(Document*) {}
    virtual void documentMoved(Document*) {}
};

// The hits of a search in one document, or in one passage of it.
struct DocumentMatches {
    std::shared_ptr<Document> document;
    std::list<Range> ranges;
};

// What the search filter searches: a document whole, or one passage of it.
struct SearchTarget {
    std::shared_ptr<Document> document;
    Range range;
    bool whole = true;
};

class DocumentRegistry {
public:
    using DocumentPtr = std::shared_ptr<Document>;
    using TextPtr = std::shared_ptr<Text>;
    using MemoPtr = std::shared_ptr<Memo>;
    using ProjectPtr = std::shared_ptr<Project>;

    DocumentRegistry() = delete;

    // currentProjectOnly: hear only of documents of the current project.
    static void addObserver(DocumentRegistryObserver* observer, bool currentProjectOnly);
    static void removeObserver(DocumentRegistryObserver* observer);
    static void notifyDocumentAdded(Document* document);
    static void notifyDocumentRemoving(Document* document);
    static void notifyDocumentRemoved(Document* document);
    static void notifyDocumentMoved(Document* document);
    // Dropped for a null document and while the document's notices are off.
    static void notifyDocumentChanged(DocumentChange change);

    // New texts with a title made unique among the project's texts; each
    // becomes the last created text and document. The UTF-8 forms throw on
    // bytes that are not UTF-8.
    static TextPtr createText(const std::wstring& title, const ProjectPtr& project);
    static TextPtr createText(const std::string& utf8Title, const ProjectPtr& project);
    static TextPtr createText(const std::wstring& title, const std::vector<std::wstring>& paragraphs,
                              const ProjectPtr& project);
    static TextPtr createText(const std::string& utf8Title, const std::vector<std::wstring>& paragraphs,
                              const ProjectPtr& project);
    static TextPtr createText(const std::wstring& title, std::wstring content,
                              std::vector<int> paragraphStarts, const MemoPtr& memo,
                              const ProjectPtr& project);
    // New memos of the owner; each becomes the last created document.
    static MemoPtr createMemo(const Memoable::WeakPtr& owner);
    static MemoPtr createMemoFromParagraphs(const Memoable::WeakPtr& owner,
                                            const std::vector<std::wstring>& paragraphs);
    static MemoPtr createMemoFromContent(const Memoable::WeakPtr& owner, std::wstring content,
                                         std::vector<int> paragraphStarts);
    static DocumentPtr getLastCreatedDocument();
    static TextPtr getLastCreatedText();
    static MemoPtr getNullMemo();
    static DocumentPtr getNullDocument();

    // Gives the document the project and, unless it is listed already,
    // inserts it at position (negative or past the end: appended); with
    // notify, documentAdded.
    static void addDocument(const DocumentPtr& document, int position, const ProjectPtr& project,
                            bool notify);
    // documentRemoving, unlisted, documentRemoved; the document itself keeps
    // everything, so adding it again undoes the removal.
    static void removeDocument(const DocumentPtr& document);
    // Removes every document of the project with notices and forgets it.
    static void removeAllDocuments(const ProjectPtr& project);
    // Drops the project's list without notices.
    static void forgetProject(const ProjectPtr& project);
    // Moves the document before `before` (to the end when that is empty or not
    // listed), then documentMoved. A document that is not listed is logged as
    // a warning and nothing changes.
    static void moveBefore(const DocumentPtr& document, const DocumentPtr& before);

    static std::vector<DocumentPtr> getAllDocuments(const ProjectPtr& project);
    // The texts / memos of the list, in list order.
    static std::vector<TextPtr> getDocuments(const ProjectPtr& project);
    static std::vector<MemoPtr> getMemos(const ProjectPtr& project);
    // The memos of the codes, in code system order.
    static std::vector<MemoPtr> getCodeMemos(const ProjectPtr& project);
    // Does any memo of the project's list carry a coding?
    static bool hasCodedMemo(const ProjectPtr& project);
    // One passage per paragraph, each including its separator.
    static std::vector<std::shared_ptr<Paragraph>> getParagraphs(const DocumentPtr& document);
    // Position in the project's list; -1 when not listed.
    static int indexOf(const DocumentPtr& document);
    // Position among the project's texts; 0 for an empty handle, the text
    // count when not among them.
    static int getPosition(const TextPtr& text);
    static DocumentPtr getDocumentAfter(const DocumentPtr& document);
    static TextPtr findByTitle(const ProjectPtr& project, const std::wstring& title);
    // The listed handle; the null memo for the null memo; empty otherwise.
    static DocumentPtr getSharedDocument(const Document* document);
    // title, title_1, title_2, ...: the first that no text of the project has.
    // Kept titles make this cost no walk of the project's texts.
    static std::wstring getUniqueName(const std::wstring& title, const ProjectPtr& project);
    // A listed text took a new title (Text::setTitle tells).
    static void titleChanged(const Text* text);

    // The text search of the search filter. The selected texts, their memos
    // and the memos of their comments are searched whole (every document of
    // the project when nothing is selected; with the all-memo code also every
    // comment's memo), and only documents with hits are answered, in no
    // particular order. Then each comment (with the all-memo code) and each
    // coding of a selected code outside those documents is searched within its
    // range, one entry per passage in passage order, hits or not. options:
    // Document::SEARCH_MATCH_CASE, Document::SEARCH_WHOLE_WORDS.
    static std::vector<DocumentMatches> search(const std::vector<std::shared_ptr<Memoable>>& selection,
                                               const std::wstring& term, int options,
                                               const ProjectPtr& project);
    // What that search looks through, in the order it answers: each searched
    // document whole, then each passage; searching them one by one and keeping
    // the whole documents with hits and every passage gives its answer.
    static std::vector<SearchTarget> searchTargets(const std::vector<std::shared_ptr<Memoable>>& selection,
                                                   const ProjectPtr& project);
};
