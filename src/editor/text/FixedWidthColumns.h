// Where a TAB stands in its wrapped display line when the editor shows texts
// in fixed-width mode: the line is cut into words as the editor's layout cuts
// it, and wrapped word by word at the line width in monospaced cells. The
// editor installs it as the document model's TAB column measure.
#pragma once

#include "data/TabColumnMeasure.h"

class FixedWidthColumns : public TabColumnMeasure {
public:
    int displayColumn(const std::wstring& line, int offset, int lineWidth) const override;
};
