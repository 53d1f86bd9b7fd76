// The group view: on the left the member list of the group chosen in the
// group manager, on the right under the heading "Comments" an editor with the
// members' memos, and at the bottom the comment area with its search bar. Two
// invisible splitters move the border between list and memos and the one
// above the comment area. The view computes no content: its controllers carry
// the group manager's choice into the list, the list's texts into the text
// manager's selection, and the members' memos into the editor.
#pragma once

#include "gui/PPISupport.h"
#include "views/ViewArea.h"

#include <memory>

class CommentArea;
class Editor;
class Group;
class GroupCommentSelectorController;
class GroupManager;
class GroupMemberEditorController;
class GroupMemberGroupManagerController;
class GroupMemberManager;
class GroupMemberTextManagerController;
class QvExtendedLabel;
class QvInvisibleSplitter;
class SearchBar;
class SearchBarEditorController;
class TextManagerLink;
class wxPanel;

class GroupViewArea : public ViewArea, public ViewRTFExportable, public PPISupport {
public:
    static constexpr int editorId = 286;
    static constexpr int contentPanelId = 183;
    inline static const wxColour background{71, 71, 71};

    // The view with its elements, controllers and connections, ready to show.
    static ViewArea* create(wxWindow* parent);
    ~GroupViewArea() override;

    // The main window's group manager and text manager, once both exist: the
    // list follows the one and selects in the other. Neither is owned; both
    // must outlive the view or be handed in as null first.
    void setManagers(GroupManager* groupManager, TextManagerLink* textManager);

    void setActive(bool active) override;
    void reset() override;
    // Holds the group shown (an expired reference when it was deleted); no
    // editor, comments, codes or texts.
    std::unique_ptr<RTFExportData> getRTFExportData() override;
    // The group the member list shows, for the Word export of the view.
    std::shared_ptr<Group> getShownGroup() const;

    Editor* getEditor() const { return editor; }
    GroupMemberManager* getGroupMemberManager() const { return groupMemberManager; }
    CommentArea* getCommentArea() const { return commentArea; }
    SearchBar* getSearchBar() const { return searchBar; }
    wxPanel* getContentPanel() const { return contentPanel; }
    wxPanel* getMemoPanel() const { return memoPanel; }
    wxPanel* getCommentPanel() const { return commentPanel; }
    QvExtendedLabel* getHeading() const { return heading; }
    QvInvisibleSplitter* getMainSplitter() const { return mainSplitter.get(); }
    QvInvisibleSplitter* getMemberSplitter() const { return memberSplitter.get(); }

protected:
    void initControllers() override;
    void initElements() override;
    void initConnections() override;
    void postInit() override;

private:
    explicit GroupViewArea(wxWindow* parent);

    Editor* editor = nullptr;
    GroupMemberManager* groupMemberManager = nullptr;
    SearchBar* searchBar = nullptr;
    CommentArea* commentArea = nullptr;
    // Kept for the tests and the gallery, which look at them.
    wxPanel* contentPanel = nullptr;
    wxPanel* memoPanel = nullptr;
    wxPanel* commentPanel = nullptr;
    QvExtendedLabel* heading = nullptr;
    std::unique_ptr<QvInvisibleSplitter> mainSplitter;
    std::unique_ptr<QvInvisibleSplitter> memberSplitter;
    std::unique_ptr<SearchBarEditorController> searchBarEditorController;
    std::unique_ptr<GroupMemberGroupManagerController> groupMemberGroupManagerController;
    std::unique_ptr<GroupMemberTextManagerController> groupMemberTextManagerController;
    std::unique_ptr<GroupCommentSelectorController> groupCommentSelectorController;
    std::unique_ptr<GroupMemberEditorController> groupMemberEditorController;
};
