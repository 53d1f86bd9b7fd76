/*
 * Starts media playback from a text, either at a clicked timestamp or at a time estimated for the
 * caret. Editors report activation and timestamp clicks through signals; the playback hotkeys
 * arrive through the global key catcher and act on the editor activated last. Both ways pass
 * through ensureMediaAvailable, which may let the user pick another file, before the player gets a
 * path and a start in milliseconds.
 */
#include "controllers/PlaybackEditorController.h"

#include "base/ActionTable.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "base/PreferenceManager.h"
#include "data/Range.h"
#include "data/Text.h"
#include "gui/DrawingUtils.h"
#include "gui/MediaPlayer.h"
#include "gui/MessageDlg.h"

#include <wx/filename.h>

#include <algorithm>

namespace {

// Words played before the caret, so the sentence is heard from its start.
constexpr int leadWords = 4;

bool isPlayable(const wxString& path)
{
    return !path.empty() && wxFileName::FileExists(path) && wxFileName::IsFileReadable(path);
}

} // namespace

PlaybackEditorController* PlaybackEditorController::getInstance()
{
    // Allocated once and never deleted, so the catcher registered in the constructor stays valid
    // until the program ends.
    static PlaybackEditorController* instance = new PlaybackEditorController();
    return instance;
}

PlaybackEditorController::PlaybackEditorController()
{
    GlobalEventCatcher::registerCatcher(this, wxEVT_KEY_DOWN, false);
}

void PlaybackEditorController::addEditor(PlaybackEditor* editor)
{
    EditorActionObserveable& actions = editor->getEditorActions();
    actions.connect(EditorAction::ACTIVE, &PlaybackEditorController::onEditorActive, this);
    actions.connect(EditorAction::TIMESTAMP_CLICKED, &PlaybackEditorController::onTimestampClicked, this);
}

PlaybackEditor* PlaybackEditorController::getCurrentEditor() const
{
    return currentWindow ? currentEditor : nullptr;
}

SlotResult PlaybackEditorController::onEditorActive(EditorActionSlotData data)
{
    if (auto* editor = data.as<PlaybackEditor>()) {
        // Set as a pair: the pointer counts only while the weak window reference is alive, which
        // getCurrentEditor checks.
        currentEditor = editor;
        currentWindow = editor->getEditorWindow();
    }
    return SlotResult::NEXT_SLOT;
}

SlotResult PlaybackEditorController::onTimestampClicked(EditorActionSlotData data)
{
    auto* editor = data.as<PlaybackEditor>();
    if (!editor || !mediaPlayer)
        return SlotResult::NEXT_SLOT;
    const std::shared_ptr<Text> text = editor->getPlaybackText();
    if (!text || !ensureMediaAvailable(editor, text))
        return SlotResult::NEXT_SLOT;
    // The path is read after the check, because ensureMediaAvailable may have given the text
    // another file.
    mediaPlayer->playAt(text->getMediaPath(), editor->getClickedTimestamp().getMilliseconds());
    return SlotResult::NEXT_SLOT;
}

bool PlaybackEditorController::catchGlobalEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_KEY_DOWN)
        return true;
    const auto& key = static_cast<const wxKeyEvent&>(event);
    // The handlers of the action table's playback rows.
    const ActionRow* row = HotkeyManager::getInstance()->findMatchingAction(key, ActionPart::playback);
    if (row == nullptr)
        return true;
    switch (row->id) {
    case command_ids::mediaPlayPause:
        // One key toggles: a playing medium is paused, otherwise playback starts from the caret.
        // The key is consumed even if there is no player or editor to act on.
        if (mediaPlayer && mediaPlayer->isPlaying()) {
            mediaPlayer->pause();
            return false;
        }
        if (mediaPlayer)
            mediaPlayer->seekBackward();
        playFromCaret();
        return false;
    case command_ids::mediaPlay:
        playFromCaret();
        return false;
    default:
        return true;
    }
}

void PlaybackEditorController::playFromCaret()
{
    PlaybackEditor* editor = getCurrentEditor();
    if (!editor || !mediaPlayer)
        return;
    // The caret's document may be something other than a Text; then nothing is played.
    const std::shared_ptr<Text> text = std::dynamic_pointer_cast<Text>(editor->getCaretDocument());
    if (!text || !ensureMediaAvailable(editor, text))
        return;
    const int start = estimatePlaybackStart(*text, editor->getCaretPosition());
    // A negative start means no timestamp follows the caret, so no speaking rate can be estimated
    // and the medium is opened without a position.
    if (start < 0)
        mediaPlayer->openAndPlay(text->getMediaPath());
    else
        mediaPlayer->playAt(text->getMediaPath(), start);
}

// Interpolates by words between the stamps around the position. With stamps at 10000 and 40000 ms,
// 20 words between them and 12 before the caret, a word takes 1500 ms; playback starts 12 - 4 = 8
// words in, at 10000 + 8 * 1500 = 22000 ms.
int PlaybackEditorController::estimatePlaybackStart(const Text& text, int position)
{
    TimestampMark before = text.getTimestampBefore(position);
    // Without an earlier stamp the start of the text counts as 0 ms.
    if (before.position < 0)
        before = TimestampMark{0, Timestamp(0)};
    const TimestampMark after = text.getTimestampAfter(position);
    if (after.position < 0)
        return -1;
    const int total = text.countWords(Range(before.position, after.position - before.position));
    const int toCaret = text.countWords(Range(before.position, position - before.position));
    // Within the first four words after a stamp the lead is 0, so playback starts at the stamp and
    // does not reach back past it.
    const int lead = std::max(0, toCaret - leadWords);
    const long long from = before.timestamp.getMilliseconds();
    // With no words between the stamps the rate is 0, which avoids the division and starts at the
    // earlier stamp.
    const long long perWord = total == 0 ? 0 : (after.timestamp.getMilliseconds() - from) / total;
    // Stamps out of order give a negative rate: still never before the earlier stamp.
    return static_cast<int>(std::max(from, from + perWord * lead));
}

// Returns true only if the text ends up with a playable file. Otherwise the user is asked, with a
// question that depends on whether the path is empty, unreadable or missing, and may choose a
// replacement.
bool PlaybackEditorController::ensureMediaAvailable(PlaybackEditor* editor, const std::shared_ptr<Text>& text)
{
    const wxString path = text->getMediaPath();
    if (isPlayable(path))
        return true;
    PreferenceManager& texts = PreferenceManager::texts();
    const wxString name = wxFileName(path).GetFullName();
    wxString question;
    if (path.empty())
        question = texts.getString("ERROR_NO_MEDIA_ASSOCIATON");
    else if (wxFileName::FileExists(path))
        question = fillFileName(texts.getString("ERROR_MEDIA_NOT_READABLE_AND_ASK_FOR_OTHER"), name);
    else
        question = fillFileName(texts.getString("ERROR_MEDIA_NOT_EXISTS_AND_ASK_FOR_OTHER"), name);
    // Happens before the question is answered, so the player loses its loaded medium even if the
    // user declines.
    if (mediaPlayer)
        mediaPlayer->unload();
    MessageDlg* dialog = MessageDlg::createYesNo(editor->getEditorWindow(), question);
    const int answer = dialog->showModal();
    dialog->Destroy();
    // Without a chooser set, a yes has the same result as a no.
    if (answer != ID_MSG_YES || !chooseMediaFile)
        return false;
    // The path is read from the text once more, so the chooser has to store the new file there; a
    // choice that cannot be played still fails.
    return chooseMediaFile(editor->getEditorWindow(), text) && isPlayable(text->getMediaPath());
}
