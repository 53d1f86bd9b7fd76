// A REFI-QDA project package (.qdpx) read whole into memory. Nothing is
// unpacked to disk, so no entry can land outside a folder; still every entry
// name is checked, and links, absolute paths and ".." steps refuse the whole
// package, as do more entries or more unpacked bytes than any real package
// holds.
#pragma once

#include <cstddef>
#include <istream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class RefiPackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RefiPackage {
public:
    // Two files per source and note; a project of 20,000 texts stays below.
    static constexpr std::size_t MAX_ENTRIES = 50000;
    // A source of several hundred pages is a few MB; a package of a thousand
    // such texts fits, a zip bomb does not.
    static constexpr std::size_t MAX_UNPACKED_BYTES = std::size_t{1} << 30;

    // Reads every file entry. Throws RefiPackageError naming the cause for a
    // stream that is no zip archive, an encrypted, linked or unsafely named
    // entry, or a package beyond the bounds.
    struct Limits {
        std::size_t maxEntries = MAX_ENTRIES;
        std::size_t maxUnpackedBytes = MAX_UNPACKED_BYTES;
    };

    static RefiPackage read(std::istream& archive);
    static RefiPackage readFile(const std::string& path);
    static RefiPackage fromBytes(std::string bytes, const Limits& limits);
    static RefiPackage fromBytes(std::string bytes) { return fromBytes(std::move(bytes), Limits()); }

    // An entry by its name as written in the archive, or null.
    const std::string* find(std::string_view name) const;
    // The same, ignoring ASCII case and taking "\" as "/": other programs write
    // "Sources/" or "Project.qde".
    const std::string* findLoosely(std::string_view name) const;
    // The name of the project document: "project.qde" in any case, else the
    // only ".qde" entry at the top level. Empty when there is none.
    std::string projectDocumentName() const;

    const std::map<std::string, std::string>& entries() const { return m_entries; }

private:
    std::map<std::string, std::string> m_entries;
    // Loosely compared name -> exact name.
    std::map<std::string, std::string> m_looseNames;
};

// True when the name can only ever stand for a place inside the package: not
// empty, relative, no "." or ".." step, no drive letter, no NUL, no backslash
// step that a Windows reader could turn into one of these.
bool isSafeEntryName(std::string_view name);

// The ASCII lower-case form with "\" as "/", as findLoosely compares names.
std::string looseEntryName(std::string_view name);
