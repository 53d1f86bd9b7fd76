// Turns .txt, .rtf and .docx files into texts of a project. One importer
// serves one batch (the files the user picked or dropped, or the text sources
// of one exchange package): the files are imported in order, each as one undo
// step, and a file that cannot be read is reported with its name while the
// batch goes on.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "import/ImportLimits.h"
#include "import/ImportedContent.h"

namespace qv::rtf {
class QvDocument;
}
class Project;
class Text;

class TextImporter {
public:
    // A null answers map gets a new empty one.
    TextImporter(std::shared_ptr<Project> project, std::shared_ptr<PatternAnswers> answers);
    TextImporter(const TextImporter&) = delete;
    TextImporter& operator=(const TextImporter&) = delete;

    // Imports the files in order; true when at least one became a text.
    bool importFiles(const wxArrayString& paths);
    // Imports one file by its extension (".txt", ".rtf", ".docx", in any
    // case); true when a text was made. Other files are skipped without a
    // message; a file that fails is reported and leaves the project as it was.
    bool importFile(const std::filesystem::path& path);
    // A text of that title holding the plain text (line ends of any kind
    // become paragraphs). Both are UTF-8; text that is not is reported under
    // the title and nothing is made.
    bool importPlainText(const std::string& title, const std::string& content);
    // Later imports keep time-stamp-like text as written.
    void disableTimestampConversion() { skipTimestampConversion = true; }
    // Other bounds for the texts of later imports (tests).
    void setLimits(const qv::import::TextLimits& textLimits) { limits = textLimits; }
    // Asked before each text is made, with its title and content: a
    // non-empty answer refuses the file, and is shown as the reason (a
    // project that could no longer be saved, say). None by default.
    using Admission = std::function<std::wstring(const std::wstring& title, const ImportedContent& content)>;
    void setAdmission(Admission check) { admission = std::move(check); }
    // The text of the first import that succeeded; empty before one has.
    std::shared_ptr<Text> getLastDocument() const { return lastDocument; }

private:
    // Reads the file into a document; false when its reader rejects it. What
    // the user should be told of a file read (an encoding guessed) goes to
    // notice, shown once the text is made.
    static bool readTxt(const std::filesystem::path& path, qv::rtf::QvDocument& document, wxString& notice);
    static bool readRtf(const std::filesystem::path& path, qv::rtf::QvDocument& document, wxString& notice);
    static bool readDocx(const std::filesystem::path& path, qv::rtf::QvDocument& document, wxString& notice);
    // Makes the text through one command; throws when a step fails, and then
    // nothing of it stays in the project.
    void addImportedText(const std::wstring& title, const qv::rtf::QvDocument& document);

    std::shared_ptr<PatternAnswers> answers;
    Admission admission;
    qv::import::TextLimits limits;
    bool skipTimestampConversion = false;
    std::shared_ptr<Text> lastDocument;
    std::shared_ptr<Project> project;
};

// Reports that the file (named by the last component of the path) could not
// be imported: with the "FILE_ERROR" text, or, when the reason is known (a
// bound that refused it, from limitText, or what its reader could not read),
// with the text that names the file and the reason.
void showFileError(const std::filesystem::path& path, const std::wstring& reason = {});

// What reading a plain-text file found that the user is told.
struct PlainTextFindings {
    // "UTF-16LE" or "UTF-16BE" when the file had no byte-order mark and was
    // read as UTF-16 by its bytes (import/Utf16Recognition.h); else null.
    const char* unmarkedUtf16 = nullptr;
    // Read so, but for a last byte that made no whole unit and was dropped.
    bool oddUtf16Byte = false;
    // NUL characters, each read as U+FFFD.
    std::size_t nulCharacters = 0;
};

// The text of UTF-16 bytes in that byte order: a lone surrogate becomes
// U+FFFD, an odd last byte is dropped.
std::wstring wideFromUtf16(const std::string& bytes, bool littleEndian);
// A NUL ends a string wherever a text passes through the toolkit or a C
// library, so the rest of its line would not show: each becomes U+FFFD.
// Returns how many there were, for the user to be told.
std::size_t replaceNulCharacters(std::wstring& text);

// The text of a plain-text file: the encoding from a byte-order mark (UTF-8,
// UTF-16, UTF-32), else UTF-16 when its bytes show it, else UTF-8,
// else the toolkit's single-byte fallback (Latin-1); line ends of every kind
// become paragraph separators, NUL characters U+FFFD. A file of only a
// byte-order mark is empty. False when the bytes do not decode (a broken
// UTF-16 or UTF-32 file); import::LimitError, before the text is made, when it
// would hold more than maxCharacters. When the fallback was taken and
// firstInvalidByte is given, it gets the offset (from 0) of the first byte
// that is no UTF-8; otherwise std::string::npos.
bool decodePlainText(const std::string& bytes, std::wstring& text,
                     std::size_t maxCharacters = qv::import::kMaxTextCharacters,
                     std::size_t* firstInvalidByte = nullptr, PlainTextFindings* findings = nullptr);
