/*
 * Tallies what a project document contains but the import drops, and turns the tallies into
 * message lines. countUnread walks the element tree and adds to a RefiLosses the caller owns;
 * lossLines reads the same struct, including the name pairs, which countUnread leaves alone.
 * Neither resets the struct, so counting twice into one adds up.
 */
#include "project/RefiLosses.h"

#include <algorithm>
#include <iterator>

#include "project/RefiText.h"
#include "project/XmlDocument.h"

namespace {

// "n: "a" → "b", …" for the first few pairs.
std::wstring pairList(const std::vector<std::pair<std::wstring, std::wstring>>& pairs, const wchar_t* between)
{
    std::vector<std::wstring> shown;
    // Pairs past the bound are not listed but still count: with five pairs and a bound of three,
    // countedList gets 5 and three strings.
    for (std::size_t i = 0; i < pairs.size() && i < REFI_NAMES_SHOWN; ++i)
        shown.push_back(quotedName(pairs[i].first) + between + quotedName(pairs[i].second));
    return countedList(pairs.size(), shown);
}

// The elements the import never reads, wherever they stand, and their count.
struct UnreadKind {
    const char* name;
    // A pointer to member, so that one lookup can raise whichever counter the matching row names.
    int RefiLosses::*count;
};
constexpr UnreadKind UNREAD_KINDS[] = {
    {"User", &RefiLosses::users},         {"Variable", &RefiLosses::variables},
    {"VariableValue", &RefiLosses::variableValues},
    {"Case", &RefiLosses::cases},         {"MemberNote", &RefiLosses::memberNotes},
    {"Link", &RefiLosses::links},         {"Graph", &RefiLosses::graphs},
};

} // namespace

void countUnread(XmlElement root, const std::string& ns, bool countDates, RefiLosses& losses)
{
    // Walked without recursion, as the file sets the depth.
    std::vector<XmlElement> pending{root};
    while (!pending.empty()) {
        // Taking the last element walks depth first but not in document order, which the sums do
        // not depend on. The handle is copied out before pop_back destroys it.
        const XmlElement element = pending.back();
        pending.pop_back();
        if (countDates) {
            for (const char* date : {"creationDateTime", "modifiedDateTime"})
                losses.dates += element.hasAttribute(date) ? 1 : 0;
        }
        // A Coding counts when its direct parent is a TextSource; one nested deeper, inside a
        // selection, has another parent and is passed over.
        const bool textSource = element.hasName(ns, "TextSource");
        for (XmlElement child = element.getFirstChildElement(); child; child = child.getNextSiblingElement()) {
            const auto kind = std::find_if(std::begin(UNREAD_KINDS), std::end(UNREAD_KINDS),
                                           [&](const UnreadKind& each) { return child.hasName(ns, each.name); });
            if (kind != std::end(UNREAD_KINDS))
                ++(losses.*kind->count);
            else if (textSource && child.hasName(ns, "Coding"))
                ++losses.wholeSourceCodings;
            // Counted elements are walked too, so a VariableValue inside a Case raises both
            // counters, and its dates are counted when its turn comes.
            pending.push_back(child);
        }
    }
}

std::vector<std::wstring> lossLines(const RefiLosses& losses)
{
    std::vector<std::wstring> lines;
    // A zero count gives no line, so a struct with no losses yields an empty list.
    const auto count = [&lines](const wchar_t* key, int number) {
        if (number > 0)
            lines.push_back(refiKeyFilled(key, {std::to_wstring(number)}));
    };
    count(L"REFI_WHOLE_SOURCE_CODINGS", losses.wholeSourceCodings);
    count(L"REFI_SELECTION_DESCRIPTIONS", losses.selectionDescriptions);
    count(L"REFI_NOTE_DESCRIPTIONS", losses.noteDescriptions);
    count(L"REFI_EMPTY_SELECTIONS_LEFT_OUT", losses.emptySelections);
    count(L"REFI_NOTE_RANGES_LOST", losses.noteRanges);
    count(L"REFI_VARIABLES_LEFT_OUT", losses.variables);
    count(L"REFI_VARIABLE_VALUES_LEFT_OUT", losses.variableValues);
    count(L"REFI_CASES_LEFT_OUT", losses.cases);
    count(L"REFI_MEMBER_NOTES_LEFT_OUT", losses.memberNotes);
    count(L"REFI_USERS_LEFT_OUT", losses.users);
    count(L"REFI_DATES_LEFT_OUT", losses.dates);
    count(L"REFI_LINKS_LEFT_OUT", losses.links);
    count(L"REFI_GRAPHS_LEFT_OUT", losses.graphs);
    if (!losses.renamedTexts.empty())
        lines.push_back(refiKeyFilled(L"REFI_TEXTS_RENAMED", {pairList(losses.renamedTexts, L" \u2192 ")}));
    if (!losses.codes.names.empty())
        lines.push_back(refiKeyFilled(L"REFI_SHARED_CODE_GUID", {pairList(losses.codes.names, L" / "),
                                                            std::to_wstring(losses.codes.references)}));
    if (!losses.texts.names.empty())
        lines.push_back(refiKeyFilled(L"REFI_SHARED_SOURCE_GUID", {pairList(losses.texts.names, L" / "),
                                                              std::to_wstring(losses.texts.references)}));
    return lines;
}
