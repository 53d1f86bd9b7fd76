#include "app/core/StartupLog.h"

Utf8FileLog::Utf8FileLog(std::FILE* stream) : stream(stream) {}

Utf8FileLog::~Utf8FileLog()
{
    if (stream)
        std::fclose(stream);
}

void Utf8FileLog::DoLogText(const wxString& line)
{
    std::FILE* out = stream ? stream : stderr;
    const wxScopedCharBuffer bytes = line.utf8_str();
    std::fwrite(bytes.data(), 1, bytes.length(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

std::FILE* openLogFile(const wxString& path, bool startAfresh)
{
    const wxScopedCharBuffer name = path.utf8_str();
    if (name.length() == 0)
        return nullptr;
    if (startAfresh) {
        std::FILE* emptied = std::fopen(name.data(), "w");
        if (!emptied)
            return nullptr;
        std::fclose(emptied);
    }
    // Always appending: another instance that starts later appends to the
    // same file, and a stream with its own offset would overwrite its lines.
    return std::fopen(name.data(), "a");
}
