// Word packages made in the test: a zip of the given parts, and the XML
// envelope of word/document.xml and word/styles.xml.
#pragma once

#include <map>
#include <sstream>
#include <string>

#include <Poco/DateTime.h>
#include <Poco/Path.h>
#include <Poco/Zip/Compress.h>

namespace qvtest {

inline std::string makeZip(const std::map<std::string, std::string>& parts)
{
    std::ostringstream out;
    Poco::Zip::Compress zip(out, true);
    for (const auto& [name, bytes] : parts) {
        std::istringstream in(bytes);
        zip.addFile(in, Poco::DateTime(), Poco::Path(name, Poco::Path::PATH_UNIX));
    }
    zip.close();
    return out.str();
}

inline const char* const kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

inline std::string documentXml(const std::string& body, const std::string& prefix = "w")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<" + prefix + ":document xmlns:" + prefix
        + "=\"" + kWordNs + "\"><" + prefix + ":body>" + body + "</" + prefix + ":body></" + prefix + ":document>";
}

// A whole package of one main part, as a word processor writes the least.
inline std::string docxPackage(const std::string& documentPart)
{
    return makeZip({
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
         "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
         "</Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"word/document.xml\"/></Relationships>"},
        {"word/document.xml", documentPart},
    });
}

inline std::string stylesXml(const std::string& styles)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:styles xmlns:w=\"") + kWordNs + "\">" + styles
        + "</w:styles>";
}

} // namespace qvtest
