/*
 * Builds the group view: member list and memo editor side by side, with a comment area and a
 * search bar below them. Two splitters work on the same windows and sizers that make up the
 * layout. The controllers connect the parts among themselves in initConnections, which needs the
 * windows and the controllers to exist already, and setManagers later connects them to the
 * managers outside the view. From then on the shown group lives in the member list, and the export
 * record and getShownGroup both read it from there.
 */
#include "views/GroupViewArea.h"

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "controllers/PreferenceEditorController.h"
#include "data/Group.h"
#include "editor/Editor.h"
#include "export/RtfViews.h"
#include "gui/QvExtendedLabel.h"
#include "gui/QvInvisibleSplitter.h"
#include "gui/ScrollBar.h"
#include "managers/GroupMemberManager.h"
#include "panels/CommentArea.h"
#include "panels/SearchBar.h"
#include "views/GroupCommentSelectorController.h"
#include "views/GroupMemberControllers.h"
#include "views/ViewParts.h"

#include <wx/panel.h>
#include <wx/sizer.h>

namespace {


wxPanel* newPanel(wxWindow* parent, wxWindowID id = wxID_ANY)
{
    return new wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
}

} // namespace

ViewArea* GroupViewArea::create(wxWindow* parent)
{
    // The pointer owns the view until init is done, so an exception on the way deletes it. After
    // the release the parent window owns it, as with any toolkit child.
    auto view = std::unique_ptr<GroupViewArea>(new GroupViewArea(parent));
    view->SetBackgroundColour(background);
    view->init();
    return view.release();
}

GroupViewArea::GroupViewArea(wxWindow* parent) : ViewArea(parent, view_id::GROUP), PPISupport(this) {}

GroupViewArea::~GroupViewArea()
{
    // The editor is a child window and is destroyed only by the base class, after this body, so it
    // can still be used here. This undoes followEditorPreferences from initConnections.
    if (editor)
        view_parts::leaveEditorPreferences(editor);
}

// The controllers start without windows or managers; initConnections and setManagers supply them.
void GroupViewArea::initControllers()
{
    searchBarEditorController = std::make_unique<SearchBarEditorController>();
    groupMemberGroupManagerController = std::make_unique<GroupMemberGroupManagerController>();
    groupMemberTextManagerController = std::make_unique<GroupMemberTextManagerController>();
    groupCommentSelectorController = std::make_unique<GroupCommentSelectorController>();
    groupMemberEditorController = std::make_unique<GroupMemberEditorController>();
}

void GroupViewArea::initElements()
{
    data.label = PreferenceManager::texts().getString(EDITOR_MODE_LABEL_06).ToStdWstring();

    contentPanel = newPanel(this, contentPanelId);
    commentPanel = newPanel(this);
    contentPanel->SetBackgroundColour(*wxWHITE);
    commentPanel->SetBackgroundColour(background);
    memoPanel = newPanel(contentPanel);
    // Copies the colour, so the content panel must have been given its own before.
    memoPanel->SetBackgroundColour(contentPanel->GetBackgroundColour());

    editor = new Editor(memoPanel, editorId);
    // The memo boxes line up with the heading: they reach 24 left of the
    // text, which starts 38 + 24 in.
    editor->setPaddingLeft(38 + 24);
    editor->setPaddingTop(15);
    editor->setMemoBoxMarginX(24);
    editor->setHandleSize(15);
    groupMemberManager = GroupMemberManager::create(contentPanel, GroupMemberManager::windowId);
    searchBar = new SearchBar(commentPanel);
    commentArea = new CommentArea(commentPanel, wxID_ANY);

    // The member row: the list beside the memos, 38 to 62.
    auto* rows = new wxBoxSizer(wxVERTICAL);
    addSpacer(rows, BaseSize<int>(32).setStyle0(24));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    addSpacer(row, BaseSize<int>(30).setStyle0(24));
    // The weights 38 and 62 add up to 100, so they read as percentages of the width left between
    // the spacers.
    row->Add(groupMemberManager, 38, wxEXPAND);

    auto* memoSizer = new wxBoxSizer(wxVERTICAL);
    heading = new QvExtendedLabel(memoPanel, PreferenceManager::texts().getString("COMMENTS"));
    heading->setFontKind(12);
    heading->SetBackgroundColour(editor->GetBackgroundColour());
    // The same 38 at which the memo boxes begin: text at 62 less the 24 they reach to the left.
    setBorder(memoSizer->Add(heading, 0, wxEXPAND | wxLEFT, 0), 38);
    addSpacer(memoSizer, BaseSize<int>(24).setStyle0(16));
    memoSizer->Add(editor, 1, wxEXPAND);
    memoPanel->SetSizer(memoSizer);

    row->Add(memoPanel, 62, wxEXPAND);
    // The scroll bar stands inside the right margin. With a bar 10 wide, a margin of 30 leaves a
    // spacer of 20, and the text keeps the same distance on both sides.
    addSpacer(row, BaseSize<int>(30).setStyle0(24) - editor->getScrollBar()->getThickness());
    rows->Add(row, 1, wxEXPAND);
    addSpacer(rows, BaseSize<int>(32).setStyle0(24));
    contentPanel->SetSizer(rows);

    auto* commentSizer = new wxBoxSizer(wxVERTICAL);
    addSpacer(commentSizer, 10);
    commentSizer->Add(commentArea, 1, wxEXPAND);
    commentSizer->Add(searchBar, 0, wxEXPAND);
    commentPanel->SetSizer(commentSizer);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Weight 1 gives the content panel all spare height, while the comment panel with 0 keeps its
    // own.
    sizer->Add(contentPanel, 1, wxEXPAND);
    sizer->Add(commentPanel, 0, wxEXPAND);
    SetSizer(sizer);

    mainSplitter = std::make_unique<QvInvisibleSplitter>(wxHORIZONTAL, true);
    mainSplitter->addFirstWindow(contentPanel);
    mainSplitter->addSecondWindow(commentPanel);
    mainSplitter->addLayoutSizer(sizer);
    mainSplitter->setFirstGrip(0);
    mainSplitter->setSecondGrip(8);
    mainSplitter->setSecondMinimum(10, false);
    // Both splitters start switched off and follow the view's setActive.
    mainSplitter->setActive(false);
    mainSplitter->setFreezeWindowId(view_id::VIEW_PANEL_AREA);
    // Room for the comment selector's rows and the editor's first lines:
    // 4 borders, 3 rows of 44 (32), 2 gaps of 32 (24) and 8.
    mainSplitter->setSecondInitialSize(BaseSize<int>(212).setStyle0(156));

    memberSplitter = std::make_unique<QvInvisibleSplitter>(wxVERTICAL, true);
    memberSplitter->addFirstWindow(groupMemberManager);
    memberSplitter->addSecondWindow(memoPanel);
    // The outer sizer of the content panel is given, although the two windows sit deeper, in the
    // row and in the row's direct child.
    memberSplitter->addLayoutSizer(rows);
    memberSplitter->addBufferedWindow(contentPanel);
    memberSplitter->setFirstGrip(4);
    memberSplitter->setSecondGrip(4);
    memberSplitter->setFirstMinimum(150, false);
    memberSplitter->setSecondMinimum(200, false);
    memberSplitter->setActive(false);
    memberSplitter->setFreezeWindowId(contentPanelId);
}

void GroupViewArea::initConnections()
{
    // The memo editor and the comment area's editor share this one search bar.
    searchBarEditorController->addEditor(editor);
    searchBarEditorController->setSearchBar(searchBar);
    searchBarEditorController->addEditor(commentArea->getEditor());
    // The member list's handlers, in the order they must run: the group
    // manager hears of an activation before the text manager, and the text
    // manager follows a new group before the editor reloads.
    groupMemberGroupManagerController->setGroupMemberManager(groupMemberManager);
    groupMemberTextManagerController->setGroupMemberManager(groupMemberManager);
    groupCommentSelectorController->setCommentSelector(commentArea->getCommentSelector());
    groupMemberEditorController->setGroupMemberManager(groupMemberManager);
    // Also applies the controller's option bits, before the editor starts to follow the
    // preferences.
    groupMemberEditorController->setEditor(editor);
    view_parts::followEditorPreferences(editor);
}

// The group manager serves two controllers, the member list's and the comment selector's. Each
// setter accepts null, but the controllers themselves must have been created.
void GroupViewArea::setManagers(GroupManager* groupManager, TextManagerLink* textManager)
{
    groupMemberGroupManagerController->setGroupManager(groupManager);
    groupMemberTextManagerController->setTextManager(textManager);
    groupCommentSelectorController->setGroupManager(groupManager);
}

void GroupViewArea::postInit()
{
    // Sizers skip hidden windows, so the search bar takes no room in the layout below.
    searchBar->Hide();
    defaultFocusWindow = editor;
    rescale();
    mainSplitter->rescale();
    memberSplitter->rescale();
    // Comes last, so that it works with the sizes the rescaling has set.
    Layout();
}

void GroupViewArea::setActive(bool active)
{
    mainSplitter->setActive(active);
    memberSplitter->setActive(active);
    editor->setActive(active);
    groupMemberManager->setActive(active);
    // Only an activation moves the focus; a view being switched off must not draw it back to
    // itself.
    if (active)
        editor->SetFocus();
}

void GroupViewArea::reset()
{
    commentArea->reset();
    // Clears the memos directly instead of relying on the list to report a change.
    editor->clear();
    groupMemberManager->setData(GroupMemberManagerData{});
}

std::unique_ptr<RTFExportData> GroupViewArea::getRTFExportData()
{
    auto record = std::make_unique<RTFExportData>();
    record->viewType = GetId();
    // Handed on as the weak reference the list holds, so a reader must lock it and allow for a
    // group that is gone.
    record->group = groupMemberManager->getData().group;
    return record;
}

std::shared_ptr<Group> GroupViewArea::getShownGroup() const
{
    // Null when no group is shown or the shown one no longer exists.
    return groupMemberManager->getData().group.lock();
}
