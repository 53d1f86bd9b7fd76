// The project-wide text search of the search filter.
#include <map>
#include <set>

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "data/WordSearch.h"

namespace {

// The comment a memo belongs to, if any.
std::shared_ptr<Comment> commentOf(const Document* document)
{
    // A null document, a document that is no memo, an owner that is gone and an owner that is no
    // comment all end in an empty handle, so callers need just one test.
    const auto* memo = dynamic_cast<const Memo*>(document);
    return memo ? std::dynamic_pointer_cast<Comment>(memo->getOwner().lock()) : nullptr;
}

} // namespace

std::vector<SearchTarget> DocumentRegistry::searchTargets(const std::vector<std::shared_ptr<Memoable>>& selection,
                                                          const ProjectPtr& project)
{
    // Compared by address with the selected items below; project must not be null.
    const Memoable* allMemoCode = project->getAllMemoCode().get();

    // Looked up by identity, so that a large selection costs no more than a
    // small one per document.
    bool allMemos = false;
    std::set<const Document*> selectedTexts;
    std::set<const Document*> selectedMemos;
    for (const auto& item : selection) {
        if (!item)
            continue;
        if (item.get() == allMemoCode)
            allMemos = true;
        if (const auto* text = dynamic_cast<const Text*>(item.get()))
            selectedTexts.insert(text);
        selectedMemos.insert(item->getMemo().get());
    }

    // Keyed by address, so the whole documents come out in address order, not list order. The same
    // map later tells which passages are already covered.
    std::map<const Document*, DocumentPtr> whole;
    for (const auto& document : getAllDocuments(project)) {
        bool searched = selection.empty() || selectedTexts.count(document.get())
            || selectedMemos.count(document.get());
        // The owning comment is looked up just for documents not yet chosen. Its memo counts when
        // the all-memo code is selected, or when the text the comment stands in is.
        if (!searched) {
            auto comment = commentOf(document.get());
            searched = comment && (allMemos || selectedTexts.count(comment->getDocument().get()));
        }
        if (searched)
            whole.emplace(document.get(), document);
    }
    // The selection loop may have put the null memo among the selected memos; it must not be
    // answered as a document.
    whole.erase(getNullMemo().get());

    std::vector<SearchTarget> targets;
    targets.reserve(whole.size());
    for (const auto& [key, document] : whole)
        targets.push_back({document, Range(0, document->getLength()), true});

    // Comments go first, then the codings code by code in selection order. A coding found under
    // two selected codes is listed once for each. An empty selection leaves this list empty.
    std::vector<Passage::Ptr> passages;
    if (allMemos)
        for (const auto& comment : PassageRegistry::getAllComments(project))
            passages.push_back(comment);
    for (const auto& item : selection)
        if (auto code = std::dynamic_pointer_cast<Code>(item))
            for (const auto& coding : PassageRegistry::getCodingsWithCode(code))
                passages.push_back(coding);
    for (const auto& passage : passages) {
        const auto& document = passage->getDocument();
        // A passage in a document searched whole is skipped, since its hits would be reported
        // twice.
        if (!whole.count(document.get()))
            targets.push_back({document, passage->getRange(), false});
    }
    return targets;
}

std::vector<DocumentMatches> DocumentRegistry::search(const std::vector<std::shared_ptr<Memoable>>& selection,
                                                      const std::wstring& term, int options,
                                                      const ProjectPtr& project)
{
    // Built once and used for all targets, so the term is not prepared again for each document.
    const WordSearch compiled(term, options);
    std::vector<DocumentMatches> results;
    for (const SearchTarget& target : searchTargets(selection, project)) {
        auto hits = compiled.findIn(target.document->getContent(), target.range);
        // A passage keeps its entry even with an empty hit list; a whole document needs at least
        // one hit.
        if (!target.whole || !hits.empty())
            results.push_back({target.document, std::move(hits)});
    }
    return results;
}
