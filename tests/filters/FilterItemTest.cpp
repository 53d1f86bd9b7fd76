// The filter row: its title follows renames of its text, code or group; its
// requests reach the parent queued; its colour becomes the background.
#include "../commands/CommandFixture.h"
#include "GuiTest.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "filters/FilterItem.h"
#include "gui/QvButton.h"

#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Adds a top-level frame and a remove-button text to the command test. Rows are created with plain
// new as children of this frame or of panels in it, so the window tree owns them and no test
// deletes one itself.
class FilterItemTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        PreferenceManager::ValueMap values;
        values["REMOVE_FROM_FILTER"] = "Remove from selection";
        PreferenceManager::texts().overlayValues(values);
        frame = std::make_unique<qvtest::TestFrame>(wxSize(400, 200));
    }
    void TearDown() override
    {
        // The frame goes first, taking its remaining rows with it, and the events still queued are
        // handled next, so both happen before the base class takes down its own state.
        frame.reset();
        qvtest::pumpEvents();
        CommandTest::TearDown();
    }
    // Creates the group through the command stack, then fetches it as the registry's last group,
    // so nothing else may create a group between the two calls.
    Group::Ptr newGroup(const std::wstring& name)
    {
        CommandStack::execute(Command::createNewGroupCommand(name, project, -1));
        return GroupRegistry::getLastGroup(project);
    }

    std::unique_ptr<qvtest::TestFrame> frame;
};

// Writes down the button events that reach a window: "<id> <int>".
struct RequestLog {
    // The handler keeps a pointer to this log, so the log must stay where it is, uncopied, while
    // the window can still receive button events.
    explicit RequestLog(wxWindow* window)
    {
        // Button events climb from child to parent, so those of windows deeper down arrive here
        // too. The handler does not skip them, so they climb no further.
        window->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            lines.push_back(std::to_string(event.GetId()) + " " + std::to_string(event.GetInt()));
            objects.push_back(event.GetEventObject());
        });
    }
    std::vector<std::string> lines;
    // Filled in step with lines. The pointers are not owned and are good only until the row that
    // sent them is destroyed.
    std::vector<wxObject*> objects;
};

} // namespace

// Each rename runs through the command stack while the row itself is left alone, so a new title
// can only come from the entity.
TEST_F(FilterItemTest, TitleFollowsRenamesOfItsEntity)
{
    const Code::Ptr code = newCode(L"Joy");
    const Group::Ptr group = newGroup(L"Women");
    struct Row {
        const char* what;
        std::shared_ptr<Memoable> entity;
        // A function, not a finished command, so each rename is built only when its row of the
        // table runs.
        std::function<Command::Ptr()> rename;
        wxString before;
        wxString after;
    };
    const Row rows[] = {
        {"text", text, [&] { return Command::createSetTextTitleCommand(text, L"Interview 1"); }, "T",
         "Interview 1"},
        {"code", code, [&] { return Command::createRenameCodeCommand(code, L"Delight"); }, "Joy", "Delight"},
        {"group", group, [&] { return Command::createRenameGroupCommand(group, L"Men"); }, "Women", "Men"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto* item = new FilterItem(frame->frame(), 0, row.entity);
        EXPECT_EQ(item->getTitle(), row.before);
        CommandStack::execute(row.rename());
        EXPECT_EQ(item->getTitle(), row.after);
        EXPECT_EQ(item->GetToolTipText(), row.after);
        // Takes back just the rename, the last command executed: "Interview 1" becomes "T" again,
        // and the tooltip has to follow backwards as well.
        stack->undo();
        EXPECT_EQ(item->GetToolTipText(), row.before);
        item->Destroy();
    }
    // An entity that is gone leaves an empty row.
    auto gone = std::make_shared<Group>(L"Gone");
    auto* item = new FilterItem(frame->frame(), 0, gone);
    EXPECT_EQ(item->getTitle(), "Gone");
    // This was the test's only reference, and the group was never given to a command. The empty
    // title therefore shows that the row does not keep its entity alive.
    gone.reset();
    EXPECT_EQ(item->getTitle(), "");
}

// The remove button and, with its flag, a release on the row post their
// request to the parent, queued; the request climbs from there.
TEST_F(FilterItemTest, RequestsAreQueuedToTheParent)
{
    // The log listens on the outer panel while the row sits in the inner one, so a request is
    // recorded only if it climbs past its direct parent.
    auto* outer = new wxPanel(frame->frame());
    auto* inner = new wxPanel(outer);
    RequestLog log(outer);
    struct Row {
        const char* what;
        int flags;
        bool clickButton;
        std::vector<std::string> expected;
    };
    // An expected line is the event's id and its int: both requests carry 142, with 1 from the
    // remove button and 2 from a release.
    const Row rows[] = {
        {"remove button", FilterItem::withRemoveButton, true, {"142 1"}},
        {"release without its flag", FilterItem::withRemoveButton, false, {}},
        {"release with its flag", FilterItem::reportRelease, false, {"142 2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // One log serves all rows of the table, so the requests of the row before must go first.
        log.lines.clear();
        log.objects.clear();
        auto* item = new FilterItem(inner, row.flags, text);
        EXPECT_EQ(item->getRemoveButton() != nullptr, (row.flags & FilterItem::withRemoveButton) != 0);
        if (row.clickButton) {
            EXPECT_EQ(item->getRemoveButton()->GetId(), FilterItem::removeButtonId);
            EXPECT_EQ(item->getRemoveButton()->GetToolTipText(), "Remove from selection");
            item->getRemoveButton()->click();
        } else {
            qvtest::sendMouse(item, wxEVT_LEFT_DOWN, wxPoint(5, 5));
            qvtest::sendMouse(item, wxEVT_LEFT_UP, wxPoint(5, 5));
        }
        // Nothing arrives before the queue is handled.
        EXPECT_TRUE(log.lines.empty());
        qvtest::pumpEvents();
        EXPECT_EQ(log.lines, row.expected);
        // The sender has to be the row, not the button inside it, so that a receiver can tell
        // which row asked.
        for (wxObject* object : log.objects)
            EXPECT_EQ(object, static_cast<wxObject*>(static_cast<wxWindow*>(item)));
        item->Destroy();
    }
}

// The chosen colour is read back from every row, but only the text paints it: the group reports
// 242, 201, 53 and still draws 91, 91, 91.
TEST_F(FilterItemTest, ColourIsTheBackgroundOfTextsAndCodes)
{
    const wxColour chosen(242, 201, 53);
    const Group::Ptr group = newGroup(L"Women");
    // The colours are read from a capture of the window, so the frame has to be on screen.
    frame->show();
    struct Row {
        const char* what;
        std::shared_ptr<Memoable> entity;
        wxColour background;
    };
    const Row rows[] = {
        {"text", text, chosen},
        {"group keeps its own colour", group, wxColour(91, 91, 91)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto* item = new FilterItem(frame->frame(), FilterItem::withRemoveButton, row.entity);
        item->SetSize(300, item->GetBestSize().y);
        item->setColour(chosen);
        EXPECT_EQ(item->getColour(), chosen);
        // Lets the row paint with its new size and colour before it is captured.
        qvtest::pumpEvents();
        const wxBitmap shot = qvtest::captureWindow(item);
        ASSERT_TRUE(shot.IsOk());
        EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(3, 3), row.background));
        // The remove button sits on the same colour.
        EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(shot.GetWidth() - 3, 3), row.background));
        item->Destroy();
    }
}

// The label names the kind and the title; a code shows its colour strip and
// its path; the best size is the measured title, and follows a rename.
TEST_F(FilterItemTest, LabelStripAndBestSize)
{
    // The label starts with the name of the kind, so these texts must be in place before a row is
    // built.
    PreferenceManager::ValueMap values;
    values["TEXT"] = "Text";
    values["CODE"] = "Code";
    values["GROUP"] = "Group";
    PreferenceManager::texts().overlayValues(values);
    const Code::Ptr parent = newCode(L"Feelings");
    // A code below another one, so that its path holds more than its own name.
    CommandStack::execute(Command::createNewCodeCommand(L"Joy", parent, -1));
    const Code::Ptr code = CodeRegistry::getLastCode();
    CommandStack::execute(Command::createSetCodeColourCommand(code, RgbColour(200, 30, 30), false));
    const Group::Ptr group = newGroup(L"Women");
    frame->show();
    struct Row {
        const char* what;
        std::shared_ptr<Memoable> entity;
        wxString label;
        wxColour atLeftEdge;
        wxColour background;
    };
    // The two colours are probed at x = 2 and x = 12. Only the code differs between them: its
    // strip covers the first point and has ended before the second.
    const Row rows[] = {
        {"text", text, "Text T", wxColour(71, 71, 71), wxColour(71, 71, 71)},
        {"code", code, "Code " + wxString(code->getPath()), wxColour(200, 30, 30), wxColour(71, 71, 71)},
        {"group", group, "Group Women", wxColour(91, 91, 91), wxColour(91, 91, 91)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto* item = new FilterItem(frame->frame(), FilterItem::withRemoveButton, row.entity);
        EXPECT_EQ(item->GetLabel(), row.label);
        const wxSize best = item->GetBestSize();
        EXPECT_EQ(best.y, 44);
        EXPECT_GT(best.x, item->getReservedWidth());
        item->SetSize(wxSize(400, best.y));
        qvtest::pumpEvents();
        const wxBitmap shot = qvtest::captureWindow(item);
        ASSERT_TRUE(shot.IsOk());
        EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(2, 2), row.atLeftEdge));
        EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(12, 2), row.background));
        item->Destroy();
    }

    auto* item = new FilterItem(frame->frame(), FilterItem::withRemoveButton, code);
    // Measured before the rename from "Joy" to "Overwhelming joy"; the longer title must give a
    // greater width, so a size kept from before would fail.
    const int before = item->GetBestSize().x;
    CommandStack::execute(Command::createRenameCodeCommand(code, L"Overwhelming joy"));
    EXPECT_GT(item->GetBestSize().x, before);
    EXPECT_TRUE(item->GetLabel().EndsWith("Overwhelming joy"));
    // Another entity, then the same one again.
    item->setItem(text);
    EXPECT_EQ(item->GetLabel(), "Text T");
    item->setItem(text);
    EXPECT_EQ(item->getTitle(), "T");
    item->Destroy();

    // An entity that is gone asks for the default size.
    auto gone = std::make_shared<Group>(L"Gone");
    auto* goneRow = new FilterItem(frame->frame(), 0, gone);
    gone.reset();
    // wxWidgets caches the best size, so without this call the row could still answer with one
    // measured while the group existed.
    goneRow->InvalidateBestSize();
    EXPECT_EQ(goneRow->GetBestSize(), wxSize(-1, -1));
    goneRow->Destroy();
}
