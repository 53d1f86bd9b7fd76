#include <gtest/gtest.h>

#include "../data/ModelFixture.h"
#include "DocxTestSupport.h"
#include "TempDir.h"
#include "data/DocumentRegistry.h"
#include "data/Text.h"
#include "export/AllTextsExporter.h"
#include "export/DocxTextExporter.h"
#include "export/ExportError.h"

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
        {"Int 1.docx", "first"},       // the title with the writer's extension
        {"a_b_c.docx", "second"},      // separators never make folders
        {"a_b_c (2).docx", "third"},   // a name taken already is numbered
        {"Text.docx", "fourth"},       // nor may a name climb out of one
        {"_home.docx", "fifth"},       // or name the home folder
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
