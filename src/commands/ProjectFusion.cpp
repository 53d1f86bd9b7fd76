/*
 * Fuses a source project into a target one: the texts are sorted into those to copy, to merge and
 * to rename, then codes, memo, texts and groups are carried over by nested steps. Order matters,
 * because the code map that the code step yields feeds every later step, and the document map
 * filled by the text steps feeds the group steps. The first run builds the steps and keeps them in
 * the record; later runs only replay what was kept. At the end the source project is closed,
 * whether or not the fusion took place.
 */
#include <algorithm>

#include "commands/CommandBundle.h"
#include "commands/CommandStack.h"
#include "commands/FusionCommands.h"
#include "commands/FusionSupport.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"

// State shared by the first run and the replays: the input lists, the steps that were run, and the
// map from source texts to their counterparts in the target.
struct FusionProjectRecord {
    Project::Ptr target;
    // Held for the first run only.
    Project::Ptr source;
    std::wstring origin;
    std::shared_ptr<FusionStep> codeCopy;
    std::shared_ptr<FusionStep> allMemoFusion;
    std::vector<std::shared_ptr<FusionStep>> textCopies;
    std::vector<std::shared_ptr<FusionStep>> textFusions;
    std::vector<std::shared_ptr<FusionStep>> groupFusions;
    std::vector<std::shared_ptr<FusionStep>> groupCopies;
    FusionProjectCommand::Texts textsToCopy;
    FusionProjectCommand::Texts textsToMerge;
    // A subset of textsToCopy: a text listed here is copied too, under a changed title.
    FusionProjectCommand::Texts textsToRename;
    DocumentMap documentMap;
};

FusionProjectCommand::FusionProjectCommand(Project::Ptr target, Project::Ptr source, const Texts& textsToCopy,
                                           const Texts& textsToMerge, const Texts& textsToRename,
                                           const std::wstring& origin)
    : RecordedStep(target, std::make_shared<Record>())
{
    record->target = std::move(target);
    record->source = std::move(source);
    record->textsToCopy = textsToCopy;
    record->textsToMerge = textsToMerge;
    record->textsToRename = textsToRename;
    record->origin = origin;
}

std::vector<TextDifference> FusionProjectCommand::classifyTexts(const Project::Ptr& target,
                                                                const Project::Ptr& source, Texts& textsToCopy,
                                                                Texts& textsToMerge, Texts& textsToRename)
{
    // The three lists are appended to, not cleared, so the caller passes them in empty.
    std::vector<TextDifference> differences;
    for (const Text::Ptr& text : DocumentRegistry::getDocuments(source)) {
        const Text::Ptr namesake = DocumentRegistry::findByTitle(target, text->getTitle());
        if (!namesake) {
            textsToCopy.push_back(text);
            continue;
        }
        const std::wstring& ours = namesake->getContent();
        const std::wstring& theirs = text->getContent();
        // The form with both end iterators stops at the end of the shorter text, so texts of
        // different length can be compared.
        const auto [differs, unused] = std::mismatch(ours.begin(), ours.end(), theirs.begin(), theirs.end());
        // Reaching the end of ours is not enough: with ours "abc" and theirs "abcd" no character
        // differs, but the sizes do. Only texts equal in full are merged.
        if (differs == ours.end() && ours.size() == theirs.size()) {
            textsToMerge.push_back(text);
            continue;
        }
        textsToRename.push_back(text);
        textsToCopy.push_back(text);
        // Where ours is a mere beginning of theirs, this is the length of ours, one past its last
        // character.
        const int position = static_cast<int>(differs - ours.begin());
        // The paragraph is counted in the target's text, not in the source's; the 1 added makes
        // the number one higher than what getParagraphNumber gives.
        differences.push_back({text, namesake->getParagraphNumber(position) + 1});
    }
    return differences;
}

void FusionProjectCommand::runFirst()
{
    Record& r = *record;
    // Taken out of the record, so that the command no longer holds the source project once this
    // run ends. For that reason this method can run only once; repeats go through runAgain.
    const Project::Ptr source = std::move(r.source);

    auto codeCommand = createCopyCodeCommand(r.target->getRootCode(), source->getRootCode(), r.origin);
    r.codeCopy = runAndKeep(std::move(codeCommand));
    // The map is read after the step has run, as it pairs the source's codes with those of the
    // target. The cast relies on createCopyCodeCommand making a CopyCodeCommand.
    const CodeMap codeMap = static_cast<CopyCodeCommand&>(*r.codeCopy).getCodeMap();

    r.allMemoFusion = runAndKeep(createFusionAllMemoCommand(r.target, source, codeMap, r.origin));

    // A clashing text is copied under its title and the label; the source
    // project itself is left as it is.
    for (const Text::Ptr& text : r.textsToCopy) {
        const bool clashes = std::find(r.textsToRename.begin(), r.textsToRename.end(), text) != r.textsToRename.end();
        // With the title "Interview" and the label "B", the copy is called "Interview [B]". A text
        // without a namesake keeps its title.
        const std::wstring title = clashes ? text->getTitle() + L" [" + r.origin + L"]" : text->getTitle();
        r.textCopies.push_back(runAndKeep(createCopyTextCommand(r.target, text, codeMap, title)));
        // Both text loops fill documentMap, here with the new copy and below with the namesake, so
        // that the groups can find the target's text for each source text handled.
        r.documentMap[text] = static_cast<CopyTextCommand&>(*r.textCopies.back()).getCreatedText();
    }
    for (const Text::Ptr& text : r.textsToMerge) {
        const Text::Ptr namesake = DocumentRegistry::findByTitle(r.target, text->getTitle());
        r.textFusions.push_back(runAndKeep(createFusionTextCommand(namesake, text, codeMap, r.origin)));
        r.documentMap[text] = namesake;
    }

    // The target's groups are listed once, before the loop. A group copied in the loop is
    // therefore not taken for the namesake of a later source group.
    const auto ours = GroupRegistry::getGroups(r.target);
    for (const Group::Ptr& group : GroupRegistry::getGroups(source)) {
        auto namesake = std::find_if(ours.begin(), ours.end(),
                                     [&](const Group::Ptr& g) { return g->getName() == group->getName(); });
        if (namesake != ours.end())
            r.groupFusions.push_back(
                runAndKeep(createFusionGroupCommand(*namesake, group, r.origin, codeMap, r.documentMap)));
        else
            r.groupCopies.push_back(runAndKeep(createCopyGroupCommand(r.target, group, codeMap, r.documentMap)));
    }
}

// Needs the steps kept by runFirst and no longer touches the source project. Codes come first and
// groups last, as in the first run, since texts refer to codes and groups to both.
void FusionProjectCommand::runAgain()
{
    const Record& r = *record;
    replay(r.codeCopy);
    replay(r.allMemoFusion);
    for (const auto& kept : r.textCopies)
        replay(kept);
    for (const auto& kept : r.textFusions)
        replay(kept);
    for (const auto& kept : r.groupFusions)
        replay(kept);
    for (const auto& kept : r.groupCopies)
        replay(kept);
}

Command::Ptr Command::createFusionProjectCommand(std::shared_ptr<Project> target, std::shared_ptr<Project> source,
                                                 const std::vector<std::shared_ptr<Text>>& textsToCopy,
                                                 const std::vector<std::shared_ptr<Text>>& textsToMerge,
                                                 const std::vector<std::shared_ptr<Text>>& textsToRename,
                                                 const std::wstring& origin)
{
    // Fusing a project with itself is refused like a missing project; the caller gets null and has
    // to test for it.
    if (!target || !source || target == source)
        return nullptr;
    return std::make_unique<FusionProjectCommand>(std::move(target), std::move(source), textsToCopy, textsToMerge,
                                                  textsToRename, origin);
}

// Asks for the label, then for consent if texts of the same title differ, and only then changes
// the target. Returns true only when the fusion was run; a refusal at either question gives false.
bool fuseProject(const Project::Ptr& target, const Project::Ptr& source, const std::wstring& initialLabel,
                 FusionQuestions& questions, const std::function<void()>& beforeMerge)
{
    bool fused = false;
    std::wstring origin = initialLabel;
    FusionProjectCommand::Texts toCopy, toMerge, toRename;
    if (questions.askOriginLabel(origin)) {
        const auto differences = FusionProjectCommand::classifyTexts(target, source, toCopy, toMerge, toRename);
        // Without differences the second question is not asked at all.
        if (differences.empty() || questions.confirmDifferences(differences)) {
            Command::Ptr fusion = Command::createFusionProjectCommand(target, source, toCopy, toMerge, toRename, origin);
            if (fusion) {
                // Called after the last question and before the first change to the target; it may
                // be left empty.
                if (beforeMerge)
                    beforeMerge();
                // The fusion runs between setting and clearing the FUSION context, all three in
                // one bundle, so the context is in force while the nested steps run.
                CommandBundle step(target);
                step.run(Command::createSetContextCommand(CommandContext::FUSION, target));
                step.run(std::move(fusion));
                step.run(Command::createClearContextCommand(CommandContext::FUSION, target));
                fused = true;
            }
        }
    }
    // The lists hold shared pointers to the source's texts and are emptied before that project is
    // closed.
    toCopy.clear();
    toMerge.clear();
    toRename.clear();
    ProjectRegistry::closeProject(source);
    return fused;
}
