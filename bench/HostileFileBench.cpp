// Small files built to find the readers' edges: each is imported in a child
// process, which reports the seconds the import took, and its peak resident
// memory is read when it ends. The goal is at most 1 GB and 10 s for every
// file under 10 MB, read or refused, and time that grows with the file: the
// pairs of each kind differ by four times in size, and their times may differ
// by at most six.
//   docxStyleRefs250k / 1M: 9,999 styles and as many run style references to
//     a style that is not there (each once walked the whole list).
//   rtfFontTable25k / 100k: "\fonttbl\f0 a" repeated without semicolons in one
//     group (each entry once read to the group's end).
//   rtfNestedNotes25k / 100k: "{\footnote n" nested that deep, past the bound
//     of the recursive reader (once refused), then closed.
//   txtUtf16Russian2M / 9M: unmarked UTF-16LE Russian of 2.3 and 9.2 MB (once
//     read as control characters).
//   docxPart250M / twoParts250M: a document part, and a styles part beside it,
//     that unpack to 250 MB each (refused at their bounds); docxPart120M: a
//     document part just within its bound, read.
//   packageUnused1000M: an exchange package with an entry of 1,000 MB that the
//     import never reads.
//   packageComment1000M / 120M: a project document holding a comment of
//     1,000 MB (refused at its bound), and of 120 MB (within it, read).
//   projectSameCodings250k / 1M: a project file of the program's own format
//     with one coding of one character 250,000 and 1,000,000 times (read,
//     merged into one and told).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <streambuf>
#include <string>
#include <vector>

#include <Poco/DateTime.h>
#include <Poco/Path.h>
#include <Poco/Zip/Compress.h>
#include <wx/init.h>
#include <wx/log.h>

#include "data/ProjectRegistry.h"
#include "import/TextImporter.h"
#include "project/QvProjectLoader.h"
#include "project/RefiProjectLoader.h"
#include "project/XmlDocument.h"
#include "project/XmlNamespaces.h"

#include "ChildImport.h"

namespace {

// A head, a filler byte repeated, and a tail, made as they are read: the
// generator never holds the gigabyte it compresses.
class FilledSource : public std::streambuf {
public:
    FilledSource(std::string head, char filler, std::size_t count, std::string tail)
        : m_head(std::move(head)), m_tail(std::move(tail)), m_filler(filler), m_count(count)
    {
    }

protected:
    int_type underflow() override
    {
        const std::size_t total = m_head.size() + m_count + m_tail.size();
        if (m_at >= total)
            return traits_type::eof();
        std::size_t n = 0;
        while (n < sizeof m_buffer && m_at < total) {
            char c = m_filler;
            if (m_at < m_head.size())
                c = m_head[m_at];
            else if (m_at >= m_head.size() + m_count)
                c = m_tail[m_at - m_head.size() - m_count];
            m_buffer[n++] = c;
            ++m_at;
        }
        setg(m_buffer, m_buffer, m_buffer + n);
        return traits_type::to_int_type(m_buffer[0]);
    }

private:
    std::string m_head;
    std::string m_tail;
    char m_filler;
    std::size_t m_count;
    std::size_t m_at = 0;
    char m_buffer[1 << 16];
};

struct Part {
    std::string name;
    std::string head;
    char filler = ' ';
    std::size_t count = 0;
    std::string tail;
};

void writeZip(const std::filesystem::path& file, const std::vector<Part>& parts)
{
    std::ofstream out(file, std::ios::binary);
    Poco::Zip::Compress zip(out, true);
    for (const Part& part : parts) {
        FilledSource source(part.head, part.filler, part.count, part.tail);
        std::istream in(&source);
        zip.addFile(in, Poco::DateTime(), Poco::Path(part.name, Poco::Path::PATH_UNIX),
                    Poco::Zip::ZipCommon::CM_DEFLATE, Poco::Zip::ZipCommon::CL_SUPERFAST);
    }
    zip.close();
}

const std::string kWord = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// A line of Russian in UTF-16LE without a mark: 23 units.
const std::string kRussianUtf16 = [] {
    const std::u16string units = u"Интервью прошло у неё.\n";
    std::string bytes;
    for (const char16_t unit : units)
        bytes += std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    return bytes;
}();

std::string repeated(const std::string& piece, std::size_t count)
{
    std::string out;
    out.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        out += piece;
    return out;
}

void styleReferences(const std::filesystem::path& file, std::size_t references)
{
    std::string styles = "<w:styles xmlns:w=\"" + kWord + "\">";
    for (int i = 0; i < 9999; ++i)
        styles += "<w:style w:styleId=\"S" + std::to_string(i) + "\"><w:rPr><w:b/></w:rPr></w:style>";
    styles += "</w:styles>";
    const std::string document = "<w:document xmlns:w=\"" + kWord + "\"><w:body><w:p>"
                                 + repeated("<w:r><w:rPr><w:rStyle w:val=\"none\"/></w:rPr></w:r>", references)
                                 + "<w:r><w:t>x</w:t></w:r></w:p></w:body></w:document>";
    writeZip(file, {{"word/styles.xml", styles, ' ', 0, ""}, {"word/document.xml", document, ' ', 0, ""}});
}

const std::string kQdeHead =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><Project xmlns=\"urn:QDA-XML:project:1.0\" name=\"bench\">"
    "<CodeBook><Codes><Code guid=\"c0000000-0000-4000-8000-000000000001\" name=\"A\" isCodable=\"true\"/>"
    "</Codes></CodeBook>";

void sameCodings(const std::filesystem::path& file, std::size_t codings)
{
    std::ofstream(file, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qv:project xmlns:qv=\"" << QV_NAMESPACE_2020
        << "\"><qv:texts><qv:text title=\"T\" id=\"t_0\"><qv:content><qv:p>xy</qv:p></qv:content><qv:codings>"
        << repeated("<qv:coding start=\"0\" length=\"1\" code=\"c_0\"/>", codings)
        << "</qv:codings></qv:text></qv:texts><qv:codes><qv:code id=\"c_0\" name=\"A\" pos=\"0\"/></qv:codes>"
           "<qv:groups></qv:groups></qv:project>";
}

int importAndReport(const std::filesystem::path& file)
{
    wxInitializer wx;
    wxLog::EnableLogging(false);
    XmlLibraryScope xml;
    return qvbench::reportImport([&file] {
        if (file.extension() == ".qdpx") {
            RefiProjectLoader loader;
            const bool read = loader.load(wxString::FromUTF8(file.string()));
            ProjectRegistry::closeProject(loader.getProject());
            return read;
        }
        if (file.extension() == ".qvl3") {
            QvProjectLoader loader;
            // Read only when every copy was merged into one, and told.
            const bool read = loader.load(wxString::FromUTF8(file.string()))
                              && loader.getContentRepairs().codingsMerged > 0;
            ProjectRegistry::closeProject(loader.getProject());
            return read;
        }
        auto project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
        TextImporter importer(project, nullptr);
        return importer.importFile(file);
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--import")
        return importAndReport(argv[2]);
    const qvbench::RunFolder run("qv-hostile-");
    const std::filesystem::path& folder = run.path;
    const std::size_t huge = std::size_t{250} << 20;
    const std::size_t within = std::size_t{120} << 20;
    const std::size_t gigabyte = std::size_t{1000} << 20;
    const std::string bigPart = "<w:document xmlns:w=\"" + kWord + "\"><w:body>";
    const std::string bigTail = "</w:body></w:document>";
    const struct {
        const char* name;
        const char* file;
        std::function<void(const std::filesystem::path&)> make;
    } files[] = {
        {"docxStyleRefs250k", "a.docx", [](const auto& f) { styleReferences(f, 250000); }},
        {"docxStyleRefs1M", "a.docx", [](const auto& f) { styleReferences(f, 1000000); }},
        {"rtfFontTable25k", "a.rtf",
         [](const auto& f) { std::ofstream(f) << "{\\rtf1{" + repeated("\\fonttbl\\f0 a", 25000) + "}x}"; }},
        {"rtfFontTable100k", "a.rtf",
         [](const auto& f) { std::ofstream(f) << "{\\rtf1{" + repeated("\\fonttbl\\f0 a", 100000) + "}x}"; }},
        {"rtfNestedNotes25k", "a.rtf",
         [](const auto& f) {
             std::ofstream(f) << "{\\rtf1 a" + repeated("{\\footnote n", 25000) + std::string(25000, '}') + "}";
         }},
        {"rtfNestedNotes100k", "a.rtf",
         [](const auto& f) {
             std::ofstream(f) << "{\\rtf1 a" + repeated("{\\footnote n", 100000) + std::string(100000, '}') + "}";
         }},
        {"txtUtf16Russian2M", "a.txt",
         [](const auto& f) { std::ofstream(f, std::ios::binary) << repeated(kRussianUtf16, 50000); }},
        {"txtUtf16Russian9M", "a.txt",
         [](const auto& f) { std::ofstream(f, std::ios::binary) << repeated(kRussianUtf16, 200000); }},
        {"docxPart250M", "a.docx",
         [&](const auto& f) { writeZip(f, {{"word/document.xml", bigPart, ' ', huge, bigTail}}); }},
        {"twoParts250M", "a.docx",
         [&](const auto& f) {
             writeZip(f, {{"word/styles.xml", "<w:styles xmlns:w=\"" + kWord + "\">", ' ', huge, "</w:styles>"},
                          {"word/document.xml", bigPart, ' ', huge, bigTail}});
         }},
        {"docxPart120M", "a.docx",
         [&](const auto& f) { writeZip(f, {{"word/document.xml", bigPart, ' ', within, bigTail}}); }},
        {"packageUnused1000M", "a.qdpx",
         [&](const auto& f) {
             writeZip(f, {{"project.qde", kQdeHead + "</Project>", ' ', 0, ""},
                          {"sources/unused.bin", "", '\0', gigabyte, ""}});
         }},
        {"packageComment1000M", "a.qdpx",
         [&](const auto& f) { writeZip(f, {{"project.qde", kQdeHead + "<!--", ' ', gigabyte, "--></Project>"}}); }},
        {"packageComment120M", "a.qdpx",
         [&](const auto& f) { writeZip(f, {{"project.qde", kQdeHead + "<!--", ' ', within, "--></Project>"}}); }},
        {"projectSameCodings250k", "a.qvl3", [](const auto& f) { sameCodings(f, 250000); }},
        {"projectSameCodings1M", "a.qvl3", [](const auto& f) { sameCodings(f, 1000000); }},
    };
    for (const auto& each : files) {
        const std::filesystem::path file = folder / each.file;
        each.make(file);
        qvbench::measureImport(argv[0], each.name, file, {22, 8, 3});
    }
    return 0;
}
