// A shown editor over texts of a current project, with the points of
// characters on screen and a record of the editor's actions, for the tests
// of selections and mouse input.
#pragma once

#include "GuiTest.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "editor/EditorMouse.h"
#include "gui/ExtendedMouseEvents.h"

#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace qvtest {

class EditorInputTest : public testing::Test {
protected:
    EditorInputTest() : frame(wxSize(500, 400))
    {
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        editor = new Editor(frame.frame(), 284);
        editor->SetSize(0, 0, 500, 400);
        for (auto action : {EditorAction::ACTIVE_SELECTION_SWITCHED, EditorAction::CODING_SELECTED,
                            EditorAction::SELECTIONS_CREATED, EditorAction::SELECTIONS_CLEARED,
                            EditorAction::TIMESTAMP_CLICKED})
            editor->connect(action, &Counter::onAction, &counters[action]);
        frame.show();
        // Releases of a drag are resolved under the real pointer: keep it
        // off the editor.
        wxUIActionSimulator().MouseMove(wxPoint(1900, 1060));
        pumpUntil([] { return wxGetMousePosition() == wxPoint(1900, 1060); });
    }
    ~EditorInputTest() override
    {
        ExtendedMouseEvents::stopDragging();
        editor->Destroy();
        pumpEvents();
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(project);
    }

    struct Counter : ActionListener {
        SlotResult onAction(EditorActionSlotData)
        {
            ++n;
            return SlotResult::NEXT_SLOT;
        }
        int n = 0;
    };
    // How often the action fired since the last reset.
    int count(EditorAction action) { return counters[action].n; }
    void resetCounts()
    {
        for (auto& [action, counter] : counters)
            counter.n = 0;
    }

    std::shared_ptr<Text> show(const std::vector<std::wstring>& paragraphs)
    {
        auto doc = std::make_shared<Text>(L"Interview", paragraphs, nullptr, project);
        DocumentRegistry::addDocument(doc, -1, project, false);
        editor->setData(EditorData{{DocRange(doc, Range(0, doc->getLength()))}});
        editor->relayout(false, L"");
        return doc;
    }
    void relayout()
    {
        editor->relayout(false, L"");
        pumpEvents();
    }

    // The window point on the left half of the character at the position
    // (a hit there answers that position).
    wxPoint pointAt(const Document* doc, int position)
    {
        Block* block = Block::blockAtPosition(editor->getFirstBlock(), doc, position);
        EXPECT_TRUE(block);
        const wxRect caret = block->rectOfPosition(position);
        const int x = editor->getTextWidth() + 60 - block->getSize().x;
        return wxPoint(x + caret.x + 2, editor->getBlockTop(block) - editor->getScrollPosition() + caret.y +
                                            caret.height / 2);
    }
    int positionAt(wxPoint at)
    {
        Block* block = nullptr;
        wxRect rect;
        const int offset = editor->hitTest(at.x, at.y, block, rect);
        return block ? block->getStart() + offset : -1;
    }

    // A mouse event as the toolkit delivers it.
    void send(wxEventType type, wxPoint at, bool leftDown = false, int modifiers = wxMOD_NONE)
    {
        wxMouseEvent event(type);
        event.SetEventObject(editor);
        event.SetId(editor->GetId());
        event.SetPosition(at);
        event.SetLeftDown(leftDown || type == wxEVT_LEFT_DOWN);
        event.SetControlDown(modifiers & wxMOD_CONTROL);
        event.SetShiftDown(modifiers & wxMOD_SHIFT);
        editor->ProcessWindowEvent(event);
    }
    // A series of clicks at one point, ended as the click timer would end it.
    void clicks(wxPoint at, int n, int modifiers = wxMOD_NONE)
    {
        for (int i = 0; i < n; ++i) {
            send(wxEVT_LEFT_DOWN, at, true, modifiers);
            send(wxEVT_LEFT_UP, at, false, modifiers);
        }
        editor->getMouse()->fireClicks();
    }
    // Press, then moves with the button down (each point a step).
    void dragThrough(wxPoint from, const std::vector<wxPoint>& steps, int modifiers = wxMOD_NONE)
    {
        send(wxEVT_LEFT_DOWN, from, true, modifiers);
        for (const wxPoint& step : steps)
            send(wxEVT_MOTION, step, true, modifiers);
    }
    // The editor's selections as "start+length" in list order.
    std::string selectionsText() const
    {
        std::string out;
        for (const auto& s : editor->getSelections())
            out += (out.empty() ? "" : " ") + std::to_string(s->getStart()) + "+" + std::to_string(s->getLength());
        return out;
    }

    TestFrame frame;
    Project::Ptr project;
    Editor* editor = nullptr;
    std::map<EditorAction, Counter> counters;
};

} // namespace qvtest
