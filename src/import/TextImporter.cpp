#include "import/TextImporter.h"

#include <exception>
#include <fstream>
#include <iterator>

#include <utf8.h>
#include <wx/convauto.h>
#include <wx/log.h>

#include "base/PreferenceManager.h"
#include "commands/CommandStack.h"
#include "data/Text.h"
#include "data/TextHelpers.h"
#include "import/DocxReader.h"
#include "import/ImportLimits.h"
#include "import/ImportMessages.h"
#include "import/QvDocument.h"
#include "import/RtfGrammar.h"
#include "utils/StringConversion.h"

namespace {

// The whole file, read in blocks straight into the string (a file of
// megabytes is not copied through a stream buffer first), and refused before
// it is read when it is larger than any text the import takes.
bool readBytes(const std::filesystem::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const auto refuse = [] {
        throw qv::import::LimitError("The file is larger than " + std::to_string(qv::import::kMaxTextFileBytes >> 20)
                                     + " MB.");
    };
    std::error_code error;
    if (std::filesystem::file_size(path, error) > qv::import::kMaxTextFileBytes && !error)
        refuse();
    std::string read;
    constexpr std::size_t block = 1 << 20;
    while (in) {
        const std::size_t had = read.size();
        if (had > qv::import::kMaxTextFileBytes)
            refuse(); // it grew while it was read
        read.resize(had + block);
        in.read(read.data() + had, static_cast<std::streamsize>(block));
        read.resize(had + static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        return false;
    bytes = std::move(read);
    return true;
}

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// File names are UTF-8 on this platform; a name that is not keeps its
// readable part.
std::wstring titleOf(const std::filesystem::path& path)
{
    return wstringFromUtf8Lenient(path.stem().string());
}

// The bound a refused file met, which the user is told; empty for other
// failures.
std::string limitReason(const std::exception& error)
{
    return dynamic_cast<const qv::import::LimitError*>(&error) ? error.what() : std::string();
}

// The log reads narrow strings in the C library's locale, which need not be
// UTF-8; paths and the readers' messages are, so they are converted here.
wxString logText(const std::string& utf8)
{
    return wxFromWString(wstringFromUtf8Lenient(utf8));
}

} // namespace

void showFileError(const std::filesystem::path& path, const std::string& reason)
{
    wxString message = PreferenceManager::texts().getString("FILE_ERROR");
    message.Replace("%ls", wxFromWString(wstringFromUtf8Lenient(path.filename().string())), false);
    if (!reason.empty())
        message += "\n" + wxString::FromUTF8(reason);
    importMessages().showFileError(message);
}

bool decodePlainText(const std::string& bytes, std::wstring& text, std::size_t maxCharacters,
                     std::size_t* firstInvalidByte)
{
    text.clear();
    if (firstInvalidByte)
        *firstInvalidByte = std::string::npos;
    if (bytes.empty())
        return true;
    wxConvAuto converter;
    const std::size_t size = converter.ToWChar(nullptr, 0, bytes.data(), bytes.size());
    if (size == wxCONV_FAILED)
        return false;
    // The count includes the terminating null and a byte-order mark.
    if (size > maxCharacters + 2)
        throw qv::import::LimitError("The text is longer than " + std::to_string(maxCharacters) + " characters.");
    std::wstring decoded;
    // The toolkit takes overlong forms and encoded surrogates for UTF-8 (E0
    // 80 AF as "/"); they are no UTF-8, so such a file is read as Latin-1
    // with the same notice as any other invalid byte.
    const bool unmarked = converter.GetBOM() == wxBOM_None;
    const auto invalid = unmarked ? utf8::find_invalid(bytes.begin(), bytes.end()) : bytes.end();
    // Marked as UTF-8 it must be UTF-8, as for the toolkit's own refusals.
    if (converter.GetBOM() == wxBOM_UTF8 && utf8::find_invalid(bytes.begin() + 3, bytes.end()) != bytes.end())
        return false;
    if (invalid != bytes.end()) {
        decoded.reserve(bytes.size());
        for (const char byte : bytes)
            decoded.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
        if (firstInvalidByte)
            *firstInvalidByte = static_cast<std::size_t>(invalid - bytes.begin());
    } else {
        decoded.assign(size, L'\0');
        if (converter.ToWChar(decoded.data(), size, bytes.data(), bytes.size()) == wxCONV_FAILED)
            return false;
    }
    // The byte-order mark is read, not kept.
    if (!decoded.empty() && decoded.front() == L'\uFEFF')
        decoded.erase(0, 1);
    splitIntoParagraphs(decoded);
    text = std::move(decoded);
    return true;
}

TextImporter::TextImporter(std::shared_ptr<Project> project, std::shared_ptr<PatternAnswers> answers)
    : answers(answers ? std::move(answers) : std::make_shared<PatternAnswers>())
    , project(std::move(project))
{
}

bool TextImporter::importFiles(const wxArrayString& paths)
{
    bool imported = false;
    for (const wxString& path : paths)
        imported = importFile(std::filesystem::u8path(utf8FromWx(path))) || imported;
    return imported;
}

bool TextImporter::importFile(const std::filesystem::path& path)
{
    const std::string extension = lowerAscii(path.extension().string());
    bool (*read)(const std::filesystem::path&, qv::rtf::QvDocument&, wxString&) = nullptr;
    if (extension == ".txt")
        read = &TextImporter::readTxt;
    else if (extension == ".rtf")
        read = &TextImporter::readRtf;
    else if (extension == ".docx")
        read = &TextImporter::readDocx;
    else
        return false;

    // Whatever goes wrong with one file, the batch goes on with the next. A
    // file refused by a bound says which.
    std::string reason;
    try {
        qv::rtf::QvDocument document;
        document.setLimits(limits);
        wxString notice;
        if (read(path, document, notice)) {
            addImportedText(titleOf(path), document);
            // Told once the text is in the project.
            if (!notice.empty())
                importMessages().showNotice(notice);
            return true;
        }
    } catch (const std::exception& error) {
        wxLogWarning("Import of %s failed: %s", logText(path.string()), logText(error.what()));
        reason = limitReason(error);
    } catch (...) {
        wxLogWarning("Import of %s failed.", logText(path.string()));
    }
    showFileError(path, reason);
    return false;
}

bool TextImporter::importPlainText(const std::string& title, const std::string& content)
{
    std::string reason;
    try {
        std::wstring text = wstringFromUtf8(content);
        splitIntoParagraphs(text);
        qv::rtf::QvDocument document;
        document.setLimits(limits);
        document.addText(utf8FromWString(text));
        addImportedText(wstringFromUtf8(title), document);
        return true;
    } catch (const std::exception& error) {
        wxLogWarning("Import of the plain text %s failed: %s", logText(title), logText(error.what()));
        reason = limitReason(error);
    }
    showFileError(std::filesystem::u8path(title), reason);
    return false;
}

bool TextImporter::readTxt(const std::filesystem::path& path, qv::rtf::QvDocument& document, wxString& notice)
{
    std::string bytes;
    std::wstring text;
    std::size_t firstInvalidByte = std::string::npos;
    if (!readBytes(path, bytes) || !decodePlainText(bytes, text, document.limits().maxCharacters, &firstInvalidByte))
        return false;
    // Decoded, the file's bytes are not needed beside the two forms of a
    // long text.
    std::string().swap(bytes);
    document.addText(utf8FromWString(text));
    if (firstInvalidByte != std::string::npos) {
        // The byte counted from 1, as a user counts.
        notice = PreferenceManager::texts().getString("TXT_READ_AS_LATIN1");
        notice.Replace("%d", wxString::Format("%lu", static_cast<unsigned long>(firstInvalidByte + 1)), false);
        notice.Replace("%s", wxFromWString(wstringFromUtf8Lenient(path.filename().string())), false);
    }
    return true;
}

bool TextImporter::readRtf(const std::filesystem::path& path, qv::rtf::QvDocument& document, wxString&)
{
    std::string bytes;
    if (!readBytes(path, bytes))
        return false;
    const qv::rtf::parser::RtfReadResult result = qv::rtf::parser::readRtf(bytes, document);
    if (!result.ok) {
        wxLogWarning("%s is no readable rtf (byte %lu): %s", logText(path.string()),
                     static_cast<unsigned long>(result.offset), logText(result.message));
        return false;
    }
    if (!result.warning.empty())
        wxLogWarning("%s: %s", logText(path.string()), logText(result.warning));
    return true;
}

bool TextImporter::readDocx(const std::filesystem::path& path, qv::rtf::QvDocument& document, wxString&)
{
    document = qv::docx::readDocxFile(path, document.limits());
    return true;
}

void TextImporter::addImportedText(const std::wstring& title, const qv::rtf::QvDocument& document)
{
    // Content that is no valid text fails here, before the project changes.
    ImportedContent content = readImportedContent(document);
    if (admission) {
        if (const std::wstring refusal = admission(title, content); !refusal.empty())
            throw qv::import::LimitError(utf8FromWString(refusal));
    }
    auto command = std::make_unique<ImportTextCommand>(
        title, std::move(content), project, skipTimestampConversion ? nullptr : answers);
    ImportTextCommand& import = *command;
    CommandStack::execute(std::move(command));
    if (!lastDocument)
        lastDocument = import.getText();
}
