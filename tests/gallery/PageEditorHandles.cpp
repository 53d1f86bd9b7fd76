// The editor's drag handles: on a coding (its code colour, the end knob below
// the coding bar), on a comment (grey) and on a selection made by a double
// click (the selection colour).
#include "Gallery.h"

#include "GuiTest.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "editor/EditorMouse.h"

namespace {

const wxSize editorSize(520, 200);

// Changing the handled passage is followed by an explicit repaint here, so each picture shows the
// handles set just before the call.
wxBitmap show(Editor* editor)
{
    editor->Refresh();
    qvtest::pumpEvents();
    return gallery::captureWindow(editor);
}

// Moves the handles of one editor from passage to passage and takes a picture after each move. The
// text, the coding and the comment are registered before the editor gets its data, and the editor
// is emptied before the project closes.
gallery::Pictures editorHandlesPage()
{
    gallery::Pictures pictures;
    qvtest::TestFrame frame(editorSize);
    auto* editor = new Editor(frame.frame(), 284);
    editor->SetSize(editorSize);
    frame.show();

    const auto project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(project);
    const auto text = std::make_shared<Text>(
        L"Interview 3",
        std::vector<std::wstring>{L"Anna: I was looking for something with people. At first it was only a summer "
                                  L"job, then I stayed for eleven years.",
                                  L"Interviewer: What changed over those years?"},
        nullptr, project);
    DocumentRegistry::addDocument(text, -1, project, false);
    auto code = std::make_shared<Code>(L"Motivation");
    code->setColour(wxColour(46, 125, 200));
    CodeRegistry::registerCode(code);
    // Starts behind "Anna: ", which is 6 characters long, and runs through the first sentence to
    // just inside "first".
    const auto coding = PassageRegistry::createCoding(text, Range(6, 45), code);
    PassageRegistry::addCoding(coding, false);
    const int second = text->getParagraphStart(1);
    // Skips the 13 characters of "Interviewer: " and covers the 12 of "What changed".
    const auto comment = PassageRegistry::createComment(text, Range(second + 13, 12), nullptr);
    PassageRegistry::addComment(comment, false);
    editor->setData(EditorData{{DocRange(text, Range(0, text->getLength()))}});
    editor->relayout(false, L"");

    editor->getHandledPassage().setPassage(coding);
    pictures.emplace_back("editor_handles_coding", show(editor));
    editor->getHandledPassage().setPassage(comment);
    pictures.emplace_back("editor_handles_comment", show(editor));

    // A double click on "summer" selects it and hands it the handles.
    editor->getHandledPassage().reset();
    Block* block = editor->getFirstBlock();
    // Two characters into the word, so the click lands inside "summer" and not on its edge. The
    // word stands in the first paragraph, which is why the first block is asked for its place.
    const int summer = static_cast<int>(text->getContent().find(L"summer")) + 2;
    const wxRect caret = block->rectOfPosition(summer);
    // The caret rectangle is relative to the block, so the block's place in the editor is added.
    // Half the caret's height puts the click in the middle of the line.
    const wxPoint at(editor->getTextWidth() + 60 - block->getSize().x + caret.x + 2,
                     editor->getBlockTop(block) + caret.y + caret.height / 2);
    for (int i = 0; i < 2; ++i) {
        qvtest::sendMouse(editor, wxEVT_LEFT_DOWN, at);
        qvtest::sendMouse(editor, wxEVT_LEFT_UP, at);
    }
    // Has to come after both clicks and before the picture, which would otherwise be taken without
    // the selection.
    editor->getMouse()->fireClicks();
    pictures.emplace_back("editor_handles_selection", show(editor));

    editor->clear();
    ProjectRegistry::setCurrentProject(nullptr);
    ProjectRegistry::closeProject(project);
    return pictures;
}

QV_GALLERY_PAGE("editor_handles", editorHandlesPage);

} // namespace
