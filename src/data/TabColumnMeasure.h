// Where a TAB stands in its display line. Only the editor's text layout,
// with the fixed-width font, knows how a line wraps; it installs itself here,
// and until it does every character counts one column and nothing wraps.
#pragma once

#include <memory>
#include <string>

class TabColumnMeasure {
public:
    virtual ~TabColumnMeasure() = default;

    // The column of offset in line (the text from the start of a line up to
    // the word after the TAB) laid out at lineWidth, counted from the start of
    // the wrapped display line that holds the offset.
    virtual int displayColumn(const std::wstring& line, int offset, int lineWidth) const = 0;

    static const TabColumnMeasure& current();
    // An empty pointer brings back the plain measure.
    static void install(std::shared_ptr<const TabColumnMeasure> measure);
};
