// The preference rows: each writes its preference at once when the user
// changes it and follows changes made elsewhere; the check box reads its
// value one way, the choice never writes an empty value, the folder row asks
// the chooser and stores what it returns.
#include "PrefTestSupport.h"

#include "base/Constants.h"
#include "dialogs/DropDownPrefCtrl.h"
#include "dialogs/PrefCtrl.h"
#include "dialogs/PrefTexts.h"
#include "gui/DropDownCtrl.h"
#include "gui/QvButton.h"
#include "gui/QvCheckBox.h"
#include "gui/QvLabel.h"


namespace {

using qvtest::pumpEvents;

class PrefCtrlTest : public qvtest::RowFixture {
protected:
    CheckBoxPrefCtrl* checkRow(const wxString& key, const wxString& request = wxString())
    {
        auto* row = new CheckBoxPrefCtrl(frame.frame(), 9500, "Caption", &stores.preferences(), key, request);
        frame->Layout();
        return row;
    }
    static void clickBox(CheckBoxPrefCtrl* row)
    {
        row->getCheckBox()->getButton()->click();
        pumpEvents();
    }
    bool fileHas(const std::string& line) const { return stores.prefsFile().find(line + "\r\n") != std::string::npos; }

};

TEST_F(PrefCtrlTest, CheckBoxReadsItsValueOneWay)
{
    // Checked exactly for the value 1, when the row is built and when a
    // change arrives from elsewhere alike.
    const struct {
        const char* stored;
        bool checked;
    } cases[] = {{"1", true}, {"0", false}, {"2", false}, {"-1", false}, {"yes", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        stores.preferences().set(TEXT_AS_MONO, c.stored);
        CheckBoxPrefCtrl* row = checkRow(TEXT_AS_MONO);
        EXPECT_EQ(row->getCheckBox()->isChecked(), c.checked);
        stores.preferences().set(TEXT_AS_MONO, c.checked ? "0" : "1");
        stores.preferences().set(TEXT_AS_MONO, c.stored);
        EXPECT_EQ(row->getCheckBox()->isChecked(), c.checked);
        row->Destroy();
    }
}

TEST_F(PrefCtrlTest, CheckBoxStoresEveryClickAtOnce)
{
    stores.preferences().set(COMMENT_AS_MONO, "0");
    CheckBoxPrefCtrl* row = checkRow(COMMENT_AS_MONO);
    clickBox(row);
    EXPECT_EQ(stores.preferences().getString(COMMENT_AS_MONO), "1");
    EXPECT_TRUE(fileHas("COMMENT_AS_MONO=1"));
    clickBox(row);
    EXPECT_EQ(stores.preferences().getString(COMMENT_AS_MONO), "0");
    EXPECT_TRUE(fileHas("COMMENT_AS_MONO=0"));
    EXPECT_TRUE(stores.prompts->questions.empty());
}

TEST_F(PrefCtrlTest, CheckBoxAsksBeforeSwitchingOn)
{
    stores.preferences().set(FIXED_WIDTH_MODE, "0");
    CheckBoxPrefCtrl* row = checkRow(FIXED_WIDTH_MODE, "Fixed width?");

    stores.prompts->answers = {ID_MSG_NO};
    clickBox(row);
    EXPECT_FALSE(row->getCheckBox()->isChecked());
    EXPECT_EQ(stores.preferences().getString(FIXED_WIDTH_MODE), "0");
    ASSERT_EQ(stores.prompts->questions.size(), 1u);
    EXPECT_EQ(stores.prompts->questions[0], "Fixed width?");

    stores.prompts->answers = {ID_MSG_YES};
    clickBox(row);
    EXPECT_TRUE(row->getCheckBox()->isChecked());
    EXPECT_EQ(stores.preferences().getString(FIXED_WIDTH_MODE), "1");

    // Switching off asks nothing.
    clickBox(row);
    EXPECT_EQ(stores.preferences().getString(FIXED_WIDTH_MODE), "0");
    EXPECT_EQ(stores.prompts->questions.size(), 2u);
}

// Where the setting cannot matter the box is greyed and still shows the
// stored value. A row made while the setting is unavailable (the dialog
// opened at that window size) starts so.
TEST_F(PrefCtrlTest, AnUnavailableBoxIsGreyedAndKeepsShowingTheValue)
{
    stores.preferences().set(SPACE_SAVING_MODE, "1");
    stores.preferences().notifyKind1(SPACE_SAVING_MODE);
    CheckBoxPrefCtrl* row = checkRow(SPACE_SAVING_MODE);
    EXPECT_FALSE(row->getCheckBox()->IsEnabled());
    EXPECT_TRUE(row->getCheckBox()->isChecked());
    EXPECT_EQ(stores.preferences().getString(SPACE_SAVING_MODE), "1");
    stores.preferences().notifyKind2(SPACE_SAVING_MODE);
    EXPECT_TRUE(row->getCheckBox()->IsEnabled());
    EXPECT_TRUE(row->getCheckBox()->isChecked());
    clickBox(row);
    EXPECT_EQ(stores.preferences().getString(SPACE_SAVING_MODE), "0");
}

TEST_F(PrefCtrlTest, RowsFollowAvailability)
{
    CheckBoxPrefCtrl* row = checkRow(SPACE_SAVING_MODE);
    stores.preferences().notifyKind1(SPACE_SAVING_MODE);
    EXPECT_FALSE(row->getCheckBox()->IsEnabled());
    EXPECT_EQ(row->getCaptionLabel()->GetForegroundColour(), wxColour(165, 176, 185));
    stores.preferences().notifyKind2(SPACE_SAVING_MODE);
    EXPECT_TRUE(row->getCheckBox()->IsEnabled());
    EXPECT_EQ(row->getCaptionLabel()->GetForegroundColour(), wxColour(36, 36, 36));
    // A removal changes nothing.
    const bool before = row->getCheckBox()->isChecked();
    stores.preferences().remove(SPACE_SAVING_MODE);
    EXPECT_EQ(row->getCheckBox()->isChecked(), before);

    // The drop-down row switches its control and leaves its caption alone.
    auto* choice = new DropDownPrefCtrl(frame.frame(), 9507, "Lines", &stores.preferences(), LINES_CODES,
                                        {{"1", "1"}, {"3", "3"}});
    stores.preferences().notifyKind1(LINES_CODES);
    EXPECT_FALSE(choice->getDropDown()->IsEnabled());
    EXPECT_EQ(choice->getCaptionLabel()->GetForegroundColour(), wxColour(36, 36, 36));
    stores.preferences().notifyKind2(LINES_CODES);
    EXPECT_TRUE(choice->getDropDown()->IsEnabled());
}

TEST_F(PrefCtrlTest, RowsFollowAResetWithoutWritingAgain)
{
    stores.preferences().set(SPACE_SAVING_MODE, "1");
    stores.preferences().set(LINES_CODES, "10");
    CheckBoxPrefCtrl* check = checkRow(SPACE_SAVING_MODE);
    auto* choice = new DropDownPrefCtrl(frame.frame(), 9501, "Lines", &stores.preferences(), LINES_CODES,
                                        {{"1", "1"}, {"3", "3"}, {"10", "10"}});
    qvtest::RecordingObserver heard;
    stores.preferences().addObserver(&heard, SPACE_SAVING_MODE);
    stores.preferences().addObserver(&heard, LINES_CODES);

    stores.preferences().resetAllToDefaults();
    pumpEvents();
    EXPECT_FALSE(check->getCheckBox()->isChecked());
    EXPECT_EQ(choice->getSelectedValue(), "3");
    // One notice per key: the reset's own; the rows wrote nothing back.
    EXPECT_EQ(heard.heard.size(), 2u);
    stores.preferences().removeObserverAllKeys(&heard);
}

// Chooses as the user does: the drop-down selects and announces the option
// (none for wxNOT_FOUND).
void choose(DropDownPrefCtrl* row, int index)
{
    DropDownCtrl* dropDown = row->getDropDown();
    dropDown->selectOption(index == wxNOT_FOUND ? nullptr : dropDown->getOptions()[size_t(index)], true);
    pumpEvents();
}

TEST_F(PrefCtrlTest, ChoiceStoresTheValueOfTheChosenOption)
{
    stores.preferences().set(AUTOSAVE_TIME, "5");
    auto* row = new DropDownPrefCtrl(frame.frame(), 9502, "Interval", &stores.preferences(), AUTOSAVE_TIME,
                                     {{"1 min", "1"}, {"5 min", "5"}, {"10 min", "10"}});
    EXPECT_EQ(row->getShownText(), "5 min");
    choose(row, 2);
    EXPECT_EQ(stores.preferences().getString(AUTOSAVE_TIME), "10");
    EXPECT_TRUE(fileHas("AUTOSAVE_TIME=10"));

    // A change from elsewhere shows; one no option has keeps the old choice.
    stores.preferences().set(AUTOSAVE_TIME, "1");
    EXPECT_EQ(row->getShownText(), "1 min");
    stores.preferences().set(AUTOSAVE_TIME, "7");
    EXPECT_EQ(row->getShownText(), "1 min");
}

TEST_F(PrefCtrlTest, ChoiceWithNothingChosenNeverWipesThePreference)
{
    // A stored value no option has: nothing is chosen.
    stores.preferences().set(LANGUAGE, "xx");
    auto* row = new DropDownPrefCtrl(frame.frame(), 9503, "Language", &stores.preferences(), LANGUAGE,
                                     {{"Deutsch", "de"}, {"English", "en"}});
    EXPECT_EQ(row->getSelectedValue(), "");
    EXPECT_EQ(row->getShownText(), "");

    // A change notice while nothing is chosen writes nothing.
    choose(row, wxNOT_FOUND);
    EXPECT_EQ(stores.preferences().getString(LANGUAGE), "xx");
    EXPECT_TRUE(fileHas("LANGUAGE=xx"));

    choose(row, 1);
    EXPECT_EQ(stores.preferences().getString(LANGUAGE), "en");
}

TEST_F(PrefCtrlTest, FolderRowStoresTheChosenFolder)
{
    stores.preferences().set(AUTOSAVE_DIR, "/home/user/backups");
    auto* first = new PathPrefCtrl(frame.frame(), 9504, "Backup path", &stores.preferences(), AUTOSAVE_DIR);
    auto* second = new PathPrefCtrl(frame.frame(), 9505, "Other path", &stores.preferences(), "OTHER_DIR");
    first->SetSize(wxSize(500, 90));
    second->SetSize(wxRect(0, 100, 500, 90));
    EXPECT_EQ(first->getPathLabel()->getFullText(), "/home/user/backups");

    // Cancelled: nothing changes.
    stores.prompts->folder = "";
    static_cast<QvButton*>(first->getControl())->click();
    pumpEvents();
    ASSERT_EQ(stores.prompts->folderRequests.size(), 1u);
    EXPECT_EQ(stores.prompts->folderRequests[0].first, prefText("SELECT_DIRECTORY"));
    EXPECT_EQ(stores.prompts->folderRequests[0].second, "/home/user/backups");
    EXPECT_EQ(stores.preferences().getString(AUTOSAVE_DIR), "/home/user/backups");

    // Both buttons have the id 259; each row reacts to its own only.
    stores.prompts->folder = "/data/autosave";
    static_cast<QvButton*>(first->getControl())->click();
    pumpEvents();
    EXPECT_EQ(stores.preferences().getString(AUTOSAVE_DIR), "/data/autosave");
    EXPECT_TRUE(fileHas("AUTOSAVE_DIR=/data/autosave"));
    EXPECT_EQ(first->getPathLabel()->getFullText(), "/data/autosave");
    EXPECT_EQ(first->getPathLabel()->GetToolTipText(), "/data/autosave");
    EXPECT_EQ(stores.preferences().getString("OTHER_DIR"), "");
    EXPECT_EQ(second->getControl()->GetId(), PathPrefCtrl::changeButtonId);
}

TEST_F(PrefCtrlTest, CaptionAndControlShareTheRowInTwoColumns)
{
    stores.preferences().set(AUTOSAVE_DIR, wxString('x', 400));
    auto* row = new PathPrefCtrl(frame.frame(), 9506, "Backup path", &stores.preferences(), AUTOSAVE_DIR);
    for (int width : {600, 420}) {
        SCOPED_TRACE(width);
        row->SetSize(wxSize(width, 120));
        pumpEvents();
        const int half = (width - 20) / 2;
        EXPECT_LE(row->getPathLabel()->GetSize().x, half);
        // The whole path shows, on as many lines as the column needs.
        wxString shown = row->getPathLabel()->GetLabel();
        EXPECT_GT(shown.Replace("\n", ""), 0);
        EXPECT_EQ(shown, wxString('x', 400));
        EXPECT_NEAR(row->getCaptionLabel()->GetPosition().x, 0, 1);
        EXPECT_NEAR(row->getControl()->GetPosition().x, half + 20, 2);
    }
}

} // namespace
