// A REFI-QDA project package (.qdpx) held in memory, its entries unpacked
// when they are asked for: a package may carry audio, video or pictures the
// import never reads. Nothing is unpacked to disk, so no entry can land
// outside a folder; still every entry name is checked, and links, absolute
// paths, ".." steps and a name written twice refuse the whole package, as do
// more entries than any real package holds. An entry read beyond the bounds
// of one entry, of the project document or of all entries read together
// refuses the package when it is read.
#pragma once

#include <cstddef>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv::zip {
class ZipEntries;
}

// Its text is the user's (the bounds and a duplicate entry in their
// language), or, for a broken archive, names the cause.
class RefiPackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RefiPackage {
public:
    // Two files per source and note; a project of 20,000 texts stays below.
    static constexpr std::size_t MAX_ENTRIES = 50000;
    // All entries read together. A source of several hundred pages is a few
    // MB; a package of a hundred such texts fits, a zip bomb does not, and
    // what is read stays well below a gigabyte with the texts made of it.
    static constexpr std::size_t MAX_UNPACKED_BYTES = std::size_t{384} << 20;
    // One entry: a text source of the most characters a text may hold in
    // UTF-8, or a Word source.
    static constexpr std::size_t MAX_ENTRY_BYTES = std::size_t{128} << 20;
    // The project document (.qde at the top level). The vendors' largest
    // hold their texts inline and are some MB; parsing and checking it costs
    // about four times its size.
    static constexpr std::size_t MAX_PROJECT_DOCUMENT_BYTES = std::size_t{128} << 20;

    struct Limits {
        std::size_t maxEntries = MAX_ENTRIES;
        std::size_t maxUnpackedBytes = MAX_UNPACKED_BYTES;
        std::size_t maxEntryBytes = MAX_ENTRY_BYTES;
        std::size_t maxProjectDocumentBytes = MAX_PROJECT_DOCUMENT_BYTES;
    };

    RefiPackage(RefiPackage&&) noexcept;
    RefiPackage& operator=(RefiPackage&&) noexcept;
    ~RefiPackage();

    // Reads the package's directory. Throws RefiPackageError naming the cause
    // for a stream that is no zip archive, a linked, unsafely named or twice
    // written entry, or more entries than the bound.

    static RefiPackage read(std::istream& archive);
    static RefiPackage readFile(const std::string& path);
    static RefiPackage fromBytes(std::string bytes, const Limits& limits);
    static RefiPackage fromBytes(std::string bytes) { return fromBytes(std::move(bytes), Limits()); }

    // An entry by its name as written in the archive, unpacked at the first
    // call, or null. Throws RefiPackageError for an encrypted or broken entry
    // and one beyond the bounds.
    const std::string* find(std::string_view name) const;
    // The same, ignoring ASCII case and taking "\" as "/": other programs write
    // "Sources/" or "Project.qde".
    const std::string* findLoosely(std::string_view name) const;
    // The name of the project document: "project.qde" in any case, else the
    // only ".qde" entry at the top level. Empty when there is none.
    std::string projectDocumentName() const;

    // Every file entry, each unpacked (within the bounds).
    const std::map<std::string, std::string>& entries() const;

private:
    RefiPackage() = default;

    std::unique_ptr<qv::zip::ZipEntries> m_archive;
    Limits m_limits;
    // The entries unpacked so far.
    mutable std::map<std::string, std::string> m_entries;
    // Loosely compared name -> exact name.
    std::map<std::string, std::string> m_looseNames;
};

// True when the name can only ever stand for a place inside the package: not
// empty, relative, no "." or ".." step, no drive letter, no NUL, no backslash
// step that a Windows reader could turn into one of these.
bool isSafeEntryName(std::string_view name);

// The ASCII lower-case form with "\" as "/", as findLoosely compares names.
std::string looseEntryName(std::string_view name);
