/*
 * Reads a docx package from a stream or a path into a QvDocument. The archive is opened under the
 * size bounds, the optional styles part is parsed first, and its result goes into the parsing of
 * the document part. Standard exceptions raised on the way leave readDocx as DocxError or
 * LimitError.
 */
#include "import/DocxReader.h"

#include "import/ZipEntries.h"

#include <fstream>

namespace qv::docx {

rtf::QvDocument readDocx(std::istream& package, const import::TextLimits& limits, DocxLeftOut* leftOut)
{
    try {
        zip::ZipEntries archive(package, {kMaxZipEntries, kMaxPartBytes, kMaxPartsBytes});
        if (archive.names().empty())
            throw DocxError("The file is no valid docx package: it holds no zip entries.");
        DocxStyles styles;
        if (archive.contains("word/styles.xml"))
            styles = readDocxStyles(archive.read("word/styles.xml"));
        if (!archive.contains("word/document.xml"))
            throw DocxError("The package has no word/document.xml and is no Word document.");
        return readDocxDocument(archive.read("word/document.xml"), styles, limits, leftOut);
    } catch (const DocxError&) {
        // Handlers are tried in order, so this rethrow and the next must stay above
        // std::exception: there a DocxError would gain an extra prefix and a LimitError would lose
        // its bound and limit.
        throw;
    } catch (const import::LimitError&) {
        throw;
    } catch (const zip::ZipError& e) {
        throw DocxError(std::string("The file is no valid docx package: ") + e.what());
    } catch (const std::bad_alloc&) {
        throw DocxError("Not enough memory to read the file.");
    } catch (const std::exception& e) {
        throw DocxError(std::string("The file is no valid docx package: ") + e.what());
    }
}

rtf::QvDocument readDocxFile(const std::filesystem::path& path, const import::TextLimits& limits,
                             DocxLeftOut* leftOut)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DocxError("Failed to open file " + path.string());
    return readDocx(in, limits, leftOut);
}

} // namespace qv::docx
