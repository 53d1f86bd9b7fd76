/*
 * Keeps, per project, the ordered list of documents and an index of the titles its listed texts
 * carry, and tells observers when documents come, go, move or change. Creating a document only
 * builds and remembers it; addDocument lists it and counts its title, and removeDocument undoes
 * both. List slots and title links are stored in the documents themselves, so list and index have
 * to be changed together through the helpers here. All state sits in one static object, and
 * entries are looked up again after a notice, because an observer may have altered the tables.
 */
#include "data/DocumentRegistry.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include <wx/log.h>

#include "data/Code.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "data/ObserverMap.h"
#include "data/Passage.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectMap.h"
#include "data/ProjectRegistry.h"
#include "data/SlotList.h"
#include "data/Text.h"
#include "data/TitleMap.h"
#include "utils/StringConversion.h"

// Reads and writes the bookkeeping each document holds for the registry.
struct DocumentListing {
    // The fields are mutable, so a const document still yields a writable reference: being listed
    // does not count as a change of the document.
    static std::size_t& slot(const Document* document) { return document->listSlot; }
    static std::uint32_t& titleEntry(const Document* document) { return document->titleEntry; }
    static const Document*& previousOfTitle(const Document* document) { return document->previousOfTitle; }
    static const Document*& nextOfTitle(const Document* document) { return document->nextOfTitle; }
};

namespace {

// Where each document sits in its project's list: kept in the document.
struct DocumentSlots {
    std::size_t get(const Document* document) const { return DocumentListing::slot(document); }
    void set(const Document* document, std::size_t slot) { DocumentListing::slot(document) = slot; }
};

using DocumentList = SlotList<Document, DocumentSlots>;

// Serves both as the answer for a title that is not in a map and as the mark of a text counted
// nowhere. Document starts its titleEntry with all bits set, and counted relies on that being this
// value.
constexpr std::uint32_t UNCOUNTED = TitleMap<int>::NONE;

// Which titles the listed texts of a project take, kept beside its list so
// that asking which titles are taken needs no walk of the list: texts arrive
// by the thousand in an import or a load. Each counted text holds the entry
// of the title it was counted under and its neighbours in the chain of the
// texts of that title, so a title costs one entry however many texts carry
// it, and a text leaves without a look-up of its title.
struct ListIndex {
    // The first of the listed texts that carry each title; the others
    // follow it through their links, in no order. A title whose last text
    // left stays, idle with no first, until the idle ones are the larger
    // part: leaving then touches only the text's own entry, and a text that
    // comes back (undo, redo) finds its title where it was.
    TitleMap<const Document*> carriers;
    // How many entries in carriers have a null first. It must match the map, since uncountTitle
    // decides by it when to sweep.
    std::size_t idle = 0;
    // Per title, a number k such that title_1 ... title_(k-1) are all taken:
    // where the search for a free title_k goes on.
    TitleMap<int> nextNumber;

    // Finding the entry is not enough: an idle title is still in the map but has no carrier, and
    // its name is free.
    bool taken(std::wstring_view title) const
    {
        const std::uint32_t entry = carriers.find(title);
        return entry != UNCOUNTED && carriers.value(entry) != nullptr;
    }
    // Tells that the text is counted in some index, not in which one.
    static bool counted(const Text* text) { return DocumentListing::titleEntry(text) != UNCOUNTED; }
    void countTitle(const Text* text, const std::wstring& title);
    void uncountTitle(const Text* text);
    // A freed title_k lets the search for title start at k again.
    void freeNumber(std::wstring_view title);
};

// Puts the text at the head of its title's chain, which takes the same time however many share the
// title. A text still counted is taken out first, since it has room for one pair of links.
void ListIndex::countTitle(const Text* text, const std::wstring& title)
{
    if (counted(text))
        uncountTitle(text);
    const std::size_t titles = carriers.size();
    const std::uint32_t entry = carriers.insert(title);
    const Document*& first = carriers.value(entry);
    // No first and an unchanged map size mean that the entry was there before and idle, so it is
    // idle no more. A title new to the map raises the size and was never in the idle count.
    if (!first && carriers.size() == titles)
        --idle;
    DocumentListing::titleEntry(text) = entry;
    DocumentListing::previousOfTitle(text) = nullptr;
    DocumentListing::nextOfTitle(text) = first;
    if (first)
        DocumentListing::previousOfTitle(first) = text;
    first = text;
}

// Works from the stored entry and links, so it does not need the title, which may have changed
// already. Resetting the entry first makes a second call do nothing.
void ListIndex::uncountTitle(const Text* text)
{
    const std::uint32_t entry = std::exchange(DocumentListing::titleEntry(text), UNCOUNTED);
    if (entry == UNCOUNTED)
        return;
    const Document* previous = std::exchange(DocumentListing::previousOfTitle(text), nullptr);
    const Document* following = std::exchange(DocumentListing::nextOfTitle(text), nullptr);
    if (following)
        DocumentListing::previousOfTitle(following) = previous;
    // With a text before it, this one is not the head, so the title remains carried and the index
    // has nothing to update.
    if (previous) {
        DocumentListing::nextOfTitle(previous) = following;
        return;
    }
    // The first of its title: the title's entry moves on to the next, or
    // goes idle with the last. An entry of another title (the text was
    // counted in another project's index) is left alone.
    if (!carriers.holds(entry) || carriers.value(entry) != text)
        return;
    carriers.value(entry) = following;
    if (following)
        return;
    // Has to precede the sweep below, which erases the entry the title is read from. While no
    // numbered name has been asked for there is nothing to lower.
    if (!nextNumber.empty())
        freeNumber(carriers.title(entry));
    // 1025 idle entries among 2000 trigger the sweep, 1025 among 3000 do not. The floor of 1024
    // spares small projects, and each sweep is preceded by more than a thousand titles going idle,
    // so its cost is spread over them.
    if (++idle > 1024 && idle * 2 > carriers.size()) {
        carriers.eraseIf([](const Document* first) { return first == nullptr; });
        idle = 0;
    }
}

// For "Text_12" the base is "Text" and k is 12; a stored 15 drops to 12, a stored 9 stays.
// Lowering keeps the rule of nextNumber, as fewer names are then claimed to be taken.
void ListIndex::freeNumber(std::wstring_view title)
{
    const std::size_t cut = title.rfind(L'_');
    // Cuts at the last underscore, so "a_b_3" belongs to the base "a_b". At most nine digits are
    // accepted, and 999999999 still fits an int, so the sum below cannot overflow.
    if (cut == std::wstring_view::npos || cut + 1 >= title.size() || title.size() - cut > 10)
        return;
    int k = 0;
    for (const wchar_t c : title.substr(cut + 1)) {
        if (c < L'0' || c > L'9')
            return;
        k = k * 10 + (c - L'0');
    }
    const std::uint32_t next = nextNumber.find(title.substr(0, cut));
    if (next != UNCOUNTED && nextNumber.value(next) > k)
        nextNumber.value(next) = k;
}

// The two last-created handles own their documents, so these live on until another takes the place
// or forgetProject lets them go.
struct State {
    ProjectMap<DocumentList> documents;
    ProjectMap<ListIndex> indexes;
    DocumentRegistry::DocumentPtr lastDocument;
    DocumentRegistry::TextPtr lastText;
    ObserverMap<DocumentRegistryObserver> observers;
};

State& state()
{
    static State instance;
    return instance;
}

// Makes an empty list for a project that has none. Pure queries use findList instead, which leaves
// the tables as they are and answers null.
DocumentList& listOf(const DocumentRegistry::ProjectPtr& project)
{
    return state().documents[project];
}

const DocumentList* findList(const DocumentRegistry::ProjectPtr& project)
{
    auto& documents = state().documents;
    auto found = documents.find(project);
    return found == documents.end() ? nullptr : &found->second;
}

ListIndex& listIndex(const DocumentRegistry::ProjectPtr& project)
{
    return state().indexes[project];
}

// Unlists the document if its project still lists it. Looked up afresh, since
// an observer may have changed the tables during a notice. Without
// `uncountTitle` its title stays counted: for a close, whose index goes
// whole at the end.
void unlist(const DocumentRegistry::ProjectPtr& project, const Document* document, bool uncountTitle = true)
{
    auto& documents = state().documents;
    auto list = documents.find(project);
    if (list == documents.end())
        return;
    DocumentList& listed = list->second;
    const long at = listed.indexOf(document);
    if (at < 0)
        return;
    listed.erase(static_cast<std::size_t>(at));
    auto index = state().indexes.find(project);
    if (const auto* text = dynamic_cast<const Text*>(document)) {
        // When the index is about to go, resetting the entry is enough: a later uncountTitle then
        // returns before it follows links into that index. The old links are overwritten when the
        // text is counted again.
        if (uncountTitle && index != state().indexes.end())
            index->second.uncountTitle(text);
        else
            DocumentListing::titleEntry(text) = UNCOUNTED;
    }
}

// Observers registered for the current project alone are passed over when the document belongs to
// another. The project is read from the document, which keeps it when unlisted, so the notice
// after a removal is filtered like the one before.
template <typename Notice>
void notify(const Document* document, Notice notice)
{
    state().observers.notify(
        [&](bool currentProjectOnly) {
            return !currentProjectOnly
                || document->getProject().get() == ProjectRegistry::getCurrentProject().get();
        },
        notice);
}

// A text becomes both the last document and the last text; a memo, in the overload below, replaces
// just the last document, so getLastCreatedText still finds the text made before it.
DocumentRegistry::TextPtr remember(DocumentRegistry::TextPtr text)
{
    state().lastText = text;
    state().lastDocument = text;
    return text;
}

DocumentRegistry::MemoPtr remember(DocumentRegistry::MemoPtr memo)
{
    state().lastDocument = memo;
    return memo;
}

} // namespace

void DocumentRegistry::addObserver(DocumentRegistryObserver* observer, bool currentProjectOnly)
{
    state().observers.add(observer, currentProjectOnly);
}

void DocumentRegistry::removeObserver(DocumentRegistryObserver* observer)
{
    state().observers.remove(observer);
}

void DocumentRegistry::notifyDocumentAdded(Document* document)
{
    notify(document, [&](DocumentRegistryObserver* o) { o->documentAdded(document); });
}

void DocumentRegistry::notifyDocumentRemoving(Document* document)
{
    notify(document, [&](DocumentRegistryObserver* o) { o->documentRemoving(document); });
}

void DocumentRegistry::notifyDocumentRemoved(Document* document)
{
    notify(document, [&](DocumentRegistryObserver* o) { o->documentRemoved(document); });
}

void DocumentRegistry::notifyDocumentMoved(Document* document)
{
    notify(document, [&](DocumentRegistryObserver* o) { o->documentMoved(document); });
}

// The document's switch silences change notices alone; added, removing, removed and moved are sent
// without asking it.
void DocumentRegistry::notifyDocumentChanged(DocumentChange change)
{
    const Document* document = change.getDocument();
    if (!document || !document->isNotifyingObservers())
        return;
    notify(document, [&](DocumentRegistryObserver* o) { o->documentChanged(change); });
}

// The title is made unique among the listed texts but not reserved: until addDocument counts it, a
// second call with the same title can get the same name.
DocumentRegistry::TextPtr DocumentRegistry::createText(const std::wstring& title,
                                                       const ProjectPtr& project)
{
    return remember(std::make_shared<Text>(getUniqueName(title, project), getNullMemo(), project));
}

DocumentRegistry::TextPtr DocumentRegistry::createText(const std::string& utf8Title,
                                                       const ProjectPtr& project)
{
    return createText(wstringFromUtf8(utf8Title), project);
}

DocumentRegistry::TextPtr DocumentRegistry::createText(const std::wstring& title,
                                                       const std::vector<std::wstring>& paragraphs,
                                                       const ProjectPtr& project)
{
    return remember(
        std::make_shared<Text>(getUniqueName(title, project), paragraphs, getNullMemo(), project));
}

DocumentRegistry::TextPtr DocumentRegistry::createText(const std::string& utf8Title,
                                                       const std::vector<std::wstring>& paragraphs,
                                                       const ProjectPtr& project)
{
    return createText(wstringFromUtf8(utf8Title), paragraphs, project);
}

// Content and starts are moved through to the text, so a long import is not copied on the way.
DocumentRegistry::TextPtr DocumentRegistry::createText(const std::wstring& title, std::wstring content,
                                                       std::vector<int> paragraphStarts,
                                                       const MemoPtr& memo, const ProjectPtr& project)
{
    return remember(std::make_shared<Text>(getUniqueName(title, project), std::move(content),
                                           std::move(paragraphStarts), memo, project));
}

DocumentRegistry::MemoPtr DocumentRegistry::createMemo(const Memoable::WeakPtr& owner)
{
    return remember(std::make_shared<Memo>(owner));
}

DocumentRegistry::MemoPtr DocumentRegistry::createMemoFromParagraphs(
    const Memoable::WeakPtr& owner, const std::vector<std::wstring>& paragraphs)
{
    return remember(std::make_shared<Memo>(owner, paragraphs));
}

DocumentRegistry::MemoPtr DocumentRegistry::createMemoFromContent(const Memoable::WeakPtr& owner,
                                                                  std::wstring content,
                                                                  std::vector<int> paragraphStarts)
{
    return remember(std::make_shared<Memo>(owner, std::move(content), std::move(paragraphStarts)));
}

DocumentRegistry::DocumentPtr DocumentRegistry::getLastCreatedDocument()
{
    return state().lastDocument;
}

DocumentRegistry::TextPtr DocumentRegistry::getLastCreatedText()
{
    return state().lastText;
}

DocumentRegistry::MemoPtr DocumentRegistry::getNullMemo()
{
    return NullMemo::getShared();
}

DocumentRegistry::DocumentPtr DocumentRegistry::getNullDocument()
{
    return NullDocument::getShared();
}

// A document already in the project's list stays where it is, and no notice is sent. A negative
// position appends. The notice comes last, so observers find the document listed and its title
// taken.
void DocumentRegistry::addDocument(const DocumentPtr& document, int position,
                                   const ProjectPtr& project, bool notify)
{
    // Set before anything else, as indexOf, moveBefore and removeDocument reach the list through
    // the document's own project.
    document->setProject(project);
    auto& list = listOf(project);
    if (list.indexOf(document.get()) >= 0)
        return;
    ListIndex& index = listIndex(project);
    if (auto* text = dynamic_cast<const Text*>(document.get()))
        index.countTitle(text, text->getTitle());
    list.insert(position < 0 ? list.size() : static_cast<std::size_t>(position), document);
    state().lastDocument = document;
    if (notify)
        notifyDocumentAdded(document.get());
}

void DocumentRegistry::removeDocument(const DocumentPtr& document)
{
    if (indexOf(document) < 0)
        return;
    // Observers hear of the removal twice: here the document can still be found in its list,
    // afterwards it cannot. A document that is not listed causes neither notice.
    notifyDocumentRemoving(document.get());
    unlist(document->getProject(), document.get());
    notifyDocumentRemoved(document.get());
}

void DocumentRegistry::removeAllDocuments(const ProjectPtr& project)
{
    // Walks a copy, since unlist shrinks the list and observers may change it. The copied handles
    // also keep each document alive through its second notice.
    const std::vector<DocumentPtr> documents = getAllDocuments(project);
    for (const auto& document : documents) {
        notifyDocumentRemoving(document.get());
        unlist(project, document.get(), false);
        notifyDocumentRemoved(document.get());
    }
    state().documents.erase(project);
    state().indexes.erase(project);
}

// Drops the project's tables without any notice, unlike removeAllDocuments. The last-created
// handles are let go when they belong to this project, as they would otherwise keep its documents
// alive.
void DocumentRegistry::forgetProject(const ProjectPtr& project)
{
    auto& s = state();
    // The texts no longer count their titles in an index that goes.
    if (const DocumentList* list = findList(project))
        for (const auto& document : *list)
            DocumentListing::titleEntry(document.get()) = UNCOUNTED;
    s.documents.erase(project);
    s.indexes.erase(project);
    if (s.lastDocument && s.lastDocument->getProject().get() == project.get())
        s.lastDocument.reset();
    if (s.lastText && s.lastText->getProject().get() == project.get())
        s.lastText.reset();
}

void DocumentRegistry::moveBefore(const DocumentPtr& document, const DocumentPtr& before)
{
    auto& list = listOf(document->getProject());
    const long found = list.indexOf(document.get());
    if (found < 0) {
        wxLogWarning("DocumentRegistry::moveBefore: document not in registry");
        return;
    }
    // Erased before the target is looked up, because that shifts the positions behind it. Moving A
    // before C in A, B, C leaves B, C with C at 1, and the result is B, A, C. A null or unlisted
    // target means the end.
    list.erase(static_cast<std::size_t>(found));
    const long at = before ? list.indexOf(before.get()) : -1;
    list.insert(at < 0 ? list.size() : static_cast<std::size_t>(at), document);
    notifyDocumentMoved(document.get());
}

std::vector<DocumentRegistry::DocumentPtr> DocumentRegistry::getAllDocuments(const ProjectPtr& project)
{
    const DocumentList* list = findList(project);
    return list ? list->toVector() : std::vector<DocumentPtr>{};
}

namespace {

// The documents of one kind in the project's list, in list order.
template <typename Kind>
std::vector<std::shared_ptr<Kind>> documentsOfKind(const DocumentRegistry::ProjectPtr& project)
{
    std::vector<std::shared_ptr<Kind>> result;
    if (const DocumentList* list = findList(project))
        for (const auto& document : *list)
            if (auto found = std::dynamic_pointer_cast<Kind>(document))
                result.push_back(found);
    return result;
}

} // namespace

std::vector<DocumentRegistry::TextPtr> DocumentRegistry::getDocuments(const ProjectPtr& project)
{
    return documentsOfKind<Text>(project);
}

std::vector<DocumentRegistry::MemoPtr> DocumentRegistry::getMemos(const ProjectPtr& project)
{
    return documentsOfKind<Memo>(project);
}

// Reaches the memos through the project's codes rather than the document list, and so returns them
// in the order of the codes.
std::vector<DocumentRegistry::MemoPtr> DocumentRegistry::getCodeMemos(const ProjectPtr& project)
{
    std::vector<MemoPtr> memos;
    for (const auto& code : project->getCodes())
        if (code->hasMemo())
            memos.push_back(code->getMemo());
    return memos;
}

// Asks just the memos in the project's document list.
bool DocumentRegistry::hasCodedMemo(const ProjectPtr& project)
{
    const auto memos = getMemos(project);
    return std::any_of(memos.begin(), memos.end(),
                       [](const MemoPtr& memo) { return !PassageRegistry::getCodings(memo).empty(); });
}

// These ranges include the separator, unlike those of Document::getParagraphRanges, so together
// they cover the content without a gap: starts 0, 3, 4 with length 5 give (0, 3), (3, 1) and (4,
// 1).
std::vector<std::shared_ptr<Paragraph>> DocumentRegistry::getParagraphs(const DocumentPtr& document)
{
    std::vector<std::shared_ptr<Paragraph>> paragraphs;
    const auto& starts = document->getParagraphStartsRef();
    for (size_t i = 0; i < starts.size(); ++i) {
        int end = i + 1 < starts.size() ? starts[i + 1] : document->getLength();
        paragraphs.push_back(
            std::make_shared<Paragraph>(document, Range(starts[i], end - starts[i])));
    }
    return paragraphs;
}

int DocumentRegistry::indexOf(const DocumentPtr& document)
{
    const DocumentList* list = findList(document->getProject());
    return list ? static_cast<int>(list->indexOf(document.get())) : -1;
}

// Counts texts alone: in a list of a memo, A and B, the text B is at 1. Null gives 0, and a text
// that is not listed gives the number of texts.
int DocumentRegistry::getPosition(const TextPtr& text)
{
    if (!text)
        return 0;
    auto texts = getDocuments(text->getProject());
    auto found = std::find(texts.begin(), texts.end(), text);
    return static_cast<int>(found - texts.begin());
}

// The neighbour may be of another kind, as the list holds texts and memos alike. Null for the last
// document and for one not listed.
DocumentRegistry::DocumentPtr DocumentRegistry::getDocumentAfter(const DocumentPtr& document)
{
    const DocumentList* list = findList(document->getProject());
    const long found = list ? list->indexOf(document.get()) : -1;
    if (found < 0 || static_cast<std::size_t>(found) + 1 >= list->size())
        return nullptr;
    return (*list)[static_cast<std::size_t>(found) + 1];
}

DocumentRegistry::TextPtr DocumentRegistry::findByTitle(const ProjectPtr& project,
                                                        const std::wstring& title)
{
    const DocumentList* list = findList(project);
    auto index = state().indexes.find(project);
    if (!list || index == state().indexes.end())
        return nullptr;
    const TitleMap<const Document*>& carriers = index->second.carriers;
    const std::uint32_t entry = carriers.find(title);
    if (entry == UNCOUNTED)
        return nullptr;
    // The first in list order among the texts of that title.
    long first = -1;
    for (const Document* text = carriers.value(entry); text; text = DocumentListing::nextOfTitle(text)) {
        // The chain has no order, so the smallest list position is sought: carriers at 7 and 2
        // give the one at 2. One that is no longer listed answers below 0 and is passed over. An
        // idle title has no chain and leads to null.
        const long at = list->indexOf(text);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    return first < 0 ? nullptr : std::dynamic_pointer_cast<Text>((*list)[static_cast<std::size_t>(first)]);
}

// Turns a plain pointer into the handle its list holds. The null memo is answered from its own
// shared handle; any other document that its project does not list gives null.
DocumentRegistry::DocumentPtr DocumentRegistry::getSharedDocument(const Document* document)
{
    if (!document)
        return nullptr;
    if (document == getNullMemo().get())
        return getNullMemo();
    const DocumentList* list = findList(document->getProject());
    const long found = list ? list->indexOf(document) : -1;
    return found < 0 ? nullptr : (*list)[static_cast<std::size_t>(found)];
}

std::wstring DocumentRegistry::getUniqueName(const std::wstring& title, const ProjectPtr& project)
{
    ListIndex& index = listIndex(project);
    if (!index.taken(title))
        return title;
    int& k = index.nextNumber.value(index.nextNumber.insert(title));
    // The stored number may be 0, for instance after a title ending in "_0" was freed, while
    // numbering begins at 1.
    k = std::max(k, 1);
    std::wstring candidate = title + L"_" + std::to_wstring(k);
    // With "Text", "Text_1" and "Text_2" taken, the search ends at "Text_3" and leaves 3 stored
    // through the reference, so the next one starts there. It does not store 4, since "Text_3" is
    // not taken until its text is added.
    while (index.taken(candidate))
        candidate = title + L"_" + std::to_wstring(++k);
    return candidate;
}

// To be called once the text has its new title, as getTitle supplies the one to count; the old one
// is found through the stored entry. A text that is not counted is left alone, since addDocument
// will count it.
void DocumentRegistry::titleChanged(const Text* text)
{
    auto index = state().indexes.find(text->getProject());
    if (index == state().indexes.end() || !ListIndex::counted(text))
        return;
    index->second.uncountTitle(text);
    index->second.countTitle(text, text->getTitle());
}
