/*
 * Patches a finished zip archive in place so that its entries claim a Unix origin, carry Unix
 * modes and flag their names as UTF-8. It finds the end record near the tail, loads the central
 * directory that record points to, edits the headers in memory and writes them back over the same
 * bytes. The local headers follow, at the offsets gathered from the directory. No field changes
 * its length, so the offsets and sizes in the archive stay valid.
 */
#include "export/ZipUnixEntries.h"

#include "export/ExportError.h"
#include "export/ZipFormat.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zip_format;

// Sizes of the zip format's end record and central header.
constexpr std::size_t END_SIZE = 22;
constexpr std::size_t MAX_COMMENT = 0xffff;
constexpr std::size_t CENTRAL_SIZE = 46;

// Zip numbers are little-endian, so the loop starts at the highest byte: 50 4b 05 06 reads as
// 0x06054b50. The cast keeps bytes from 0x80 up from being sign-extended. The caller makes sure
// that four bytes exist from at.
std::uint32_t read32(const std::vector<char>& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::uint16_t read16(const std::vector<char>& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at])
                                      | (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

void write32(std::vector<char>& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

void write16(std::vector<char>& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

[[noreturn]] void refuse(const std::filesystem::path& zip, const char* why)
{
    throw ExportError("The package " + zip.string() + " could not be completed: " + why);
}

} // namespace

void markEntriesMadeOnUnix(const std::filesystem::path& zip)
{
    std::fstream file(zip, std::ios::in | std::ios::out | std::ios::binary);
    if (!file)
        refuse(zip, "it cannot be opened");
    file.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(file.tellg());
    if (size < END_SIZE)
        refuse(zip, "it is no zip archive");
    // A comment of up to 65,535 bytes can follow the end record, so the record starts within the
    // last 65,557 bytes.
    const std::size_t tailSize = std::min(size, END_SIZE + MAX_COMMENT);
    std::vector<char> tail(tailSize);
    file.seekg(static_cast<std::streamoff>(size - tailSize));
    file.read(tail.data(), static_cast<std::streamsize>(tailSize));
    // Searches backwards from the last place where a whole record fits, which is 78 in a 100-byte
    // file. The start is one higher because the loop decrements before it reads.
    std::size_t end = tailSize - END_SIZE + 1;
    do {
        --end;
    } while (end > 0 && read32(tail, end) != END_SIGNATURE);
    if (read32(tail, end) != END_SIGNATURE)
        refuse(zip, "it is no zip archive");
    const std::uint16_t count = read16(tail, end + 10);
    const std::uint32_t directorySize = read32(tail, end + 12);
    const std::uint32_t directoryOffset = read32(tail, end + 16);
    // Zip64 keeps the real values elsewhere; such a package stays as it is.
    if (count == 0xffff || directorySize == 0xffffffff || directoryOffset == 0xffffffff)
        return;
    if (std::size_t(directoryOffset) + directorySize > size)
        refuse(zip, "its directory lies outside it");

    std::vector<char> directory(directorySize);
    file.seekg(directoryOffset);
    file.read(directory.data(), static_cast<std::streamsize>(directory.size()));
    std::vector<std::uint32_t> localHeaders;
    std::size_t at = 0;
    for (std::uint16_t entry = 0; entry < count; ++entry) {
        if (at + CENTRAL_SIZE > directory.size() || read32(directory, at) != CENTRAL_SIGNATURE)
            refuse(zip, "its directory is damaged");
        const std::size_t nameLength = read16(directory, at + 28);
        // Name, extra field and comment follow the fixed part, with their lengths at 28, 30 and
        // 32; a nine-byte name alone gives 55.
        const std::size_t recordSize = CENTRAL_SIZE + nameLength + read16(directory, at + 30) + read16(directory, at + 32);
        if (at + recordSize > directory.size())
            refuse(zip, "its directory is damaged");
        const bool folder = nameLength > 0 && directory[at + CENTRAL_SIZE + nameLength - 1] == '/';
        directory[at + 5] = static_cast<char>(HOST_UNIX);
        write16(directory, at + 8, static_cast<std::uint16_t>(read16(directory, at + 8) | UTF8_NAMES));
        const std::uint32_t dosAttributes = read32(directory, at + 38) & 0xffff;
        // The mode goes into the upper half and the DOS attributes stay in the lower: a folder
        // with 0x10 becomes 0x41ED0010.
        write32(directory, at + 38, ((folder ? FOLDER_MODE : FILE_MODE) << 16) | dosAttributes);
        localHeaders.push_back(read32(directory, at + 42));
        at += recordSize;
    }
    file.seekp(directoryOffset);
    file.write(directory.data(), static_cast<std::streamsize>(directory.size()));
    // The local headers carry the same name flag.
    for (const std::uint32_t local : localHeaders) {
        std::vector<char> flags(2);
        file.seekg(std::streamoff(local) + 6);
        file.read(flags.data(), 2);
        write16(flags, 0, static_cast<std::uint16_t>(read16(flags, 0) | UTF8_NAMES));
        // Reading moved the file position past the flags, and a file stream has to be repositioned
        // between a read and a write.
        file.seekp(std::streamoff(local) + 6);
        file.write(flags.data(), 2);
    }
    file.flush();
    // Stream errors stick, so this check also catches a read or write that failed earlier on.
    if (!file)
        refuse(zip, "it could not be rewritten");
}
