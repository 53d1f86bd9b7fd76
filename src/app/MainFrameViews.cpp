// The parts of the main window that show and play a text: the text view's
// editor in the view area and the media player, which the media hotkeys and
// the editors' playback requests reach.
#include "app/MainFrame.h"

#include "controllers/PlaybackEditorController.h"
#include "controllers/ToolBarEditorController.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "gui/MediaPlayer.h"
#include "gui/QvInvisibleSplitter.h"
#include "panels/CommentArea.h"
#include "panels/CommentSelector.h"
#include "panels/SearchBar.h"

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

MainFrame::MediaControlFactory& mediaControlFactory()
{
    static MainFrame::MediaControlFactory factory;
    return factory;
}

} // namespace

void MainFrame::setMediaControlFactory(MediaControlFactory factory)
{
    mediaControlFactory() = std::move(factory);
}

void MainFrame::createMediaPlayer()
{
    // It shows no picture of its own: a transcript's recording is heard, and
    // the player stays out of the sizers at no size.
    player = mediaControlFactory() ? new MediaPlayer(mainPanel, mediaControlFactory()(mainPanel))
                                   : new MediaPlayer(mainPanel, MediaPlayer::BackEnd::OnFirstLoad);
    player->SetSize(0, 0);
    player->Hide();
    playerTransport = std::make_shared<PlayerTransport>(player);
    mediaPlayer = playerTransport.get();
}

void MainFrame::createTextView()
{
    auto* area = new wxPanel(viewPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel");
    area->SetBackgroundColour(*wxWHITE);
    textViewEditor = new Editor(area, wxID_ANY);
    // Under the text, the comment area with the memos of the text shown;
    // the border between them can be dragged.
    textViewCommentArea = new CommentArea(area, wxID_ANY);
    textViewCommentArea->SetMinSize(wxSize(-1, 200));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(textViewEditor, 1, wxEXPAND, 0);
    sizer->Add(textViewCommentArea, 0, wxEXPAND, 0);
    textViewSearchBar = new SearchBar(area);
    sizer->Add(textViewSearchBar, 0, wxEXPAND, 0);
    area->SetSizer(sizer);
    textViewSearchController = std::make_unique<SearchBarEditorController>();
    textViewSearchController->addEditor(textViewEditor);
    textViewSearchController->setSearchBar(textViewSearchBar);
    textViewSearchController->addEditor(textViewCommentArea->getEditor());
    textViewSearchBar->Show(false);
    // The text view is the view shown first: its bar answers the search key.
    textViewSearchBar->setActive(true);
    textViewSplitter = std::make_unique<QvInvisibleSplitter>(wxVERTICAL, true);
    textViewSplitter->addFirstWindow(textViewEditor);
    textViewSplitter->addSecondWindow(textViewCommentArea);
    textViewSplitter->addLayoutSizer(sizer);
    textViewSplitter->setFirstGrip(5);
    textViewSplitter->setSecondGrip(5);
    textViewSplitter->setFirstMinimum(100, false);
    textViewSplitter->setSecondMinimum(BaseSize<int>(120).setStyle0(90), false);
    textViewSplitter->setActive(true);
    viewPanelArea = area;
}

void MainFrame::connectHandlers()
{
    for (const int id : {192, 193})
        Bind(wxEVT_BUTTON, &MainFrame::importTexts, this, id);
    // Enter presses sent under the drop target's id end at the frame.
    Bind(wxEVT_COMMAND_ENTER, [](wxCommandEvent&) {}, fileDropPanelId);
    PlaybackEditorController::getInstance()->setMediaPlayer(player);
    toolBarLinks.push_back(ToolBarEditorController::getInstance()->registerEditor(textViewEditor));
}

void MainFrame::showText(const std::shared_ptr<Text>& text)
{
    EditorData shown;
    if (text)
        shown.ranges.emplace_back(text, Range(0, text->getLength()));
    textViewEditor->setData(shown);
    textViewEditor->relayout(false, L"");
    textViewEditor->Refresh();
    // The comment area offers the memo of the text shown.
    CommentSelectorData offered;
    if (text)
        offered.entities.emplace_back(text);
    textViewCommentArea->getCommentSelector()->setData(offered);
}

std::shared_ptr<Text> MainFrame::getShownText() const
{
    const EditorData shown = textViewEditor->getData();
    if (shown.ranges.empty())
        return nullptr;
    return std::dynamic_pointer_cast<Text>(shown.ranges.front().getDocument());
}
