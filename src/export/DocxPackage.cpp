#include "export/DocxPackage.h"

#include <vector>

#include "export/DocxTemplate.h"
#include "export/ZipWriter.h"

namespace {

constexpr std::string_view CORE_PART = "docProps/core.xml";
constexpr std::string_view DOCUMENT_PART = "word/document.xml";
// The template is compressed once, so as tightly as deflate can; the two
// parts made anew for each document at zlib's usual level, which packs text
// nearly as tightly in a fraction of the time.
constexpr int Z_LEVEL_TEMPLATE = 9;
constexpr int Z_LEVEL_DOCUMENT = 6;
// What the template packs to, with room for the two parts' headers.
constexpr std::size_t DOCX_TEMPLATE_PACKED_ESTIMATE = 72 * 1024;

// The template's text parts hold one marker where the variable text goes.
std::string replaceMarker(std::string_view part, std::string_view marker, std::string_view value)
{
    std::string text(part);
    const std::size_t at = text.find(marker);
    if (at != std::string::npos)
        text.replace(at, marker.size(), value);
    return text;
}

std::string_view templatePart(std::string_view name)
{
    for (const DocxTemplateEntry& entry : docxTemplateEntries()) {
        if (entry.name == name)
            return entry.bytes;
    }
    return {};
}

} // namespace

std::string docxCreationTime(std::time_t time)
{
    std::tm utc {};
    gmtime_r(&time, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text, length);
}

std::string docxCoreProperties(std::time_t created)
{
    return replaceMarker(templatePart(CORE_PART), "#CURDATE#", docxCreationTime(created));
}

std::string docxDocumentPart(std::string_view body)
{
    return replaceMarker(templatePart(DOCUMENT_PART), "#BODY#", body);
}

std::string docxPackageBytes(std::string_view body, std::time_t created)
{
    // The fonts, styles and numbering make up most of every document and
    // never change: compressed once for the run of the program, then copied.
    static const std::vector<ZipEntryData> unchanging = [] {
        std::vector<ZipEntryData> entries;
        for (const DocxTemplateEntry& entry : docxTemplateEntries()) {
            const bool replaced = entry.name == CORE_PART || entry.name == DOCUMENT_PART || entry.name.ends_with('/');
            entries.push_back(replaced ? ZipEntryData() : deflatedZipEntry(entry.bytes, Z_LEVEL_TEMPLATE));
        }
        return entries;
    }();
    ZipWriter zip(created);
    zip.reserve(DOCX_TEMPLATE_PACKED_ESTIMATE + body.size() / 4);
    std::size_t i = 0;
    for (const DocxTemplateEntry& entry : docxTemplateEntries()) {
        const ZipEntryData& prepared = unchanging[i++];
        if (entry.name.ends_with('/'))
            zip.addFolder(entry.name);
        else if (entry.name == CORE_PART)
            zip.addDeflated(entry.name, docxCoreProperties(created), Z_LEVEL_DOCUMENT);
        else if (entry.name == DOCUMENT_PART)
            zip.addDeflated(entry.name, docxDocumentPart(body), Z_LEVEL_DOCUMENT);
        else
            zip.add(entry.name, prepared);
    }
    return zip.finish();
}
