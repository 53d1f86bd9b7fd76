/*
 * Merges codes, texts, groups and memos of a source project into a target project, as commands
 * that can be run again after an undo. Each command keeps a record: runFirst does the work and
 * stores the created objects, their indices and the nested fusion steps, and runAgain puts those
 * same objects back and replays the steps. Order matters between commands: copying the code tree
 * yields the code map that the others take, and the group commands also need a map from source
 * texts to their counterparts in the target. Within a run, an object is created or reinserted
 * before content is fused into it.
 */
#include "commands/FusionCommands.h"

#include "commands/FusionSupport.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"

using fusion::run;

// --- Texts of equal content --------------------------------------------------------

struct FusionTextRecord {
    Text::Ptr source;
    Text::Ptr target;
    CodeMap codeMap;
    std::wstring origin;
    // Set only when the target had no memo of its own; memoIndex then holds its place for
    // reinsertion.
    Memo::Ptr createdMemo;
    int memoIndex = 0;
    // Null when the source text has no memo, which is how runAgain knows to skip the memo part.
    std::shared_ptr<FusionStep> memoFusion;
    fusion::CodingCopy createdCodings;
    std::vector<std::shared_ptr<FusionStep>> commentFusions;
};

// The target is passed on without a move because the same argument list also dereferences it, and
// the order in which arguments are evaluated is not fixed.
FusionTextCommand::FusionTextCommand(Text::Ptr target, Text::Ptr source, const CodeMap& codeMap,
                                     const std::wstring& origin)
    : RecordedStep(target->getProject(), sourcedRecord(target, std::move(source), codeMap, origin))
{
}

void FusionTextCommand::runFirst()
{
    Record& r = *record;
    if (r.source->hasMemo()) {
        if (!r.target->hasMemo())
            r.createdMemo = fusion::newMemo(r.target, r.memoIndex);
        r.memoFusion =
            runAndKeep(createFusionDocumentContentCommand(r.target->getMemo(), r.source->getMemo(), r.codeMap, r.origin));
    }
    // The two texts have equal content, so no content fusion runs for the texts themselves; only
    // memo, codings and comments are carried over.
    r.createdCodings = fusion::copyCodings(r.target, r.source, 0, r.codeMap);
    r.commentFusions = fusion::fuseComments(r.target, r.source, r.codeMap, r.origin, true);
}

void FusionTextCommand::runAgain()
{
    Record& r = *record;
    if (r.memoFusion) {
        // An index of -1 means the registry does not hold the memo. The check keeps a memo that is
        // still registered from being inserted twice.
        if (r.createdMemo && DocumentRegistry::indexOf(r.createdMemo) == -1)
            fusion::reinsertMemo(r.createdMemo, r.memoIndex, getProject());
        replay(r.memoFusion);
    }
    fusion::replayCodings(r.createdCodings);
    for (const auto& kept : r.commentFusions)
        replay(kept);
}

// --- Code system -------------------------------------------------------------------

struct CopyCodeRecord {
    // What it takes to put a created code back at its old place in the tree.
    struct Made {
        Code::Ptr code;
        Code::Ptr parent;
        int index;
    };
    Code::Ptr targetRoot;
    Code::Ptr sourceRoot;
    std::wstring origin;
    // From each source code below the root to the target code standing in for it, whether found or
    // created. The two roots are not in it.
    CodeMap codeMap;
    // The map's pairs in the order they were found, so that new memos come in
    // the order of the source tree.
    std::vector<std::pair<Code::Ptr, Code::Ptr>> mapOrder;
    // In creation order: parents before children, earlier siblings first.
    std::vector<Made> createdCodes;
    std::vector<std::pair<Memo::Ptr, int>> createdMemos;
    std::vector<std::shared_ptr<FusionStep>> memoFusions;
};

CopyCodeCommand::CopyCodeCommand(Code::Ptr targetRoot, Code::Ptr sourceRoot, const std::wstring& origin)
    : RecordedStep(targetRoot->getProject(), std::make_shared<Record>())
{
    // Moved only here, in the body, since the base initialiser still needs targetRoot to get the
    // project.
    record->targetRoot = std::move(targetRoot);
    record->sourceRoot = std::move(sourceRoot);
    record->origin = origin;
}

// Empty until the first run has filled it, so commands that need the map have to be built after
// this one has run.
CodeMap CopyCodeCommand::getCodeMap() const
{
    return record->codeMap;
}

void CopyCodeCommand::runFirst()
{
    // The whole tree is copied before any memo, because the memo fusions are given the code map
    // and it must by then also cover codes that come later in the tree.
    copyChildren(record->sourceRoot, record->targetRoot);
    copyMemos();
}

void CopyCodeCommand::copyChildren(const Code::Ptr& source, const Code::Ptr& target)
{
    Record& r = *record;
    for (const Code::Ptr& original : source->getChildren()) {
        Code::Ptr standIn;
        for (const Code::Ptr& child : target->getChildrenRef())
            if (child->getName() == original->getName()) {
                standIn = child;
                break;
            }
        if (!standIn) {
            // Appended behind the existing children: with three of them, the new code gets index
            // 3.
            run(createNewCodeCommand(original->getName(), target, target->getChildCount()));
            // The command hands back no code, so it is fetched from the registry at once, before
            // another creation can take its place as the last one.
            standIn = CodeRegistry::getLastCode();
            // New, so the undo of its creation takes the colour with it.
            standIn->setColour(original->getColour());
            r.createdCodes.push_back({standIn, target, target->getChildIndex(standIn)});
        }
        // The second member is true only for a key that was not there yet, so mapOrder lists a
        // source code once.
        if (r.codeMap.insert_or_assign(original, standIn).second)
            r.mapOrder.emplace_back(original, standIn);
        copyChildren(original, standIn);
    }
}

void CopyCodeCommand::copyMemos()
{
    Record& r = *record;
    for (const auto& [original, standIn] : r.mapOrder) {
        if (!original->hasMemo())
            continue;
        if (!standIn->hasMemo()) {
            int index = 0;
            Memo::Ptr memo = fusion::newMemo(standIn, index);
            r.createdMemos.emplace_back(memo, index);
        }
        r.memoFusions.push_back(
            runAndKeep(createFusionDocumentContentCommand(standIn->getMemo(), original->getMemo(), r.codeMap, r.origin)));
    }
}

void CopyCodeCommand::runAgain()
{
    // Forward order is required: a parent must be back before its children, and a sibling at index
    // 2 before the one at index 3.
    for (const auto& made : record->createdCodes)
        run(createReinsertCodeCommand(made.code, made.parent, made.index));
    for (const auto& [memo, index] : record->createdMemos)
        fusion::reinsertMemo(memo, index, getProject());
    // Last, when the codes and memos the fusions were recorded with are in place again.
    for (const auto& kept : record->memoFusions)
        replay(kept);
}

// --- Project-wide memo ----------------------------------------------------------------

struct FusionAllMemoRecord {
    Project::Ptr source;
    Project::Ptr target;
    std::wstring origin;
    CodeMap codeMap;
    Memo::Ptr targetMemo;
    int targetMemoIndex = 0;
    std::shared_ptr<FusionStep> contentFusion;
};

FusionAllMemoCommand::FusionAllMemoCommand(Project::Ptr target, Project::Ptr source, const CodeMap& codeMap,
                                           const std::wstring& origin)
    : RecordedStep(target, sourcedRecord(target, std::move(source), codeMap, origin))
{
}

void FusionAllMemoCommand::runFirst()
{
    Record& r = *record;
    // The source project is needed no longer than this run: a closed source
    // must not be kept alive by the history.
    const Project::Ptr source = std::move(r.source);
    const Code::Ptr sourceCode = source->getAllMemoCode();
    // Leaves contentFusion null and creates no memo in the target.
    if (!sourceCode->hasMemo())
        return;
    const Code::Ptr targetCode = r.target->getAllMemoCode();
    if (!targetCode->hasMemo()) {
        int index = 0;
        fusion::newMemo(targetCode, index);
    }
    // Read back from the code, which covers both a memo just made and one that was there before.
    // Its index is recorded in both cases, so runAgain can reinsert either.
    r.targetMemo = targetCode->getMemo();
    r.targetMemoIndex = DocumentRegistry::indexOf(r.targetMemo);
    r.contentFusion =
        runAndKeep(createFusionDocumentContentCommand(r.targetMemo, sourceCode->getMemo(), r.codeMap, r.origin));
}

void FusionAllMemoCommand::runAgain()
{
    Record& r = *record;
    // Whether the source had a memo is recorded: after the fusion the source
    // project is closed and its memo detached.
    if (!r.contentFusion)
        return;
    if (DocumentRegistry::indexOf(r.targetMemo) == -1)
        fusion::reinsertMemo(r.targetMemo, r.targetMemoIndex, getProject());
    replay(r.contentFusion);
}

// --- Groups -------------------------------------------------------------------------

struct FusionGroupRecord {
    Group::Ptr source;
    Group::Ptr target;
    std::wstring origin;
    CodeMap codeMap;
    Memo::Ptr createdMemo;
    int createdMemoIndex = 0;
    std::shared_ptr<FusionStep> memoFusion;
    // Source text to its counterpart in the target project; a missing or null counterpart means
    // the text is left out of the group.
    DocumentMap documentMap;
};

FusionGroupCommand::FusionGroupCommand(Group::Ptr target, Group::Ptr source, const std::wstring& origin,
                                       const CodeMap& codeMap, const DocumentMap& documentMap)
    : RecordedStep(target->getProject(), std::make_shared<Record>())
{
    record->target = std::move(target);
    record->source = std::move(source);
    record->origin = origin;
    record->codeMap = codeMap;
    record->documentMap = documentMap;
}

// Serves first and repeated runs alike. Membership is worked out anew against the current target
// group, while the memo part depends on what the record already holds: a recorded memo is
// reinserted and its fusion replayed, otherwise both are made here.
void FusionGroupCommand::runFirst()
{
    Record& r = *record;
    for (const auto& weak : r.source->getMembers()) {
        // Members are weak pointers; an expired one locks to null, and the cast then gives null
        // just as it does for a member that is not a text.
        auto text = std::dynamic_pointer_cast<Text>(weak.lock());
        if (!text)
            continue;
        auto found = r.documentMap.find(text);
        if (found == r.documentMap.end() || !found->second)
            continue;
        // The title the text bears in the open project: a copy of a clashing
        // text carries the origin label in it.
        if (r.target->findTextByTitle(found->second->getTitle()))
            continue;
        run(createAddGroupMemberCommand(r.target, found->second));
    }
    if (r.createdMemo)
        fusion::reinsertMemo(r.createdMemo, r.createdMemoIndex, getProject());
    // Replaying instead of fusing anew ends the run here, so the source memo is not consulted
    // again.
    if (r.memoFusion) {
        replay(r.memoFusion);
        return;
    }
    if (!r.source->hasMemo())
        return;
    if (!r.target->hasMemo())
        r.createdMemo = fusion::newMemo(r.target, r.createdMemoIndex);
    r.memoFusion =
        runAndKeep(createFusionDocumentContentCommand(r.target->getMemo(), r.source->getMemo(), r.codeMap, r.origin));
}

void FusionGroupCommand::runAgain()
{
    runFirst();
}

// --- Copies of texts and groups --------------------------------------------------------

struct CopyTextRecord {
    Project::Ptr target;
    Text::Ptr source;
    std::wstring title;
    Text::Ptr createdText;
    int textIndex = 0;
    std::shared_ptr<FusionStep> contentFusion;
    Memo::Ptr createdMemo;
    int memoIndex = -1;
    std::shared_ptr<FusionStep> memoFusion;
    CodeMap codeMap;
};

CopyTextCommand::CopyTextCommand(Project::Ptr target, Text::Ptr source, const CodeMap& codeMap,
                                 const std::wstring& title)
    : RecordedStep(target, std::make_shared<Record>())
{
    record->target = std::move(target);
    // The title must be read before source is moved into the record on the next statement.
    record->title = title.empty() ? source->getTitle() : title;
    record->source = std::move(source);
    record->codeMap = codeMap;
}

// Null before the first run. Later runs reinsert the same object, so a pointer taken from here
// still names the copy after undo and redo.
Text::Ptr CopyTextCommand::getCreatedText() const
{
    return record->createdText;
}

void CopyTextCommand::runFirst()
{
    Record& r = *record;
    run(createNewTextCommand(r.title, r.target));
    r.createdText = DocumentRegistry::getLastCreatedText();
    r.textIndex = DocumentRegistry::indexOf(r.createdText);
    // The content goes in before the timestamps, whose positions refer to places in it.
    r.contentFusion = runAndKeep(createFusionDocumentContentCommand(r.createdText, r.source, r.codeMap, L""));
    copyMediaPathAndTimestamps();
    if (r.source->hasMemo()) {
        // The text was created a moment ago, so unlike in the fusion commands there is no check
        // for an existing memo.
        r.createdMemo = fusion::newMemo(r.createdText, r.memoIndex);
        r.memoFusion =
            runAndKeep(createFusionDocumentContentCommand(r.createdMemo, r.source->getMemo(), r.codeMap, L""));
    }
}

// Shared by both runs. Path and marks are not kept as steps but read from the source text each
// time, which is why the record holds on to it.
void CopyTextCommand::copyMediaPathAndTimestamps()
{
    const Record& r = *record;
    run(createSetMediaPathCommand(r.createdText, r.source->getMediaPath()));
    for (const TimestampMark& mark : r.source->getTimestamps())
        fusion::addTimestamp(r.createdText, mark.position, mark.timestamp.getMilliseconds());
}

void CopyTextCommand::runAgain()
{
    Record& r = *record;
    // The old text comes back at its recorded index; creating a new one would leave the recorded
    // fusions pointing at the wrong object.
    run(createReinsertDocumentCommand(r.createdText, r.textIndex, getProject()));
    replay(r.contentFusion);
    copyMediaPathAndTimestamps();
    if (r.createdMemo) {
        fusion::reinsertMemo(r.createdMemo, r.memoIndex, getProject());
        replay(r.memoFusion);
    }
}

struct CopyGroupRecord {
    Project::Ptr target;
    Group::Ptr source;
    Group::Ptr createdGroup;
    int groupIndex = 0;
    std::shared_ptr<FusionStep> groupFusion;
    CodeMap codeMap;
    DocumentMap documentMap;
};

CopyGroupCommand::CopyGroupCommand(Project::Ptr target, Group::Ptr source, const CodeMap& codeMap,
                                   const DocumentMap& documentMap)
    : RecordedStep(target, std::make_shared<Record>())
{
    record->target = std::move(target);
    record->source = std::move(source);
    record->codeMap = codeMap;
    record->documentMap = documentMap;
}

void CopyGroupCommand::runFirst()
{
    Record& r = *record;
    run(createNewGroupCommand(r.source->getName(), r.target, -1));
    r.createdGroup = GroupRegistry::getLastGroup(r.target);
    // The creation was not given the final position, so it is read back here for the reinsertion.
    r.groupIndex = GroupRegistry::indexOf(r.createdGroup);
    // Members and memo are left to a nested group fusion into the still empty group, kept as one
    // step so that runAgain can replay it whole.
    r.groupFusion = runAndKeep(createFusionGroupCommand(r.createdGroup, r.source, L"", r.codeMap, r.documentMap));
}

void CopyGroupCommand::runAgain()
{
    run(createReinsertGroupCommand(record->createdGroup, record->groupIndex));
    replay(record->groupFusion);
}

// --- Factories -------------------------------------------------------------------------

Command::Ptr Command::createCopyCodeCommand(std::shared_ptr<Code> targetRoot, std::shared_ptr<Code> sourceRoot,
                                            const std::wstring& origin)
{
    // As in the factories below, a missing argument yields a null command, which callers have to
    // check for. The test must precede construction, because the constructor dereferences
    // targetRoot.
    if (!targetRoot || !sourceRoot)
        return nullptr;
    return std::make_unique<CopyCodeCommand>(std::move(targetRoot), std::move(sourceRoot), origin);
}

Command::Ptr Command::createCopyTextCommand(std::shared_ptr<Project> target, std::shared_ptr<Text> source,
                                            const CodeMap& codeMap, const std::wstring& title)
{
    if (!target || !source)
        return nullptr;
    return std::make_unique<CopyTextCommand>(std::move(target), std::move(source), codeMap, title);
}

Command::Ptr Command::createCopyGroupCommand(std::shared_ptr<Project> target, std::shared_ptr<Group> source,
                                             const CodeMap& codeMap, const DocumentMap& documentMap)
{
    if (!target || !source)
        return nullptr;
    return std::make_unique<CopyGroupCommand>(std::move(target), std::move(source), codeMap, documentMap);
}

Command::Ptr Command::createFusionTextCommand(std::shared_ptr<Text> target, std::shared_ptr<Text> source,
                                              const CodeMap& codeMap, const std::wstring& origin)
{
    if (!target || !source)
        return nullptr;
    return std::make_unique<FusionTextCommand>(std::move(target), std::move(source), codeMap, origin);
}

Command::Ptr Command::createFusionGroupCommand(std::shared_ptr<Group> target, std::shared_ptr<Group> source,
                                               const std::wstring& origin, const CodeMap& codeMap,
                                               const DocumentMap& documentMap)
{
    if (!target || !source)
        return nullptr;
    return std::make_unique<FusionGroupCommand>(std::move(target), std::move(source), origin, codeMap, documentMap);
}

Command::Ptr Command::createFusionAllMemoCommand(std::shared_ptr<Project> target, std::shared_ptr<Project> source,
                                                 const CodeMap& codeMap, const std::wstring& origin)
{
    if (!target || !source)
        return nullptr;
    return std::make_unique<FusionAllMemoCommand>(std::move(target), std::move(source), codeMap, origin);
}
