// The text editor as the preference and playback controllers see it: the
// values of its keys reach it, its activation makes it the playback editor,
// and neither controller reaches it once it is destroyed.
#include "../dialogs/PrefTestSupport.h"

#include "base/Constants.h"
#include "GuiTest.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/PreferenceEditorController.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "gui/Fonts.h"

namespace {

using qvtest::pumpEvents;

class PreferenceController : public PreferenceEditorController {};

class EditorRegistrationTest : public ::testing::Test {
protected:
    EditorRegistrationTest() : frame(wxSize(400, 300))
    {
        editor = new Editor(frame.frame(), wxID_ANY);
        editor->SetSize(0, 0, 400, 300);
    }

    qvtest::PreferenceStores stores;
    qvtest::TestFrame frame;
    Editor* editor = nullptr;
    PreferenceManager& preferences = PreferenceManager::preferences();
};

TEST_F(EditorRegistrationTest, PreferencesReachTheEditorUntilItIsDestroyed)
{
    auto controller = std::make_unique<PreferenceController>();
    preferences.set(VISIBLE_CODINGS_IN_EDITOR, "2");
    preferences.set(TEXT_AS_MONO, "1");
    controller->addEditor(editor, VISIBLE_CODINGS_IN_EDITOR);
    controller->addEditor(editor, TEXT_AS_MONO);
    EXPECT_EQ(editor->getVisibleCodingCount(), 2);
    EXPECT_TRUE(editor->isMonospace());
    preferences.set(VISIBLE_CODINGS_IN_EDITOR, "3");
    preferences.set(TEXT_AS_MONO, "0");
    EXPECT_EQ(editor->getVisibleCodingCount(), 3);
    EXPECT_FALSE(editor->isMonospace());

    // Gone without leaving: later changes reach no freed editor (the test
    // build's address checks would fail), and a new editor is not taken
    // for the old one.
    PreferenceEditor* gone = editor;
    editor->Destroy();
    pumpEvents();
    preferences.set(VISIBLE_CODINGS_IN_EDITOR, "4");
    preferences.set(TEXT_AS_MONO, "1");
    EXPECT_FALSE(controller->hasEditor(gone, VISIBLE_CODINGS_IN_EDITOR));
    editor = new Editor(frame.frame(), wxID_ANY);
    EXPECT_FALSE(controller->hasEditor(editor, TEXT_AS_MONO));
}

TEST_F(EditorRegistrationTest, TheActivatedEditorIsThePlaybackEditorWhileItLives)
{
    PlaybackEditorController* controller = PlaybackEditorController::getInstance();
    const auto text = std::make_shared<Text>(L"Interview", std::vector<std::wstring>{L"first words", L"more"},
                                             nullptr, nullptr);
    editor->setData(EditorData{{DocRange(text, Range(0, 0))}});
    controller->addEditor(editor);
    editor->setCaret(14, text.get());
    editor->setActive(true);
    ASSERT_EQ(controller->getCurrentEditor(), static_cast<PlaybackEditor*>(editor));
    EXPECT_EQ(editor->getPlaybackText(), text);
    EXPECT_EQ(editor->getCaretDocument(), text);
    EXPECT_EQ(editor->getCaretPosition(), 14);
    EXPECT_EQ(&editor->getEditorActions(), static_cast<EditorActionObserveable*>(editor));

    editor->Destroy();
    pumpEvents();
    EXPECT_EQ(controller->getCurrentEditor(), nullptr);
}

} // namespace
