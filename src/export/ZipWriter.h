// A zip archive assembled in memory, for packages whose entries are known
// in full before they are written (docx documents, exchange packages). An
// entry can be compressed once and then copied into many archives, and
// entries that are compressed already can be stored as they are. Entries are
// marked as made on Unix with UTF-8 names, so unzip, Python's zipfile,
// LibreOffice and Word read them alike.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// An entry's data as it goes into an archive: compressed or stored, with the
// checksum and size of what it unpacks to.
struct ZipEntryData {
    std::string bytes;
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
    bool deflated = false;
};

// Deflates the bytes at the level (0 to 9). Throws ExportError when zlib
// fails.
ZipEntryData deflatedZipEntry(std::string_view bytes, int level);

// What one entry of an archive is to become.
struct ZipSource {
    std::string_view bytes;
    bool deflate = true;
};

// Every source packed at once, spread over the processor's cores (a large
// one in pieces): deflated at the level, or for storing only its checksum
// taken, its data left without a copy of the bytes. Throws ExportError when
// zlib fails.
std::vector<ZipEntryData> packZipEntries(const std::vector<ZipSource>& sources, int level);

class ZipWriter {
public:
    // The modification time every entry carries.
    explicit ZipWriter(std::time_t modified);

    // Space for about this many bytes of archive, so a large one is not
    // copied while it grows.
    void reserve(std::size_t bytes) { archive.reserve(bytes); }
    // A folder entry; the name ends with "/".
    void addFolder(std::string_view name);
    // Copies the prepared data as the entry's; stored data that holds no
    // bytes of its own (packZipEntries) stores the bytes given.
    void add(std::string_view name, const ZipEntryData& data, std::string_view stored = {});
    void addDeflated(std::string_view name, std::string_view bytes, int level);

    // The archive with its central directory. Throws ExportError when it
    // would need the 64-bit extensions (4 GB or 65,535 entries), which not
    // every reader knows.
    std::string finish();

private:
    void addEntry(std::string_view name, const ZipEntryData& data, std::string_view payload, bool folder);

    std::string archive;
    std::string directory;
    std::size_t count = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
};
