// The editor control in a frame: a transcript built in code, at the top (a
// comment with its marker and its memo shown inline), with a search hit and
// a selection, and scrolled down to its last paragraph; the drag handles on a
// coding, a comment and a selection made by a double click; and a real
// word-processor document imported with the text importer.
#include "Gallery.h"

#include "base/Constants.h"
#include "GuiTest.h"
#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "editor/EditorMouse.h"
#include "gui/ScrollBar.h"
#include "import/TextImporter.h"
#include "EnglishTexts.h"

#include <cstdlib>
#include <filesystem>

namespace {

const wxSize editorSize(640, 360);

std::shared_ptr<Text> interview()
{
    const std::wstring stamp(1, TIMESTAMP_MARK_CHAR);
    std::vector<std::wstring> paragraphs;
    const wchar_t* turns[] = {
        L"Interviewer: How did you come to this work, and what did you expect of it?",
        L"Anna: I was looking for something with people. At first it was only a summer job, then I stayed "
        L"for eleven years, and I would do it again.",
        L"Interviewer: What changed over those years?",
        L"Anna: The rules, mostly. Fewer of us, more paperwork, and less time for the people themselves.",
    };
    for (int round = 0; round < 4; ++round)
        for (const wchar_t* turn : turns)
            paragraphs.push_back(round == 1 && paragraphs.size() == 5 ? stamp + L" " + turn : turn);
    auto text = std::make_shared<Text>(L"Interview 3", paragraphs, nullptr, nullptr);
    text->addTimestamp(text->getParagraphStart(5), 754300);
    text->addStyle(Range(0, 12), 1);
    text->addStyle(Range(text->getParagraphStart(1) + 6, 10), 2);
    return text;
}

wxBitmap show(Editor* editor)
{
    qvtest::pumpEvents();
    return gallery::captureWindow(editor);
}

// The handles of a coding (its code colour), a comment (grey) and a
// selection (the selection colour).
void addHandlePictures(gallery::Pictures& pictures, Editor* editor, const std::shared_ptr<Text>& text,
                       const std::shared_ptr<Passage>& comment)
{
    auto code = std::make_shared<Code>(L"Motivation");
    code->setColour(RgbColour(46, 125, 200));
    CodeRegistry::registerCode(code);
    const int second = text->getParagraphStart(1);
    const auto coding = PassageRegistry::createCoding(text, Range(second + 6, 60), code);
    PassageRegistry::addCoding(coding, false);
    editor->scrollTo(0, ScrollBar::SCROLL_PLAIN);
    editor->getHandledPassage().setPassage(coding);
    pictures.emplace_back("editor_handles_coding", show(editor));
    editor->getHandledPassage().setPassage(comment);
    pictures.emplace_back("editor_handles_comment", show(editor));

    // A double click on "summer" selects it and hands it the handles.
    editor->getHandledPassage().reset();
    const int summer = static_cast<int>(text->getContent().find(L"summer")) + 2;
    Block* block = Block::blockAtPosition(editor->getFirstBlock(), text.get(), summer);
    const wxRect caret = block->rectOfPosition(summer);
    const wxPoint at(editor->getTextWidth() + 60 - block->getSize().x + caret.x + 2,
                     editor->getBlockTop(block) - editor->getScrollPosition() + caret.y + caret.height / 2);
    for (int i = 0; i < 2; ++i) {
        qvtest::sendMouse(editor, wxEVT_LEFT_DOWN, at);
        qvtest::sendMouse(editor, wxEVT_LEFT_UP, at);
    }
    editor->getMouse()->fireClicks();
    pictures.emplace_back("editor_handles_selection", show(editor));
    editor->clearSelections();
}

gallery::Pictures editorPage()
{
    gallery::Pictures pictures;
    // The English texts, so the comment button shows its label.
    PreferenceManager::setTexts(std::make_unique<PreferenceManager>(wxString()));
    qvtest::useEnglishTexts();
    qvtest::TestFrame frame(editorSize);
    auto* editor = new Editor(frame.frame(), 284);
    editor->SetSize(editorSize);
    frame.show();

    const auto project = ProjectRegistry::createProject();
    ProjectRegistry::setCurrentProject(project);
    const auto text = interview();
    DocumentRegistry::addDocument(text, -1, project, false);
    // A comment on the third paragraph with its memo shown inline.
    const int third = text->getParagraphStart(2);
    const auto comment = PassageRegistry::createComment(text, Range(third + 13, 12), nullptr);
    PassageRegistry::addComment(comment, false);
    const auto memo = std::make_shared<Memo>(comment, std::vector<std::wstring>{L"Asked twice: see the later answer."});
    editor->addDocumentRange(text, 0, 0, false);
    editor->addDocumentRange(memo, 0, 0, false);
    editor->relayout(false, L"");
    pictures.emplace_back("editor", show(editor));
    // A search hit and a selection over the second paragraph.
    editor->setSearch(L"people", 0);
    const int second = text->getParagraphStart(1);
    editor->setSelections({std::make_shared<DocRange>(text, Range(second + 6, 22))});
    pictures.emplace_back("editor_highlights", show(editor));
    editor->setSearch(L"", 0);
    editor->setSelections({});
    editor->scrollToPosition(text.get(), text->getLength(), 0, ScrollBar::SCROLL_END);
    pictures.emplace_back("editor_scrolled", show(editor));
    addHandlePictures(pictures, editor, text, comment);

    editor->clear();
    ProjectRegistry::setCurrentProject(nullptr);
    ProjectRegistry::closeProject(project);

    // A real document, when the shared files are there.
    const char* external = std::getenv("QV_EXTERNAL");
    const std::filesystem::path docx =
        std::filesystem::path(external ? external : "../shared/external") / "docs/docx/pandoc_inline_formatting.docx";
    if (std::filesystem::exists(docx)) {
        const auto imported = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(imported);
        TextImporter importer(imported, nullptr);
        if (importer.importFile(docx) && importer.getLastDocument()) {
            EditorData data;
            data.ranges.emplace_back(importer.getLastDocument(), Range(0, importer.getLastDocument()->getLength()));
            editor->setData(data);
            editor->relayout(false, L"");
            pictures.emplace_back("editor_imported_docx", show(editor));
        }
        editor->clear();
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(imported);
    }
    return pictures;
}

QV_GALLERY_PAGE("editor", editorPage);

} // namespace
