// A code set on its side for a narrow, tall cell, the head of a cross-table
// column: the name runs upwards from above the colour bar along the bottom
// edge, the remove button sits at the top. Hover, the remove button, the
// colour bar's painting and the tool tips are the code element's.
#pragma once

#include "entities/PaintedEntities.h"

class VerticalPaintedCode : public PaintedCode {
public:
    VerticalPaintedCode(double scale, const int& elementStyle, std::weak_ptr<Code> code, bool removable);

    void createScopes() override;
    void bindScopes() override;
    wxSize calcSize(wxDC* dc) override;

    // The name as last drawn, shortened to the text scope's height.
    const wxString& getShownLabel() const { return lastShortened().label; }
    // Where the text starts: its left edge and its bottom (the rotated text's
    // origin), in the element's coordinates.
    wxPoint getTextOrigin() const;

protected:
    void drawLabel(wxDC& dc, const wxPoint& offset) override;

private:
    // The distance from the top of the colour bar to the start of the text.
    int* labelGap = nullptr;
};