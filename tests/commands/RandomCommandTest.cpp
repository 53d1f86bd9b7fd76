// Random sequences of every command family, undone step by step back to the
// empty project and redone to the end: each state must come back exactly,
// with the same ids in the same order.
#include <random>

#include "CommandFixture.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Timestamp.h"

class RandomCommandTest : public CommandTest {};

// The test keeps one snapshot per executed command, then walks the list backwards with undo and
// forwards with redo. The walk works only while each executed command is exactly one undo step,
// even a command that changed nothing.
TEST_F(RandomCommandTest, EveryFamilyUndoesAndRedoesToIdenticalProjects)
{
    // Fixed seeds make a failure repeatable with the same build. Some calls below draw several
    // numbers in their arguments, whose order of evaluation is up to the compiler, so another
    // compiler may run another sequence.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Gives 0 to n - 1; n must be above zero. The plain remainder avoids the standard
        // distributions, whose results differ between libraries.
        auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // Returns a copy of the element, and the list must not be empty.
        auto pick = [&](const auto& items) { return items[below(static_cast<int>(items.size()))]; };
        // The text never gets shorter than 10 characters (see the edits).
        auto anyRange = [&] {
            // At least two characters are left behind the start, so the range is never empty and
            // never leaves the text. With 10 characters the start is at most 8, and from there the
            // length is 1 or 2.
            const int start = below(text->getLength() - 1);
            return Range(start, 1 + below(std::min(8, text->getLength() - start)));
        };
        // states[0] is the project before the first random command, and states[i] the one after
        // the i-th executed command.
        std::vector<std::vector<std::wstring>> states{state()};

        for (int step = 0; step < 120; ++step) {
            // Fetched anew in each step, because the command before may have created, deleted or
            // merged any of these.
            const auto codes = project->getCodes();
            const auto codings = PassageRegistry::getCodings(text);
            const auto passages = PassageRegistry::getPassages(text);
            const auto groups = GroupRegistry::getGroups(project);
            Command::Ptr command;
            // Below two codes only a new code can come, so the picks from codes in the other cases
            // never meet an empty list. Deletions and merges can lead back here.
            const int op = codes.size() < 2 ? 0 : below(18);
            switch (op) {
            case 0:
                // Only three names are in use, so equal names come up often. The test for an empty
                // list comes first and keeps pick away from it; otherwise about one code in three
                // goes below an existing one.
                command = Command::createNewCodeCommand(L"c" + std::to_wstring(below(3)),
                                                        codes.empty() || below(3) ? project->getRootCode() : pick(codes), -1);
                break;
            case 1:
                command = Command::createRenameCodeCommand(pick(codes), std::to_wstring(step));
                break;
            case 2:
                command = Command::createDeleteCodeCommand(pick(codes));
                break;
            case 3:
                // The two picks are independent, so a code can be paired with itself here and in
                // the merge.
                command = Command::createMoveCodeCommand(pick(codes), pick(codes), 0);
                break;
            case 4:
                command = Command::createMergeCodesCommand(L"m", pick(codes), pick(codes));
                break;
            case 5:
                command = Command::createSetCodeColourCommand(pick(codes), RgbColour(below(255), 0, 0), below(2));
                break;
            case 6:
            case 7:
                command = Command::createNewPassageCommand(text, anyRange(), pick(codes));
                break;
            case 8:
                command = Command::createNewCommentCommand(text, anyRange());
                break;
            case 9:
                if (!codings.empty())
                    command = Command::createSetCodeCommand(pick(codings), pick(codes));
                break;
            case 10:
                if (!passages.empty())
                    command = below(2) ? Command::createSetPassageRangeCommand(pick(passages), anyRange())
                                       : Command::createRemovePassageCommand(pick(passages));
                break;
            case 11:
                // The shift gives 1, 2, 4 or 8, so one style flag at a time.
                command = below(2) ? Command::createAddStyleCommand(text, anyRange(), 1 << below(4))
                                   : Command::createRemoveStyleCommand(text, anyRange(), 1 << below(4));
                break;
            case 12:
                // A quarter of these steps set a mark. Removal needs at least 20 characters and
                // takes at most 8, so it leaves 12 or more.
                if (below(4) == 0)
                    command = Command::createNewTimestampCommand(text, below(text->getLength() + 1),
                                                                 Timestamp(100 * below(1000)));
                else if (below(2) || text->getLength() < 20)
                    command = Command::createInsertTextCommand(text, below(text->getLength() + 1), L"a\u2029b", {2});
                else
                    command = Command::createRemoveTextCommand(text, anyRange());
                break;
            case 13:
                command = Command::createNewGroupCommand(L"g", project, below(2) ? -1 : 0);
                break;
            case 14:
            case 15:
                // Membership decides the command: an item outside the group is added, one inside
                // is removed or moved, the latter before a picked code or with no item named.
                if (!groups.empty()) {
                    auto group = pick(groups);
                    const std::vector<Groupable::Ptr> items{pick(codes), text};
                    auto item = pick(items);
                    command = group->hasMember(item) ? (below(2) ? Command::createRemoveGroupMemberCommand(group, item)
                                                                 : Command::createMoveGroupMemberCommand(
                                                                       group, item, below(2) ? pick(codes) : nullptr))
                                                     : Command::createAddGroupMemberCommand(group, item);
                }
                break;
            case 16:
                if (!groups.empty())
                    command = below(3) ? Command::createMergeGroupsCommand(L"mg", pick(groups), pick(groups))
                                       : Command::createRemoveGroupCommand(pick(groups));
                break;
            default:
                if (!groups.empty())
                    command = Command::createNewDocumentCommand(pick(groups), L"memo " + std::to_wstring(step), {0});
            }
            // Nothing was picked from an empty list, or the factory gave no command. Recording no
            // state here keeps states and undo steps in line.
            if (!command)
                continue;
            CommandStack::execute(std::move(command));
            states.push_back(state());
        }

        // Step i leads from states[i - 1] to states[i], so undoing it must give states[i - 1]. The
        // assertion stops at the first difference, since all later ones could merely follow from
        // it.
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            stack->undo();
            ASSERT_EQ(states[i - 1], state()) << "after undoing step " << i;
        }
        for (std::size_t i = 1; i < states.size(); ++i) {
            stack->redo();
            ASSERT_EQ(states[i], state()) << "after redoing step " << i;
        }
        // Goes back to the starting project, so that the next seed begins from the same content.
        for (std::size_t i = 1; i < states.size(); ++i)
            stack->undo();
        // Keep the text's own addition, drop what the sequence did.
        CommandStack::execute(std::make_unique<EmptyCommand>(project));
    }
}
