// The one store of text measures: the sizes of texts kept by font, shared
// by those that measure the same texts again and again.
#pragma once

#include "editor/text/TextMeasurer.h"

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/hashmap.h>
#include <wx/string.h>

#include <cstddef>
#include <map>
#include <unordered_map>
#include <utility>

class wxDC;

// The label wrapped to a width in the label font at a scale.
using WrappedLabels = std::map<std::pair<int, double>, std::unordered_map<wxString, WrappedLabel, wxStringHash, wxStringEqual>>;

// The sizes of texts measured in a DC, kept for every part that shares them:
// each editor measures in a memory DC of its own, all of them alike, so a new
// editor (a pin, a view's first show) finds the words any editor measured
// before instead of shaping each one again; a table keeps its cells' texts
// (TextExtents) in one of its own. Sizes are kept by the full description of
// the font and the DC's resolution, so a zoom, a new scale or another font
// preference measures afresh and never reads another font's sizes.
class MeasuredTexts {
public:
    // Texts kept in all fonts together; past this many every font's texts
    // start afresh (the character metrics stay).
    static constexpr std::size_t MAX_KEPT_EXTENTS = 200000;
    // Labels kept; past this many they start afresh.
    static constexpr std::size_t MAX_KEPT_LABELS = 20000;

    struct Metrics {
        int charHeight = -1;
        int charWidth = -1;
        std::unordered_map<wxString, wxSize, wxStringHash, wxStringEqual> extents;
    };

    explicit MeasuredTexts(std::size_t extentBound = MAX_KEPT_EXTENTS, std::size_t labelBound = MAX_KEPT_LABELS)
        : extentBound(extentBound), labelBound(labelBound)
    {
    }
    MeasuredTexts(const MeasuredTexts&) = delete;
    MeasuredTexts& operator=(const MeasuredTexts&) = delete;

    // Those of the font as the DC measures it; they live as long as this.
    Metrics& of(const wxFont& font, const wxDC& dc);
    // Keeps a text measured in the metrics' font.
    void keep(Metrics& metrics, const wxString& text, const wxSize& extent);
    // Every font's texts start afresh (the character metrics stay).
    void clearExtents();
    std::size_t getKeptCount() const { return keptExtents; }

    // The labels wrapped in the label font; those of another label font are
    // dropped first.
    WrappedLabels& labelsIn(const wxFont& font);
    void keepLabel(std::unordered_map<wxString, WrappedLabel, wxStringHash, wxStringEqual>& kept,
                   const wxString& text, const WrappedLabel& label);

private:
    std::size_t extentBound;
    std::size_t labelBound;
    std::map<wxString, Metrics> fonts;
    std::size_t keptExtents = 0;
    wxFont labelsFont;
    WrappedLabels labels;
    std::size_t keptLabels = 0;
};
