/*
 * Unpacks the entries of a zip package into memory, one at a time, under bounds on the number of
 * entries, the size of one and the size of all together. Opening walks the package through a
 * checking callback, then lists its files in package order. Each read looks its entry up in that
 * directory, moves the one shared stream to it and inflates it block by block, adding to a total
 * that runs on across reads. A stream handed in by the caller is used again by every read, so it
 * must outlive the object.
 */
#include "import/ZipEntries.h"

#include "import/ImportLimits.h"

#include <algorithm>
#include <set>
#include <sstream>

#include <Poco/Exception.h>
#include <Poco/Zip/SkipCallback.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipLocalFileHeader.h>
#include <Poco/Zip/ZipStream.h>

namespace qv::zip {

namespace {

// Whole units of 1,048,576 bytes, rounded down: 1,572,864 gives "1 MB".
std::string megabytes(std::size_t bytes)
{
    return std::to_string(bytes >> 20) + " MB";
}

// Counts the entries while the directory is read, so a package of millions
// of entries is refused before its directory fills memory, and refuses a name
// written twice, which the zip library would take for a broken archive and
// report in its own words.
class CheckingCallback : public Poco::Zip::SkipCallback {
public:
    explicit CheckingCallback(std::size_t limit) : m_limit(limit) {}
    bool handleZipEntry(std::istream& zipStream, const Poco::Zip::ZipLocalFileHeader& header) override
    {
        // Counted before the comparison, so exactly m_limit entries pass; with a limit of 2 the
        // third throws. Directories count too.
        if (++m_entries > m_limit)
            throw import::LimitError(import::Bound::Entries, m_limit,
                                     "The package holds more than " + std::to_string(m_limit) + " entries.");
        if (!m_names.insert(header.getFileName()).second)
            throw ZipDuplicateEntry(header.getFileName());
        // The base class moves the stream past the entry's data, to where the next header is
        // looked for.
        return SkipCallback::handleZipEntry(zipStream, header);
    }

private:
    std::size_t m_limit;
    std::size_t m_entries = 0;
    std::set<std::string> m_names;
};

} // namespace

struct ZipEntries::Impl {
    std::istringstream owned;
    // Not owned: points at owned or at the caller's stream.
    std::istream* stream = nullptr;
    ZipLimits limits;
    std::unique_ptr<Poco::Zip::ZipArchive> archive;
    std::vector<std::string> names;
    // Unpacked bytes of all reads; an entry read twice counts twice.
    std::size_t total = 0;

    // Needs stream and limits set first.
    void open()
    {
        try {
            CheckingCallback checker(limits.maxEntries);
            archive = std::make_unique<Poco::Zip::ZipArchive>(*stream, checker);
        } catch (const Poco::Exception& e) {
            throw ZipError(e.displayText());
        }
        for (auto header = archive->headerBegin(); header != archive->headerEnd(); ++header)
            if (!header->second.isDirectory())
                names.push_back(header->first);
        // The directory is a map; the package's order is the order of the
        // entries' offsets.
        std::sort(names.begin(), names.end(), [this](const std::string& a, const std::string& b) {
            // Each name came from this same directory, so the lookup finds it. An "a.xml" at
            // offset 900 sorts after a "b.xml" at 40.
            return archive->findHeader(a)->second.getStartPos() < archive->findHeader(b)->second.getStartPos();
        });
    }
};

ZipEntries::ZipEntries(std::istream& archive, const ZipLimits& limits) : m_impl(std::make_unique<Impl>())
{
    m_impl->stream = &archive;
    m_impl->limits = limits;
    m_impl->open();
}

ZipEntries::ZipEntries(std::string bytes, const ZipLimits& limits) : m_impl(std::make_unique<Impl>())
{
    m_impl->owned.str(std::move(bytes));
    m_impl->stream = &m_impl->owned;
    m_impl->limits = limits;
    m_impl->open();
}

ZipEntries::~ZipEntries() = default;

const std::vector<std::string>& ZipEntries::names() const
{
    return m_impl->names;
}

bool ZipEntries::contains(std::string_view name) const
{
    const auto found = m_impl->archive->findHeader(std::string(name));
    return found != m_impl->archive->headerEnd() && !found->second.isDirectory();
}

std::string ZipEntries::read(std::string_view name, std::size_t maxBytes)
{
    Impl& d = *m_impl;
    const auto found = d.archive->findHeader(std::string(name));
    if (found == d.archive->headerEnd() || found->second.isDirectory())
        throw std::out_of_range("The package has no entry " + std::string(name) + ".");
    const Poco::Zip::ZipLocalFileHeader& header = found->second;
    if (header.isEncrypted())
        throw ZipError("The entry " + header.getFileName() + " is encrypted.");
    // The caller can tighten the package's own bound but not widen it.
    const std::size_t entryLimit = std::min(maxBytes, d.limits.maxEntryBytes);
    const auto beyondEntry = [&] {
        return import::LimitError(import::Bound::EntryBytes, entryLimit,
                                  header.getFileName() + " unpacks to more than " + megabytes(entryLimit) + ".",
                                  header.getFileName());
    };
    // A size written in the package that is beyond the bounds already is
    // believed: nothing need be inflated to refuse it.
    if (header.getUncompressedSize() > entryLimit)
        throw beyondEntry();
    std::string bytes;
    try {
        // An earlier read may have left the end or fail bit set, and a failed stream does not
        // seek.
        d.stream->clear();
        // The last argument makes it seek to the entry, so entries can be read in any order.
        Poco::Zip::ZipInputStream entry(*d.stream, header, true);
        char buffer[64 * 1024];
        // A short last block fails the read but still has a count: 150,000 bytes come as 65,536,
        // 65,536 and 18,928.
        while (entry.read(buffer, sizeof buffer) || entry.gcount() > 0) {
            const auto count = static_cast<std::size_t>(entry.gcount());
            // Checks what really comes out, whatever size the header states, before the block is
            // kept.
            if (bytes.size() + count > entryLimit)
                throw beyondEntry();
            if (d.total + count > d.limits.maxTotalBytes)
                throw import::LimitError(import::Bound::UnpackedBytes, d.limits.maxTotalBytes,
                                         "The package unpacks to more than " + megabytes(d.limits.maxTotalBytes)
                                             + ".",
                                         header.getFileName());
            // Bytes of a read that fails later stay counted.
            d.total += count;
            bytes.append(buffer, count);
        }
    } catch (const Poco::Exception& e) {
        throw ZipError(header.getFileName() + " could not be unpacked: " + e.displayText());
    }
    return bytes;
}

std::size_t ZipEntries::bytesRead() const
{
    return m_impl->total;
}

} // namespace qv::zip
