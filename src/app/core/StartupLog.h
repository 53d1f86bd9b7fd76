// The program's log file, log.txt in the data folder: one UTF-8 line per
// record, flushed at once, so the file tells what happened up to a crash.
#pragma once

#include <wx/log.h>

#include <cstdio>

class Utf8FileLog : public wxLog {
public:
    // Takes the stream (closed with the target); a null stream writes to the
    // standard error stream instead.
    explicit Utf8FileLog(std::FILE* stream);
    ~Utf8FileLog() override;
    Utf8FileLog(const Utf8FileLog&) = delete;
    Utf8FileLog& operator=(const Utf8FileLog&) = delete;

    bool writesToFile() const { return stream != nullptr; }

protected:
    void DoLogText(const wxString& line) override;

private:
    std::FILE* stream;
};

// Opens log.txt for the log: emptied when `startAfresh` (no other instance
// is running), else appended to, so a second instance never destroys the log
// the running one is writing. Null when the file cannot be opened.
std::FILE* openLogFile(const wxString& path, bool startAfresh);
