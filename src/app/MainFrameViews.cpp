// The parts of the main window that show and play a text: the views with
// their selector and controllers, and the media player, which the media
// hotkeys and the editors' playback requests reach.
#include "app/MainFrame.h"
#include "app/MainFrameViewControllers.h"

#include "app/ShellContext.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/ToolBarEditorController.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "gui/MediaPlayer.h"
#include "gui/QvInvisibleSplitter.h"
#include "panels/CommentArea.h"
#include "panels/CommentSelector.h"
#include "panels/SearchBar.h"
#include "controllers/FilterManagerLinks.h"
#include "editor/text/Block.h"
#include "filters/data/SingleFilter.h"
#include "managers/GroupManager.h"
#include "textmanager/TextManager.h"
#include "views/GroupViewArea.h"
#include "views/ManagerViewSelectorControllers.h"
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
    explicit PlayerTransport(MediaPlayer* player) : player(player) {}
    // Goes with the window, before the player: nobody reaches the player after.
    ~PlayerTransport() override
    {
        if (MainFrame::mediaPlayer == this)
            MainFrame::mediaPlayer = nullptr;
        PlaybackEditorController* playback = PlaybackEditorController::getInstance();
        if (playback->getMediaPlayer() == player)
            playback->setMediaPlayer(nullptr);
    }
    void seekForward() override { player->seekForward(); }
    void seekBackward() override { player->seekBackward(); }
    void stop() override { player->stop(); }

private:
    MediaPlayer* player;
};

namespace {

} // namespace

void MainFrame::createMediaPlayer()
{
    // It shows no picture of its own: a transcript's recording is heard, and
    // the player stays out of the sizers at no size.
    const auto& mediaControlFactory = ShellContext::provided(&ShellContext::mediaControlFactory);
    player = mediaControlFactory ? new MediaPlayer(mainPanel, mediaControlFactory(mainPanel))
                                 : new MediaPlayer(mainPanel, MediaPlayer::BackEnd::OnFirstLoad);
    player->SetSize(0, 0);
    player->Hide();
    playerTransport = std::make_shared<PlayerTransport>(player);
    mediaPlayer = playerTransport.get();
}

void MainFrame::createViews()
{
    viewSelector = new ViewSelector(viewPanel, view_id::VIEW_SELECTOR);
    viewPanelArea = ViewPanelArea::create(viewPanel);
    viewControllers = std::make_unique<ViewControllers>(textManager, toolBar, verticalToolBar);
}

void MainFrame::connectViews()
{
    ViewControllers& views = *viewControllers;
    views.viewSwitch.setViewSelector(viewSelector);
    views.viewSwitch.setViewPanelArea(viewPanelArea);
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
    views.groupModes.setGroupManager(dynamic_cast<GroupManager*>(getGroupManager()));
    views.codeModes.setViewSelector(viewSelector);
    views.codeModes.setCodeManager(codeManager);
    views.searchStatus.setStatusCtrl(statusCtrl);
    views.searchStatus.setViewSelector(viewSelector);
    if (auto* search = dynamic_cast<SearchFilterProvider*>(viewPanelArea->getViewArea(view_id::SEARCH)))
        views.searchStatus.setSearchFilter(search->getSearchFilter());
    views.textFilterLink = std::make_unique<TextManagerFilterLink>(textManager, TextFilterManagerController::getInstance());
    if (auto* groupView = dynamic_cast<GroupViewArea*>(viewPanelArea->getViewArea(view_id::GROUP)))
        groupView->setManagers(dynamic_cast<GroupManager*>(getGroupManager()), &views.groupViewTexts);
}

TextViewArea* MainFrame::getTextView() const
{
    return viewPanelArea ? dynamic_cast<TextViewArea*>(viewPanelArea->getViewArea(view_id::TEXT)) : nullptr;
}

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

void MainFrame::resetViews()
{
    if (!viewPanelArea)
        return;
    viewPanelArea->resetViewAreas();
    viewSelector->selectView(view_id::TEXT);
}

void MainFrame::connectHandlers()
{
    for (const int id : {192, 193})
        Bind(wxEVT_BUTTON, &MainFrame::importTexts, this, id);
    // Enter presses sent under the drop target's id end at the frame.
    Bind(wxEVT_COMMAND_ENTER, [](wxCommandEvent&) {}, fileDropPanelId);
    PlaybackEditorController::getInstance()->setMediaPlayer(player);
    toolBarLinks.push_back(ToolBarEditorController::getInstance()->registerEditor(getTextViewEditor()));
}

void MainFrame::showText(const std::shared_ptr<Text>& text)
{
    TextViewArea* view = getTextView();
    if (!view)
        return;
    if (!text) {
        view->getSingleFilter()->reset();
        return;
    }
    FilterData shown;
    shown.setTexts(std::vector<std::shared_ptr<Text>>{text});
    view->getSingleFilter()->setData(shown);
}

std::shared_ptr<Text> MainFrame::getShownText() const
{
    Editor* editor = getTextViewEditor();
    Block* first = editor ? editor->getFirstBlock() : nullptr;
    return first ? std::dynamic_pointer_cast<Text>(first->getDocument()) : nullptr;
}
