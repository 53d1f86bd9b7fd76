// The Word code system of a real project of another program: every code's
// section quotes as many passages as the package XML, counted on its own,
// gives that code codings.
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "OfficeReadBack.h"
#include "RefiFixture.h"
#include "data/ProjectRegistry.h"
#include "export/DocxResultExporters.h"
#include "EnglishTexts.h"

namespace {

class RefiCodeSystemExport : public RefiTest {};

// The visible text of one paragraph of the document.
std::string paragraphText(const DocxParagraph& paragraph)
{
    static const std::regex run("<w:t[^>]*>(.*?)</w:t>");
    const std::string xml = paragraph.xml();
    std::string text;
    for (std::sregex_iterator it(xml.begin(), xml.end(), run), stop; it != stop; ++it)
        text += (*it)[1];
    for (const auto& [entity, plain] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string_view(entity).size(), plain);
    return text;
}

// Per code name, the quotes its section holds: a quote ends in the closing
// mark and its source in brackets. A code's section starts at its heading
// (a top-level code's name, or the last line of a sub-code's path).
std::map<std::string, int> quotesPerCode(const std::vector<DocxParagraph>& paragraphs)
{
    const std::string closing = "\xe2\x80\x8a\xe2\x80\x9d (";
    const std::string pathDash = " \xe2\x80\x94";
    std::map<std::string, int> quotes;
    std::string code;
    bool inCodes = false;
    for (const DocxParagraph& paragraph : paragraphs) {
        const std::string text = paragraphText(paragraph);
        const std::string& style = paragraph.styleId();
        if (style == "qvberschrift1") {
            inCodes = text == "Codes";
            continue;
        }
        if (!inCodes)
            continue;
        if (style == "qvberschrift2" ||
            (style == "qvberschrift3" && (text.size() < pathDash.size() ||
                                          text.compare(text.size() - pathDash.size(), pathDash.size(), pathDash) != 0)))
            code = text;
        else if (style == "qvStandard" && text.find(closing) != std::string::npos)
            ++quotes[code];
    }
    return quotes;
}

TEST_F(RefiCodeSystemExport, EveryCodingOfTheDemoProjectIsQuotedOnceUnderItsCode)
{
    QV_REQUIRE_EXTERNAL();
    qvtest::useEnglishTexts();
    const auto package = qvtest::externalDir() / "refi-qda" / "samples" / "qc-1.3.2_demo.qdpx";
    RefiProjectLoader& loader = loadFile(package);
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    const auto imported = loader.getProject();
    ProjectRegistry::setCurrentProject(imported);
    DocxCodesystemExporter exporter(imported->getRootCode());
    const std::map<std::string, int> written = quotesPerCode(exporter.build().paragraphs());
    ProjectRegistry::setCurrentProject(project);

    const auto counts = folder.file("counts.txt");
    // In brackets: the report's redirection must not take the counts' place.
    ASSERT_EQ(qvtest::failureOf(folder, "(python3 '" + std::string(QV_REFI_CELLS) + "' '" + package.string() +
                                            "' > '" + counts.string() + "')"),
              "");
    std::map<std::string, int> expected;
    std::ifstream in(counts);
    int codings = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string code;
        std::string source;
        int count = 0;
        std::getline(fields, code, '\t');
        std::getline(fields, source, '\t');
        fields >> count;
        expected[code] += count;
        codings += count;
    }
    ASSERT_GT(codings, 100) << "the demo package codes its texts";
    EXPECT_EQ(written, expected);
}

} // namespace
