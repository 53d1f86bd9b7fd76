/*
 * Makes and removes a test's temporary folder, and reads and writes whole files as bytes.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace qvtest {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qvtest-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable buffer with a closing null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = buffer.data();
}

TempDir::~TempDir()
{
    // The error code overloads keep a failed cleanup from throwing out of the destructor.
    std::error_code ignored;
    // A test may have taken away its own rights to the folder; without them its entries could not
    // be removed.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string readFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::filesystem::path externalDir()
{
    // The environment variable wins over the folder found from this source file's path.
    if (const char* env = std::getenv("QV_EXTERNAL"))
        return env;
    return std::filesystem::path(__FILE__).parent_path() / "../../../shared/external";
}

bool haveExternal()
{
    std::error_code error;
    return std::filesystem::is_directory(externalDir(), error);
}

} // namespace qvtest
