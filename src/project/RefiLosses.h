// What an exchange file holds that the import does not keep, counted by kind,
// so that the import's one message can tell the user what was left out.
#pragma once

#include <string>
#include <vector>

class XmlElement;

struct RefiLosses {
    // Counted by countUnread over the whole project document.
    int users = 0;
    int dates = 0;
    int variables = 0;
    int variableValues = 0;
    int cases = 0;
    int memberNotes = 0;
    int links = 0;
    int graphs = 0;
    int wholeSourceCodings = 0;
    // Counted while the items are read.
    int selectionDescriptions = 0;
    int noteDescriptions = 0;
    // Selections that neither code nor note anything, from other programs.
    int emptySelections = 0;
    // Notes kept in the project memo whose selection (a comment's range, as
    // some programs write it) names no text.
    int noteRanges = 0;
    // The title the file gave and the one the text got.
    std::vector<std::pair<std::wstring, std::wstring>> renamedTexts;
    // Items whose GUID an earlier item of their kind has: their names, each
    // with the earlier one's, and how many references to those GUIDs went to
    // the earlier item.
    struct SharedGuids {
        std::vector<std::pair<std::wstring, std::wstring>> names;
        int references = 0;
    };
    SharedGuids codes;
    SharedGuids texts;
};

// Counts what the import never reads of the project document in ns: users,
// dates (with countDates), variables and their values, cases, set members
// that are notes, links, graphs, and codings of a whole text.
void countUnread(XmlElement root, const std::string& ns, bool countDates, RefiLosses& losses);

// One line for each kind of loss, in the user's language.
std::vector<std::wstring> lossLines(const RefiLosses& losses);
