#include "views/ProgramEditorContext.h"

#include "controllers/CodeManagerEditorController.h"
#include "controllers/PlaybackEditorController.h"
#include "controllers/StatusController.h"
#include "data/Document.h"
#include "editor/BlockDrawing.h"
#include "editor/Editor.h"
#include "editor/EditorEditServices.h"
#include "panels/CodeAssignmentServices.h"
#include "pinboard/PinBoard.h"
#include "pinboard/core/Pinable.h"
#include "views/EditorSyncController.h"

#include <memory>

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

} // namespace

ProgramEditorContext::ProgramEditorContext()
{
    measuredTexts = std::make_shared<MeasuredTexts>();
    joining = [](Editor& editor) -> Leave {
        static CodePins codePins;
        CodeManagerEditorController::getInstance().addEditor(&editor);
        EditorSyncController::getInstance().addEditor(&editor);
        editor.setServices(std::make_shared<ProgramEditorServices>(
            &editor, &codePins, [](const std::shared_ptr<Document>& document, int start, int length) {
                pinToTheBoard(Pinable(DocRange(document, Range(start, length))));
            }));
        editor.setEditServices(std::make_shared<ProgramEditServices>());
        return [&editor] {
            EditorSyncController::getInstance().removeEditor(&editor);
            CodeManagerEditorController::getInstance().removeEditor(&editor);
        };
    };
}
