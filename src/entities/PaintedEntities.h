// The painted elements of the model's entities: a code (with its colour bar),
// a text, a group and a passage, each showing its entity's label.
#pragma once

#include "gui/PaintedEntity.h"

#include <memory>

class Code;
class DocRange;
class Group;
class Text;

// A code, with a colour bar at the left; its tool tip is the code's path.
class PaintedCode : public PaintedEntity {
public:
    PaintedCode(double scale, const int& elementStyle, std::weak_ptr<Code> code, bool removable);
    ~PaintedCode() override;

    const std::weak_ptr<Code>& getCode() const { return code; }
    const PaintedScope* getColourScope() const { return colourScope; }

    void createScopes() override;
    void bindScopes() override;
    wxString getLabel() const override;
    // The label starts after the colour bar.
    wxSize calcSize(wxDC* dc) override;
    void draw() override;
    // Over the remove button its tool tip; elsewhere on the element the code's
    // path shortened to 60 characters; empty once the code is gone.
    wxString getToolTip(const wxPoint& position) const override;

    // The length the path in the tool tip is shortened to.
    static constexpr unsigned toolTipPathLength = 60;

protected:
    // Fills the colour bar with the code's colour, read at every drawing.
    virtual void drawColourBar();
    PaintedScope* colourBarScope() { return colourScope; }

private:
    std::weak_ptr<Code> code;
    PaintedScope* colourScope = nullptr;
};

class PaintedText : public PaintedEntity {
public:
    PaintedText(double scale, const int& elementStyle, std::weak_ptr<Text> text, bool removable);
    ~PaintedText() override;
    const std::weak_ptr<Text>& getText() const { return text; }
    // The text's title.
    wxString getLabel() const override;

private:
    std::weak_ptr<Text> text;
};

class PaintedGroup : public PaintedEntity {
public:
    PaintedGroup(double scale, const int& elementStyle, std::weak_ptr<Group> group, bool removable);
    ~PaintedGroup() override;
    const std::weak_ptr<Group>& getGroup() const { return group; }
    wxString getLabel() const override;

private:
    std::weak_ptr<Group> group;
};

// A passage of a document; the element keeps the document alive.
class PaintedDocRange : public PaintedEntity {
public:
    PaintedDocRange(double scale, const int& elementStyle, const DocRange& range, bool removable);
    ~PaintedDocRange() override;
    const DocRange& getDocRange() const { return *range; }
    // The passage's location in its document; empty for an invalid range.
    wxString getLabel() const override;

private:
    std::unique_ptr<DocRange> range;
};
