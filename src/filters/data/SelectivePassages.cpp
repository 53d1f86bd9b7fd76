#include "filters/data/SelectivePassages.h"

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"
#include "filters/data/FilterData.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

using Pieces = PassageRegistry::Pieces;
using Codings = PassageRegistry::Codings;

void appendCodings(Pieces& pieces, const Codings& codings)
{
    pieces.reserve(pieces.size() + codings.size());
    for (const auto& coding : codings)
        pieces.push_back({coding->getRange(), coding});
}

// The code's codings that `of` yields, with those of its descendants when
// sub-codes count.
template <class Of>
Pieces codePieces(const std::shared_ptr<Code>& code, bool withSubcodes, Of&& of)
{
    Pieces pieces;
    appendCodings(pieces, of(code));
    if (withSubcodes)
        for (const auto& descendant : code->getDescendants())
            appendCodings(pieces, of(descendant));
    return pieces;
}

void append(Pieces& to, Pieces&& from)
{
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// Each code's pieces combined with those before by the operator, left to
// right; the first code's start the result.
template <class PiecesOf>
Pieces combineCodes(const std::vector<std::shared_ptr<Code>>& codes, PieceOperation operation, PiecesOf&& piecesOf)
{
    Pieces result;
    bool first = true;
    for (const auto& code : codes) {
        Pieces next = piecesOf(code);
        if (first)
            result = std::move(next);
        else if (operation == PieceOperation::Or)
            // The registry's union, without copying the pieces so far.
            append(result, std::move(next));
        else
            result = PassageRegistry::combinePieces(result, next, operation);
        first = false;
    }
    return result;
}

// The codings of some documents by their code, each code's in the order of
// the documents and within each in position order, as the registry's
// queries for one code list them; the documents are read once rather than
// once per chosen code.
class CodingsByCode {
public:
    // Only the codings of these codes (by id) are kept.
    explicit CodingsByCode(const std::unordered_set<int>& wanted) : wanted(wanted) {}

    void add(const std::shared_ptr<Document>& document)
    {
        if (!document)
            return;
        for (auto& coding : PassageRegistry::getCodings(document))
            if (const auto& code = coding->getCode(); code && wanted.contains(code->getId()))
                byCode[code->getId()].push_back(std::move(coding));
    }
    const Codings& of(const std::shared_ptr<Code>& code) const
    {
        static const Codings none;
        const auto found = code ? byCode.find(code->getId()) : byCode.end();
        return found == byCode.end() ? none : found->second;
    }

private:
    const std::unordered_set<int>& wanted;
    std::unordered_map<int, Codings> byCode;
};

// The chosen codes' codings in the texts and the texts' own memos, taken
// from the registry's index by code, so that a whole-project selection reads
// only the codings it shows rather than every coding of every text. A text
// whose comments' memos hold some is left to textPieces, which reads them in
// the comments' order.
class IndexedTextCodings {
public:
    IndexedTextCodings(const std::vector<std::shared_ptr<Code>>& codes, bool withSubcodes)
    {
        // Each code asked for in turn, as codePieces asks: the chosen code,
        // then its descendants when sub-codes count.
        std::unordered_map<const Code*, Codings> fetched;
        int query = 0;
        for (std::size_t chosen = 0; chosen < codes.size(); ++chosen) {
            std::vector<std::shared_ptr<Code>> asked{codes[chosen]};
            if (withSubcodes)
                for (const auto& descendant : codes[chosen]->getDescendants())
                    asked.push_back(descendant);
            for (const auto& code : asked) {
                auto [found, fresh] = fetched.try_emplace(code.get());
                if (fresh)
                    found->second = PassageRegistry::getCodingsWithCode(code);
                for (const auto& coding : found->second)
                    place(static_cast<int>(chosen), query, coding);
                ++query;
            }
        }
        // In the order textPieces reads them: by query, the text before its
        // memo, each document's codings in position order.
        for (auto& [text, entries] : byText)
            std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
                return a.query != b.query ? a.query < b.query : a.section < b.section;
            });
    }

    // Whether the memos of the text's comments hold any of the codings.
    bool touchesComments(const Text* text) const { return throughComments.contains(text); }

    // What textPieces yields for a text not touched through its comments.
    Pieces piecesOf(const Text* text, const std::vector<std::shared_ptr<Code>>& codes, PieceOperation operation) const
    {
        const auto found = byText.find(text);
        if (found == byText.end())
            return {};
        // The entries stand by chosen code: each code takes the next run.
        const std::vector<Entry>& entries = found->second;
        if (operation == PieceOperation::Or) {
            // The union lists each code's run behind the one before: the
            // entries as they stand, without a list per chosen code.
            Pieces all;
            all.reserve(entries.size());
            for (const Entry& entry : entries)
                all.push_back({entry.coding->getRange(), entry.coding});
            return all;
        }
        std::size_t at = 0;
        int chosen = 0;
        return combineCodes(codes, operation, [&](const std::shared_ptr<Code>&) {
            Pieces next;
            for (; at < entries.size() && entries[at].chosen == chosen; ++at)
                next.push_back({entries[at].coding->getRange(), entries[at].coding});
            ++chosen;
            return next;
        });
    }

private:
    struct Entry {
        // The chosen code's index, the query's, and 0 in the text, 1 in its memo.
        int chosen;
        int query;
        int section;
        Coding::Ptr coding;
    };

    void place(int chosen, int query, const Coding::Ptr& coding)
    {
        const Document* document = coding->getDocument().get();
        if (const auto* text = dynamic_cast<const Text*>(document)) {
            byText[text].push_back({chosen, query, 0, coding});
            return;
        }
        const auto* memo = dynamic_cast<const Memo*>(document);
        const auto owner = memo ? memo->getOwner().lock() : nullptr;
        if (const auto* text = dynamic_cast<const Text*>(owner.get()))
            byText[text].push_back({chosen, query, 1, coding});
        else if (const auto* comment = dynamic_cast<const Comment*>(owner.get()))
            if (const auto* commented = dynamic_cast<const Text*>(comment->getDocument().get()))
                throughComments.insert(commented);
    }

    std::unordered_map<const Text*, std::vector<Entry>> byText;
    std::unordered_set<const Text*> throughComments;
};

// The ids of the chosen codes, with their descendants' when sub-codes count.
std::unordered_set<int> wantedIds(const std::vector<std::shared_ptr<Code>>& codes, bool withSubcodes)
{
    std::unordered_set<int> ids;
    for (const auto& code : codes) {
        ids.insert(code->getId());
        if (withSubcodes)
            for (const auto& descendant : code->getDescendants())
                ids.insert(descendant->getId());
    }
    return ids;
}

// What one text of the text list contributes: with no code chosen its
// comments and codings, else each chosen code's pieces in it (in the text,
// its comments' memos and its own memo) combined by the operator.
Pieces textPieces(const std::shared_ptr<Text>& text, const std::vector<std::shared_ptr<Code>>& codes,
                  const std::unordered_set<int>& wanted, PieceOperation operation, bool withSubcodes,
                  const std::shared_ptr<Code>& allMemo)
{
    Pieces pieces;
    if (codes.empty()) {
        PassageRegistry::appendCommentPieces(pieces, text);
        appendCodings(pieces, PassageRegistry::getCodings(text));
        return pieces;
    }
    CodingsByCode codings(wanted);
    codings.add(text);
    for (const auto& comment : PassageRegistry::getComments(text))
        codings.add(comment->getMemo());
    codings.add(text->getMemo());
    return combineCodes(codes, operation, [&](const std::shared_ptr<Code>& code) {
        if (code == allMemo) {
            Pieces comments;
            PassageRegistry::appendCommentPieces(comments, text);
            return comments;
        }
        return codePieces(code, withSubcodes,
                          [&](const std::shared_ptr<Code>& each) -> const Codings& { return codings.of(each); });
    });
}

std::vector<std::shared_ptr<Code>> chosenCodes(const FilterData& selection)
{
    std::vector<std::shared_ptr<Code>> codes;
    for (const auto& entry : selection.codesRef())
        if (auto code = entry.lock())
            codes.push_back(std::move(code));
    return codes;
}

PieceOperation operationOf(const FilterData& selection)
{
    return static_cast<PieceOperation>(static_cast<int>(selection.codeOperator));
}

} // namespace

std::vector<std::shared_ptr<Text>> selectiveTexts(const FilterData& selection, const std::shared_ptr<Project>& project,
                                                  bool& wholeProject)
{
    std::vector<std::shared_ptr<Text>> texts;
    bool anyItem = false;
    for (const auto& entry : selection.itemsRef()) {
        const auto item = entry.lock();
        if (!item)
            continue;
        anyItem = true;
        if (auto text = std::dynamic_pointer_cast<Text>(item)) {
            texts.push_back(std::move(text));
        } else if (const auto group = std::dynamic_pointer_cast<Group>(item)) {
            for (const auto& member : group->getMembers())
                if (auto text = std::dynamic_pointer_cast<Text>(member.lock()))
                    texts.push_back(std::move(text));
        }
    }
    wholeProject = !anyItem;
    if (wholeProject && project)
        texts = DocumentRegistry::getDocuments(project);
    return texts;
}

PassageRegistry::Pieces collectTextPieces(const FilterData& selection, const std::shared_ptr<Project>& project,
                                          const std::shared_ptr<Text>& text,
                                          const std::vector<std::shared_ptr<Text>>& listed)
{
    Pieces pieces;
    if (!project || !text)
        return pieces;
    const auto codes = chosenCodes(selection);
    const auto wanted = wantedIds(codes, selection.withSubcodes);
    for (const auto& each : listed)
        if (each == text)
            append(pieces, textPieces(text, codes, wanted, operationOf(selection), selection.withSubcodes,
                                      project->getAllMemoCode()));
    // Its own content only, in position order as the whole sort leaves it.
    std::erase_if(pieces, [&text](const PassagePiece& piece) {
        return piece.passage->getDocument() != text || piece.range.getLength() < 1;
    });
    std::stable_sort(pieces.begin(), pieces.end(), [](const PassagePiece& a, const PassagePiece& b) {
        return a.range.getStart() < b.range.getStart();
    });
    return pieces;
}

SelectivePassages collectSelectivePassages(const FilterData& selection, const std::shared_ptr<Project>& project)
{
    SelectivePassages result;
    if (!project)
        return result;
    const auto allMemo = project->getAllMemoCode();
    const auto operation = operationOf(selection);
    const bool withSubcodes = selection.withSubcodes;
    const auto texts = selectiveTexts(selection, project, result.wholeProject);
    const auto codes = chosenCodes(selection);
    const auto wanted = wantedIds(codes, withSubcodes);

    Pieces& pieces = result.pieces;
    // Over the whole project the codings come from the index. A text holding
    // none of the chosen codes' codings adds nothing, as each code's pieces
    // there are none and so is any combination of them; the all-memo code's
    // pieces are comments, which the index does not hold.
    const bool allMemoChosen = allMemo && std::find(codes.begin(), codes.end(), allMemo) != codes.end();
    std::optional<IndexedTextCodings> index;
    if (result.wholeProject && !codes.empty() && !allMemoChosen)
        index.emplace(codes, withSubcodes);
    for (const auto& text : texts) {
        if (index && !index->touchesComments(text.get()))
            append(pieces, index->piecesOf(text.get(), codes, operation));
        else
            append(pieces, textPieces(text, codes, wanted, operation, withSubcodes, allMemo));
    }

    // A group's memo: its codings of the codes; the all-memo code has none there.
    auto appendGroups = [&](const auto& groups) {
        if (codes.empty())
            return;
        for (const auto& group : groups) {
            if (!group)
                continue;
            append(pieces, combineCodes(codes, operation, [&](const std::shared_ptr<Code>& code) {
                       if (code == allMemo)
                           return Pieces();
                       return codePieces(code, withSubcodes, [&](const std::shared_ptr<Code>& each) {
                           return PassageRegistry::getDocumentCodingsWithCode(group->getMemo(), each);
                       });
                   }));
        }
    };
    std::vector<std::shared_ptr<Group>> chosenGroups;
    for (const auto& entry : selection.groupsRef())
        chosenGroups.push_back(entry.lock());
    appendGroups(chosenGroups);

    // The project's codes in tree order, walked once for their memos and
    // the order.
    const auto projectCodes = project->getCodes();
    if (result.wholeProject) {
        std::vector<std::shared_ptr<Document>> memos;
        for (const auto& code : projectCodes)
            if (code->hasMemo())
                memos.push_back(code->getMemo());
        if (allMemo && allMemo->hasMemo())
            memos.push_back(allMemo->getMemo());
        CodingsByCode codings(wanted);
        for (const auto& memo : memos)
            codings.add(memo);
        append(pieces, combineCodes(codes, operation, [&](const std::shared_ptr<Code>& code) {
                   return codePieces(code, withSubcodes, [&](const std::shared_ptr<Code>& each) -> const Codings& {
                       return codings.of(each);
                   });
               }));
        appendGroups(GroupRegistry::getGroups(project));
    }

    if (allMemo)
        result.order.push_back(allMemo);
    result.order.reserve(result.order.size() + projectCodes.size() + texts.size());
    for (const auto& code : projectCodes)
        result.order.push_back(code);
    for (const auto& text : texts)
        result.order.push_back(text);
    // What is not shown is not sorted; the sort is stable, so the others
    // keep their order.
    std::erase_if(pieces, [](const PassagePiece& piece) { return piece.range.getLength() < 1; });
    pieces = PassageRegistry::sortBySubOrder(std::move(pieces), result.order);
    return result;
}
