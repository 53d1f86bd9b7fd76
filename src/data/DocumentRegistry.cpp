#include "data/DocumentRegistry.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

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
#include "data/Text.h"
#include "utils/StringConversion.h"

namespace {

using DocumentList = std::vector<DocumentRegistry::DocumentPtr>;

// What a project's list holds, kept beside it so that asking whether a
// document is listed, or which titles are taken, needs no walk of the list:
// texts arrive by the thousand in an import or a load.
struct ListIndex {
    std::unordered_set<const Document*> listed;
    // The title each listed text was counted under, and how many listed
    // texts carry each title.
    std::unordered_map<const Text*, std::wstring> titleOf;
    std::unordered_map<std::wstring, int> titleCounts;
    // Per title, a number k such that title_1 ... title_(k-1) are all taken:
    // where the search for a free title_k goes on.
    std::unordered_map<std::wstring, int> nextNumber;

    bool taken(const std::wstring& title) const { return titleCounts.count(title) != 0; }
    void countTitle(const Text* text, const std::wstring& title);
    void uncountTitle(const Text* text);
};

void ListIndex::countTitle(const Text* text, const std::wstring& title)
{
    titleOf[text] = title;
    ++titleCounts[title];
}

void ListIndex::uncountTitle(const Text* text)
{
    auto found = titleOf.find(text);
    if (found == titleOf.end())
        return;
    const std::wstring title = std::move(found->second);
    titleOf.erase(found);
    auto count = titleCounts.find(title);
    if (count != titleCounts.end() && --count->second <= 0)
        titleCounts.erase(count);
    // A freed title_k lets the search for title start at k again.
    const std::size_t cut = title.rfind(L'_');
    if (cut == std::wstring::npos || cut + 1 >= title.size() || title.size() - cut > 10
        || !std::all_of(title.begin() + static_cast<std::ptrdiff_t>(cut) + 1, title.end(),
                        [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
        return;
    auto next = nextNumber.find(title.substr(0, cut));
    const int k = std::stoi(title.substr(cut + 1));
    if (next != nextNumber.end() && next->second > k)
        next->second = k;
}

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

DocumentList& listOf(const DocumentRegistry::ProjectPtr& project)
{
    return state().documents[project];
}

DocumentList::iterator findIn(DocumentList& list, const Document* document)
{
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& listed) { return listed.get() == document; });
}

ListIndex& listIndex(const DocumentRegistry::ProjectPtr& project)
{
    return state().indexes[project];
}

// Unlists the document if its project still lists it. Looked up afresh, since
// an observer may have changed the tables during a notice.
void unlist(const DocumentRegistry::ProjectPtr& project, const Document* document)
{
    auto& documents = state().documents;
    auto list = documents.find(project);
    if (list == documents.end())
        return;
    auto found = findIn(list->second, document);
    if (found != list->second.end())
        list->second.erase(found);
    auto index = state().indexes.find(project);
    if (index != state().indexes.end()) {
        index->second.listed.erase(document);
        index->second.uncountTitle(dynamic_cast<const Text*>(document));
    }
}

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

void DocumentRegistry::notifyDocumentChanged(DocumentChange change)
{
    const Document* document = change.getDocument();
    if (!document || !document->isNotifyingObservers())
        return;
    notify(document, [&](DocumentRegistryObserver* o) { o->documentChanged(change); });
}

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

void DocumentRegistry::addDocument(const DocumentPtr& document, int position,
                                   const ProjectPtr& project, bool notify)
{
    document->setProject(project);
    auto& list = listOf(project);
    ListIndex& index = listIndex(project);
    if (!index.listed.insert(document.get()).second)
        return;
    if (auto* text = dynamic_cast<const Text*>(document.get()))
        index.countTitle(text, text->getTitle());
    if (position < 0 || static_cast<size_t>(position) >= list.size())
        list.push_back(document);
    else
        list.insert(list.begin() + position, document);
    state().lastDocument = document;
    if (notify)
        notifyDocumentAdded(document.get());
}

void DocumentRegistry::removeDocument(const DocumentPtr& document)
{
    if (indexOf(document) < 0)
        return;
    notifyDocumentRemoving(document.get());
    unlist(document->getProject(), document.get());
    notifyDocumentRemoved(document.get());
}

void DocumentRegistry::removeAllDocuments(const ProjectPtr& project)
{
    const DocumentList documents = getAllDocuments(project);
    for (const auto& document : documents) {
        notifyDocumentRemoving(document.get());
        unlist(project, document.get());
        notifyDocumentRemoved(document.get());
    }
    state().documents.erase(project);
    state().indexes.erase(project);
}

void DocumentRegistry::forgetProject(const ProjectPtr& project)
{
    auto& s = state();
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
    auto found = findIn(list, document.get());
    if (found == list.end()) {
        wxLogWarning("DocumentRegistry::moveBefore: document not in registry");
        return;
    }
    list.erase(found);
    auto at = before ? findIn(list, before.get()) : list.end();
    list.insert(at, document);
    notifyDocumentMoved(document.get());
}

std::vector<DocumentRegistry::DocumentPtr> DocumentRegistry::getAllDocuments(const ProjectPtr& project)
{
    auto& documents = state().documents;
    auto found = documents.find(project);
    return found == documents.end() ? DocumentList{} : found->second;
}

namespace {

// The documents of one kind in the project's list, in list order.
template <typename Kind>
std::vector<std::shared_ptr<Kind>> documentsOfKind(const DocumentRegistry::ProjectPtr& project)
{
    std::vector<std::shared_ptr<Kind>> result;
    for (const auto& document : DocumentRegistry::getAllDocuments(project))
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

std::vector<DocumentRegistry::MemoPtr> DocumentRegistry::getCodeMemos(const ProjectPtr& project)
{
    std::vector<MemoPtr> memos;
    for (const auto& code : project->getCodes())
        if (code->hasMemo())
            memos.push_back(code->getMemo());
    return memos;
}

bool DocumentRegistry::hasCodedMemo(const ProjectPtr& project)
{
    const auto memos = getMemos(project);
    return std::any_of(memos.begin(), memos.end(),
                       [](const MemoPtr& memo) { return !PassageRegistry::getCodings(memo).empty(); });
}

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
    auto& documents = state().documents;
    auto list = documents.find(document->getProject());
    if (list == documents.end())
        return -1;
    auto found = findIn(list->second, document.get());
    return found == list->second.end() ? -1 : static_cast<int>(found - list->second.begin());
}

int DocumentRegistry::getPosition(const TextPtr& text)
{
    if (!text)
        return 0;
    auto texts = getDocuments(text->getProject());
    auto found = std::find(texts.begin(), texts.end(), text);
    return static_cast<int>(found - texts.begin());
}

DocumentRegistry::DocumentPtr DocumentRegistry::getDocumentAfter(const DocumentPtr& document)
{
    auto documents = getAllDocuments(document->getProject());
    auto found = findIn(documents, document.get());
    if (found == documents.end() || std::next(found) == documents.end())
        return nullptr;
    return *std::next(found);
}

DocumentRegistry::TextPtr DocumentRegistry::findByTitle(const ProjectPtr& project,
                                                        const std::wstring& title)
{
    for (const auto& text : getDocuments(project))
        if (text->getTitle() == title)
            return text;
    return nullptr;
}

DocumentRegistry::DocumentPtr DocumentRegistry::getSharedDocument(const Document* document)
{
    if (!document)
        return nullptr;
    if (document == getNullMemo().get())
        return getNullMemo();
    auto documents = getAllDocuments(document->getProject());
    auto found = findIn(documents, document);
    return found == documents.end() ? nullptr : *found;
}

std::wstring DocumentRegistry::getUniqueName(const std::wstring& title, const ProjectPtr& project)
{
    ListIndex& index = listIndex(project);
    if (!index.taken(title))
        return title;
    int& k = index.nextNumber.try_emplace(title, 1).first->second;
    std::wstring candidate = title + L"_" + std::to_wstring(k);
    while (index.taken(candidate))
        candidate = title + L"_" + std::to_wstring(++k);
    return candidate;
}

void DocumentRegistry::titleChanged(const Text* text)
{
    auto index = state().indexes.find(text->getProject());
    if (index == state().indexes.end() || !index->second.titleOf.count(text))
        return;
    index->second.uncountTitle(text);
    index->second.countTitle(text, text->getTitle());
}
