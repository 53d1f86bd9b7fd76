#include "commands/ModelEdits.h"

#include "commands/Command.h"
#include "commands/CommandBundle.h"
#include "commands/CommandStack.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/PassageRegistry.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Skips passages a merge of an earlier step has taken away already.
bool stillRegistered(const Passage::Ptr& passage)
{
    return PassageRegistry::getSharedPassage(passage.get()) != nullptr;
}

// Replaces the TAB at position by spaces as one undo step: the text commands
// carry styles, passages and time marks along. Answers false when the
// document took no edit (it is not shared, or refuses changes).
bool replaceTab(Document& document, int position, int spaces)
{
    const Document::Ptr self = document.weak_from_this().lock();
    if (!self)
        return false;
    CommandBundle bundle(self->getProject());
    bundle.add(Command::createRemoveTextCommand(self, Range(position, 1)));
    bundle.add(Command::createInsertTextCommand(self, position, std::wstring(static_cast<size_t>(spaces), L' '), {}));
    if (bundle.isEmpty())
        return false;
    bundle.execute();
    return true;
}

// The TABs of one document replaced. The replacements run nested, so they are
// undone with this command; redo runs it again on the restored text and gives
// the same spaces.
class ReplaceTabsCommand : public Command {
public:
    ReplaceTabsCommand(std::shared_ptr<Document> document, int lineWidth, int tabSize)
        : Command(document->getProject()), document(std::move(document)), lineWidth(lineWidth), tabSize(tabSize)
    {
    }
    Ptr execute() override
    {
        replaceTabsBySpaces(*document, lineWidth, tabSize);
        return std::make_unique<EmptyCommand>(getProject());
    }

private:
    std::shared_ptr<Document> document;
    int lineWidth;
    int tabSize;
};

} // namespace

void adjustPassagesForInsertion(const Range& inserted, const std::shared_ptr<Document>& document)
{
    // Every passage at or behind the point moves, every one reaching over it
    // grows: nothing comes to touch what it did not touch, so one shift does
    // it all, whatever the number of passages behind.
    if (inserted.getLength() > 0)
        CommandStack::execute(
            Command::createShiftPassagesCommand(document, inserted.getStart(), inserted.getLength(), true));
}

void adjustPassagesForRemoval(const Range& removed, const std::shared_ptr<Document>& document)
{
    if (removed.getLength() <= 0)
        return;
    struct Step {
        Passage::Ptr passage;
        Range range;
    };
    std::vector<Step> steps;
    bool anyBehind = false;
    for (const auto& passage : PassageRegistry::getPassages(document)) {
        Range range = passage->getRange();
        // Wholly behind the removal: all of these move back alike, so among
        // themselves nothing changes, and only one starting right at the
        // removal's end can come to meet a passage before it. They go in one
        // shift after the others.
        if (range.getStart() > removed.getEnd()) {
            anyBehind = true;
            break;
        }
        const bool overlapped = range.overlaps(removed);
        if (overlapped)
            range.setLength(range.getLength()
                            - range.intersection(removed.getStart(), removed.getLength()).getLength());
        if (removed.getStart() < range.getStart())
            range.setStart(overlapped ? removed.getStart() : range.getStart() - removed.getLength());
        else if (!overlapped)
            continue;
        steps.push_back({passage, range});
    }
    // Every passage takes its final place before any merges: a merge seeing
    // a range not yet moved would stretch the joined passage by the removal,
    // even past the text's end. Each new range starts at the removal's start
    // or before it, so the shift, and the shift back on undo, take the
    // passages wholly behind and only those.
    for (const auto& step : steps)
        CommandStack::execute(Command::createSetPassageRangeCommand(step.passage, step.range, false));
    if (anyBehind)
        CommandStack::execute(
            Command::createShiftPassagesCommand(document, removed.getEnd() + 1, -removed.getLength(), false));
    for (const auto& step : steps)
        if (stillRegistered(step.passage))
            CommandStack::execute(Command::createMergeTouchingPassagesCommand(step.passage));
}

void mergeEqualNamedChildren(int first, const Code::Ptr& parent)
{
    int i = std::max(first, 0);
    while (i < parent->getChildCount()) {
        Code::Ptr candidate = parent->getChild(i);
        Code::Ptr kept;
        for (int j = 0; j < first && j < parent->getChildCount(); ++j) {
            if (parent->getChild(j)->getName() == candidate->getName()) {
                kept = parent->getChild(j);
                break;
            }
        }
        if (!kept) {
            ++i;
            continue;
        }
        CommandStack::execute(Command::createMergeCodesCommand(kept->getName(), kept, candidate));
        // The merge must have taken the child away; stop rather than spin when
        // it did not.
        if (parent->getChildIndex(candidate) >= 0)
            ++i;
    }
}

void removeFromAllGroups(const Groupable::WeakPtr& item)
{
    auto member = item.lock();
    if (!member)
        return;
    for (const auto& group : GroupRegistry::getGroupsContaining(member))
        CommandStack::execute(Command::createRemoveGroupMemberCommand(group, member));
}

void replaceTabsBySpaces(Document& document, int lineWidth, int tabSize)
{
    if (lineWidth <= 0 || tabSize <= 0)
        return;
    // Forward from the last replacement: the text before it holds no TAB.
    const std::wstring& content = document.getContent();
    size_t from = 0;
    for (size_t at = content.find(L'\t'); at != std::wstring::npos; at = content.find(L'\t', from)) {
        const int position = static_cast<int>(at);
        const int column = std::max(document.measureTabColumn(position, lineWidth), 0);
        const int inLine = column % lineWidth;
        const int spaces = inLine + tabSize > lineWidth ? lineWidth - inLine : tabSize - inLine % tabSize;
        if (!replaceTab(document, position, spaces) || content[at] == L'\t')
            break; // nothing changed (a document that takes no edits)
        from = at + static_cast<size_t>(spaces);
    }
}

void addTabReplacements(CommandBundle& bundle, const std::shared_ptr<Project>& project, int lineWidth, int tabSize)
{
    for (const auto& document : DocumentRegistry::getAllDocuments(project)) {
        if (document->getContent().find(L'\t') != std::wstring::npos)
            bundle.add(std::make_unique<ReplaceTabsCommand>(document, lineWidth, tabSize));
    }
}
