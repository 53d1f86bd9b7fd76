#include "import/TextImporter.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>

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
#include "import/ImportText.h"
#include "import/RtfGrammar.h"
#include "import/Utf16Recognition.h"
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
        throw qv::import::LimitError(qv::import::Bound::FileBytes, qv::import::kMaxTextFileBytes,
                                     "The file is larger than "
                                         + std::to_string(qv::import::kMaxTextFileBytes >> 20) + " MB.");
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

// The bound a refused file met, in the user's words; empty for other
// failures.
std::wstring limitReason(const std::exception& error)
{
    const auto* limit = dynamic_cast<const qv::import::LimitError*>(&error);
    return limit ? qv::import::limitText(*limit) : std::wstring();
}

wxString fileName(const std::filesystem::path& path)
{
    return wxFromWString(wstringFromUtf8Lenient(path.filename().string()));
}

// The text of a document's comments and notes is not taken over: the user
// hears of it rather than finding it gone. Empty when there were none.
wxString notesLeftOut(const std::filesystem::path& path, std::size_t comments, std::size_t footnotes,
                      std::size_t endnotes)
{
    if (comments + footnotes + endnotes == 0)
        return {};
    wxString notice = PreferenceManager::texts().getString("NOTES_LEFT_OUT");
    notice.Replace("%ls", fileName(path), false);
    for (const std::size_t count : {comments, footnotes, endnotes})
        notice.Replace("%d", wxString::Format("%lu", static_cast<unsigned long>(count)), false);
    return notice;
}

// A file its reader could not read, with the reason in the user's words.
class UnreadableFile : public std::runtime_error {
public:
    UnreadableFile(const std::string& english, std::wstring reason)
        : std::runtime_error(english), m_reason(std::move(reason))
    {
    }
    const std::wstring& reason() const { return m_reason; }

private:
    std::wstring m_reason;
};

// Why the rtf reader stopped, in the user's words; empty when there is no
// more to say than that the file is broken.
std::wstring rtfFailureText(const qv::rtf::parser::RtfReadResult& result)
{
    using qv::rtf::parser::RtfFailure;
    const char* key = nullptr;
    switch (result.failure) {
    case RtfFailure::NotRtf: key = "RTF_FAILED_NOT_RTF"; break;
    case RtfFailure::UnclosedGroups: key = "RTF_FAILED_UNCLOSED"; break;
    case RtfFailure::Unexpected: key = "RTF_FAILED_UNEXPECTED"; break;
    case RtfFailure::InvalidNumber: key = "RTF_FAILED_NUMBER"; break;
    case RtfFailure::Empty: key = "RTF_FAILED_EMPTY"; break;
    case RtfFailure::NoMemory: key = "RTF_FAILED_MEMORY"; break;
    case RtfFailure::None:
    case RtfFailure::Other: return {};
    }
    wxString text = PreferenceManager::texts().getString(key);
    // The byte counted from 1, as a user counts.
    text.Replace("%d", wxString::Format("%lu", static_cast<unsigned long>(result.offset + 1)), false);
    return wstringFromWx(text);
}

// The log reads narrow strings in the C library's locale, which need not be
// UTF-8; paths and the readers' messages are, so they are converted here.
wxString logText(const std::string& utf8)
{
    return wxFromWString(wstringFromUtf8Lenient(utf8));
}

} // namespace

void showFileError(const std::filesystem::path& path, const std::wstring& reason)
{
    // A file refused by a bound, or one whose reader knows why it cannot be
    // read, is no merely broken file: the message says why instead.
    wxString message = PreferenceManager::texts().getString(reason.empty() ? "FILE_ERROR" : "IMPORT_BEYOND_BOUND");
    message.Replace("%ls", fileName(path), false);
    message.Replace("%s", wxFromWString(reason), false);
    importMessages().showFileError(message);
}

std::wstring wideFromUtf16(const std::string& bytes, bool littleEndian)
{
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(littleEndian ? first | (second << 8) : (first << 8) | second);
    }
    std::string utf8;
    qv::rtf::appendUtf16(utf8, units);
    return wstringFromUtf8Lenient(utf8);
}

std::size_t replaceNulCharacters(std::wstring& text)
{
    std::size_t replaced = 0;
    for (wchar_t& c : text)
        if (c == L'\0') {
            c = L'\uFFFD';
            ++replaced;
        }
    return replaced;
}

namespace {

bool isByteOrderMarkOnly(const std::string& bytes)
{
    using namespace std::string_literals;
    for (const std::string& mark : {"\xEF\xBB\xBF"s, "\xFF\xFE"s, "\xFE\xFF"s, "\xFF\xFE\0\0"s, "\0\0\xFE\xFF"s})
        if (bytes == mark)
            return true;
    return false;
}

} // namespace

bool decodePlainText(const std::string& fileBytes, std::wstring& text, std::size_t maxCharacters,
                     std::size_t* firstInvalidByte, PlainTextFindings* findings)
{
    text.clear();
    if (firstInvalidByte)
        *firstInvalidByte = std::string::npos;
    PlainTextFindings found;
    // A file of only a byte-order mark is an empty text, as an empty file is.
    if (fileBytes.empty() || isByteOrderMarkOnly(fileBytes)) {
        if (findings)
            *findings = found;
        return true;
    }
    const auto beyond = [maxCharacters] {
        return qv::import::LimitError(qv::import::Bound::Characters, maxCharacters,
                                      "The text is longer than " + std::to_string(maxCharacters) + " characters.");
    };
    std::wstring decoded;
    wxConvAuto converter;
    bool done = false;
    const wxBOM mark = wxConvAuto::DetectBOM(fileBytes.data(), fileBytes.size());
    // A marked UTF-16 file with one byte too many is read without it, and
    // the user is told, as for an unmarked one.
    const bool oddMarked = (mark == wxBOM_UTF16LE || mark == wxBOM_UTF16BE) && fileBytes.size() % 2 != 0;
    found.oddUtf16Byte = oddMarked;
    const std::string_view bytes(fileBytes.data(), fileBytes.size() - (oddMarked ? 1 : 0));
    if (const auto utf16 =
            mark != wxBOM_None ? qv::import::Utf16Recognition() : qv::import::recogniseUnmarkedUtf16(fileBytes);
        utf16.encoding) {
        if (bytes.size() / 2 > maxCharacters)
            throw beyond();
        decoded = wideFromUtf16(fileBytes, std::string_view(utf16.encoding) == "UTF-16LE");
        found.unmarkedUtf16 = utf16.encoding;
        found.oddUtf16Byte = utf16.oddLastByte;
        done = true;
    }
    if (!done) {
        const std::size_t size = converter.ToWChar(nullptr, 0, bytes.data(), bytes.size());
        if (size == wxCONV_FAILED)
            return false;
        // The count includes the terminating null and a byte-order mark.
        if (size > maxCharacters + 2)
            throw beyond();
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
            const std::size_t written = converter.ToWChar(decoded.data(), size, bytes.data(), bytes.size());
            if (written == wxCONV_FAILED)
                return false;
            decoded.resize(written);
            // The terminating null the toolkit adds is no character of the file.
            if (!decoded.empty() && decoded.back() == L'\0' && bytes.back() != '\0')
                decoded.pop_back();
        }
    }
    // The byte-order mark is read, not kept.
    if (!decoded.empty() && decoded.front() == L'\uFEFF')
        decoded.erase(0, 1);
    found.nulCharacters = replaceNulCharacters(decoded);
    splitIntoParagraphs(decoded);
    text = std::move(decoded);
    if (findings)
        *findings = found;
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
    std::wstring reason;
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
    } catch (const UnreadableFile& error) {
        reason = error.reason();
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
    std::wstring reason;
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
    PlainTextFindings findings;
    if (!readBytes(path, bytes)
        || !decodePlainText(bytes, text, document.limits().maxCharacters, &firstInvalidByte, &findings))
        return false;
    // Decoded, the file's bytes are not needed beside the two forms of a
    // long text.
    const std::size_t fileBytes = bytes.size();
    std::string().swap(bytes);
    document.addText(utf8FromWString(text));
    const auto told = [&](const char* key, const wxString& number) {
        wxString line = PreferenceManager::texts().getString(key);
        line.Replace("%d", number, false);
        line.Replace("%ls", findings.unmarkedUtf16 ? wxString(findings.unmarkedUtf16) : wxString(), false);
        line.Replace("%s", fileName(path), false);
        notice += (notice.empty() ? "" : "\n") + line;
    };
    // The byte counted from 1, as a user counts.
    if (firstInvalidByte != std::string::npos)
        told("TXT_READ_AS_LATIN1", wxString::Format("%lu", static_cast<unsigned long>(firstInvalidByte + 1)));
    if (findings.unmarkedUtf16)
        told("TXT_READ_AS_UTF16", {});
    if (findings.oddUtf16Byte)
        told("TXT_UTF16_ODD_BYTE", wxString::Format("%lu", static_cast<unsigned long>(fileBytes)));
    if (findings.nulCharacters > 0)
        told("TXT_NUL_REPLACED", wxString::Format("%lu", static_cast<unsigned long>(findings.nulCharacters)));
    return true;
}

bool TextImporter::readRtf(const std::filesystem::path& path, qv::rtf::QvDocument& document, wxString& notice)
{
    std::string bytes;
    if (!readBytes(path, bytes))
        return false;
    const qv::rtf::parser::RtfReadResult result = qv::rtf::parser::readRtf(bytes, document);
    if (!result.ok) {
        wxLogWarning("%s is no readable rtf (byte %lu): %s", logText(path.string()),
                     static_cast<unsigned long>(result.offset), logText(result.message));
        if (std::wstring reason = rtfFailureText(result); !reason.empty())
            throw UnreadableFile(result.message, std::move(reason));
        return false;
    }
    if (!result.warning.empty())
        wxLogWarning("%s: %s", logText(path.string()), logText(result.warning));
    if (result.replacedEscapes > 0) {
        notice = PreferenceManager::texts().getString("RTF_ESCAPES_REPLACED");
        notice.Replace("%d", wxString::Format("%lu", static_cast<unsigned long>(result.replacedEscapes)), false);
        notice.Replace("%d", wxString::Format("%lu", static_cast<unsigned long>(result.firstReplacedEscape + 1)),
                       false);
        notice.Replace("%ls", fileName(path), false);
    }
    if (const wxString leftOut = notesLeftOut(path, result.comments, result.footnotes, result.endnotes);
        !leftOut.empty())
        notice += (notice.empty() ? "" : "\n") + leftOut;
    if (result.flattenedGroups > 0) {
        wxString flattened = PreferenceManager::texts().getString("RTF_GROUPS_FLATTENED");
        flattened.Replace("%ls", fileName(path), false);
        flattened.Replace("%d", wxString::Format("%d", qv::rtf::parser::RtfGrammar::kMaxGroupDepth), false);
        flattened.Replace("%d", wxString::Format("%lu", static_cast<unsigned long>(result.flattenedGroups)), false);
        notice += (notice.empty() ? "" : "\n") + flattened;
    }
    return true;
}

bool TextImporter::readDocx(const std::filesystem::path& path, qv::rtf::QvDocument& document, wxString& notice)
{
    qv::docx::DocxLeftOut leftOut;
    document = qv::docx::readDocxFile(path, document.limits(), &leftOut);
    notice = notesLeftOut(path, leftOut.comments, leftOut.footnotes, leftOut.endnotes);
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
