#include "views/ProgramEditorContext.h"

#include "controllers/CodeManagerEditorController.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/StatusController.h"
#include "data/Document.h"
#include "editor/BlockDrawing.h"
#include "editor/Editor.h"
#include "editor/EditorEditServices.h"
#include "gui/GlobalEventCatcher.h"
#include "managers/CodeLabel.h"
#include "managers/DragState.h"
#include "panels/CodeAssignmentServices.h"
#include "pinboard/PinBoard.h"
#include "pinboard/core/Pinable.h"
#include "views/EditorSyncController.h"

#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

void pinToTheBoard(const Pinable& item)
{
    if (PinBoard* board = PinBoard::getInstance())
        board->addPinable(item);
}

class CodePins : public CodePinBoardLink {
public:
    void pinCode(const std::shared_ptr<Code>& code) override { pinToTheBoard(Pinable(code)); }
};

// The coding popup and the pins, and the progress of a long layout on the
// status line.
class ProgramEditorServices : public CodeAssignmentServices {
public:
    using CodeAssignmentServices::CodeAssignmentServices;
    void showStatus(const std::wstring& text, int percent) override
    {
        StatusController::getInstance().setStatus(text, statusDurationMs, percent, wxNullColour);
    }

private:
    static constexpr int statusDurationMs = 1000;
};

// Time stamps are read from the player the main window plays its media with,
// for as long as the window has it.
class ProgramEditServices : public EditorEditServices {
public:
    MediaPlayer* getMediaPlayer() override { return PlaybackEditorController::getInstance()->getMediaPlayer(); }
};

// A code label released over an editor codes what is marked there, as a
// click on the label would. The press grabbed the pointer for the label, so
// the release is looked for where the pointer is, not where it was sent.
class CodeLabelDrops : public GlobalEventCatcher {
public:
    void add(Editor* editor)
    {
        if (editors.empty())
            registerCatcher(this, wxEVT_LEFT_UP, true);
        editors.push_back(editor);
    }
    void remove(Editor* editor)
    {
        std::erase(editors, editor);
        if (editors.empty())
            unregisterCatcher(this, wxEVT_LEFT_UP);
    }
    bool catchGlobalEvent(wxEvent&) override
    {
        if (!isCurrentDragOfType(codeDragType))
            return true;
        auto* label = dynamic_cast<CodeLabel*>(getCurrentDrag());
        const std::shared_ptr<Code> code = label ? label->getCode().lock() : nullptr;
        Editor* editor = editorAt(getPointerPosition());
        if (!code || !editor || editor->getSelections().empty())
            return true;
        clearCurrentDrag();
        editor->assignCode(code);
        return true;
    }

private:
    Editor* editorAt(wxPoint onScreen) const
    {
        for (wxWindow* window = wxFindWindowAtPoint(onScreen); window; window = window->GetParent()) {
            auto* editor = dynamic_cast<Editor*>(window);
            if (editor && std::find(editors.begin(), editors.end(), editor) != editors.end())
                return editor;
            if (window->IsTopLevel())
                break;
        }
        return nullptr;
    }

    std::vector<Editor*> editors;
};

} // namespace

ProgramEditorContext::ProgramEditorContext()
{
    measuredTexts = std::make_shared<MeasuredTexts>();
    joining = [](Editor& editor) -> Leave {
        static CodePins codePins;
        static CodeLabelDrops codeDrops;
        CodeManagerEditorController::getInstance().addEditor(&editor);
        codeDrops.add(&editor);
        EditorSyncController::getInstance().addEditor(&editor);
        editor.setServices(std::make_shared<ProgramEditorServices>(
            &editor, &codePins, [](const std::shared_ptr<Document>& document, int start, int length) {
                pinToTheBoard(Pinable(DocRange(document, Range(start, length))));
            }));
        editor.setEditServices(std::make_shared<ProgramEditServices>());
        return [&editor] {
            codeDrops.remove(&editor);
            EditorSyncController::getInstance().removeEditor(&editor);
            CodeManagerEditorController::getInstance().removeEditor(&editor);
        };
    };
}
