// The drop marker of the code tree: a thin panel between two rows with a
// light bar that starts at the indentation of the level where a dragged code
// would land. It carries the place of the drop (the new parent and the
// position among its children); the code manager does all the deciding.
#pragma once

#include <wx/panel.h>

#include <memory>

class Code;

class CodeLabelReceiver : public wxPanel {
public:
    static constexpr int windowId = 157;

    CodeLabelReceiver(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

    // Holds the target strongly until the next setTarget; repaints.
    void setTarget(std::shared_ptr<Code> code, int index);
    const std::shared_ptr<Code>& getTarget() const { return targetCode; }
    int getTargetIndex() const { return targetIndex; }
    void setIndentOffset(int value) { indentOffset = value; }
    void setIndentStep(int value) { indentStep = value; }
    // Where the bar starts for the current target; -1 without one.
    int getBarStart() const;

    // Paints the marker into the DC at the size.
    void paint(wxDC& dc, wxSize size) const;

private:
    void onPaint(wxPaintEvent& event);

    std::shared_ptr<Code> targetCode;
    int targetIndex = 0;
    int indentOffset = 44;
    int indentStep = 9;
};
