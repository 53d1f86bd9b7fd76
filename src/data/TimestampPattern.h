// Recognising the time stamps a transcript carries as written text, such as
// "#00:01:23-4#" before every speaker turn. A pattern text describes one
// written form: the stamp's punctuation as it stands, H, M and S for the
// digits of hours, minutes and seconds (doubled for two digits) and m for each
// digit of the fraction, e.g. "#HH:MM:SS-m#", "HH:MM:SS,mmm", "H:MM:SS".
#pragma once

#include <string>
#include <vector>

#include "data/Range.h"

// The pattern text of the form of stamp that occurs most often in the
// stretch; among equal counts the one that sorts first. Empty when there is
// none.
std::wstring detectTimestampPattern(std::wstring::const_iterator begin, std::wstring::const_iterator end);

// The regular expression (Perl syntax) that finds stamps of the pattern's
// form. Every character of the pattern other than the tokens stands for
// itself, a backslash included.
std::wstring timestampPatternToRegex(const std::wstring& pattern);

// The stamps of the pattern's form inside span of content (Range::NONE: all
// of it), left to right and not overlapping, matched without regard to case.
std::vector<Range> findWrittenTimestamps(const std::wstring& content, const Range& span,
                                         const std::wstring& pattern);
