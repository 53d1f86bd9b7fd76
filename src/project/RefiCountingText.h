// What the import tells about the way a text's positions were counted.
#pragma once

#include <string>
#include <vector>

struct RefiCountingChoice;

// The lines for one text (a source's title or a note's name): one when its
// positions were read other than as the standard counts or nothing told how
// they count, naming the way used and the evidence, and one when selections
// reached outside it. None when the standard's way fit.
std::vector<std::wstring> countingLines(const RefiCountingChoice& choice, const std::wstring& title);
