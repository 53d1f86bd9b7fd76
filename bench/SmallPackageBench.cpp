// Small exchange packages with very many elements (deflated, so a few MB
// hold hundreds of thousands of codes or selections): each is imported in a
// child process, which reports the seconds the import took and its peak
// resident memory; an empty package gives the floor of a process. The goal
// is at most 1 GB and 10 s for every file under 10 MB, read or refused.
//   codes500k / 760k / 1200k: as many codes side by side (4, 6, 10 MB); the
//     first at the bound of codes, the others beyond it.
//   selections333k / 666k: one text with 333,000 or 666,664 coded selections
//     (5, 9 MB), three elements each: at the bound of elements and beyond.
//   texts8M / texts32M: one text of 8 million characters, and four,
//     in paragraphs of 40 (a few hundred KB): at the bound of one text and
//     of all texts.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <wx/init.h>

#include "data/ProjectRegistry.h"
#include "project/RefiProjectLoader.h"
#include "project/XmlDocument.h"

#include "ChildImport.h"
#include "DocxFixture.h"

namespace {

std::string guid(char kind, long i)
{
    char text[40];
    std::snprintf(text, sizeof text, "%c%07lx-0000-4000-8000-%012lx", kind, i % 0x1000000, i);
    return text;
}

std::string codes(long count)
{
    std::string qde = "<?xml version=\"1.0\" encoding=\"utf-8\"?><Project xmlns=\"urn:QDA-XML:project:1.0\" "
                      "name=\"bench\"><CodeBook><Codes>";
    for (long i = 0; i < count; ++i)
        qde += "<Code guid=\"" + guid('c', i) + "\" name=\"Code " + std::to_string(i) + "\" isCodable=\"true\"/>";
    return qde + "</Codes></CodeBook></Project>";
}

std::string selections(long count, std::string& plain)
{
    std::string qde = "<?xml version=\"1.0\" encoding=\"utf-8\"?><Project xmlns=\"urn:QDA-XML:project:1.0\" "
                      "name=\"bench\"><CodeBook><Codes><Code guid=\"" + guid('c', 1)
                      + "\" name=\"A\" isCodable=\"true\"/></Codes></CodeBook><Sources><TextSource guid=\""
                      + guid('a', 1) + "\" name=\"T\" plainTextPath=\"internal://t.txt\">";
    for (long i = 0; i < count; ++i) {
        const long start = i * 3;
        qde += "<PlainTextSelection guid=\"" + guid('b', i) + "\" startPosition=\"" + std::to_string(start)
               + "\" endPosition=\"" + std::to_string(start + 2) + "\"><Coding guid=\"" + guid('d', i)
               + "\"><CodeRef targetGUID=\"" + guid('c', 1) + "\"/></Coding></PlainTextSelection>";
    }
    plain.assign(static_cast<std::size_t>(count) * 3, 'x');
    for (std::size_t i = 2; i < plain.size(); i += 3)
        plain[i] = ' ';
    return qde + "</TextSource></Sources></Project>";
}

int importAndReport(const char* file)
{
    wxInitializer wx;
    XmlLibraryScope xml;
    return qvbench::reportImport([file] {
        RefiProjectLoader loader;
        const bool loaded = loader.load(wxString::FromUTF8(file));
        ProjectRegistry::closeProject(loader.getProject());
        return loaded;
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--import")
        return importAndReport(argv[2]);
    const qvbench::RunFolder run("qv-smallpackage-");
    const std::filesystem::path& folder = run.path;
    const char* const names[] = {"floor (one code)", "codes500k",  "codes760k", "selections333k",
                                 "selections666k",   "codes1200k", "texts8M", "texts32M"};
    for (const char* name : names) {
        const std::string kind = name;
        std::map<std::string, std::string> parts;
        if (kind.starts_with("floor")) {
            parts["project.qde"] = codes(1);
        } else if (kind.starts_with("selections")) {
            std::string plain;
            parts["project.qde"] = selections(kind == "selections333k" ? 333000 : 666664, plain);
            parts["sources/t.txt"] = plain;
        } else if (kind.starts_with("texts")) {
            // Texts of one letter and a blank, many paragraphs each, at the
            // bound of one text; one, or as many as all texts may hold.
            const int count = kind == "texts8M" ? 1 : 4;
            std::string sources;
            for (int i = 0; i < count; ++i) {
                sources += "<TextSource guid=\"" + guid('a', i) + "\" name=\"T" + std::to_string(i)
                           + "\" plainTextPath=\"internal://t" + std::to_string(i) + ".txt\"/>";
                std::string text((std::size_t{1} << 23) - 16, 'x');
                for (std::size_t at = 40; at < text.size(); at += 41)
                    text[at] = '\n';
                parts["sources/t" + std::to_string(i) + ".txt"] = std::move(text);
            }
            parts["project.qde"] = "<?xml version=\"1.0\" encoding=\"utf-8\"?><Project xmlns=\"urn:QDA-XML:project:1.0\" "
                                   "name=\"bench\"><Sources>" + sources + "</Sources></Project>";
        } else {
            parts["project.qde"] = codes(kind == "codes500k" ? 500000 : kind == "codes760k" ? 760000 : 1200000);
        }
        const std::filesystem::path file = folder / (kind.substr(0, 5) + ".qdpx");
        std::ofstream(file, std::ios::binary) << qvtest::makeZip(parts);
        parts.clear();
        qvbench::measureImport(argv[0], name, file, {18, 6, 1});
    }
    return 0;
}
