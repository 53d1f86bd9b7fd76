// The way every text file the system keeps reaches the disk, and every XML
// file it reads leaves it. Text files are written with Windows line ends (CR
// LF), which older copies of the program and other tools expect, and always
// through a temporary file beside the target that replaces it only after every
// byte was written and flushed: a failed save never destroys the old file.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include <wx/string.h>

#include "utils/AtomicFile.h"

// The text with every line end (LF, CR, or the pair CR LF) as CR LF; no other
// byte changes, and nothing is added or removed.
std::string toCrLf(std::string_view text);

// Writes the UTF-8 text, line ends as CR LF, through a temporary file that
// replaces the file at path. On failure returns false, leaves any old file
// untouched and, when error is given, puts a reason a user can act on there.
bool writeTextFile(std::string_view content, const wxString& path, wxString* error = nullptr);
// The same, but the file is only replaced when mayReplace, asked once the text
// is written beside it, answers true (see writeFileAtomically).
bool writeTextFile(std::string_view content, const wxString& path, wxString* error, const ReplaceGate& mayReplace);

// A text file built in a stream and written by commit (as writeTextFile).
// Dropping it without commit writes nothing.
class TextFileOutput {
public:
    explicit TextFileOutput(wxString path);
    ~TextFileOutput();
    TextFileOutput(const TextFileOutput&) = delete;
    TextFileOutput& operator=(const TextFileOutput&) = delete;

    std::ostream& stream();
    // True when the whole text reached the file.
    bool commit();
    const wxString& getError() const { return m_error; }

private:
    struct Buffer;
    wxString m_path;
    std::unique_ptr<Buffer> m_buffer;
    wxString m_error;
};

// All bytes of the file, unchanged (CR LF pairs included). Throws
// std::ios_base::failure, whose text begins "Failed to open file " and names
// the path and the reason, when it is missing, unreadable or larger than
// maxBytes.
std::string readFileBytes(const wxString& path, std::size_t maxBytes);
