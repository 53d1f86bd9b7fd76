// The operating system the program runs on, as a kind and a version, for the
// support mail.
#pragma once

#include <wx/string.h>

#include <string>

class SystemInfo {
public:
    enum Kind { DEBIAN = 0, UBUNTU = 1, SUSE = 2, ARCH = 3, LINUX = 4, WINDOWS = 5, MAC_OS = 6 };

    // Found once, from /etc/os-release and the kernel's release.
    static const SystemInfo& get();

    // osRelease is the content of an os-release file (empty when there is
    // none); kernelRelease is what uname reports as the release. The
    // distributions named by a kind take their version from VERSION_ID; any
    // other Linux is named by its kernel's version.
    static SystemInfo fromOsRelease(const std::string& osRelease, const std::string& kernelRelease);

    int getKind() const { return kind; }
    int getMajorVersion() const { return major; }
    int getMinorVersion() const { return minor; }
    wxString getOSName() const { return nameOfKind(kind); }
    static wxString nameOfKind(int kind);

private:
    int kind = WINDOWS;
    int major = -1;
    int minor = -1;
};
