// Stands in for the search view's result editor: one block per shown range.
#pragma once

#include "filters/SearchFilterEditorController.h"

#include <memory>
#include <string>
#include <vector>

class ShownRangesRecorder : public SearchResultView {
public:
    void clear() override { shown.clear(); }
    void addRange(const std::shared_ptr<Document>& document, const Range& range) override
    {
        shown.push_back({document, range});
    }
    void showSearchText(const std::wstring&, int) override {}
    std::vector<ShownRange> getShownRanges() const override { return shown; }
    std::vector<ShownRange> shown;
};
