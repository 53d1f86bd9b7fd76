// A media time mark of a transcript: a point in the text's audio or video file,
// in milliseconds, with the short text the editor shows where the mark stands.
#pragma once

#include <optional>
#include <string>

#include <wx/gdicmn.h>
#include <wx/string.h>

class Timestamp {
public:
    // No time: milliseconds -1, an empty display text, size 0 x 0.
    Timestamp() = default;
    // The display text follows from the time ("#HH:MM:SS-m#"); the size is
    // -1 x -1 until the mark has been measured.
    explicit Timestamp(int milliseconds);

    int getMilliseconds() const { return milliseconds; }
    std::wstring getText() const;
    const wxString& getDisplayText() const { return displayText; }
    wxSize getTextSize() const { return wxSize(textWidth, textHeight); }
    // The form the project file stores: "HH:MM:SS,mmm".
    std::wstring toFileText() const;

    // The pattern with every time token replaced: HH, H (hours), MM, M
    // (minutes), SS, S (seconds), mmm (milliseconds), mm (hundredths), m
    // (tenths), f (frame at 25 per second). Hours are not wrapped, so marks of
    // 100 hours and more print three or more digits and still read back.
    // A negative time prints as zero.
    wxString format(const wxString& pattern) const;

    bool operator==(const Timestamp& other) const
    {
        return milliseconds == other.milliseconds && displayText == other.displayText;
    }
    bool operator!=(const Timestamp& other) const { return !(*this == other); }

private:
    void setDisplayPattern(const wxString& pattern);

    int milliseconds = -1;
    int textWidth = 0;
    int textHeight = 0;
    wxString displayText;
};

// Milliseconds of a time written as runs of digits separated by punctuation:
// "01:02:03,456", "#01:02:03-4#", "1:02:03", "02:03,5", "5" (hours). Three
// numbers with one separator throughout start with hours, with two different
// separators with minutes; two numbers start with minutes; anything else with
// hours. Each further number has a sixtieth of the unit before it; once below a
// second, a number counts as the decimal fraction its digits spell. A text
// without digits is 0. No time when a digit run or the total lies beyond the
// int range.
std::optional<int> tryParseTimestamp(const std::wstring& text);
// The same; a digit run or total beyond the int range throws
// boost::bad_lexical_cast.
int parseTimestamp(const std::wstring& text);
