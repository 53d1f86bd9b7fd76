// The main window's drop target: one FILES_DROPPED per drop with all paths, a
// later drop replaces the list, and the drop is reported as done only when a
// listener took a path.
#include "GuiTest.h"
#include "gui/FileDropPanel.h"

#include <memory>
#include <vector>

namespace {

// Stands in for the main window's listener: takes the paths it can open
// (here: those ending in ".qvp") and empties the list; or only looks.
class DropListener : public ActionListener {
public:
    explicit DropListener(FileDropPanel& panel, bool takes) : takes(takes)
    {
        panel.connect(FileDropPanelAction::FILES_DROPPED, &DropListener::onDropped, this);
    }

    std::vector<wxArrayString> seen;

private:
    SlotResult onDropped(FileDropPanelActionSlotData data)
    {
        FileDropPanel* panel = data.as<FileDropPanel>();
        const wxArrayString files = panel->getFiles();
        seen.push_back(files);
        if (takes && !files.empty()) {
            std::size_t opened = 0;
            for (const wxString& path : files)
                opened += path.EndsWith(".qvp") ? 1 : 0;
            panel->markTaken(opened);
            panel->clearFiles();
        }
        return SlotResult::NEXT_SLOT;
    }

    bool takes;
};

wxArrayString paths(std::initializer_list<const char*> list)
{
    wxArrayString result;
    for (const char* path : list)
        result.Add(wxString::FromUTF8(path));
    return result;
}

TEST(FileDropPanel, EachDropFiresOnceWithAllPathsAndReplacesTheList)
{
    FileDropPanel panel(nullptr, 127);
    EXPECT_TRUE(panel.isInitialised());
    DropListener looker(panel, false);

    const wxArrayString first = paths({"/home/u/interview 1.rtf", "/home/u/Ünïcode.docx", "/tmp/a.txt"});
    panel.OnDropFiles(10, 10, first);
    ASSERT_EQ(looker.seen.size(), 1u);
    EXPECT_EQ(looker.seen[0], first);
    EXPECT_EQ(panel.getFiles(), first) << "nobody took them: they stay";

    const wxArrayString second = paths({"/home/u/b.qvp"});
    panel.OnDropFiles(0, 0, second);
    ASSERT_EQ(looker.seen.size(), 2u);
    EXPECT_EQ(looker.seen[1], second);
    EXPECT_EQ(panel.getFiles(), second);
    panel.clearFiles();
    EXPECT_TRUE(panel.getFiles().empty());
}

TEST(FileDropPanel, ADropIsDoneOnlyWhenAPathWasTaken)
{
    struct Case {
        const char* what;
        bool listening;
        wxArrayString dropped;
        bool done;
    } const cases[] = {
        {"a project is opened", true, paths({"/p/a.qvp"}), true},
        {"one of several is opened", true, paths({"/p/notes.xyz", "/p/b.qvp"}), true},
        {"nothing could be opened", true, paths({"/p/notes.xyz", "/p/image.png"}), false},
        {"nobody listens", false, paths({"/p/a.qvp"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileDropPanel panel(nullptr, 127);
        std::unique_ptr<DropListener> taker(c.listening ? new DropListener(panel, true) : nullptr);
        EXPECT_EQ(panel.OnDropFiles(0, 0, c.dropped), c.done);
        if (c.listening) {
            EXPECT_TRUE(panel.getFiles().empty()) << "the listener emptied the list";
        }
    }
}

TEST(FileDropPanel, TheWindowOwnsItsDropTarget)
{
    qvtest::TestFrame frame;
    FileDropPanel* panel = new FileDropPanel(frame.frame(), 127);
    frame->SetDropTarget(panel);
    EXPECT_EQ(frame->GetDropTarget(), panel);
    EXPECT_EQ(panel->getWindow(), frame.frame());
    EXPECT_EQ(panel->getNumber(), 127);
    // The frame deletes it with itself; the leak checker would see it otherwise.
}

} // namespace
