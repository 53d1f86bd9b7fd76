#include "export/DocxPackage.h"

#include <sstream>

#include <Poco/DateTime.h>
#include <Poco/Exception.h>
#include <Poco/Path.h>
#include <Poco/Timestamp.h>
#include <Poco/Zip/Compress.h>

#include "export/DocxTemplate.h"
#include "export/ExportError.h"

namespace {

constexpr std::string_view CORE_PART = "docProps/core.xml";
constexpr std::string_view DOCUMENT_PART = "word/document.xml";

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
    try {
        std::stringstream out(std::ios::in | std::ios::out | std::ios::binary);
        Poco::Zip::Compress zip(out, true);
        const Poco::DateTime modified(Poco::Timestamp::fromEpochTime(created));
        for (const DocxTemplateEntry& entry : docxTemplateEntries()) {
            const Poco::Path name(std::string(entry.name), Poco::Path::PATH_UNIX);
            if (entry.name.ends_with('/')) {
                zip.addDirectory(name, modified);
                continue;
            }
            std::string bytes;
            if (entry.name == CORE_PART)
                bytes = docxCoreProperties(created);
            else if (entry.name == DOCUMENT_PART)
                bytes = docxDocumentPart(body);
            else
                bytes = entry.bytes;
            std::istringstream input(bytes, std::ios::binary);
            zip.addFile(input, modified, name);
        }
        zip.close();
        if (!out)
            throw ExportError("The docx package could not be assembled.");
        return std::move(out).str();
    } catch (const Poco::Exception& error) {
        throw ExportError("The docx package could not be assembled: " + error.displayText());
    }
}
