// The dialogs that answer the headless code's questions, taken while they
// run: the fusion's origin label and difference list (short and scrolling),
// and the exchange import's question about a file outside its package.
#include "Gallery.h"
#include "GuiTest.h"

#include "base/PreferenceManager.h"
#include "data/Text.h"
#include "dialogs/QuestionDialogs.h"
#include "gui/QvDialog.h"
#include "EnglishTexts.h"

namespace {

using gallery::captureModalDialog;

// Makes sample entries numbered from 1, with the amounts 3, 6, 9 and so on; a count of 0 gives an
// empty list. A list of two or more holds one title much longer than the rest, which shows how the
// dialog treats a wide row.
std::vector<TextDifference> differences(int count)
{
    std::vector<TextDifference> result;
    for (int i = 1; i <= count; ++i) {
        std::wstring title = L"Interview " + std::to_wstring(i);
        if (i == 2)
            title += L" with the head of the regional planning office, second session";
        result.push_back({std::make_shared<Text>(title, std::vector<std::wstring>{L"text"}, nullptr, nullptr),
                          i * 3});
    }
    return result;
}

gallery::Pictures questionDialogs()
{
    // Comes before the dialogs are asked anything, so that their captions are English whatever
    // page was drawn earlier.
    qvtest::useEnglishTexts();
    // The lambdas below hold these two objects by reference, so they must live until the last
    // question has been captured.
    FusionQuestionDialogs fusion(nullptr);
    RefiMessageDialogs refi(nullptr);
    gallery::Pictures pictures;
    pictures.emplace_back("fusion-origin-label", captureModalDialog([&fusion] {
                              // The suggested label is local to the lambda, so an answer written
                              // into it ends with the picture.
                              std::wstring label = L"interviews-2024";
                              fusion.askOriginLabel(label);
                          }));
    pictures.emplace_back("fusion-differences", captureModalDialog([&fusion] { fusion.confirmDifferences(differences(3)); }));
    // Fifteen entries instead of three are meant to overflow the list; with too few, this picture
    // would show the same state as the one before.
    pictures.emplace_back("fusion-differences-scrolling",
                          captureModalDialog([&fusion] { fusion.confirmDifferences(differences(15)); }));
    pictures.emplace_back("exchange-outside-file",
                          captureModalDialog([&refi] {
                              refi.allowExternalFiles({L"/home/ana/interviews/third.txt",
                                                       L"/home/ana/interviews/fourth.docx"});
                          }));
    return pictures;
}

} // namespace

QV_GALLERY_PAGE("question-dialogs", questionDialogs);
