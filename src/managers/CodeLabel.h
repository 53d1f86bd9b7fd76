// The label of one code: a colour bar at the left edge in the code's colour,
// which widens under the mouse and opens the colour dialog when clicked; the
// code's name (or path); its count of codings, with the codings of hidden
// subcodes in brackets while the code is collapsed. Drag type 0.
#pragma once

#include "managers/EntityLabel.h"

#include <functional>
#include <memory>

class Code;
class ColourDlg;

class CodeLabel : public EntityLabel {
public:
    static constexpr int windowId = 156;

    CodeLabel(std::weak_ptr<Code> code, wxWindow* parent, int maxLines, int flags);
    ~CodeLabel() override;

    bool Destroy() override;

    const std::weak_ptr<Code>& getCode() const { return code; }
    // Reuses the label for another row: unmarked, recounted, not repainted.
    void setCode(std::weak_ptr<Code> value);
    // Both alive and the same object.
    bool showsCode(const std::shared_ptr<Code>& other) const;
    // Collapsing recounts; expanding only clears the flag.
    void setCollapsed(bool on);
    void setFitOnRescale(bool on) { fitOnRescale = on; }
    int getSubcodeCodings() const { return subcodeCodings; }
    // The bar as last painted or hovered (x and y stay 0).
    wxRect getColourBar() const { return colourBar; }
    ColourDlg* getColourDialog() const { return colourDialog; }

    // Gives the code the colour through one command. When some subcodes have
    // another colour than the code and than the new one, the user is asked
    // whether they take it too, over the code manager that holds the label
    // (else over the label's window).
    void setCodeColour(const std::shared_ptr<Code>& target, const wxColour& colour);

    wxString getLabelText() override;
    wxString getCountText() override;
    void recount() override;
    int getTextOffset() override;
    wxSize drawContent(wxDC& dc, bool measureOnly, wxSize size) override;
    void drawLabel() override;
    void postClick() override;
    void clearMark() override;
    void onDragStart(wxMouseEvent& event) override;
    void onDragging(wxMouseEvent& event) override;
    void onMouseEvent(wxMouseEvent& event) override;
    void dragFinished() override;
    int getDragType() override { return codeDragType; }

protected:
    void afterRescale() override;
    void onMouseLeave(wxMouseEvent& event) override;
    wxSize DoGetBestSize() const override;

private:
    void openColourDialog(wxPoint onScreen);

    int* colourBarWidth;
    int* colourBarHoverWidth;
    int* colourBarZone;
    std::weak_ptr<Code> code;
    wxRect colourBar{0, 0, 0, 10};
    ColourDlg* colourDialog = nullptr;
    int subcodeCodings = 0;
    bool hasChildren = false;
    bool fitOnRescale = false;
};
