// The tool popups of the entity labels: one for the labels of the text list,
// one for the code manager (with its menu of further code operations), one
// for the group manager and one per row of the code assignment dialog. The
// first three choose their layout on every attach from the drag under way,
// and follow the drags of the label they sit in.
#pragma once

#include "components/ControlSignals.h"
#include "panels/ToolPopup.h"

#include <memory>

class Code;
class CodeManager;
class Passage;
class Group;
class GroupManager;
class QvMenuPopup;
class Text;

// The popups of the text list, the code manager and the group manager: each
// attach first leaves the label it sat in, then chooses its layout from the
// drag under way, and follows the drags of its new label (BEGIN_DRAG hides
// the popup, END_DRAG shows it again, compact) until it is detached.
class FollowingToolPopup : public ToolPopup, public ActionListener {
public:
    using ToolPopup::ToolPopup;

    void attach(EntityLabel* label) override;
    void detach() override;

protected:
    // After the base attach: hides the popup or picks its layout.
    virtual void chooseLayout() = 0;

private:
    SlotResult onLabelDragStarted(ExtendedMouseActionSlotData data);
    SlotResult onLabelDragEnded(ExtendedMouseActionSlotData data);
};

class TextToolPopup : public FollowingToolPopup {
public:
    TextToolPopup(wxWindow* parent, wxWindowID id = windowId);

    void setText(const std::weak_ptr<Text>& value) { text = value; }
    const std::weak_ptr<Text>& getText() const { return text; }

protected:
    void chooseLayout() override;

private:
    std::weak_ptr<Text> text;
};

class CodeToolPopup : public FollowingToolPopup {
public:
    static constexpr int newSubcodeId = 172;
    static constexpr int clearId = 173;
    static constexpr int editId = 175;
    static constexpr int deleteId = 176;
    static constexpr int commentId = 177;
    static constexpr int fusionId = 178;
    static constexpr int menuButtonId = 164;

    CodeToolPopup(wxWindow* parent, wxWindowID id = windowId);
    ~CodeToolPopup() override;

    void setCode(const std::weak_ptr<Code>& value) { code = value; }
    const std::weak_ptr<Code>& getCode() const { return code; }
    QvMenuPopup* getMenu() const { return menu; }
    bool isMenuShown() const;

    void toggleMenu(wxCommandEvent& event);
    void updateMenuEntries();
    bool canFuse() const;

    bool catchGlobalEvent(wxEvent& event) override;

protected:
    void chooseLayout() override;

private:
    std::weak_ptr<Code> code;
    QvMenuPopup* menu = nullptr;
};

class GroupToolPopup : public FollowingToolPopup {
public:
    static constexpr int fusionId = 115;
    static constexpr int addId = 116;

    GroupToolPopup(wxWindow* parent, wxWindowID id = windowId);

    void setGroup(const std::weak_ptr<Group>& value) { group = value; }
    const std::weak_ptr<Group>& getGroup() const { return group; }

protected:
    void chooseLayout() override;

private:
    std::weak_ptr<Group> group;
};

// Never attached to a label: it stays in its row of the code assignment dialog.
class CodingToolPopup : public ToolPopup {
public:
    static constexpr int commentId = 167;
    static constexpr int deleteId = 166;

    CodingToolPopup(wxWindow* parent, wxWindowID id = windowId);

    // A coding, or the comment of the dialog's comment row.
    void setCoding(const std::shared_ptr<Passage>& value) { coding = value; }
    std::shared_ptr<Passage> getCoding() const { return coding; }

private:
    std::shared_ptr<Passage> coding;
};

// Gives the code manager and the group manager their tool popups: each is a
// child of its manager, made once, and lives as long as it.
CodeToolPopup* installCodeToolPopup(CodeManager* manager);
GroupToolPopup* installGroupToolPopup(GroupManager* manager);
