/*
 * Turns text into CR LF form and hands it to the atomic file writer, and reads whole files back as
 * raw bytes. Both forms of writeTextFile end in the one with a gate, and TextFileOutput collects
 * its text in memory until commit passes it there. Writing reports failure by return value and a
 * reason, reading by an exception.
 */
#include "project/FileStreams.h"

#include <ios>
#include <sstream>

#include "utils/AtomicFile.h"
#include "utils/StringConversion.h"

std::string toCrLf(std::string_view text)
{
    std::string result;
    // Room for one added byte in sixteen: 1600 bytes reserve 1700. Shorter lines only cost a
    // reallocation.
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            result += "\r\n";
            // Steps over the LF of a pair, so "a\r\nb" keeps one line end, not two.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            result += "\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

bool writeTextFile(std::string_view content, const wxString& path, wxString* error)
{
    return writeTextFile(content, path, error, {});
}

bool writeTextFile(std::string_view content, const wxString& path, wxString* error, const ReplaceGate& mayReplace)
{
    std::string reason;
    if (writeFileAtomically(utf8FromWx(path), toCrLf(content), reason, mayReplace))
        return true;
    if (error)
        *error = wxString::Format("Failed to write file %s: %s", path, wxString::FromUTF8(reason));
    return false;
}

struct TextFileOutput::Buffer {
    std::ostringstream text;
};

TextFileOutput::TextFileOutput(wxString path)
    : m_path(std::move(path)), m_buffer(std::make_unique<Buffer>())
{
}

TextFileOutput::~TextFileOutput() = default;

std::ostream& TextFileOutput::stream()
{
    return m_buffer->text;
}

bool TextFileOutput::commit()
{
    // A stream that failed earlier may hold cut text, which must not replace a good file.
    if (!m_buffer->text) {
        m_error = wxString::Format("Failed to write file %s: the text could not be built", m_path);
        return false;
    }
    return writeTextFile(m_buffer->text.view(), m_path, &m_error);
}

std::string readFileBytes(const wxString& path, std::size_t maxBytes)
{
    std::string bytes;
    const char* reason = nullptr;
    switch (readWholeFile(utf8FromWx(path), maxBytes, bytes)) {
    case ReadResult::Ok:
        return bytes;
    case ReadResult::Missing:
        reason = "no such file";
        break;
    case ReadResult::TooLarge:
        reason = "the file is too large";
        break;
    case ReadResult::Failed:
        reason = "it cannot be read";
        break;
    }
    throw std::ios_base::failure("Failed to open file " + utf8FromWx(path) + ": " + reason);
}
