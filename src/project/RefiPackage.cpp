/*
 * Loads a zip package into memory, refuses bad entry names and links up front, and unpacks entries
 * on demand. read and readFile gather the bytes and pass them to fromBytes, which checks the raw
 * central directory, opens the archive and indexes the names. find then unpacks through a cache
 * that findLoosely and entries share. Archive failures on both paths go through inPackageWords, so
 * callers meet them as RefiPackageError.
 */
#include "project/RefiPackage.h"

#include <fstream>

#include "data/TextLookup.h"
#include "import/ImportLimits.h"
#include "import/ZipEntries.h"
#include "utils/StringConversion.h"

namespace {

// Unix file type bits in the high half of the external attributes.
constexpr unsigned UNIX_TYPE_MASK = 0170000;
constexpr unsigned UNIX_LINK = 0120000;
constexpr unsigned HOST_UNIX = 3;

// Builds the value from the highest byte down: the bytes 50 4b 05 06 give 0x06054b50. There is no
// range check, so callers must ensure that at + size lies within bytes; size may be at most 4.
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
    // Searches backwards, as the end record is followed by nothing but its comment. In 100 bytes,
    // end starts at 79 and the body first sees 78, which leaves just the 22 bytes the reads below
    // need. Comparing before decrementing lets the loop stop at 0 without using a wrapped index.
    for (std::size_t end = bytes.size() - END_RECORD + 1; end-- > lowest;) {
        if (readLittleEndian(bytes, end, 4) != 0x06054b50)
            continue;
        std::size_t at = readLittleEndian(bytes, end + 16, 4);
        const unsigned count = readLittleEndian(bytes, end + 10, 2);
        for (unsigned i = 0; i < count && at + 46 <= bytes.size(); ++i) {
            if (readLittleEndian(bytes, at, 4) != 0x02014b50)
                return;
            // The high byte of "version made by" names the host system; the attributes hold a Unix
            // mode for host 3.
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
            // A link with mode 0120777 has attributes 0xA1FF0000; shifted and masked, that leaves
            // 0120000.
            if (host == HOST_UNIX && ((attributes >> 16) & UNIX_TYPE_MASK) == UNIX_LINK)
                throw RefiPackageError("The package holds a link: " + name);
            // The lengths follow a fixed header of 46 bytes: an 11-byte name without extra field
            // or comment moves at on by 57.
            at += 46 + nameLength + extra + comment;
        }
        return;
    }
}

// The package's own words for a bound it passed.
RefiPackageError beyond(const qv::import::LimitError& error)
{
    std::wstring text = lookupText(L"REFI_PACKAGE_BEYOND_BOUND");
    if (const auto at = text.find(L"%s"); at != std::wstring::npos)
        text.replace(at, 2, qv::import::limitText(error));
    return RefiPackageError(utf8FromWString(text));
}

RefiPackageError duplicate(const std::string& name)
{
    std::wstring text = lookupText(L"REFI_PACKAGE_DUPLICATE_ENTRY");
    if (const auto at = text.find(L"%s"); at != std::wstring::npos)
        text.replace(at, 2, wstringFromUtf8Lenient(name));
    return RefiPackageError(utf8FromWString(text));
}

// Runs a step of reading the package; every failure comes out as a
// RefiPackageError, the bounds and a twice written entry in the user's words.
template <class Step>
auto inPackageWords(Step step) -> decltype(step())
{
    try {
        return step();
    } catch (const RefiPackageError&) {
        // Already worded, so passed on unchanged. This handler must stand before the one for
        // std::exception, a base of RefiPackageError, which would put its own prefix in front.
        throw;
    } catch (const qv::zip::ZipDuplicateEntry& e) {
        throw duplicate(e.name());
    } catch (const qv::import::LimitError& e) {
        throw beyond(e);
    } catch (const std::bad_alloc&) {
        throw RefiPackageError("Not enough memory to read the package.");
    } catch (const std::exception& e) {
        throw RefiPackageError(std::string("The file is no valid REFI-QDA package: ") + e.what());
    }
}

// The project document stands at the top level and is read whole before it
// is parsed: its own, smaller bound.
bool isProjectDocument(std::string_view name)
{
    const std::string loose = looseEntryName(name);
    return loose.find('/') == std::string::npos && loose.size() > 4
        && loose.compare(loose.size() - 4, 4, ".qde") == 0;
}

} // namespace

bool isSafeEntryName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return false;
    if (name.size() >= 2 && name[1] == ':')
        return false;
    std::size_t start = 0;
    // The bound includes name.size() so that a trailing slash yields a last, empty step: "a/b/"
    // gives "a", "b" and "" with end at 4, the size, and passes. In "a//b" the empty step ends at
    // 2, not 4, and is refused.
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

RefiPackage::RefiPackage(RefiPackage&&) noexcept = default;
RefiPackage& RefiPackage::operator=(RefiPackage&&) noexcept = default;
RefiPackage::~RefiPackage() = default;

RefiPackage RefiPackage::read(std::istream& input)
{
    std::string bytes;
    {
        char buffer[64 * 1024];
        // The last block usually comes up short, which makes read fail although gcount() still
        // reports bytes. For 100 KB the second read fails with 36864 bytes to append; the third
        // gets none and ends the loop.
        while (input.read(buffer, sizeof buffer) || input.gcount() > 0) {
            bytes.append(buffer, static_cast<std::size_t>(input.gcount()));
            // Checked after each block, so an oversized stream is dropped at most one buffer past
            // the bound.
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
    package.m_limits = limits;
    inPackageWords([&] {
        // Must run before the bytes are moved into the archive, which leaves this string unusable
        // for the check.
        checkCentralDirectory(bytes);
        package.m_archive = std::make_unique<qv::zip::ZipEntries>(
            std::move(bytes), qv::zip::ZipLimits{limits.maxEntries, limits.maxEntryBytes, limits.maxUnpackedBytes});
        // emplace keeps the first of two names that differ in case alone; the other can still be
        // reached through find by its exact name.
        for (const std::string& name : package.m_archive->names()) {
            if (!isSafeEntryName(name))
                throw RefiPackageError("The package holds an entry outside its folder: " + name);
            package.m_looseNames.emplace(looseEntryName(name), name);
        }
        return 0;
    });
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
    const std::string key(name);
    // A map insertion moves no other element, so pointers handed out earlier stay valid as more
    // entries are read. Although const, find writes to this cache, so threads sharing a package
    // must take turns.
    if (const auto read = m_entries.find(key); read != m_entries.end())
        return &read->second;
    if (!m_archive || !m_archive->contains(key))
        return nullptr;
    return inPackageWords([&] {
        const std::size_t bound = isProjectDocument(key) ? m_limits.maxProjectDocumentBytes : m_limits.maxEntryBytes;
        // If this throws, nothing is cached, and a later call tries again.
        std::string bytes = m_archive->read(key, bound);
        return &m_entries.emplace(key, std::move(bytes)).first->second;
    });
}

const std::map<std::string, std::string>& RefiPackage::entries() const
{
    if (m_archive)
        for (const std::string& name : m_archive->names())
            find(name);
    return m_entries;
}

const std::string* RefiPackage::findLoosely(std::string_view name) const
{
    // The exact name goes first, as two entries may share one loose form and the index knows just
    // one of them.
    if (const std::string* exact = find(name))
        return exact;
    const auto found = m_looseNames.find(looseEntryName(name));
    return found == m_looseNames.end() ? nullptr : find(found->second);
}

std::string RefiPackage::projectDocumentName() const
{
    // The index keys are in lower case, so this also finds "Project.QDE" and returns it as
    // written, ready for find.
    const auto standard = m_looseNames.find("project.qde");
    if (standard != m_looseNames.end())
        return standard->second;
    std::string only;
    for (const auto& [loose, exact] : m_looseNames) {
        if (loose.find('/') == std::string::npos && loose.size() > 4
            && loose.compare(loose.size() - 4, 4, ".qde") == 0) {
            // A second candidate makes the choice ambiguous: "a.qde" beside "b.qde" gives an empty
            // name, just as no candidate does.
            if (!only.empty())
                return {};
            only = exact;
        }
    }
    return only;
}
