#include "project/RefiPackage.h"

#include <fstream>
#include <sstream>

#include <Poco/Exception.h>
#include <Poco/Zip/SkipCallback.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipLocalFileHeader.h>
#include <Poco/Zip/ZipStream.h>

namespace {

// Counts while the archive is parsed, so a package of millions of entries is
// refused before its directory fills memory.
class CountingCallback : public Poco::Zip::SkipCallback {
public:
    explicit CountingCallback(std::size_t limit) : m_limit(limit) {}
    bool handleZipEntry(std::istream& zipStream, const Poco::Zip::ZipLocalFileHeader& header) override
    {
        if (++m_entries > m_limit)
            throw RefiPackageError("The package holds more than " + std::to_string(m_limit) + " entries.");
        return SkipCallback::handleZipEntry(zipStream, header);
    }

private:
    std::size_t m_limit;
    std::size_t m_entries = 0;
};

// Unix file type bits in the high half of the external attributes.
constexpr unsigned UNIX_TYPE_MASK = 0170000;
constexpr unsigned UNIX_LINK = 0120000;
constexpr unsigned HOST_UNIX = 3;

unsigned readLittleEndian(const std::string& bytes, std::size_t at, int size)
{
    unsigned value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Refuses links and unsafe names written in the central directory, which the
// zip library reads but does not hand out (the Unix file type lives there).
void checkCentralDirectory(const std::string& bytes)
{
    constexpr std::size_t END_RECORD = 22;
    if (bytes.size() < END_RECORD)
        return;
    // The end record stands within the last 64 KB (its comment's bound).
    const std::size_t lowest = bytes.size() > END_RECORD + 0xFFFF ? bytes.size() - END_RECORD - 0xFFFF : 0;
    for (std::size_t end = bytes.size() - END_RECORD + 1; end-- > lowest;) {
        if (readLittleEndian(bytes, end, 4) != 0x06054b50)
            continue;
        std::size_t at = readLittleEndian(bytes, end + 16, 4);
        const unsigned count = readLittleEndian(bytes, end + 10, 2);
        for (unsigned i = 0; i < count && at + 46 <= bytes.size(); ++i) {
            if (readLittleEndian(bytes, at, 4) != 0x02014b50)
                return;
            const unsigned host = readLittleEndian(bytes, at + 5, 1);
            const unsigned attributes = readLittleEndian(bytes, at + 38, 4);
            const std::size_t nameLength = readLittleEndian(bytes, at + 28, 2);
            const std::size_t extra = readLittleEndian(bytes, at + 30, 2);
            const std::size_t comment = readLittleEndian(bytes, at + 32, 2);
            if (at + 46 + nameLength > bytes.size())
                return;
            const std::string name = bytes.substr(at + 46, nameLength);
            if (!isSafeEntryName(name))
                throw RefiPackageError("The package holds an entry outside its folder: " + name);
            if (host == HOST_UNIX && ((attributes >> 16) & UNIX_TYPE_MASK) == UNIX_LINK)
                throw RefiPackageError("The package holds a link: " + name);
            at += 46 + nameLength + extra + comment;
        }
        return;
    }
}

// The unpacked bytes of one entry; the sizes written in the archive are not
// trusted, the count of bytes actually inflated is.
void readEntry(std::istream& archive, const Poco::Zip::ZipLocalFileHeader& header, std::size_t limit,
               std::size_t& total, std::string& bytes)
{
    if (header.isEncrypted())
        throw RefiPackageError("The entry " + header.getFileName() + " is encrypted.");
    archive.clear();
    Poco::Zip::ZipInputStream entry(archive, header, true);
    char buffer[64 * 1024];
    while (entry.read(buffer, sizeof buffer) || entry.gcount() > 0) {
        const auto count = static_cast<std::size_t>(entry.gcount());
        total += count;
        if (total > limit)
            throw RefiPackageError("The package unpacks to more than " + std::to_string(limit) + " bytes.");
        bytes.append(buffer, count);
    }
}

} // namespace

bool isSafeEntryName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return false;
    if (name.size() >= 2 && name[1] == ':')
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view step = name.substr(start, end - start);
        if (step == "." || step == "..")
            return false;
        // An empty step is only allowed as the trailing slash of a folder.
        if (step.empty() && end != name.size())
            return false;
        start = end + 1;
    }
    return name.find('\0') == std::string_view::npos;
}

std::string looseEntryName(std::string_view name)
{
    std::string loose(name);
    for (char& c : loose) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == '\\')
            c = '/';
    }
    return loose;
}

RefiPackage RefiPackage::read(std::istream& input)
{
    std::string bytes;
    {
        char buffer[64 * 1024];
        while (input.read(buffer, sizeof buffer) || input.gcount() > 0) {
            bytes.append(buffer, static_cast<std::size_t>(input.gcount()));
            if (bytes.size() > MAX_UNPACKED_BYTES)
                throw RefiPackageError("The package is larger than "
                                       + std::to_string(MAX_UNPACKED_BYTES >> 20) + " MB.");
        }
    }
    return fromBytes(std::move(bytes));
}

RefiPackage RefiPackage::fromBytes(std::string bytes, const Limits& limits)
{
    RefiPackage package;
    try {
        checkCentralDirectory(bytes);
        std::istringstream archiveStream(std::move(bytes));
        CountingCallback counter(limits.maxEntries);
        const Poco::Zip::ZipArchive archive(archiveStream, counter);
        std::size_t total = 0;
        for (auto header = archive.headerBegin(); header != archive.headerEnd(); ++header) {
            const std::string& name = header->first;
            if (!isSafeEntryName(name))
                throw RefiPackageError("The package holds an entry outside its folder: " + name);
            if (header->second.isDirectory())
                continue;
            std::string& entry = package.m_entries[name];
            entry.clear();
            readEntry(archiveStream, header->second, limits.maxUnpackedBytes, total, entry);
            package.m_looseNames.emplace(looseEntryName(name), name);
        }
    } catch (const RefiPackageError&) {
        throw;
    } catch (const Poco::Exception& e) {
        throw RefiPackageError("The file is no valid REFI-QDA package: " + e.displayText());
    } catch (const std::bad_alloc&) {
        throw RefiPackageError("Not enough memory to read the package.");
    } catch (const std::exception& e) {
        throw RefiPackageError(std::string("The file is no valid REFI-QDA package: ") + e.what());
    }
    return package;
}

RefiPackage RefiPackage::readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw RefiPackageError("Failed to open file " + path);
    return read(in);
}

const std::string* RefiPackage::find(std::string_view name) const
{
    const auto found = m_entries.find(std::string(name));
    return found == m_entries.end() ? nullptr : &found->second;
}

const std::string* RefiPackage::findLoosely(std::string_view name) const
{
    if (const std::string* exact = find(name))
        return exact;
    const auto found = m_looseNames.find(looseEntryName(name));
    return found == m_looseNames.end() ? nullptr : find(found->second);
}

std::string RefiPackage::projectDocumentName() const
{
    const auto standard = m_looseNames.find("project.qde");
    if (standard != m_looseNames.end())
        return standard->second;
    std::string only;
    for (const auto& [loose, exact] : m_looseNames) {
        if (loose.find('/') == std::string::npos && loose.size() > 4
            && loose.compare(loose.size() - 4, 4, ".qde") == 0) {
            if (!only.empty())
                return {};
            only = exact;
        }
    }
    return only;
}
