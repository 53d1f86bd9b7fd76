// The list of differing texts before a fusion: its rows, the height of the
// list area, the cut titles and the answers.
#include "AnsweredDialogs.h"
#include "data/Text.h"
#include "dialogs/FusionProjectDifferenceDlg.h"
#include "gui/QvScrollPanel.h"

namespace {

using qvtest::AnsweredDialogs;

// Every text gets the same single paragraph of content and two null pointers, so the rows differ
// only in title and paragraph number. The order given is kept, and the tests rely on it when they
// index the labels.
std::vector<TextDifference> differencesOf(const std::vector<std::pair<std::wstring, int>>& rows)
{
    std::vector<TextDifference> result;
    for (const auto& [title, paragraph] : rows)
        result.push_back({std::make_shared<Text>(title, std::vector<std::wstring>{L"text"}, nullptr, nullptr),
                          paragraph});
    return result;
}

// Titles and paragraph numbers both count from 1: a count of 3 gives "Interview 1" to "Interview
// 3" with paragraphs 1 to 3.
std::vector<TextDifference> manyDifferences(int count)
{
    std::vector<std::pair<std::wstring, int>> rows;
    for (int i = 1; i <= count; ++i)
        rows.emplace_back(L"Interview " + std::to_wstring(i), i);
    return differencesOf(rows);
}

class FusionProjectDifferenceDlgTest : public ::testing::Test {
protected:
    void SetUp() override { frame.show(); }
    // Destroying a top-level window is deferred in wxWidgets, so the events are pumped before the
    // check that no dialog is left open.
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        qvtest::pumpEvents();
        EXPECT_TRUE(QvDialog::getOpenDialogs().empty());
    }

    // Replaces the dialog of an earlier call, which lets a test call this in a loop. The layout is
    // run by hand because most tests measure the dialog without ever showing it.
    FusionProjectDifferenceDlg* make(const std::vector<TextDifference>& differences)
    {
        if (dialog)
            dialog->Destroy();
        dialog = new FusionProjectDifferenceDlg(frame.frame(), differences);
        dialog->relayout();
        return dialog;
    }

    // Declared before the frame, so the English texts outlive it: members are destroyed in reverse
    // order.
    qvtest::EnglishTexts english;
    qvtest::TestFrame frame;
    // A weak reference turns null once the window is gone, so neither make() nor TearDown()
    // destroys a dialog twice.
    wxWeakRef<FusionProjectDifferenceDlg> dialog;
};

TEST_F(FusionProjectDifferenceDlgTest, RowsNameTheTextsAndTheirParagraphs)
{
    make(differencesOf({{L"Interview 4", 3}, {L"Group talk", 1}}));
    std::vector<wxString> texts;
    for (QvLabel* label : dialog->getTexts())
        texts.push_back(label->getFullText());
    EXPECT_EQ(texts, (std::vector<wxString>{
                         "Different text content",
                         "The following texts have the same name, but are not identical in content. Should the "
                         "texts be imported anyway? A copy is then created for each of them."}));
    // Asserted rather than expected, since the lines below index both labels.
    ASSERT_EQ(dialog->getTitleLabels().size(), 2u);
    EXPECT_EQ(dialog->getTitleLabels()[0]->getFullText(), "Interview 4");
    EXPECT_EQ(dialog->getTitleLabels()[1]->getFullText(), "Group talk");
    EXPECT_EQ(dialog->getParagraphLabels()[0]->getFullText(), "From paragraph 3");
    EXPECT_EQ(dialog->getParagraphLabels()[1]->getFullText(), "From paragraph 1");
    for (QvLabel* label : dialog->getTitleLabels())
        EXPECT_EQ(label->GetForegroundColour(), *wxWHITE);
    EXPECT_GE(dialog->GetSize().x, 400) << "at least 400 px wide";
}

TEST_F(FusionProjectDifferenceDlgTest, ListShowsAtMostElevenRows)
{
    // Whether ten rows with their gaps exceed eleven rows follows from the
    // font's height: the row height is measured, never assumed.
    for (const int rows : {1, 9, 10, 30}) {
        SCOPED_TRACE(rows);
        make(manyDifferences(rows));
        const int rowHeight = dialog->getTitleLabels().front()->GetBestSize().y;
        ASSERT_GT(rowHeight, 0);
        // The formula below multiplies one row's height, so it holds only if all rows share it.
        for (QvLabel* label : dialog->getTitleLabels())
            ASSERT_EQ(label->GetBestSize().y, rowHeight) << "every row is one line of the same font";
        const int gap = 2;
        // At a row height of 20, ten rows need 10 * 20 + 9 * 2 = 218 and stay under the limit of
        // 220; at 17 they need 188 and are held to 187.
        const int expected = std::min(rows * rowHeight + (rows - 1) * gap, 11 * rowHeight);
        EXPECT_EQ(dialog->getScrollPanel()->GetMinSize().y, expected);
        EXPECT_EQ(dialog->getScrollPanel()->GetMaxSize().y, expected);
    }
    // A single row is exactly one title high, no gap.
    make(manyDifferences(1));
    EXPECT_EQ(dialog->getScrollPanel()->GetMinSize().y, dialog->getTitleLabels().front()->GetBestSize().y);
}

TEST_F(FusionProjectDifferenceDlgTest, LongTitleIsCutAndShownWhole)
{
    const std::wstring title(120, L'W');
    make(differencesOf({{title, 2}}));
    QvLabel* label = dialog->getTitleLabels().front();
    // The limit applies to the drawn width only; the tooltip and the full text keep all 120
    // characters.
    EXPECT_EQ(label->GetMaxSize().x, 250);
    EXPECT_EQ(label->GetToolTipText(), wxString(title));
    EXPECT_EQ(label->getFullText(), wxString(title));
}

// A translation with another placeholder than the number's shows its text:
// the number never goes in as anything but a number.
TEST_F(FusionProjectDifferenceDlgTest, ParagraphTextTakesOnlyANumberPlaceholder)
{
    // Set before make(), so the dialog is built with the changed text already in place.
    PreferenceManager::texts().set("FUSION_PROJECT_DIFFERENCE_PARA", "Ab Absatz %s");
    make(differencesOf({{L"Interview 4", 3}}));
    EXPECT_EQ(dialog->getParagraphLabels()[0]->getFullText(), "Ab Absatz %s");
}

TEST_F(FusionProjectDifferenceDlgTest, OkGoesOnAndEverythingElseCancels)
{
    const std::pair<AnsweredDialogs::Act, int> cases[] = {
        {AnsweredDialogs::press(ID_MSG_OK), ID_MSG_OK},
        {AnsweredDialogs::press(ID_MSG_CANCEL), ID_MSG_CANCEL},
        {AnsweredDialogs::cancel(), ID_MSG_CANCEL},
    };
    for (const auto& [act, result] : cases) {
        // Must exist before showModal(), which waits for an answer. A new one for each case keeps
        // the count of shown dialogs at one.
        AnsweredDialogs answers(act);
        make(manyDifferences(2));
        EXPECT_EQ(dialog->showModal(), result);
        EXPECT_EQ(answers.shown.size(), 1u);
    }
}

// Lets a test change the scale of a living dialog. While the base constructor runs, virtual calls
// don't reach this override, so the factor counts only afterwards.
class ScaledDifferenceDlg : public FusionProjectDifferenceDlg {
public:
    using FusionProjectDifferenceDlg::FusionProjectDifferenceDlg;
    double factor = 1.0;
    double getScale() override { return factor; }
};

TEST_F(FusionProjectDifferenceDlgTest, NewResolutionRecomputesTitleWidthAndListHeight)
{
    auto* scaled = new ScaledDifferenceDlg(frame.frame(), manyDifferences(3));
    // Handed to the fixture, because make() builds only the plain class and TearDown() must still
    // destroy this one.
    dialog = scaled;
    scaled->relayout();
    scaled->factor = 1.5;
    scaled->refreshScale();
    QvLabel* title = scaled->getTitleLabels().front();
    // The width limit of 250 times 1.5.
    EXPECT_EQ(title->GetMaxSize().x, 375);
    // The gap of 2 grows to 3 and occurs twice between three rows. The row height is read after
    // the rescaling, and three rows stay below the limit of eleven.
    EXPECT_EQ(scaled->getScrollPanel()->GetMinSize().y, 3 * title->GetBestSize().y + 2 * 3);
}

} // namespace
