// A test's file accesses checked as an ordinary user's, so that a folder
// made read-only refuses writes also when the tests run as root.
#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

// Root may write anywhere: while it lives, this thread's file accesses are
// checked as the user nobody's (the file system ids are per thread, so the
// toolkit's other threads are not affected).
class FileAccessOfNobody {
public:
    FileAccessOfNobody()
    {
        if (::geteuid() == 0) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
    }
    ~FileAccessOfNobody()
    {
        if (::geteuid() == 0) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    FileAccessOfNobody(const FileAccessOfNobody&) = delete;
    FileAccessOfNobody& operator=(const FileAccessOfNobody&) = delete;
};
