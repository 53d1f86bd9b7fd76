// The language question of the first start: each button gives its code, no
// cancel request closes it, and its layout follows the resolution.
#include "AnsweredDialogs.h"
#include "base/Constants.h"
#include "dialogs/LanguageDlg.h"
#include "gui/DrawingUtils.h"
#include "gui/GlobalEventCatcher.h"

namespace {

using qvtest::AnsweredDialogs;

// Runs the language dialog both ways: through chooseLanguage(), which returns the chosen code, and
// as a window built directly to measure its layout. For the first way an AnsweredDialogs object
// must exist before the call, because its act presses the button while chooseLanguage() is still
// waiting. Buttons are looked up by the ids 224 to 228, so the tests depend on these numbers and
// their order. After each test the fixture lets pending events run and expects no dialog to be
// left open.
QvButton* languageButton(QvDialog& dialog, int id)
{
    return dynamic_cast<QvButton*>(dialog.FindWindow(id));
}

AnsweredDialogs::Act pressLanguage(int id)
{
    // The id is captured by value, so the act stays valid after this function has returned.
    return [id](QvDialog& dialog) {
        QvButton* button = languageButton(dialog, id);
        // ASSERT leaves only this lambda, not the test that runs it.
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

class LanguageDlgTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Destroy() on a top-level window defers the deletion, so pending events run before the
        // open dialogs are counted.
        qvtest::pumpEvents();
        EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
    }
};

TEST_F(LanguageDlgTest, EachButtonGivesItsLanguage)
{
    struct Case {
        int id;
        const char* label;
        const char* code;
    };
    const Case cases[] = {
        {224, "Deutsch", "de"},
        {225, "English", "en"},
        {226, "T\u00FCrk\u00E7e", "tr"},
        {227, "Fran\u00E7ais", "fr"},
        {228, "Portugu\u00EAs", "pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        wxString label;
        // The label is read before the press, because the press ends the dialog the button belongs
        // to.
        AnsweredDialogs answers([&](QvDialog& dialog) {
            label = languageButton(dialog, c.id)->getLabel();
            pressLanguage(c.id)(dialog);
        });
        EXPECT_EQ(LanguageDlg::chooseLanguage(), c.code);
        EXPECT_EQ(label, wxString::FromUTF8(c.label));
        qvtest::pumpEvents();
    }
}

TEST_F(LanguageDlgTest, NoCancelRequestClosesIt)
{
    // Starts false, so the test also fails if the act never runs.
    bool stayedOpen = false;
    AnsweredDialogs answers([&](QvDialog& dialog) {
        QvButton* first = languageButton(dialog, 224);
        wxKeyEvent escape = madeKeyEvent(wxEVT_KEY_DOWN);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(first);
        GlobalEventCatcher::dispatchEvent(escape, nullptr);
        dialog.Close();
        dialog.cancel();
        // A close that was merely queued would take effect here, before the state is read.
        qvtest::pumpEvents();
        stayedOpen = dialog.IsShown() && dialog.isModalRunning() &&
                     static_cast<LanguageDlg&>(dialog).getLanguage() == LANGUAGE_NONE;
        // A real choice is needed to end the modal run, since the three requests above do not.
        pressLanguage(225)(dialog);
    });
    EXPECT_EQ(LanguageDlg::chooseLanguage(), "en");
    EXPECT_TRUE(stayedOpen);
}

// Without a choice start-up stores "NONE", so the next start asks again
// instead of taking an empty language for a chosen one.
TEST_F(LanguageDlgTest, ARunEndedWithoutChoiceAsksAgainNextTime)
{
    AnsweredDialogs answers([](QvDialog& dialog) { dialog.close(); });
    EXPECT_EQ(LanguageDlg::chooseLanguage(), LANGUAGE_NONE);
}

TEST_F(LanguageDlgTest, PromptAboveTheButtonsInTheirOrder)
{
    auto* dialog = new LanguageDlg();
    EXPECT_FALSE(dialog->IsShown());
    dialog->Show(true);
    qvtest::pumpEvents();
    // The content stands 20 px inside the frame; the prompt's two lines
    // first, 20 px below them the first button, then 9 px between buttons.
    wxPanel* content = dialog->getContentPanel();
    EXPECT_EQ(content->GetPosition(), wxPoint(20, 20));
    std::vector<QvLabel*> prompt;
    for (wxWindow* child : content->GetChildren())
        if (auto* label = dynamic_cast<QvLabel*>(child))
            prompt.push_back(label);
    ASSERT_EQ(prompt.size(), 2u);
    EXPECT_EQ(prompt[0]->getFullText(), "Please choose your language:");
    EXPECT_EQ(prompt[1]->getFullText(), wxString::FromUTF8("Bitte w\u00E4hlen sie ihre Sprache:"));
    EXPECT_EQ(prompt[0]->GetForegroundColour(), *wxWHITE);
    // GetBottom() is the last pixel row inside the label: with a bottom of 49 the next free row is
    // 50 and the button starts at 70.
    int y = prompt[1]->GetRect().GetBottom() + 1 + 20;
    for (int id = 224; id <= 228; ++id) {
        SCOPED_TRACE(id);
        QvButton* button = languageButton(*dialog, id);
        EXPECT_EQ(button->GetPosition().y, y);
        EXPECT_EQ(button->GetSize().x, content->GetSize().x) << "buttons fill the width";
        y += button->GetSize().y + 9;
    }
    EXPECT_EQ(wxWindow::FindFocus(), languageButton(*dialog, 224));
    // After the loop y is one gap too far; taking off 9 gives the content height, and 40 adds the
    // 20 px border above and below.
    EXPECT_EQ(dialog->GetSize().y, y - 9 + 40);
    dialog->Destroy();
}

// A dialog on a screen of another resolution.
class ScaledLanguageDlg : public LanguageDlg {
public:
    double factor = 1.0;
    double getScale() override { return factor; }
};

TEST_F(LanguageDlgTest, GapsBorderAndSizeGrowWithTheResolution)
{
    auto* dialog = new ScaledLanguageDlg();
    const wxSize before = dialog->GetSize();
    auto gapAboveSecondButton = [dialog] {
        return languageButton(*dialog, 225)->GetPosition().y - languageButton(*dialog, 224)->GetRect().GetBottom() - 1;
    };
    ASSERT_EQ(gapAboveSecondButton(), 9);
    dialog->factor = 1.5;
    // Changing the factor moves nothing by itself; this call applies it to the layout.
    dialog->refreshScale();
    EXPECT_EQ(dialog->getContentPanel()->GetPosition(), wxPoint(30, 30));
    EXPECT_EQ(gapAboveSecondButton(), 14); // 13.5, halves away from zero
    // The border grows from 40 to 60, and each of the five gaps by at least 5, the four between
    // buttons from 9 to 14.
    EXPECT_GT(dialog->GetSize().y, before.y + 20 + 5 * 5);
    dialog->Destroy();
}

} // namespace
