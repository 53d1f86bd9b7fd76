/*
 * Caches text extents per font and resolution, and wrapped labels for one font at a time. Each
 * cache has a counter and a bound; a full cache is emptied whole before the new value goes in.
 */
#include "gui/MeasuredTexts.h"

#include <wx/dc.h>

MeasuredTexts::Metrics& MeasuredTexts::of(const wxFont& font, const wxDC& dc)
{
    // The description leaves out the lines under and through the text.
    const wxSize ppi = dc.GetPPI();
    const wxString key = wxString::Format(L"%s|%d%d|%dx%d|%g", font.GetNativeFontInfoDesc(), font.GetUnderlined(),
                                          font.GetStrikethrough(), ppi.x, ppi.y, dc.GetContentScaleFactor());
    return fonts[key];
}

void MeasuredTexts::keep(Metrics& metrics, const wxString& text, const wxSize& extent)
{
    // Only the extents are dropped, not the Metrics, so the caller's reference stays usable.
    if (keptExtents >= extentBound)
        clearExtents();
    if (metrics.extents.emplace(text, extent).second)
        ++keptExtents;
}

void MeasuredTexts::clearExtents()
{
    for (auto& [key, each] : fonts)
        each.extents.clear();
    keptExtents = 0;
}

WrappedLabels& MeasuredTexts::labelsIn(const wxFont& font)
{
    // A different font empties the labels, so references into them must not be kept across such a
    // call.
    if (!labelsFont.IsOk() || !(font == labelsFont)) {
        labels.clear();
        keptLabels = 0;
        labelsFont = font;
    }
    return labels;
}

void MeasuredTexts::keepLabel(std::unordered_map<wxString, WrappedLabel, wxStringHash, wxStringEqual>& kept,
                              const wxString& text, const WrappedLabel& label)
{
    if (keptLabels >= labelBound) {
        // Cleared in place: the caller's map stays one of them.
        for (auto& [key, each] : labels)
            each.clear();
        keptLabels = 0;
    }
    if (kept.emplace(text, label).second)
        ++keptLabels;
}
