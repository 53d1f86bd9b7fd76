// The parts of the main window that show and play a text: the views with
// their selector and controllers, and the media player, which the media
// hotkeys and the editors' playback requests reach.
#include "app/MainFrame.h"
#include "app/MainFrameViewControllers.h"

#include "app/ShellContext.h"
#include "app/TextTool.h"
#include "base/ActionTable.h"
#include "base/PreferenceManager.h"
#include "controllers/FilterManagerLinks.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/StatusController.h"
#include "controllers/ToolBarEditorController.h"
#include "controllers/ToolBarStateControllers.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "editor/text/Block.h"
#include "filters/SearchFilter.h"
#include "filters/SummaryFilter.h"
#include "filters/data/SingleFilter.h"
#include "gui/MediaPlayer.h"
#include "gui/QvInvisibleSplitter.h"
#include "managers/GroupManager.h"
#include "panels/CommentArea.h"
#include "panels/CommentSelector.h"
#include "panels/SearchBar.h"
#include "tableview/Table.h"
#include "textmanager/TextManager.h"
#include "views/GroupViewArea.h"
#include "views/ManagerViewSelectorControllers.h"
#include "views/SearchViewArea.h"
#include "views/SelectiveViewArea.h"
#include "views/SummaryViewArea.h"
#include "views/TableViewArea.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"
#include "views/ViewSelectorControllers.h"
#include "views/ViewSelectorViewAreaController.h"

#include <wx/panel.h>
#include <wx/sizer.h>

// What the media hotkeys move: this window's player, while the window lives.
class MainFrame::PlayerTransport : public MediaTransport {
public:
    // The player is borrowed: the transport forwards to it and never deletes it.
    explicit PlayerTransport(MediaPlayer* player) : player(player) {}
    // Goes with the window, before the player: nobody reaches the player after.
    ~PlayerTransport() override
    {
        // Cleared only while it still names this transport. If another window has put its own
        // transport there since, that one has to stay reachable.
        if (MainFrame::mediaPlayer == this)
            MainFrame::mediaPlayer = nullptr;
        // connectHandlers gave the player to this process-wide controller, so it is taken back
        // here under the same test: a player set later by someone else is left alone.
        PlaybackEditorController* playback = PlaybackEditorController::getInstance();
        if (playback->getMediaPlayer() == player)
            playback->setMediaPlayer(nullptr);
    }
    // The three moves go straight to the player without a null test, so the transport may only be
    // built on an existing player.
    void seekForward() override { player->seekForward(); }
    void seekBackward() override { player->seekBackward(); }
    void stop() override { player->stop(); }

private:
    MediaPlayer* player;
};

namespace {

} // namespace

// Needs mainPanel as the parent, and has to run before connectHandlers, which passes the player on
// to the playback controller.
void MainFrame::createMediaPlayer()
{
    // It shows no picture of its own: a transcript's recording is heard, and
    // the player stays out of the sizers at no size.
    const auto& mediaControlFactory = ShellContext::provided(&ShellContext::mediaControlFactory);
    // A factory in the shell context supplies the media control here and now; without one the
    // player gets the OnFirstLoad back end instead.
    player = mediaControlFactory ? new MediaPlayer(mainPanel, mediaControlFactory(mainPanel))
                                 : new MediaPlayer(mainPanel, MediaPlayer::BackEnd::OnFirstLoad);
    player->SetSize(0, 0);
    player->Hide();
    // A missing media module is said where the user is working, not in a dialog.
    player->setUnavailablePresenter([](const wxString&) {
        // The message handed to the presenter is ignored; the user reads the program's own text
        // for this key.
        StatusController::getInstance().setStatusText(PreferenceManager::texts().getString("NO_MEDIA_PLAYBACK").ToStdWstring());
    });
    // The window owns the transport through playerTransport, while the static mediaPlayer is a
    // plain pointer to it. The transport's destructor therefore has to clear that pointer, or the
    // hotkeys would reach a dead object.
    playerTransport = std::make_shared<PlayerTransport>(player);
    mediaPlayer = playerTransport.get();
}

// Builds the three things connectViews wires together, so it has to run first. The selector is set
// before the panel area, which lets resetViews test the panel area alone.
void MainFrame::createViews()
{
    viewSelector = new ViewSelector(viewPanel, view_id::VIEW_SELECTOR);
    viewPanelArea = ViewPanelArea::create(viewPanel);
    // The controllers receive the text manager and both tool bars here, so those pointers must
    // already have their final values.
    viewControllers = std::make_unique<ViewControllers>(this, textManager, toolBar, verticalToolBar);
}

// Dereferences the view controllers and the panel area without a test, so it is only valid after
// createViews. It hands the same selector to each controller that follows the current view, so
// that they agree on which view is shown.
void MainFrame::connectViews()
{
    ViewControllers& views = *viewControllers;
    views.viewSwitch.setViewSelector(viewSelector);
    views.viewSwitch.setViewPanelArea(viewPanelArea);
    // An empty view's keys go to the tool bar.
    views.viewSwitch.setKeyboardHome([this] { SetFocus(); });
    views.toolBarViewIds.addToolBar(&views.horizontalBar);
    views.toolBarViewIds.addToolBar(&views.verticalBar);
    views.toolBarViewIds.setViewSelector(viewSelector);
    views.xhtmlEntry.addToolBar(&views.horizontalBar);
    views.xhtmlEntry.addToolBar(&views.verticalBar);
    views.xhtmlEntry.setViewSelector(viewSelector);
    views.xhtmlEntry.setTextManager(&views.textList);
    views.textListModes.setViewSelector(viewSelector);
    views.textListModes.setTextManager(&views.textList);
    views.groupModes.setViewSelector(viewSelector);
    // The cast gives null if the manager is of another type, and that null is passed on as it is.
    views.groupModes.setGroupManager(dynamic_cast<GroupManager*>(getGroupManager()));
    views.codeModes.setViewSelector(viewSelector);
    views.codeModes.setCodeManager(codeManager);
    views.searchStatus.setStatusCtrl(statusCtrl);
    views.searchStatus.setViewSelector(viewSelector);
    // The cast also covers a missing area: a null from getViewArea stays null, and the status then
    // gets no search filter.
    if (auto* search = dynamic_cast<SearchFilterProvider*>(viewPanelArea->getViewArea(view_id::SEARCH)))
        views.searchStatus.setSearchFilter(search->getSearchFilter());
    // A long search tells its progress on this window's status line.
    if (auto* search = dynamic_cast<SearchViewArea*>(viewPanelArea->getViewArea(view_id::SEARCH)))
        search->setSearchProgress(&getSearchProgress());
    // The link is owned by the view controllers and ends with them, although the filter controller
    // it joins to the text manager is process-wide.
    views.textFilterLink = std::make_unique<TextManagerFilterLink>(textManager, TextFilterManagerController::getInstance());
    auto* groups = dynamic_cast<GroupManager*>(getGroupManager());
    // Only the view is tested here; groups may still be null when it is handed over.
    if (auto* groupView = dynamic_cast<GroupViewArea*>(viewPanelArea->getViewArea(view_id::GROUP)))
        groupView->setManagers(groups, &views.groupViewTexts);
    connectViewsToToolBars();
}

// Null before createViews has run, or when the area under the TEXT id is of another type. The
// accessors below pass that null on, so their callers have to test for it.
TextViewArea* MainFrame::getTextView() const
{
    return viewPanelArea ? dynamic_cast<TextViewArea*>(viewPanelArea->getViewArea(view_id::TEXT)) : nullptr;
}

// -1 stands for a window that has no selector yet.
int MainFrame::getCurrentViewId() const
{
    return viewSelector ? viewSelector->getCurrentViewId() : -1;
}

Editor* MainFrame::getTextViewEditor() const
{
    TextViewArea* view = getTextView();
    return view ? view->getEditor() : nullptr;
}

SearchBar* MainFrame::getTextViewSearchBar() const
{
    TextViewArea* view = getTextView();
    return view ? view->getSearchBar() : nullptr;
}

// Does nothing before the views exist. One test is enough for both pointers, because createViews
// sets the selector before the panel area.
void MainFrame::resetViews()
{
    if (!viewPanelArea)
        return;
    // The areas are emptied first and the text view is selected afterwards, so the switch lands on
    // a view that has already been reset.
    viewPanelArea->resetViewAreas();
    viewSelector->selectView(view_id::TEXT);
}

// The export entry follows each view's filters; the memo switches reach every
// view's editors.
void MainFrame::connectViewsToToolBars()
{
    ViewControllers& views = *viewControllers;
    ToolBarExportViewController* exports = ToolBarExportViewController::getInstance();
    ToolBarEditorController* memos = ToolBarEditorController::getInstance();
    // Both controllers are process-wide, while the editors and filters belong to this window. What
    // they return for each link is therefore kept in toolBarLinks, with the window's own view
    // controllers.
    std::vector<Subscription>& links = views.toolBarLinks;
    links.push_back(exports->setViewSelector(&views.currentView));
    if (auto* groups = dynamic_cast<GroupManager*>(getGroupManager()))
        links.push_back(exports->setGroupManager(groups));
    // An area that is missing or of another type makes the cast below null, and just that view's
    // links are left out.
    const auto view = [this](int id) { return viewPanelArea->getViewArea(id); };
    if (auto* text = dynamic_cast<TextViewArea*>(view(view_id::TEXT))) {
        links.push_back(exports->setTextFilter(text->getSingleFilter()));
        links.push_back(memos->registerEditor(text->getEditor()));
    }
    if (auto* selective = dynamic_cast<SelectiveViewArea*>(view(view_id::SELECTIVE))) {
        // Without a group creator only this link is skipped; the export and memo links of the two
        // halves are made all the same.
        if (groupCreator)
            views.groupCreatorLink.connect(groupCreator.get(), selective->getFilterA(), selective->getFilterB(),
                                           viewSelector);
        links.push_back(exports->addSelectiveFilter(selective->getFilterA()));
        links.push_back(exports->addSelectiveFilter(selective->getFilterB()));
        links.push_back(memos->registerEditor(selective->getEditorA()));
        links.push_back(memos->registerEditor(selective->getEditorB()));
    }
    // The group view adds its editor only: the export side got its groups from the group manager
    // above.
    if (auto* group = dynamic_cast<GroupViewArea*>(view(view_id::GROUP)))
        links.push_back(memos->registerEditor(group->getEditor()));
    if (auto* summary = dynamic_cast<SummaryViewArea*>(view(view_id::SUMMARY))) {
        links.push_back(exports->setSummaryFilter(summary->getSummaryFilter()));
        links.push_back(memos->registerEditor(summary->getEditor()));
    }
    if (auto* search = dynamic_cast<SearchViewArea*>(view(view_id::SEARCH))) {
        links.push_back(exports->setSearchFilter(search->getSearchFilter()));
        links.push_back(memos->registerEditor(search->getEditor()));
    }
    // The table view registers no editor for the memos. The export needs both of its tables and
    // the selector that tells which sub view is meant.
    if (auto* table = dynamic_cast<TableViewArea*>(view(view_id::TABLE))) {
        links.push_back(exports->setTextTableFilter(table->getTextsTable()));
        links.push_back(exports->setCodeTableFilter(table->getCodesTable()));
        links.push_back(exports->setTableSelector(table->getSubViewSelector()));
    }
}

// The handlers read textTool when a button is pressed, not when they are bound. The player is
// different: its pointer is copied below, so createMediaPlayer must have run.
void MainFrame::connectHandlers()
{
    // The text manager's plus menu.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { textTool->addNewText(); }, command_ids::newText);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { textTool->chooseAndImportTexts(); }, command_ids::importTexts);
    // Enter presses sent under the drop target's id end at the frame.
    Bind(wxEVT_COMMAND_ENTER, [](wxCommandEvent&) {}, fileDropPanelId);
    // The counterpart is in the destructor of PlayerTransport, which sets the controller back to
    // null.
    PlaybackEditorController::getInstance()->setMediaPlayer(player);
}

// Shows a text by setting the text view's filter to it; the view is not switched, so another view
// may stay in front.
void MainFrame::showText(const std::shared_ptr<Text>& text)
{
    TextViewArea* view = getTextView();
    if (!view)
        return;
    // A null text empties the view instead of leaving the previous text in it.
    if (!text) {
        view->getSingleFilter()->reset();
        return;
    }
    // The filter takes a list, so one text becomes a list of one and replaces the data set before.
    FilterData shown;
    shown.setTexts(std::vector<std::shared_ptr<Text>>{text});
    view->getSingleFilter()->setData(shown);
}

// Reads the answer back from the editor instead of a stored field: the document of the first block
// is the shown text. The result is null without a view, without blocks, or when that document is
// not a Text.
std::shared_ptr<Text> MainFrame::getShownText() const
{
    Editor* editor = getTextViewEditor();
    Block* first = editor ? editor->getFirstBlock() : nullptr;
    return first ? std::dynamic_pointer_cast<Text>(first->getDocument()) : nullptr;
}
