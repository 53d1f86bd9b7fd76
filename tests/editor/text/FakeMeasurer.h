// A measurer with exact numbers: every character is 10 pixels wide (12 in
// bold) times the scale, truncated, and 16 pixels high; "fi" set together is
// 2 pixels narrower than its letters, so kerning shows. It counts what it
// measures.
#pragma once

#include "editor/text/TextMeasurer.h"

#include <wx/font.h>

#include <vector>

class FakeMeasurer : public TextMeasurer {
public:
    static constexpr int HEIGHT = 16;

    void setFont(const MeasureFont& value) override { font = value; }
    wxSize textExtent(const wxString& text) override
    {
        measured.push_back(text);
        int width = static_cast<int>(text.length()) * charWidth();
        for (size_t at = text.find(L"fi"); at != wxString::npos; at = text.find(L"fi", at + 1))
            width -= 2;
        return wxSize(width, HEIGHT);
    }
    int charHeight() override { return HEIGHT; }
    int charWidth() override
    {
        const int base = font.styleFlags.value_or(0) & 1 ? 12 : 10;
        return static_cast<int>(base * font.scale);
    }
    WrappedLabel wrapLabel(const wxString& text, int width, double scale) override
    {
        WrappedLabel label;
        label.charWidth = static_cast<int>(8 * scale);
        label.charHeight = 14;
        const int perLine = std::max(1, width / label.charWidth);
        for (size_t at = 0; at < text.length(); at += static_cast<size_t>(perLine))
            label.lines.push_back(text.Mid(at, static_cast<size_t>(perLine)));
        int widest = 0;
        for (const auto& line : label.lines)
            widest = std::max(widest, static_cast<int>(line.length()) * label.charWidth);
        label.size = wxSize(widest, static_cast<int>(label.lines.size()) * label.charHeight);
        return label;
    }

    MeasureFont font;
    std::vector<wxString> measured;
};

// Fonts only stand for their identity in the headless layout: the address is
// compared and handed on, never read, so no font of the toolkit is made.
inline const wxFont* testFont()
{
    alignas(16) static const unsigned char identity[64] = {};
    return reinterpret_cast<const wxFont*>(identity);
}
