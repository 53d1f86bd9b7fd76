// The entries of a zip package (a Word document, an exchange package), read
// when they are asked for and held to bounds: how many entries the package
// may have, how many bytes one entry and all entries read together may unpack
// to. The sizes the package declares are not trusted; the bytes inflated are
// counted. Nothing is unpacked to disk.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv::zip {

// A package that is no zip archive, or one that holds an entry twice or an
// encrypted entry. The text names the cause (in English, for the log).
class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The same name written for two entries: which one is meant cannot be told.
class ZipDuplicateEntry : public ZipError {
public:
    explicit ZipDuplicateEntry(std::string name)
        : ZipError("The package holds the entry " + name + " twice."), m_name(std::move(name))
    {
    }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

struct ZipLimits {
    std::size_t maxEntries = 0;
    std::size_t maxEntryBytes = 0;
    // All entries read from one package together.
    std::size_t maxTotalBytes = 0;
};

class ZipEntries {
public:
    // Reads the package's directory from the stream, which must outlive this
    // object. Throws ZipError, or import::LimitError for too many entries.
    ZipEntries(std::istream& archive, const ZipLimits& limits);
    // The same over bytes this object keeps.
    ZipEntries(std::string bytes, const ZipLimits& limits);
    ~ZipEntries();
    ZipEntries(const ZipEntries&) = delete;
    ZipEntries& operator=(const ZipEntries&) = delete;

    // The names of the entries that are files, in the package's order.
    const std::vector<std::string>& names() const;
    bool contains(std::string_view name) const;
    // The unpacked bytes of the entry, at most `maxBytes` of them and at most
    // the bounds of the package. Throws ZipError for an encrypted or broken
    // entry and import::LimitError (EntryBytes or UnpackedBytes, naming the
    // entry) for one beyond a bound; an entry that is not there gives
    // std::out_of_range.
    std::string read(std::string_view name, std::size_t maxBytes = static_cast<std::size_t>(-1));
    // The bytes read so far, of every entry.
    std::size_t bytesRead() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace qv::zip
