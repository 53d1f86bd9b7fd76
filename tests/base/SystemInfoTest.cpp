/*
 * Checks how the system's name and version are worked out from os-release text and the kernel
 * release, and how kinds are turned into names.
 */
#include "base/SystemInfo.h"

#include <gtest/gtest.h>

// A recognised distribution takes its version from VERSION_ID alone: "22.04" gives 22 and 4, "12"
// gives 12 and -1, and Arch, which has none, gives -1 twice although its kernel is 6.6. Others
// take it from the kernel release, so Fedora 39 on 6.5.6 is Linux 6.5. ID_LIKE is not followed:
// Mint stays Linux.
TEST(SystemInfoTest, KindAndVersionFromOsRelease)
{
    const struct {
        const char* osRelease;
        const char* kernel;
        const char* name;
        int major;
        int minor;
    } cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\nVERSION_ID=\"12\"\n", "6.1.0-13-amd64", "Debian", 12,
         -1},
        {"NAME=\"Ubuntu\"\nVERSION_ID=\"22.04\"\nID=ubuntu\nID_LIKE=debian\n", "5.15.0", "Ubuntu", 22, 4},
        {"ID=\"opensuse-leap\"\nVERSION_ID=\"15.5\"\n", "5.14.21", "Suse", 15, 5},
        {"NAME=\"Arch Linux\"\nID=arch\nBUILD_ID=rolling\n", "6.6.1-arch1-1", "Arch", -1, -1},
        // Other distributions are named by their kernel.
        {"ID=fedora\nVERSION_ID=39\n", "6.5.6-300.fc39.x86_64", "Linux", 6, 5},
        {"ID=linuxmint\nID_LIKE=\"ubuntu debian\"\nVERSION_ID=\"21.2\"\n", "5.15.0", "Linux", 5, 15},
        {"", "6.1.0", "Linux", 6, 1},
        {"", "", "Linux", -1, -1},
        {"ID=debian\nVERSION_ID=\"trixie/sid\"\n", "6.1.0", "Debian", -1, -1},
    };
    for (const auto& c : cases) {
        const SystemInfo info = SystemInfo::fromOsRelease(c.osRelease, c.kernel);
        EXPECT_EQ(info.getOSName(), c.name) << c.osRelease;
        EXPECT_EQ(info.getMajorVersion(), c.major) << c.osRelease;
        EXPECT_EQ(info.getMinorVersion(), c.minor) << c.osRelease;
    }
}

TEST(SystemInfoTest, KindsOutsideTheTableAreUnknown)
{
    EXPECT_EQ(SystemInfo::nameOfKind(SystemInfo::WINDOWS), "Windows");
    EXPECT_EQ(SystemInfo::nameOfKind(SystemInfo::MAC_OS), "Mac OS");
    EXPECT_EQ(SystemInfo::nameOfKind(7), "Unknown");
    EXPECT_EQ(SystemInfo::nameOfKind(-1), "Unknown");
}

TEST(SystemInfoTest, TheRunningSystemIsALinuxKind)
{
    EXPECT_LE(SystemInfo::get().getKind(), SystemInfo::LINUX);
    // The addresses are compared, so each call must return the same object.
    EXPECT_EQ(&SystemInfo::get(), &SystemInfo::get());
}
