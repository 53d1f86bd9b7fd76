/*
 * Checks the support mail in three situations: a filled project, an empty one, and a desktop
 * without a mail program. The fixture makes its project the current one, because sendSupportMail()
 * is given only a parent window and has to find the project itself. Replaceable handlers on the
 * GUI context stand in for the URL opener and for the user answering dialogs. The link they
 * receive is decoded and split into lines, which are then compared by position.
 */
#include "../dialogs/PrefTestSupport.h"

#include "GuiTest.h"
#include "base/SystemInfo.h"
#include "controllers/SupportMail.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "gui/GuiContext.h"
#include "gui/QvLabel.h"
#include "data/PassageRegistry.h"
#include "data/ProjectRegistry.h"
#include "gui/QvDialog.h"
#include "gui/UrlOpener.h"

#include <Poco/URI.h>

#include <wx/clipbrd.h>
#include <wx/tokenzr.h>

namespace {

// Empty lines are kept, because the tests address lines by index: "a\n\nb" gives three entries,
// not two.
std::vector<wxString> lines(const wxString& body)
{
    std::vector<wxString> result;
    wxStringTokenizer tokens(body, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (tokens.HasMoreTokens())
        result.push_back(tokens.GetNextToken());
    return result;
}

// The link must contain "body=", whose five characters are skipped. The rest is percent-decoded to
// bytes and then read as UTF-8.
wxString decodedBody(const wxString& link)
{
    const int at = link.Find("body=");
    std::string decoded;
    Poco::URI::decode(link.Mid(at + 5).ToStdString(), decoded);
    return wxString::FromUTF8(decoded);
}

class SupportMailTest : public testing::Test {
protected:
    void SetUp() override
    {
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
    }
    void TearDown() override
    {
        // The handlers capture locals of the test bodies by reference, and those are gone by now,
        // so they are cleared before the project is closed.
        desktop.urlOpener = nullptr;
        desktop.modalAnswerer = nullptr;
        // The project stops being the current one before it is closed.
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(project);
    }

    wxString systemLine() const
    {
        const SystemInfo& system = SystemInfo::get();
        // A minor version of -1 means there is none: major 12 gives "12" with -1, but "12.4" with
        // 4.
        wxString line = "Operating system: " + system.getOSName() + wxString::Format(" %i", system.getMajorVersion());
        if (system.getMinorVersion() != -1)
            line += wxString::Format(".%i", system.getMinorVersion());
        return line;
    }

    qvtest::PreferenceStores stores;
    // After the stores: its services come before theirs.
    GuiContext desktop;
    Project::Ptr project;
};

} // namespace

TEST_F(SupportMailTest, BodyCountsTheProjectAndNamesTheSystem)
{
    CodeRegistry::createCode(project->getRootCode(), L"A", -1, false);
    const auto a = CodeRegistry::getLastCode();
    CodeRegistry::createCode(project->getRootCode(), L"B", -1, false);
    const auto b = CodeRegistry::getLastCode();
    const auto t1 = DocumentRegistry::createText(L"t1", {L"abc"}, project);
    DocumentRegistry::addDocument(t1, -1, project, false);
    const auto t2 = DocumentRegistry::createText(L"t2", {L"d"}, project);
    DocumentRegistry::addDocument(t2, -1, project, false);
    // A memo is no text.
    DocumentRegistry::addDocument(DocumentRegistry::createMemoFromParagraphs(a, {L"memo"}), -1, project, false);
    // Three codings on two texts. The first two cover the same range of t1 with different codes
    // and still count separately.
    PassageRegistry::addCoding(PassageRegistry::createCoding(t1, 0, 3, a), false);
    PassageRegistry::addCoding(PassageRegistry::createCoding(t1, 0, 3, b), false);
    PassageRegistry::addCoding(PassageRegistry::createCoding(t2, 0, 1, b), false);
    PassageRegistry::addComment(PassageRegistry::createComment(t1, 1, 1, nullptr), false);

    std::vector<wxString> opened;
    desktop.urlOpener = recordingUrlOpener([&](const wxString& url) { opened.push_back(url); });
    EXPECT_TRUE(sendSupportMail(nullptr));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].StartsWith("mailto:support@tarnwick.example?subject=Quarvelyn%20-%20support%20request&body="))
        << opened[0];
    EXPECT_EQ(opened[0].Find(' '), wxNOT_FOUND);
    // Lines end in a bare line feed, so splitting at "\n" leaves no stray carriage return to spoil
    // the comparison.
    EXPECT_EQ(opened[0].Find("%0D"), wxNOT_FOUND);

    const std::vector<wxString> body = lines(decodedBody(opened[0]));
    const std::vector<wxString> expected = {"Dear Sir or Madam,", "", "Your request (please write in English):", "", "",
                                            "Necessary information:", "", "Codes: 2", "Texts: 2", "Comments: 1",
                                            "Codings: 3", systemLine()};
    // Twelve fixed lines plus the two directory lines, at indexes 12 and 13. Those depend on the
    // machine, so only their start and end are checked.
    ASSERT_EQ(body.size(), expected.size() + 2);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(body[i], expected[i]) << i;
    EXPECT_TRUE(body[12].StartsWith("Execution directory: /") && body[12].EndsWith("/")) << body[12];
    EXPECT_TRUE(body[13].StartsWith("Preference directory: /") && body[13].EndsWith("/Quarvelyn")) << body[13];
}

TEST_F(SupportMailTest, AnEmptyProjectCountsZeros)
{
    // The plain body is not percent-encoded and needs no decoding. The project's root code is not
    // counted, hence zero codes.
    const std::vector<wxString> body = lines(composeSupportMail(project).getPlainBody());
    ASSERT_GE(body.size(), 11u);
    EXPECT_EQ(body[7], "Codes: 0");
    EXPECT_EQ(body[8], "Texts: 0");
    EXPECT_EQ(body[9], "Comments: 0");
    EXPECT_EQ(body[10], "Codings: 0");
}

// Without a mail program the user still learns where to write, and the letter
// waits on the clipboard.
TEST_F(SupportMailTest, WithoutAMailProgramTheAddressIsShownAndTheTextCopied)
{
    // An opener that returns false plays the desktop without a mail program.
    desktop.urlOpener = [](const wxString&) { return false; };
    wxString shown;
    // Collects the text of message dialogs and cancels each dialog, so that the modal call
    // returns.
    desktop.modalAnswerer = [&](QvDialog& dialog) {
        if (auto* message = dynamic_cast<MessageDlg*>(&dialog))
            for (const QvLabel* label : message->getTexts())
                shown += label->getFullText();
        dialog.cancel();
    };
    EXPECT_FALSE(sendSupportMail(nullptr));
    EXPECT_NE(shown.Find("support@tarnwick.example"), wxNOT_FOUND) << shown;

    wxTextDataObject data;
    {
        // The locker holds the clipboard open only within this block, and testing it with ! tells
        // whether opening failed.
        wxClipboardLocker locker;
        ASSERT_FALSE(!locker);
        ASSERT_TRUE(wxTheClipboard->GetData(data));
    }
    EXPECT_TRUE(data.GetText().StartsWith("Dear Sir or Madam,\n")) << data.GetText();
    EXPECT_NE(data.GetText().Find("Codes: 0"), wxNOT_FOUND);
}
