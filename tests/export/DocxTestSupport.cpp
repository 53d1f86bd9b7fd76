#include "DocxTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string_view>

#include <Poco/Exception.h>
#include <Poco/StreamCopier.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipStream.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unistd.h>

namespace qvtest {

std::map<std::string, std::string> readZipEntries(const std::filesystem::path& zip)
{
    std::map<std::string, std::string> entries;
    try {
        std::ifstream in(zip, std::ios::binary);
        const Poco::Zip::ZipArchive archive(in);
        for (auto it = archive.headerBegin(); it != archive.headerEnd(); ++it) {
            std::string& content = entries[it->first];
            if (it->second.isDirectory())
                continue;
            Poco::Zip::ZipInputStream entry(in, it->second, true);
            Poco::StreamCopier::copyToString(entry, content);
        }
    } catch (const Poco::Exception& error) {
        ADD_FAILURE() << "not a readable zip: " << zip << ": " << error.displayText();
    }
    return entries;
}

namespace {

void collectText(const tinyxml2::XMLElement* element, std::string& text)
{
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const std::string_view name = child->Name();
        if (name == "w:t") {
            if (child->GetText())
                text += child->GetText();
        } else if (name == "w:br") {
            const char* type = child->Attribute("w:type");
            if (!type)
                text += '\n';
        } else if (name == "w:tab") {
            text += '\t';
        } else if (name != "w:pPr") {
            collectText(child, text);
            if (name == "w:p")
                text += '\n';
        }
    }
}

} // namespace

std::string documentText(const std::string& documentXml)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(documentXml.data(), documentXml.size()) != tinyxml2::XML_SUCCESS) {
        ADD_FAILURE() << "document part does not parse: " << document.ErrorStr();
        return {};
    }
    const tinyxml2::XMLElement* body = document.RootElement()->FirstChildElement("w:body");
    std::string text;
    if (body)
        collectText(body, text);
    return text;
}

std::string outline(const std::vector<DocxParagraph>& paragraphs)
{
    static const std::regex piece(
        "<w:r>(?:<w:rPr>(.*?)</w:rPr>)?<w:t xml:space=\"preserve\">(.*?)</w:t></w:r>|<w:r><w:br/></w:r>|<w:r><w:tab/></w:r>");
    std::string lines;
    for (const DocxParagraph& paragraph : paragraphs) {
        lines += paragraph.styleId() + ":";
        const std::string xml = paragraph.xml();
        for (std::sregex_iterator it(xml.begin(), xml.end(), piece), stop; it != stop; ++it) {
            const std::string whole = (*it)[0];
            if (whole == "<w:r><w:br/></w:r>") {
                lines += "|";
                continue;
            }
            if (whole == "<w:r><w:tab/></w:r>") {
                lines += ">";
                continue;
            }
            const std::string properties = (*it)[1];
            std::string flags;
            for (const auto& [tag, letter] : {std::pair{"<w:b/>", "b"}, {"<w:i/>", "i"}, {"<w:u ", "u"},
                                              {"<w:strike/>", "s"}, {"<w:highlight", "h"}})
                if (properties.find(tag) != std::string::npos)
                    flags += letter;
            std::string text = (*it)[2];
            for (const auto& [entity, plain] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                {"&apos;", "'"}, {"&amp;", "&"}})
                for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
                    text.replace(at, std::string_view(entity).size(), plain);
            lines += flags.empty() ? text : "{" + flags + ":" + text + "}";
        }
        lines += "\n";
    }
    return lines;
}

bool toolOnPath(const char* tool)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((std::filesystem::path(folder) / tool).c_str(), X_OK) == 0)
            return true;
    return false;
}

} // namespace qvtest
