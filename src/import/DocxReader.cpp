#include "import/DocxReader.h"

#include <fstream>

#include <Poco/Exception.h>
#include <Poco/Zip/SkipCallback.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipLocalFileHeader.h>
#include <Poco/Zip/ZipStream.h>

namespace qv::docx {

namespace {

// Counts the entries while the archive is parsed, so a package of millions
// of entries is refused before its directory fills memory.
class CountingCallback : public Poco::Zip::SkipCallback {
public:
    bool handleZipEntry(std::istream& zipStream, const Poco::Zip::ZipLocalFileHeader& header) override
    {
        if (++m_entries > kMaxZipEntries)
            throw DocxError("The package holds more than " + std::to_string(kMaxZipEntries)
                            + " entries and is no Word document.");
        return SkipCallback::handleZipEntry(zipStream, header);
    }

private:
    std::size_t m_entries = 0;
};

// The unpacked bytes of one entry, at most kMaxPartBytes of them: the size
// written in the package is not trusted.
std::string readEntry(std::istream& package, const Poco::Zip::ZipLocalFileHeader& header)
{
    if (header.isEncrypted())
        throw DocxError(header.getFileName() + " is encrypted.");
    package.clear();
    Poco::Zip::ZipInputStream entry(package, header, true);
    std::string bytes;
    char buffer[64 * 1024];
    while (entry.read(buffer, sizeof buffer) || entry.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(entry.gcount()));
        if (bytes.size() > kMaxPartBytes)
            throw DocxError(header.getFileName() + " is larger than "
                            + std::to_string(kMaxPartBytes / (1024 * 1024)) + " MB.");
    }
    return bytes;
}

} // namespace

rtf::QvDocument readDocx(std::istream& package, const import::TextLimits& limits)
{
    try {
        CountingCallback counter;
        const Poco::Zip::ZipArchive archive(package, counter);
        if (archive.headerBegin() == archive.headerEnd())
            throw DocxError("The file is no valid docx package: it holds no zip entries.");
        DocxStyles styles;
        const auto stylesPart = archive.findHeader("word/styles.xml");
        if (stylesPart != archive.headerEnd())
            styles = readDocxStyles(readEntry(package, stylesPart->second));
        const auto documentPart = archive.findHeader("word/document.xml");
        if (documentPart == archive.headerEnd())
            throw DocxError("The package has no word/document.xml and is no Word document.");
        return readDocxDocument(readEntry(package, documentPart->second), styles, limits);
    } catch (const DocxError&) {
        throw;
    } catch (const import::LimitError&) {
        throw;
    } catch (const Poco::Exception& e) {
        throw DocxError("The file is no valid docx package: " + e.displayText());
    } catch (const std::bad_alloc&) {
        throw DocxError("Not enough memory to read the file.");
    } catch (const std::exception& e) {
        throw DocxError(std::string("The file is no valid docx package: ") + e.what());
    }
}

rtf::QvDocument readDocxFile(const std::filesystem::path& path, const import::TextLimits& limits)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DocxError("Failed to open file " + path.string());
    return readDocx(in, limits);
}

} // namespace qv::docx
