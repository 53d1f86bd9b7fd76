#include <gtest/gtest.h>

#include "../data/ModelFixture.h"
#include "DocxTestSupport.h"
#include "TempDir.h"
#include "data/DocumentRegistry.h"
#include "data/Text.h"
#include "export/AllTextsExporter.h"
#include "export/DocxTextExporter.h"
#include "export/ExportError.h"
#include "export/RtfWriter.h"

#include <fstream>

namespace {

class AllTextsExport : public ModelTest {
protected:
    void addText(const std::wstring& title, const std::wstring& content)
    {
        auto text = DocumentRegistry::createText(title, std::vector<std::wstring>{content}, project);
        DocumentRegistry::addDocument(text, -1, project, false);
    }
    qvtest::TempDir folder;
};

TEST_F(AllTextsExport, OneWordFilePerTextNamedAfterItsTitle)
{
    addText(L"Int 1", L"first");
    addText(L"a/b:c", L"second");
    addText(L"a:b/c", L"third");
    addText(L"..", L"fourth");
    addText(L"~home", L"fifth");
    const auto target = folder.file("all.zip");
    AllTextsExporter(std::make_shared<DocxTextExporter>()).run(project, target, folder.file("work"));

    const auto entries = qvtest::readZipEntries(target);
    const std::pair<const char*, const char*> expected[] = {
        {"1 - Int 1.docx", "first"},   // number, title, the writer's extension
        {"2 - a_b_c.docx", "second"},  // separators never make folders
        {"3 - a_b_c.docx", "third"},   // the number keeps equal names apart
        {"4 - ...docx", "fourth"},     // nor may a name climb out of one
        {"5 - ~home.docx", "fifth"},   // or name the home folder
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (const auto& [name, content] : expected) {
        SCOPED_TRACE(name);
        ASSERT_EQ(entries.count(name), 1u);
        const auto inner = folder.file("inner.docx");
        std::ofstream(inner, std::ios::binary) << entries.at(name);
        EXPECT_EQ(qvtest::documentText(qvtest::readZipEntries(inner)["word/document.xml"]),
                  std::string(content) + "\n");
    }
    // The copies of the texts are gone once packed.
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("work")));
}

TEST_F(AllTextsExport, RtfFilesOfEveryTextAndAnEmptyProject)
{
    const auto empty = folder.file("empty.zip");
    AllTextsExporter(std::make_shared<RtfWriter>()).run(project, empty, folder.file("work"));
    EXPECT_TRUE(qvtest::readZipEntries(empty).empty());

    addText(L"T", L"x{y}");
    addText(L"U", L"\u00e9");
    const auto target = folder.file("all.zip");
    AllTextsExporter(std::make_shared<RtfWriter>()).run(project, target, folder.file("work"));
    const auto entries = qvtest::readZipEntries(target);
    std::string names;
    for (const auto& [name, content] : entries)
        names += name + ";";
    ASSERT_EQ(names, "1 - T.rtf;2 - U.rtf;");
    EXPECT_NE(entries.at("1 - T.rtf").find("{x\\{y\\}\\par}}\r\n"), std::string::npos) << entries.at("1 - T.rtf");
    EXPECT_NE(entries.at("2 - U.rtf").find("{\\'e9\\par}}\r\n"), std::string::npos);
}

TEST_F(AllTextsExport, AWriterFailureFailsThePackage)
{
    struct Failing : TextExporter {
        void exportText(const std::shared_ptr<Text>&, const std::filesystem::path&) override
        {
            throw ExportError("disk full");
        }
        std::string getExtension() const override { return ".rtf"; }
    };
    addText(L"T", L"x");
    EXPECT_THROW(AllTextsExporter(std::make_shared<Failing>()).run(project, folder.file("a.zip"), folder.file("work")),
                 ExportError);
}

TEST_F(AllTextsExport, UnwritableTargetFailsWithItsName)
{
    addText(L"T", L"x");
    const auto target = folder.file("missing") / "all.zip";
    try {
        AllTextsExporter(std::make_shared<DocxTextExporter>()).run(project, target, folder.file("work"));
        FAIL() << "no error";
    } catch (const ExportError& error) {
        EXPECT_NE(std::string(error.what()).find("all.zip"), std::string::npos) << error.what();
    }
}

} // namespace
