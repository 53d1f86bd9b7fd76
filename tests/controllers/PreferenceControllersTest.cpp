// The preference controllers: the info page's buttons reset the hints, reset
// preferences and hotkeys (naming what stays) and start a support mail; the
// editor controller gives registered editors each value of their keys.
#include "../dialogs/PrefTestSupport.h"

#include "base/Constants.h"
#include "TimerSeam.h"
#include "controllers/PreferenceButtonController.h"
#include "controllers/PreferenceEditorController.h"
#include "controllers/StatusController.h"
#include "dialogs/DialogContext.h"
#include "dialogs/PrefDataFactory.h"
#include "dialogs/PrefTexts.h"
#include "dialogs/PreferencePanel.h"
#include "gui/Fonts.h"
#include "gui/QvButton.h"
#include "gui/StatusCtrl.h"

namespace {

using qvtest::pumpEvents;

// Tests put a preference tree into a panel, click an item's button by its id, and then check the
// stores, the status line and the prompts and URLs that the fixture recorded.
class PreferenceButtonControllerTest : public qvtest::RowFixture {
protected:
    DialogContext dialogs;
    void SetUp() override
    {
        // This override replaces the base SetUp, so the base version has to be called explicitly.
        RowFixture::SetUp();
        PreferenceButtonController::install(dialogs);
        // The frame owns the status line as its parent. The controller is a singleton that
        // outlives the test but does not own the line, so a destroyed line drops out by itself and
        // TearDown need not unregister it.
        status = new StatusCtrl(frame.frame(), wxID_ANY, -1);
        StatusController::getInstance().addStatusCtrl(status);
    }
    void TearDown() override
    {
        RowFixture::TearDown();
    }
    PreferencePanel* makePanel(const PrefData::Ptr& tree)
    {
        auto* panel = new PreferencePanel(frame.frame());
        panel->setRoot(tree);
        return panel;
    }
    // Clicks the button of the item with the id.
    static void clickItem(PreferencePanel* panel, int id)
    {
        // The id must belong to an item with a button in the panel's tree, as the result is used
        // unchecked. Pending events are processed before returning, so callers can check the
        // effects at once.
        panel->getItemButton(id)->click();
        pumpEvents();
    }
    // Compares the message first, because expiring the clear timer empties the status line. The
    // timer is made to expire by hand, so no test waits for the 1000 ms.
    void expectStatus(const wxString& textKey)
    {
        EXPECT_EQ(status->getMessage(), prefText(textKey));
        qvtest::expireOneShot(status->getClearTimer(), 1000);
    }

    StatusCtrl* status = nullptr;
};

TEST_F(PreferenceButtonControllerTest, ResettingHintsShowsEverySilencedHintAgain)
{
    stores.preferences().set(COPY_HINT, "1");
    stores.preferences().set(RESOLUTION_HINT, "1");
    // An ordinary preference as a control: it must still be "10" after the hints are reset.
    stores.preferences().set(LINES_CODES, "10");
    PreferencePanel* panel = makePanel(PrefDataFactory::getInstance().createRoot());
    ASSERT_NE(panel->getController(), nullptr);
    clickItem(panel, ID_PREF_RESET_HINTS);
    // The hints come back because their keys are removed, not because another value is written.
    EXPECT_FALSE(stores.preferences().hasKey(COPY_HINT));
    EXPECT_FALSE(stores.preferences().hasKey(RESOLUTION_HINT));
    EXPECT_EQ(stores.preferences().getString(LINES_CODES), "10");
    expectStatus("HINTS_TO_DEFAULT_STATUS");
    EXPECT_TRUE(stores.prompts->messages.empty());
}

TEST_F(PreferenceButtonControllerTest, ResettingPreferencesNamesTheSettingsThatStay)
{
    // Two settings that the reset must change (the line count and the hotkey) stand beside two
    // that it must keep.
    stores.preferences().set(LINES_CODES, "10");
    stores.preferences().set(TEXT_AS_MONO, "1");
    stores.preferences().set(AUTOSAVE_DIR, "/data/backups");
    stores.hotkeys().setBinding(BOLD_KEY, "CTRL+SHIFT+74");
    PreferencePanel* panel = makePanel(PrefDataFactory::getInstance().createRoot());
    clickItem(panel, ID_PREF_RESET_PREFERENCES);

    EXPECT_EQ(stores.preferences().getString(LINES_CODES), "3");
    // The number in a binding is the key code: Ctrl+Shift+J (74) goes back to Ctrl+B (66), so one
    // button resets both the preferences and the hotkeys.
    EXPECT_EQ(stores.hotkeys().getBinding(BOLD_KEY), "CTRL+66");
    EXPECT_EQ(stores.preferences().getString(TEXT_AS_MONO), "1");
    EXPECT_EQ(stores.preferences().getString(AUTOSAVE_DIR), "/data/backups");
    expectStatus("PREFERENCES_TO_DEFAULT_STATUS");
    // An assertion rather than an expectation, since the lines below index element 0.
    ASSERT_EQ(stores.prompts->messages.size(), 1u);
    EXPECT_EQ(stores.prompts->messages[0], prefText("RESET_SETTINGS"));
    // The prompt names all four lasting settings in this order, although the test stored only the
    // first and the last of them.
    EXPECT_EQ(stores.prompts->messageLines[0],
              (std::vector<wxString>{prefText("PREF_TEXT_AS_MONO"), prefText("PREF_COMMENT_AS_MONO"),
                                     prefText("PREF_TEXT_IN_FIXED_WIDTH"), prefText("AUTOSAVE_DIR")}));
    EXPECT_EQ(stores.prompts->parents[0], panel);
}

TEST_F(PreferenceButtonControllerTest, SupportButtonStartsAMailToSupport)
{
    PreferencePanel* panel = makePanel(PrefDataFactory::getInstance().createRoot());
    clickItem(panel, ID_PREF_SUPPORT_MAIL);
    ASSERT_EQ(stores.openedUrls.size(), 1u);
    const wxString url = stores.openedUrls[0];
    EXPECT_TRUE(url.StartsWith("mailto:support@tarnwick.example?subject=Quarvelyn%20-%20support%20request&body="))
        << url;
    EXPECT_NE(url.Find("Dear%20Sir%20or%20Madam%2C"), wxNOT_FOUND) << url;
    // A raw space would show that part of the link was left unencoded.
    EXPECT_EQ(url.Find(' '), wxNOT_FOUND);
}

TEST_F(PreferenceButtonControllerTest, OtherButtonsDoNothing)
{
    const PrefData::Ptr tree = PrefData::create(PrefKind::ROOT, "", "");
    tree->addChild(PrefData::create(PrefKind::ACTION, "HINTS_TO_DEFAULT", "", 300));
    stores.preferences().set(COPY_HINT, "1");
    PreferencePanel* panel = makePanel(tree);
    clickItem(panel, 300);
    // Shows that the click did reach the panel, so the missing effects below come from the
    // controller passing over id 300.
    EXPECT_EQ(panel->getClickedId(), 300);
    EXPECT_TRUE(stores.preferences().hasKey(COPY_HINT));
    EXPECT_EQ(status->getMessage(), "");
    EXPECT_TRUE(stores.prompts->messages.empty());
    EXPECT_TRUE(stores.openedUrls.empty());
}

// An editor as the controller sees it.
class FakeEditor : public PreferenceEditor {
public:
    // Keeps every value in order, so tests can tell one call from several and see that no call
    // came.
    void setVisibleCodings(int count) override { visibleCodings.push_back(count); }
    void setFixedLineWidth(int characters) override { lineWidth = characters; }
    // Derived from the font last set, so it only means something while the two editor fonts
    // differ.
    bool isMonospace() const override { return font == Fonts::getFont(EDITOR_MONO_FONT); }
    void setFont(const wxFont& value) override
    {
        font = value;
        ++fontChanges;
    }

    std::vector<int> visibleCodings;
    // A start value that differs from the -1 given when fixed width is off, so finding -1 proves
    // that the controller made a call.
    int lineWidth = -5;
    wxFont font = Fonts::getFont(EDITOR_STANDARD_FONT);
    int fontChanges = 0;
};

// A controller of the test's own, observing the test's stores.
class EditorController : public PreferenceEditorController {};

class PreferenceEditorControllerTest : public ::testing::Test {
protected:
    // The editors are locals of the test bodies and already gone here. The controller is dropped
    // before anything else can change a preference.
    void TearDown() override { controller.reset(); }

    // Declared before the controller, so the stores exist when it starts observing and are
    // destroyed after it.
    qvtest::PreferenceStores stores;
    std::unique_ptr<EditorController> controller = std::make_unique<EditorController>();
    PreferenceManager& preferences = PreferenceManager::preferences();
};

TEST_F(PreferenceEditorControllerTest, RegisteringAppliesTheCurrentValue)
{
    // With equal fonts isMonospace() would be true from the start and the checks below would prove
    // nothing.
    ASSERT_NE(Fonts::getFont(EDITOR_MONO_FONT), Fonts::getFont(EDITOR_STANDARD_FONT));
    preferences.set(TEXT_AS_MONO, "1");
    preferences.set(VISIBLE_CODINGS_IN_EDITOR, "6");
    FakeEditor editor;
    controller->addEditor(&editor, TEXT_AS_MONO);
    EXPECT_TRUE(editor.isMonospace());
    // A second key applies its own value and leaves the font alone.
    controller->addEditor(&editor, VISIBLE_CODINGS_IN_EDITOR);
    EXPECT_TRUE(editor.isMonospace());
    EXPECT_EQ(editor.fontChanges, 1);
    EXPECT_EQ(editor.visibleCodings, std::vector<int>{6});
    // A registration is a pair of editor and key, so the same editor can be known under one key
    // and unknown under another.
    EXPECT_TRUE(controller->hasEditor(&editor, TEXT_AS_MONO));
    EXPECT_FALSE(controller->hasEditor(&editor, COMMENT_AS_MONO));
}

// The text editor is monospace when either of its two flags is on. With the flags at 0 and 1 it
// gets the mono font and the fixed width, at 0 and 0 the standard font and -1, and at 1 and 0 the
// mono font again.
TEST_F(PreferenceEditorControllerTest, FixedWidthModeSetsFontAndLineWidth)
{
    preferences.set(TEXT_AS_MONO, "0");
    preferences.set(FIXED_WIDTH_MODE, "1");
    FakeEditor text;
    FakeEditor comment;
    controller->addEditor(&text, TEXT_AS_MONO);
    controller->addEditor(&text, FIXED_WIDTH_MODE);
    controller->addEditor(&comment, COMMENT_AS_MONO);
    EXPECT_TRUE(text.isMonospace());
    EXPECT_EQ(text.lineWidth, PreferenceEditorController::fixedLineWidth);
    preferences.set(FIXED_WIDTH_MODE, "0");
    EXPECT_FALSE(text.isMonospace());
    EXPECT_EQ(text.lineWidth, -1);

    // A flag counts only for the editors registered under it.
    preferences.set(TEXT_AS_MONO, "1");
    EXPECT_TRUE(text.isMonospace());
    EXPECT_FALSE(comment.isMonospace());
    // Zero changes also shows that registering under a flag that is off does not set the font
    // again.
    EXPECT_EQ(comment.fontChanges, 0);
    preferences.set(COMMENT_AS_MONO, "1");
    EXPECT_TRUE(comment.isMonospace());
}

TEST_F(PreferenceEditorControllerTest, EveryChangeReachesTheEditorsOfItsKey)
{
    FakeEditor first;
    FakeEditor second;
    controller->addEditor(&first, VISIBLE_CODINGS_IN_EDITOR);
    controller->addEditor(&second, VISIBLE_CODINGS_IN_EDITOR);
    // Text that is not a number arrives as 0. "10" comes last, and the final check on the second
    // editor relies on that.
    const struct {
        const char* value;
        int given;
    } cases[] = {{"3", 3}, {"abc", 0}, {"10", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        preferences.set(VISIBLE_CODINGS_IN_EDITOR, c.value);
        EXPECT_EQ(first.visibleCodings.back(), c.given);
        EXPECT_EQ(second.visibleCodings.back(), c.given);
    }
    const size_t heard = first.visibleCodings.size();
    // A removal is no value.
    preferences.remove(VISIBLE_CODINGS_IN_EDITOR);
    EXPECT_EQ(first.visibleCodings.size(), heard);

    // Resetting the preferences gives each changed default to the editors.
    controller->removeEditor(&second, VISIBLE_CODINGS_IN_EDITOR);
    // Moves the value away from its default of 4, so that the reset has a change to report. The
    // second editor has left by now, hears neither 7 nor 4, and keeps 10 as its last value.
    preferences.set(VISIBLE_CODINGS_IN_EDITOR, "7");
    preferences.resetAllToDefaults();
    EXPECT_EQ(first.visibleCodings.back(), 4);
    EXPECT_EQ(second.visibleCodings.back(), 10);
    EXPECT_FALSE(controller->hasEditor(&second, VISIBLE_CODINGS_IN_EDITOR));
}

} // namespace
