// What a read document (QvDocument) gives a project text: wide content with
// its paragraph starts and style runs, and the command that puts one file's
// text, memo and time marks into a project as one undo step.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "commands/DocumentCommand.h"
#include "data/StyleMap.h"

namespace qv::rtf {
class QvDocument;
}
class Document;
class Project;
class Text;

// The user's answers to the question whether a recognised time-stamp format
// is to be converted, by format; shared by the imports of one batch.
using PatternAnswers = DocumentCommand::PatternAnswers;

struct ImportedContent {
    std::wstring content;
    // The starts of the paragraphs after the first, as Document::insertText
    // takes them.
    std::vector<int> paragraphStarts;
    StyleMap styles;
};

// The runs' texts joined, with the style runs of their bold, italic,
// underline and strikethrough commands. A separator that ends the content is
// dropped, so no empty last paragraph appears. The time-mark character U+F475
// only ever stands for a mark of the text, so one coming from a file becomes
// U+FFFD. Throws utf8::exception when a run is not valid UTF-8.
ImportedContent readImportedContent(const qv::rtf::QvDocument& document);

// Puts the content of `document` into `target`, which must still be empty;
// nothing for an empty target. Sends the insertion notice, none for styles.
void fillDocumentFromQvDocument(const qv::rtf::QvDocument& document, const std::shared_ptr<Document>& target);

// The import of one file: a new text of the project holding the content, its
// memo (the block between "###comment_start###" and "###comment_end###", cut
// out of the text, or an empty memo) and, unless answers is null, the time
// stamps written in it converted to marks. Every change runs nested, so one
// undo takes the whole import back and, when any step throws, the stack rolls
// back what the steps before it did and records nothing.
class ImportTextCommand : public Command {
public:
    ImportTextCommand(std::wstring title, ImportedContent content, std::shared_ptr<Project> project,
                      std::shared_ptr<PatternAnswers> answers);

    Ptr execute() override;
    // The text made by the first run; empty before it.
    const std::shared_ptr<Text>& getText() const { return text; }

private:
    // Cuts the first marked block out of the text into a new memo of the
    // text; false when there is no such block.
    bool extractComment();
    void convertTimestamps();

    std::wstring title;
    ImportedContent content;
    std::shared_ptr<PatternAnswers> answers;
    std::shared_ptr<Text> text;
};
