// A private temporary folder for one test, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>

namespace qvtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path file(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const std::string& bytes);

// Folder of the real files written by other programs, shared beside the checkout.
std::filesystem::path externalDir();
bool haveExternal();

} // namespace qvtest

// Skips the running test, naming the folder, when the real files of other
// programs are not beside the checkout (a clone on its own).
#define QV_REQUIRE_EXTERNAL()                                                                     \
    if (!qvtest::haveExternal())                                                                  \
    GTEST_SKIP() << "no real files of other programs at " << qvtest::externalDir().string()

namespace qvtest {

} // namespace qvtest
