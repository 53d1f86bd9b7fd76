/*
 * Packs bytes with zlib and lays them out as a zip archive held in strings. Data is first turned
 * into ZipEntryData, singly or many at once on several threads, and a ZipWriter then takes it in.
 * An entry goes to two places: local header and payload to the archive, central header to the
 * directory, which finish() appends behind the last payload together with the end record. Sizes,
 * offsets and the entry count are checked against the plain format's limits before they are
 * narrowed to header fields.
 */
#include "export/ZipWriter.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include <zlib.h>

#include "export/ExportError.h"
#include "export/ZipFormat.h"

namespace {

using namespace zip_format;

constexpr std::uint16_t VERSION_NEEDED = 20;
// Made on Unix, by a version 2.0 writer.
constexpr std::uint16_t MADE_BY = (HOST_UNIX << 8) | 20;
constexpr std::uint16_t METHOD_STORED = 0;
constexpr std::uint16_t METHOD_DEFLATED = 8;
constexpr std::uint32_t DOS_FOLDER = 0x10;
constexpr std::uint64_t LIMIT_32 = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t LIMIT_ENTRIES = std::numeric_limits<std::uint16_t>::max();

void put16(std::string& out, std::uint16_t value)
{
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>(value >> 8);
}

// Lowest byte first whatever the host's byte order, so 0x04034b50 comes out as 50 4b 03 04.
void put32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

std::uint32_t crcOf(std::string_view bytes)
{
    // This call returns crc32's starting value, 0, which is also the result for empty input.
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    std::size_t left = bytes.size();
    // zlib counts in uInt.
    while (left > 0) {
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
        crc = crc32(crc, data, chunk);
        data += chunk;
        left -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

// Deflates bytes[from, from + length) as one piece of a raw deflate stream:
// the 32 KB before it as its dictionary, so it packs as tightly as in one
// run, and ended on a byte boundary unless it is the last, so the pieces
// joined are the whole stream.
std::string deflatedPiece(std::string_view bytes, std::size_t from, std::size_t length, int level, bool last)
{
    z_stream stream{};
    // Raw deflate: the zip headers carry what zlib's own wrapper would.
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw ExportError("The compressor could not be started.");
    // Deflate can refer back 32,768 bytes at most; a piece at 0 has nothing before it and gets no
    // dictionary.
    const std::size_t window = std::min<std::size_t>(from, 32768);
    if (window > 0)
        deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(bytes.data() + from - window),
                             static_cast<uInt>(window));
    // A single deflate call has to take everything, so the buffer has the bound plus room for the
    // empty block a sync flush appends.
    std::string out(deflateBound(&stream, static_cast<uLong>(length)) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + from));
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // A length beyond 32 bits does not fit avail_in, so it counts as a failure without a call; the
    // stream is still released before the throw.
    const int result = length > LIMIT_32 ? Z_BUF_ERROR : deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    const std::size_t written = stream.total_out;
    deflateEnd(&stream);
    if (result != (last ? Z_STREAM_END : Z_OK) || stream.avail_in != 0)
        throw ExportError("A file of the package could not be compressed.");
    out.resize(written);
    return out;
}

[[noreturn]] void tooLarge()
{
    throw ExportError("The package would be larger than 4 GB or hold more than 65,535 files.");
}

} // namespace

ZipEntryData deflatedZipEntry(std::string_view bytes, int level)
{
    ZipEntryData data;
    data.crc = crcOf(bytes);
    data.size = bytes.size();
    data.deflated = true;
    data.bytes = deflatedPiece(bytes, 0, bytes.size(), level, true);
    return data;
}

std::vector<ZipEntryData> packZipEntries(const std::vector<ZipSource>& sources, int level)
{
    // Pieces of 1 MB keep every core busy to the end and cost a flush each,
    // a few bytes.
    constexpr std::size_t PIECE = 1 << 20;
    struct Piece {
        std::size_t source;
        std::size_t from;
        std::size_t length;
        std::string packed;
        std::uint32_t crc = 0;
    };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::size_t size = sources[i].bytes.size();
        const std::size_t step = sources[i].deflate ? PIECE : std::max<std::size_t>(size, 1);
        std::size_t from = 0;
        // Runs once even for an empty source, which still needs its checksum and a closed deflate
        // stream. Deflating 2,500,000 bytes gives pieces of 1,048,576, 1,048,576 and 402,848
        // bytes; a source to be stored is a single piece.
        do {
            pieces.push_back({i, from, std::min(step, size - from), {}, 0});
            from += step;
        } while (from < size);
    }
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        // The counter hands each index to one thread, so pieces are filled without a lock; the
        // vector keeps its size from here on.
        for (std::size_t at = next++; at < pieces.size(); at = next++) {
            Piece& piece = pieces[at];
            const ZipSource& source = sources[piece.source];
            try {
                piece.crc = crcOf(source.bytes.substr(piece.from, piece.length));
                if (source.deflate)
                    piece.packed = deflatedPiece(source.bytes, piece.from, piece.length, level,
                                                 piece.from + piece.length == source.bytes.size());
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is kept
                // until the helpers are joined; of several, the last one stored is thrown.
                const std::lock_guard<std::mutex> lock(failureLock);
                failure = std::current_exception();
            }
        }
    };
    // hardware_concurrency() may answer 0, which the clamp turns into 1.
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> helpers;
    try {
        // Counts from 1 because the calling thread works too: eight cores and three pieces start
        // two helpers.
        for (unsigned i = 1; i < std::min<std::size_t>(cores, pieces.size()); ++i)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to spare: this one does the rest.
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);

    std::vector<ZipEntryData> packed(sources.size());
    // Pieces lie in source order and by rising offset, so appending them rebuilds each stream.
    // crc32_combine joins two checksums without reading the bytes again, but needs the unpacked
    // length of the second part.
    for (Piece& piece : pieces) {
        ZipEntryData& data = packed[piece.source];
        data.deflated = sources[piece.source].deflate;
        data.crc = piece.from == 0 ? piece.crc
                                   : static_cast<std::uint32_t>(crc32_combine(data.crc, piece.crc,
                                                                             static_cast<z_off_t>(piece.length)));
        data.size += piece.length;
        data.bytes += piece.packed;
    }
    return packed;
}

ZipWriter::ZipWriter(std::time_t modified)
{
    std::tm local{};
    localtime_r(&modified, &local);
    // DOS times start in 1980 and count seconds in twos.
    const int year = std::max(local.tm_year + 1900, 1980) - 1980;
    // Five bits of hour, six of minute, five of halved seconds: 14:30:25 becomes 29644 and reads
    // back as 14:30:24.
    dosTime = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    // tm_mon counts from 0, DOS months from 1. The year has seven bits, so it stops at 127, which
    // stands for 2107.
    dosDate = static_cast<std::uint16_t>((std::min(year, 127) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
}

void ZipWriter::addFolder(std::string_view name)
{
    addEntry(name, ZipEntryData(), {}, true);
}

// Deflated data, or stored data with bytes of its own, wins over stored. Otherwise stored has to
// be the very bytes that crc and size were taken from, as both go into the headers from data.
void ZipWriter::add(std::string_view name, const ZipEntryData& data, std::string_view stored)
{
    addEntry(name, data, data.deflated || !data.bytes.empty() ? std::string_view(data.bytes) : stored, false);
}

void ZipWriter::addDeflated(std::string_view name, std::string_view bytes, int level)
{
    add(name, deflatedZipEntry(bytes, level));
}

void ZipWriter::addEntry(std::string_view name, const ZipEntryData& data, std::string_view payload, bool folder)
{
    const std::uint64_t offset = archive.size();
    const std::uint64_t packed = payload.size();
    // Comes before any write, so a refused entry leaves no half header behind; the narrowing casts
    // below rely on it.
    if (++count > LIMIT_ENTRIES || offset > LIMIT_32 || packed > LIMIT_32 || data.size > LIMIT_32
        || name.size() > 0xffff)
        tooLarge();
    const std::uint16_t method = data.deflated ? METHOD_DEFLATED : METHOD_STORED;
    // Local and central header share these fields in this order, so one function keeps the two
    // alike.
    const auto writeCommon = [&](std::string& out) {
        put16(out, VERSION_NEEDED);
        put16(out, UTF8_NAMES);
        put16(out, method);
        put16(out, dosTime);
        put16(out, dosDate);
        put32(out, data.crc);
        put32(out, static_cast<std::uint32_t>(packed));
        put32(out, static_cast<std::uint32_t>(data.size));
        put16(out, static_cast<std::uint16_t>(name.size()));
        put16(out, 0); // no extra field
    };
    put32(archive, LOCAL_SIGNATURE);
    writeCommon(archive);
    archive += name;
    archive += payload;

    put32(directory, CENTRAL_SIGNATURE);
    put16(directory, MADE_BY);
    writeCommon(directory);
    put16(directory, 0); // no comment
    put16(directory, 0); // disk 0
    put16(directory, 0); // internal attributes
    put32(directory, folder ? (FOLDER_MODE << 16) | DOS_FOLDER : FILE_MODE << 16);
    put32(directory, static_cast<std::uint32_t>(offset));
    directory += name;
}

std::string ZipWriter::finish()
{
    const std::uint64_t offset = archive.size();
    if (offset > LIMIT_32 || offset + directory.size() > LIMIT_32)
        tooLarge();
    archive += directory;
    put32(archive, END_SIGNATURE);
    put16(archive, 0); // this disk
    put16(archive, 0); // the directory's disk
    put16(archive, static_cast<std::uint16_t>(count));
    put16(archive, static_cast<std::uint16_t>(count));
    put32(archive, static_cast<std::uint32_t>(directory.size()));
    put32(archive, static_cast<std::uint32_t>(offset));
    put16(archive, 0); // no comment
    // finish() is the last call on a writer: the archive's string moves to the caller and count
    // keeps its value.
    directory.clear();
    return std::move(archive);
}
