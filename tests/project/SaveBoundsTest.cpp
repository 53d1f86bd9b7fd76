// What is imported can be saved: a text that would take the project past the
// bounds a project file is loaded within is refused, naming the bound, and a
// save beyond them names the bound and the text; characters the file cannot
// hold are counted and named.
#include <gtest/gtest.h>

#include <string>

#include "../import/DocxFixture.h"
#include "../import/ImporterFixture.h"
#include "project/ProjectXmlWriter.h"
#include "project/XmlDocument.h"

namespace {

using SaveBoundsTest = ImporterTest;

// A file of that many one-letter paragraphs, of each kind.
std::string paragraphs(const std::string& kind, int count)
{
    std::string body;
    for (int i = 0; i < count; ++i) {
        if (kind == ".txt")
            body += "a\n";
        else if (kind == ".rtf")
            body += "a\\par ";
        else
            body += "<w:p><w:r><w:t>a</w:t></w:r></w:p>";
    }
    if (kind == ".txt")
        return body;
    if (kind == ".rtf")
        return "{\\rtf1\\ansi " + body + "}";
    return qvtest::makeZip({{"word/document.xml", qvtest::documentXml(body)}});
}

} // namespace

TEST_F(SaveBoundsTest, ATextThatWouldPassTheElementBoundIsRefusedNamingIt)
{
    XmlLimits limits;
    limits.maxElements = 400;
    for (const std::string kind : {".txt", ".rtf", ".docx"}) {
        SCOPED_TRACE(kind);
        messages.shown.clear();
        TextImporter importer(project, nullptr);
        importer.setAdmission(admitWhileSavable(project, limits));
        EXPECT_FALSE(importer.importFile(file("long" + kind, paragraphs(kind, 500))));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].find("long" + kind), std::string::npos) << messages.shown[0];
        EXPECT_NE(messages.shown[0].find("more than 400 elements"), std::string::npos) << messages.shown[0];
        EXPECT_TRUE(DocumentRegistry::getDocuments(project).empty());
        // A short one of the same kind still comes in.
        EXPECT_TRUE(importer.importFile(file("short" + kind, paragraphs(kind, 20))));
        EXPECT_EQ(DocumentRegistry::getDocuments(project).size(), 1u);
        DocumentRegistry::removeDocument(DocumentRegistry::getDocuments(project).front());
    }
}

TEST_F(SaveBoundsTest, ABatchIsHeldToTheCharacterBoundAsAWhole)
{
    // Each text alone fits; the second would take the project past the bound.
    XmlLimits limits;
    limits.maxCharacters = 5000;
    TextImporter importer(project, nullptr);
    importer.setAdmission(admitWhileSavable(project, limits));
    const std::string words(3000, 'w');
    EXPECT_TRUE(importer.importFile(file("first.txt", words)));
    EXPECT_FALSE(importer.importFile(file("second.txt", words)));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("second.txt"), std::string::npos) << messages.shown[0];
    EXPECT_NE(messages.shown[0].find("more than 5000 characters"), std::string::npos) << messages.shown[0];
    EXPECT_EQ(DocumentRegistry::getDocuments(project).size(), 1u);
}

TEST_F(SaveBoundsTest, TheMeasureCountsAsTheLoadAndASaveBeyondNamesBoundAndText)
{
    TextImporter importer(project, nullptr);
    ASSERT_TRUE(importer.importFile(file("small.txt", paragraphs(".txt", 3))));
    ASSERT_TRUE(importer.importFile(file("large.txt", "x\xF0\x9F\x98\x80\n" + paragraphs(".txt", 300))));
    ProjectXmlWriter writer(project);
    const std::string xml = writer.writeProject();
    const ProjectSaveSize size = ProjectXmlWriter::measureProject(project);
    EXPECT_EQ(size.elements, writer.getSize().elements);
    EXPECT_EQ(size.characters, writer.getSize().characters);
    // Exactly the elements a load counts.
    XmlLimits limits;
    limits.maxElements = size.elements;
    EXPECT_EQ(elementBoundPassed(xml, limits), "");
    limits.maxElements = size.elements - 1;
    EXPECT_NE(elementBoundPassed(xml, limits), "");
    // And no fewer characters than a load counts.
    XmlLimits characters;
    characters.maxCharacters = size.characters;
    XmlDocument document;
    document.setLimits(characters);
    EXPECT_TRUE(document.loadFromMemory(xml)) << document.getErrorMessage();
    // Told with the bound and the text, and nothing about a file not read.
    const std::string message = utf8FromWString(saveBoundMessage(size, limits));
    EXPECT_NE(message.find(std::to_string(size.elements - 1) + " elements"), std::string::npos) << message;
    EXPECT_NE(message.find("\"large\""), std::string::npos) << message;
    EXPECT_EQ(message.find("not read"), std::string::npos) << message;
    limits = XmlLimits();
    limits.maxCharacters = size.characters - 1;
    EXPECT_NE(utf8FromWString(saveBoundMessage(size, limits)).find("characters"), std::string::npos);
    EXPECT_EQ(saveBoundMessage(size, XmlLimits()), L"");
}

TEST_F(SaveBoundsTest, CharactersAFileCannotHoldAreNamedAtTheSave)
{
    TextImporter importer(project, nullptr);
    ASSERT_TRUE(importer.importFile(file("clean.txt", "nothing to see")));
    ASSERT_TRUE(importer.importFile(file("bell.txt", "ring\x07 twice\x07, tab\tkept")));
    wxString error;
    wxString notice;
    ASSERT_TRUE(saveProjectFile(project, wxString::FromUTF8(dir.file("p.qvl3").string()), &error, &notice)) << error;
    EXPECT_NE(notice.Find("2 characters"), wxNOT_FOUND) << notice;
    EXPECT_NE(notice.Find("\"bell\""), wxNOT_FOUND) << notice;
    DocumentRegistry::removeDocument(DocumentRegistry::getDocuments(project).back());
    ASSERT_TRUE(saveProjectFile(project, wxString::FromUTF8(dir.file("p.qvl3").string()), &error, &notice)) << error;
    EXPECT_TRUE(notice.empty()) << notice;
}
