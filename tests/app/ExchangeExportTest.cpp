// The exports the main window starts without the export launcher: the
// exchange formats and the XHTML preview.
#include "../dialogs/PrefTestSupport.h"

#include "base/Constants.h"
#include "GuiTest.h"
#include "ZipEntries.h"
#include "app/ProjectDialogs.h"
#include "app/RefiExport.h"
#include "app/XhtmlPreview.h"
#include "controllers/StatusController.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "gui/GuiContext.h"
#include "gui/QvLabel.h"
#include "data/ProjectRegistry.h"
#include "project/XmlDocument.h"
#include "gui/FileDialogs.h"
#include "gui/MessageDlg.h"
#include "gui/QvDialog.h"
#include "gui/StatusCtrl.h"
#include "dialogs/PrefTexts.h"

#include <wx/filename.h>
#include <wx/hyperlink.h>
#include <wx/textctrl.h>

#include <fstream>

#include <sys/stat.h>

namespace {

using qvtest::zipEntries;
using qvtest::zipEntry;

// Runs exports, an import hint and page previews against a real window frame, with the user
// replaced by hooks on the GUI context. A file dialog hook hands back a prepared path and type,
// and a modal hook notes what each dialog shows and then cancels it, so no test waits for input.
// The tests set texts and preferences, install the file dialog answer where one is needed, call
// the function, then compare the recorded requests, messages, links and status line with the files
// written to a temporary folder. The hooks must be in place before the call.
class ExchangeExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        status = new StatusCtrl(frame.frame(), wxID_ANY, -1);
        StatusController::getInstance().addStatusCtrl(status);
        desktop.modalAnswerer = [this](QvDialog& dialog) {
            // A message without texts is recorded as an empty string, so the length of
            // shownMessages still counts the message dialogs.
            if (auto* message = dynamic_cast<MessageDlg*>(&dialog))
                shownMessages.push_back(message->getTexts().empty() ? wxString()
                                                                      : message->getTexts().front()->getFullText());
            if (auto* link = dynamic_cast<wxGenericHyperlinkCtrl*>(dialog.FindWindow("hyperlink")))
                shownLinks.push_back(link->GetURL());
            // Cancelling comes last, after the dialog's contents are read. A cancelled hint does
            // not stop an export: the package test still finds its file.
            dialog.cancel();
        };
    }
    void TearDown() override
    {
        // The hooks can hold a pointer to this fixture, so they are dropped before the project
        // they work beside is closed.
        desktop.fileDialogs = nullptr;
        desktop.modalAnswerer = nullptr;
        // The project stops being the current one before it is closed, so the registry does not
        // name a closed project as current.
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(project);
    }

    void addText(const wchar_t* title, const std::vector<std::wstring>& paragraphs)
    {
        DocumentRegistry::addDocument(DocumentRegistry::createText(title, paragraphs, project), -1, project, false);
    }

    // The dialog answers with the path and file type and records what it was
    // asked.
    void answerDialog(const std::filesystem::path& path, int filterIndex)
    {
        // Path and index are captured by value because the hook outlives this call. Every later
        // request gets the same answer, and requests grows by one each time.
        desktop.fileDialogs = [this, path, filterIndex](const FileDialogRequest& request) {
            requests.push_back(request);
            FileDialogChoice choice;
            choice.paths.push_back(path.string());
            choice.filterIndex = filterIndex;
            return choice;
        };
    }

    // Members are destroyed in reverse order, so the XML library scope outlasts everything below
    // it, and the frame goes before the GUI context.
    XmlLibraryScope xml;
    qvtest::PreferenceStores stores;
    // After the stores: its services come before theirs.
    GuiContext desktop;
    qvtest::TestFrame frame;
    // Not owned here: the control is a child of the frame, and wxWidgets deletes children with
    // their parent window.
    StatusCtrl* status = nullptr;
    Project::Ptr project;
    std::vector<wxString> shownMessages;
    std::vector<wxString> shownLinks;
    std::vector<FileDialogRequest> requests;
    qvtest::TempDir target;
};

} // namespace

TEST(RefiTargetPathTest, AddsTheChosenTypesExtensionUnlessPresentInAnyCase)
{
    // Type 0 appends .qdpx and type 1 .qdc, unless the name already ends so. The two types differ
    // on each other's extension: x.qdc with type 0 becomes x.qdc.qdpx, while x.qdpx with type 1
    // has its ending replaced and becomes x.qdc. The row with index 5 expects the package ending.
    const struct {
        const char* path;
        int filter;
        const char* expected;
    } cases[] = {
        {"/d/x", 0, "/d/x.qdpx"},         {"/d/x", 1, "/d/x.qdc"},        {"/d/x.qdc", 1, "/d/x.qdc"},
        {"/d/x.QDPX", 0, "/d/x.QDPX"},    {"/d/x.qdc", 0, "/d/x.qdc.qdpx"}, {"/d/x.qdpx", 5, "/d/x.qdpx"},
        // The proposed package name with the code book chosen.
        {"/d/x.qdpx", 1, "/d/x.qdc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refiTargetPath(c.path, c.filter), c.expected) << c.path;
}

TEST_F(ExchangeExportTest, PackageHoldsTheProjectAndEverySourceAndIsReported)
{
    addText(L"t1", {L"first text", L"second paragraph"});
    addText(L"t2", {L"other"});
    // The name is given without an extension; the file read back below is x.qdpx, so the export
    // has added it.
    answerDialog(target.file("x"), 0);
    exportRefi(frame.frame(), StatusController::getInstance(), "/study/Interview study.qvl3");

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, FileDialogRequest::Kind::SAVE);
    EXPECT_EQ(requests[0].fileName, "Interview study.qdpx");
    EXPECT_TRUE(requests[0].wildcard.StartsWith("REFI-QDA Project")) << requests[0].wildcard;
    // What is remembered is the folder of the chosen file, not the file itself.
    EXPECT_EQ(stores.preferences().getString(LAST_PATH), wxString(target.path().string()));

    const std::vector<std::string> entries = zipEntries(target.file("x.qdpx"));
    // The project file and the sources folder account for two of the six entries. Stopping here on
    // a wrong count keeps the indexing below within the vector.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0], "project.qde");
    EXPECT_EQ(entries[1], "sources/");
    // The name inside the package comes from the chosen file x, not from the project path
    // "Interview study.qvl3".
    EXPECT_NE(zipEntry(target.file("x.qdpx"), "project.qde").find("name=\"x\""), std::string::npos);
    // The hint first, then the outcome on the status line.
    ASSERT_EQ(shownMessages.size(), 1u);
    EXPECT_EQ(shownMessages[0], prefText("REFI_HINT"));
    EXPECT_EQ(shownLinks, std::vector<wxString>{REFI_STANDARD_URL});
    EXPECT_EQ(status->getMessage(), prefText("EXPORT_FINISHED"));
}

// What the package leaves out follows the outcome in a message, as every
// export's warnings do.
TEST_F(ExchangeExportTest, PackageTellsTheCommentsItLeavesOut)
{
    addText(L"blank", {L"  "});
    const auto text = DocumentRegistry::getDocuments(project).front();
    // The second number of the range is its length, here 0, which makes this the one comment that
    // the expected message counts.
    PassageRegistry::addComment(PassageRegistry::createComment(text, Range(1, 0), DocumentRegistry::getNullMemo()),
                                false);
    // With the hint hidden, the message about left-out comments is the only one that can be
    // recorded.
    stores.preferences().set(HIDE_REFI_HINT, "1");
    answerDialog(target.file("x"), 0);
    exportRefi(frame.frame(), StatusController::getInstance(), "");
    EXPECT_TRUE(std::filesystem::exists(target.file("x.qdpx")));
    EXPECT_EQ(status->getMessage(), prefText("EXPORT_FINISHED"));
    EXPECT_EQ(shownMessages, std::vector<wxString>{"\nComments of no length (in texts of nothing but white space) "
                                                   "left out; their memos travel as notes of their own: 1"});
}

TEST_F(ExchangeExportTest, CodeBookGetsItsExtensionOnceAndHintsCanBeHidden)
{
    CodeRegistry::createCode(project->getRootCode(), L"A", -1, false);
    // The code book's hint has a preference of its own, apart from the package's HIDE_REFI_HINT.
    stores.preferences().set(HIDE_QDC_HINT, "1");
    answerDialog(target.file("cb.qdc"), 1);
    exportRefi(frame.frame(), StatusController::getInstance(), "");
    EXPECT_TRUE(std::filesystem::exists(target.file("cb.qdc")));
    EXPECT_FALSE(std::filesystem::exists(target.file("cb.qdc.qdc")));
    EXPECT_TRUE(shownMessages.empty());
    // Without a project path the dialog proposes no name at all, not a bare extension.
    EXPECT_EQ(requests.at(0).fileName, "");
}

// The import's hint ends as the export's does: with the link it announces.
TEST_F(ExchangeExportTest, ImportHintShowsTheExportsLink)
{
    projectDialogs().hint(frame.frame(), "REFI_IMPORT_HINT", prefText("REFI_IMPORT_HINT"), "HIDE_REFI_IMPORT_HINT");
    ASSERT_EQ(shownMessages.size(), 1u);
    // Only the end of the text is compared. The address is not part of it but sits in a hyperlink
    // control, which the modal hook records separately.
    EXPECT_TRUE(shownMessages[0].EndsWith("You can find further details on this under")) << shownMessages[0];
    EXPECT_EQ(shownLinks, std::vector<wxString>{REFI_STANDARD_URL});
}

TEST_F(ExchangeExportTest, CancelledDialogWritesNothingAndKeepsTheLastFolder)
{
    stores.preferences().set(LAST_PATH, "/somewhere");
    // A choice without paths stands for a cancelled dialog.
    desktop.fileDialogs = [](const FileDialogRequest&) { return FileDialogChoice(); };
    exportRefi(frame.frame(), StatusController::getInstance(), "");
    EXPECT_EQ(stores.preferences().getString(LAST_PATH), "/somewhere");
    EXPECT_TRUE(std::filesystem::is_empty(target.path()));
    // No hint was hidden here, so this also shows that the hint waits until a file has been
    // chosen.
    EXPECT_TRUE(shownMessages.empty());
}

TEST_F(ExchangeExportTest, AFailedWriteIsReportedAndLeavesNoFile)
{
    addText(L"t1", {L"text"});
    stores.preferences().set(HIDE_REFI_HINT, "1");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // export. As "plain" is a regular file, nothing can be created below it, even by root, whom a
    // permission bit would not stop.
    std::ofstream(target.file("plain")) << "a file, not a folder";
    answerDialog(target.file("plain") / "x", 0);
    exportRefi(frame.frame(), StatusController::getInstance(), "");
    ASSERT_EQ(shownMessages.size(), 1u);
    EXPECT_EQ(shownMessages[0], prefText("EXPORT_FAILED"));
    // Told the same way as every other export's failure.
    EXPECT_EQ(status->getMessage(), prefText("EXPORT_FAILED_STATUS"));
    // The one entry left is "plain" itself; a partly written or temporary file beside it would
    // raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.path()), {}), 1);
}

TEST_F(ExchangeExportTest, XhtmlPreviewIsPrivateFreshAndOpened)
{
    // The two escaped bytes are one non-ASCII letter in UTF-8, so the byte comparison below would
    // notice any re-encoding.
    const std::string page = "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><body>\xC3\xA4</body></html>";
    const wxString first = previewXhtmlPage(page, frame.frame());
    const wxString second = previewXhtmlPage(page, frame.frame());
    ASSERT_FALSE(first.empty());
    // The same page previewed twice gets two files, so an earlier preview is not overwritten.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.EndsWith(".html"));
    EXPECT_TRUE(first.StartsWith(wxString::FromUTF8(getTemporaryFolder())));
    EXPECT_EQ(qvtest::readFileBytes(first.ToStdString()), page);
    struct stat info {};
    ASSERT_EQ(::stat(first.ToStdString().c_str(), &info), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stores.openedUrls.size(), 2u);
    EXPECT_TRUE(stores.openedUrls[0].StartsWith("file://")) << stores.openedUrls[0];
    EXPECT_TRUE(stores.openedUrls[0].EndsWith(wxFileName(first).GetFullName())) << stores.openedUrls[0];
}

// No program opens the page: the status line says so in red, and a message
// names the page, which stays for the user to open.
TEST_F(ExchangeExportTest, XhtmlPreviewWithoutABrowserSaysSoInRedAndWhereThePageIs)
{
    // Returning false is how an opener reports that nothing could show the page.
    desktop.urlOpener = [](const wxString&) { return false; };
    std::vector<wxString> texts;
    // Replaces the hook from SetUp, so shownMessages stays empty in this test. It refers to a
    // local vector, so no dialog may open between the end of the test and TearDown.
    desktop.modalAnswerer = [&texts](QvDialog& dialog) {
        if (auto* message = dynamic_cast<MessageDlg*>(&dialog))
            for (const QvLabel* label : message->getTexts())
                texts.push_back(label->getFullText());
        if (auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(xhtmlPagePathId)))
            texts.push_back(field->GetValue());
        dialog.cancel();
    };
    const wxString page = previewXhtmlPage("<html/>", frame.frame());
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(qvtest::readFileBytes(page.ToStdString()), "<html/>");
    EXPECT_EQ(status->getMessage(), prefText("XHTML_EXPORT_FAILED"));
    EXPECT_EQ(status->getColour(), StatusController::errorColour());
    // Comparing the whole list fixes the order and the number: one label with the failure, then
    // the path from the text field.
    EXPECT_EQ(texts, (std::vector<wxString>{prefText("XHTML_EXPORT_FAILED"), page}));
}
