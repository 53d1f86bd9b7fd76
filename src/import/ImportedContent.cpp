#include "import/ImportedContent.h"

#include <algorithm>
#include <optional>

#include "base/Constants.h"
#include "commands/CommandStack.h"
#include "commands/DocumentCommand.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "data/TextHelpers.h"
#include "import/QvDocument.h"
#include "utils/StringConversion.h"

namespace {

constexpr wchar_t kParagraphSeparator = L'\u2029';
const std::wstring kCommentStart = L"###comment_start###";
const std::wstring kCommentEnd = L"###comment_end###";

int styleFlagOf(int kind)
{
    switch (kind) {
    case qv::rtf::Bold:
        return STYLE_BOLD;
    case qv::rtf::Italic:
        return STYLE_ITALIC;
    case qv::rtf::Underline:
        return STYLE_UNDERLINE;
    case qv::rtf::Strikethrough:
        return STYLE_STRIKETHROUGH;
    default:
        return 0;
    }
}

// Switches a text's change notices off while the import reworks it, and back
// on however the work ends.
class NoticesOff {
public:
    explicit NoticesOff(Document& document)
        : document(document)
        , before(document.isNotifyingObservers())
    {
        document.setNotifyObservers(false);
    }
    ~NoticesOff() { document.setNotifyObservers(before); }
    NoticesOff(const NoticesOff&) = delete;
    NoticesOff& operator=(const NoticesOff&) = delete;

private:
    Document& document;
    bool before;
};

void removeText(const std::shared_ptr<Document>& document, const Range& range)
{
    CommandStack::execute(Command::createRemoveTextCommand(document, range));
}

// A cut at `position` that took a whole paragraph leaves an empty one there:
// its separator goes, the one after the cut, or before it at the end. A
// paragraph that still holds text is never touched.
void removeParagraphLeftEmpty(const std::shared_ptr<Document>& document, int position)
{
    const std::wstring& content = document->getContent();
    const int length = static_cast<int>(content.size());
    if (length == 0)
        return;
    const bool startsParagraph = position == 0 || content[position - 1] == kParagraphSeparator;
    const bool endsParagraph = position == length || content[position] == kParagraphSeparator;
    if (!startsParagraph || !endsParagraph)
        return;
    removeText(document, Range(position < length ? position : position - 1, 1));
}

// Removes the first occurrence of the marker and the paragraph it leaves empty.
void removeMarker(const std::shared_ptr<Document>& document, const std::wstring& marker)
{
    const std::size_t at = document->getContent().find(marker);
    if (at == std::wstring::npos)
        return;
    removeText(document, Range(static_cast<int>(at), static_cast<int>(marker.size())));
    removeParagraphLeftEmpty(document, static_cast<int>(at));
}

} // namespace

ImportedContent readImportedContent(const qv::rtf::QvDocument& document)
{
    ImportedContent result;
    for (const auto& run : document.elements()) {
        std::wstring piece = wstringFromUtf8(run->getText());
        if (piece.empty())
            continue;
        const Range range(static_cast<int>(result.content.size()), static_cast<int>(piece.size()));
        // A plain text is one run: taken over, not copied.
        if (result.content.empty())
            result.content = std::move(piece);
        else
            result.content += piece;
        for (const auto& command : run->commands())
            if (const int flag = styleFlagOf(command->getKind()))
                result.styles.addRange(range, flag);
    }
    std::replace(result.content.begin(), result.content.end(), TIMESTAMP_MARK_CHAR, L'\uFFFD');
    if (!result.content.empty() && result.content.back() == kParagraphSeparator) {
        result.content.pop_back();
        // A run that reached over the dropped separator ends before it.
        for (int flag : StyleMap::FLAGS)
            result.styles.removeRange(Range(static_cast<int>(result.content.size()), 1), flag);
    }
    result.paragraphStarts = findParagraphSeparators(result.content);
    return result;
}

void fillDocumentFromQvDocument(const qv::rtf::QvDocument& document, const std::shared_ptr<Document>& target)
{
    if (!target)
        return;
    ImportedContent imported = readImportedContent(document);
    target->insertText(0, std::move(imported.content), imported.paragraphStarts);
    target->setStyleMap(imported.styles);
}

ImportTextCommand::ImportTextCommand(std::wstring title, ImportedContent content, std::shared_ptr<Project> project,
                                     std::shared_ptr<PatternAnswers> answers)
    : Command(std::move(project))
    , title(std::move(title))
    , content(std::move(content))
    , answers(std::move(answers))
{
}

Command::Ptr ImportTextCommand::execute()
{
    // Redo runs this again: the new-text command brings back the same text,
    // which still holds its content, and the steps below repeat exactly.
    const bool redone = text != nullptr;
    CommandStack::execute(Command::createNewTextCommand(title, getProject()));
    if (!text) {
        text = DocumentRegistry::getLastCreatedText();
        if (!text)
            throw std::logic_error("The new text was not made.");
        // The text keeps its content through undo and redo; the command
        // need not hold a second copy of a long one. Moved out, its buffers
        // go with the local (assigning an empty one would keep them).
        ImportedContent released = std::move(content);
        text->insertText(0, std::move(released.content), released.paragraphStarts);
        text->setStyleMap(released.styles);
    }
    // A new text is shown by no one yet. A redone import's text comes back
    // selected and shown as before its undo: the view must follow every
    // change below, or it keeps the paragraphs of the written time stamps
    // over the converted text.
    std::optional<NoticesOff> quiet;
    if (!redone)
        quiet.emplace(*text);
    if (!extractComment())
        CommandStack::execute(Command::createNewEmptyDocumentCommand(text));
    if (answers)
        convertTimestamps();
    return std::make_unique<EmptyCommand>(getProject());
}

bool ImportTextCommand::extractComment()
{
    const std::wstring& current = text->getContent();
    const std::size_t start = current.find(kCommentStart);
    const std::size_t end = current.find(kCommentEnd);
    if (start == std::wstring::npos || end == std::wstring::npos || end < start + kCommentStart.size())
        return false;
    const Range block(static_cast<int>(start), static_cast<int>(end + kCommentEnd.size() - start));

    StyleMap blockStyles = text->getStylesIn(block);
    blockStyles.shift(-block.getStart());
    const std::wstring blockText = text->getRangeText(block);
    std::vector<int> blockStarts = findParagraphSeparators(blockText);
    blockStarts.insert(blockStarts.begin(), 0);

    removeText(text, block);
    removeParagraphLeftEmpty(text, block.getStart());

    // The command gives the text the new memo.
    CommandStack::execute(Command::createNewDocumentCommand(text, blockText, blockStarts));
    const std::shared_ptr<Memo> memo = text->getMemo();
    memo->setStyleMap(blockStyles);
    removeMarker(memo, kCommentStart);
    removeMarker(memo, kCommentEnd);
    return true;
}

void ImportTextCommand::convertTimestamps()
{
    Command::Ptr convert = Command::createConvertTimestampsCommand(text, Range::NONE.getStart(),
                                                                   Range::NONE.getLength());
    if (auto* conversion = dynamic_cast<DocumentCommand*>(convert.get()))
        conversion->setPatternAnswers(answers);
    CommandStack::execute(std::move(convert));
}
