/*
 * Saves documents with DocxBuilder and opens the resulting .docx as a zip to check its parts,
 * their content types and the relationships between them. A package is made from fixed template
 * entries plus two parts that differ per document: the body taken from the builder and the core
 * properties with the creation time. Some tests go through save and a temporary folder; others
 * call the package functions directly with a fixed time, so that the result can be predicted. The
 * last ones check that saving replaces the target completely or, on failure, leaves it as it was.
 */
#include <chrono>
#include <ctime>
#include <regex>
#include <set>

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unistd.h>

#include "DocxTestSupport.h"
#include "RawZip.h"
#include "TempDir.h"
#include "export/DocxBuilder.h"
#include "export/DocxPackage.h"
#include "export/DocxTemplate.h"
#include "export/ExportError.h"

namespace {

using qvtest::readZipEntries;

// Expected at the very start of each XML part, relationship files included.
const std::string XML_DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
// Contains the closing tags of the document as well. Finding a body directly followed by this
// string shows that nothing stands between the last paragraph and the section properties.
const std::string SECTION =
    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
    "<w:pgMar w:top=\"1417\" w:right=\"1417\" w:bottom=\"1134\" w:left=\"1417\"/></w:sectPr></w:body></w:document>";

std::map<std::string, std::string> saveAndRead(DocxBuilder& builder, const std::filesystem::path& target)
{
    builder.save(target);
    return readZipEntries(target);
}

// Values of one attribute on every element of the given name, anywhere in the part.
std::set<std::string> attributeValues(const std::string& xml, const char* element, const char* attribute)
{
    // Walks the tree with its own stack instead of recursion. Names are compared as they are
    // written, prefix included, because tinyxml2 does not resolve namespaces: "w:style" matches,
    // "style" would not. The set drops duplicates and the order of the document. Without a root
    // element the result is empty.
    tinyxml2::XMLDocument document;
    document.Parse(xml.data(), xml.size());
    std::set<std::string> values;
    std::vector<const tinyxml2::XMLElement*> pending;
    if (document.RootElement())
        pending.push_back(document.RootElement());
    while (!pending.empty()) {
        const tinyxml2::XMLElement* e = pending.back();
        pending.pop_back();
        if (std::string_view(e->Name()) == element && e->Attribute(attribute))
            values.insert(e->Attribute(attribute));
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            pending.push_back(c);
    }
    return values;
}

TEST(DocxPackage, HoldsEveryPartOfAWellFormedWordDocument)
{
    qvtest::TempDir dir;
    DocxBuilder builder;
    builder.newParagraph().addText("x");
    const auto entries = saveAndRead(builder, dir.file("out.docx"));

    std::set<std::string> names;
    for (const auto& [name, content] : entries)
        names.insert(name);
    // An exact comparison, so a part added to the template has to be listed here too. Names ending
    // in a slash are the folder entries.
    EXPECT_EQ(names, (std::set<std::string>{
                         "[Content_Types].xml", "_rels/", "_rels/.rels", "docProps/", "docProps/app.xml",
                         "docProps/core.xml", "word/", "word/_rels/", "word/_rels/document.xml.rels",
                         "word/_rels/fontTable.xml.rels", "word/document.xml", "word/fontTable.xml",
                         "word/fonts/", "word/fonts/MavenPro-Bold.ttf", "word/fonts/MavenPro-Regular.ttf",
                         "word/numbering.xml", "word/settings.xml", "word/styles.xml", "word/webSettings.xml",
                     }));

    // Overrides name a single part by its path with a leading slash, defaults cover an extension
    // without its dot. The loop below looks parts up in the matching form.
    const std::set<std::string> overrides =
        attributeValues(entries.at("[Content_Types].xml"), "Override", "PartName");
    const std::set<std::string> defaults =
        attributeValues(entries.at("[Content_Types].xml"), "Default", "Extension");
    for (const auto& [name, content] : entries) {
        SCOPED_TRACE(name);
        // Folder entries hold no content and need no content type.
        if (name.ends_with('/'))
            continue;
        if (name.ends_with(".ttf")) {
            // Plain TrueType files: an all-zero font key leaves them as they are.
            EXPECT_EQ(content.substr(0, 4), std::string("\0\1\0\0", 4));
            // Guards against a font that has the right first bytes but was cut short.
            EXPECT_GT(content.size(), 10000u);
        } else {
            // Searching backwards from position 0 can match nowhere but at the start, so this
            // tests for a prefix.
            EXPECT_EQ(content.rfind(XML_DECLARATION, 0), 0u);
            tinyxml2::XMLDocument document;
            EXPECT_EQ(document.Parse(content.data(), content.size()), tinyxml2::XML_SUCCESS)
                << document.ErrorStr();
        }
        // Word refuses a package with a part of no content type; an XML part
        // needs its own, the generic "xml" one does not say what it holds.
        if (name != "[Content_Types].xml") {
            // Taken after the last dot, so "_rels/.rels" gives "rels" and is looked up among the
            // defaults.
            const std::string extension = name.substr(name.rfind('.') + 1);
            if (extension == "xml")
                EXPECT_TRUE(overrides.count("/" + name)) << "no content type";
            else
                EXPECT_TRUE(defaults.count(extension)) << "no content type";
        }
    }

    // Every relationship points at a part of the package.
    const std::pair<std::string, std::string> relationships[] = {
        {"_rels/.rels", ""}, {"word/_rels/document.xml.rels", "word/"}, {"word/_rels/fontTable.xml.rels", "word/"}};
    // Targets are relative to the folder of the part that owns the relationships, and the base
    // puts that folder back: a target "styles.xml" of the document is looked up as
    // "word/styles.xml". The package's own relationships start at the root, hence the empty base.
    for (const auto& [part, base] : relationships) {
        for (const std::string& target : attributeValues(entries.at(part), "Relationship", "Target")) {
            SCOPED_TRACE(part + " -> " + target);
            EXPECT_TRUE(entries.count(base + target));
        }
    }
}

TEST(DocxPackage, TemplateDefinesTheStylesTheBuilderWrites)
{
    qvtest::TempDir dir;
    DocxBuilder builder;
    // An empty builder is enough, since the styles, numbering and fonts come from the template and
    // not from the paragraphs.
    const auto entries = saveAndRead(builder, dir.file("out.docx"));
    const std::set<std::string> styles = attributeValues(entries.at("word/styles.xml"), "w:style", "w:styleId");
    // A paragraph that names an undefined style is still well-formed XML, and the mismatch would
    // merely show as wrong formatting. Renaming a style therefore has to happen in the builder and
    // the template together.
    for (const char* id : {"qvStandard", "qvMemo", "qvKommentar", "qvAuswahl", "qvCodesystem", "qvberschrift1",
                           "qvberschrift2", "qvberschrift3", "qvberschrift4", "qvQuelltext", "Standard"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(styles.count(id));
    }
    // The bullet list of selection paragraphs exists in the numbering part.
    EXPECT_TRUE(attributeValues(entries.at("word/numbering.xml"), "w:num", "w:numId").count("7"));
    // The embedded fonts are named in the font table.
    EXPECT_EQ(attributeValues(entries.at("word/fontTable.xml"), "w:font", "w:name"), std::set<std::string>{"Maven Pro"});
}

TEST(DocxPackage, DocumentPartHoldsTheBuildersParagraphs)
{
    qvtest::TempDir dir;
    DocxBuilder builder;
    builder.addHeading("Heading", 1)
        .newParagraph()
        .addText("plain ")
        .addFormattedText("bold", RunStyle::BOLD)
        .addLineBreak()
        .addFormattedText("<&>", RunStyle::ITALIC | RunStyle::UNDERLINE)
        .newCommentParagraph()
        .addText(std::string("\xc3\xa4\x01\xef\xbf\xbf"));
    const auto entries = saveAndRead(builder, dir.file("out.docx"));
    const std::string& document = entries.at("word/document.xml");

    // The helper gives a line feed for a line break and for the end of a paragraph. The control
    // character and U+FFFF added last are gone, which leaves the one letter in the final line.
    EXPECT_EQ(qvtest::documentText(document), "Heading\nplain bold\n<&>\n\xc3\xa4\n");
    // The saved part must hold the builder's body unchanged and directly enclosed by the frame of
    // the template.
    EXPECT_NE(document.find("<w:body>" + builder.body() + SECTION), std::string::npos);
    EXPECT_EQ(document.rfind(XML_DECLARATION + "\n<w:document ", 0), 0u);
    EXPECT_EQ(builder.body().rfind("<w:p><w:pPr><w:pStyle w:val=\"qvberschrift1\"/></w:pPr>", 0), 0u);
}

TEST(DocxPackage, EmptyBuilderGivesABodyOfOnlyTheSectionProperties)
{
    qvtest::TempDir dir;
    DocxBuilder builder;
    const auto entries = saveAndRead(builder, dir.file("out.docx"));
    const std::string& document = entries.at("word/document.xml");
    // Since the closing string follows the opening body tag at once, not even an empty paragraph
    // is added.
    EXPECT_TRUE(document.ends_with("<w:body>" + SECTION)) << document;
    EXPECT_EQ(builder.body(), "");
}

TEST(DocxPackage, CorePropertiesCarryTheCreationTimeInUtc)
{
    // 5 March 2024, 14:07:09 UTC.
    EXPECT_EQ(docxCreationTime(1709647629), "2024-03-05T14:07:09Z");
    const std::string core = docxCoreProperties(1709647629);
    EXPECT_TRUE(core.ends_with(
        "\n   <dcterms:created xsi:type=\"dcterms:W3CDTF\">2024-03-05T14:07:09Z</dcterms:created>\n"
        "</cp:coreProperties>"))
        << core;
    // The template's placeholder has to be replaced, not merely followed by the date.
    EXPECT_EQ(core.find("#CURDATE#"), std::string::npos);

    qvtest::TempDir dir;
    DocxBuilder builder;
    // The clock may move on to the next second during the save, so the times before and after it
    // are both accepted below.
    const std::time_t before = std::time(nullptr);
    const auto entries = saveAndRead(builder, dir.file("out.docx"));
    const std::time_t after = std::time(nullptr);
    const std::regex created("<dcterms:created xsi:type=\"dcterms:W3CDTF\">([0-9T:-]+Z)</dcterms:created>");
    std::smatch match;
    const std::string& saved = entries.at("docProps/core.xml");
    // Fatal, because without a match there is no captured time to compare.
    ASSERT_TRUE(std::regex_search(saved, match, created)) << saved;
    EXPECT_TRUE(match[1] == docxCreationTime(before) || match[1] == docxCreationTime(after)) << match[1];
}

// The template's unchanging entries are compressed once and copied: two
// documents of other bodies and times hold the same packed bytes for each,
// which unpack to the template's own, and a reader finds every part.
TEST(DocxPackage, TemplateEntriesAreCopiedByteForByte)
{
    // Both the body and the time differ between the two packages, so each of the two parts made
    // per document has a reason to differ.
    const std::string first = docxPackageBytes("<w:p><w:r><w:t>one</w:t></w:r></w:p>", 1709647629);
    const std::string second = docxPackageBytes("<w:p><w:r><w:t>two, longer</w:t></w:r></w:p>", 1000000000);
    const auto firstEntries = qvtest::rawZipEntries(first);
    const auto secondEntries = qvtest::rawZipEntries(second);
    const auto templateEntries = docxTemplateEntries();
    // The loop uses one index for all three lists, so equal sizes must be certain first. It also
    // relies on the package keeping the order of the template.
    ASSERT_EQ(firstEntries.size(), templateEntries.size());
    ASSERT_EQ(secondEntries.size(), templateEntries.size());
    qvtest::TempDir dir;
    // The raw view gives the packed bytes, while the normal reader unpacks them. Both are needed:
    // equal packed bytes alone would not show that they still unpack to the template's content.
    qvtest::writeFileBytes(dir.file("first.docx"), first);
    const auto unpacked = readZipEntries(dir.file("first.docx"));
    for (std::size_t i = 0; i < templateEntries.size(); ++i) {
        const std::string name(templateEntries[i].name);
        SCOPED_TRACE(name);
        EXPECT_EQ(firstEntries[i].name, name);
        // In the zip format 3 stands for Unix as the system an entry was made on.
        EXPECT_EQ(firstEntries[i].madeBy, 3);
        if (name == "docProps/core.xml" || name == "word/document.xml") {
            // Equal bytes here would mean that one document's body or time had been reused for the
            // other.
            EXPECT_NE(firstEntries[i].packed, secondEntries[i].packed);
            continue;
        }
        EXPECT_EQ(firstEntries[i].packed, secondEntries[i].packed);
        // Folder entries have no content to compare, though their packed form was checked above.
        if (!name.ends_with("/")) {
            EXPECT_EQ(unpacked.at(name), templateEntries[i].bytes);
        }
    }
    EXPECT_EQ(qvtest::documentText(unpacked.at("word/document.xml")), "one\n");
}

TEST(DocxPackage, SavingAgainReplacesTheTargetWithTheSameDocument)
{
    qvtest::TempDir dir;
    const auto target = dir.file("out.docx");
    // These bytes are not a zip, so reading entries from the target afterwards already shows that
    // the old content was replaced.
    qvtest::writeFileBytes(target, "an older file");
    DocxBuilder builder;
    builder.newParagraph().addText("same");
    // Compares the document part and not the whole file, because the core properties carry the
    // time of the save and may differ between the two.
    const std::string first = saveAndRead(builder, target).at("word/document.xml");
    const std::string second = saveAndRead(builder, target).at("word/document.xml");
    EXPECT_EQ(first, second);
    EXPECT_EQ(qvtest::documentText(second), "same\n");
    // Nothing but the target is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(DocxPackage, FailedSaveThrowsAndLeavesTheOldFileIntact)
{
    // One builder serves all three cases. Each case has a temporary folder of its own, so that
    // counting its entries also reveals a leftover temporary file.
    DocxBuilder builder;
    builder.newParagraph().addText("new");

    {
        SCOPED_TRACE("temporary file name too long for the file system");
        qvtest::TempDir dir;
        // The target's name fits, the temporary name beside it does not.
        const auto target = dir.file(std::string(250, 'a') + ".docx");
        // The name has 250 + 5 = 255 bytes, the usual limit for a file name, so the old file can
        // still be created. A temporary name that adds even one byte to it cannot.
        qvtest::writeFileBytes(target, "old");
        EXPECT_THROW(builder.save(target), ExportError);
        EXPECT_EQ(qvtest::readFileBytes(target), "old");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
    {
        SCOPED_TRACE("target is a folder");
        qvtest::TempDir dir;
        const auto target = dir.file("out.docx");
        std::filesystem::create_directory(target);
        // The file inside makes the folder non-empty and shows that a failed save neither removes
        // nor clears it.
        qvtest::writeFileBytes(target / "inside", "kept");
        EXPECT_THROW(builder.save(target), ExportError);
        EXPECT_EQ(qvtest::readFileBytes(target / "inside"), "kept");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
    // The superuser may write regardless of permission bits, so the save would succeed and the
    // expected error would not come.
    if (::geteuid() != 0) {
        SCOPED_TRACE("folder not writable");
        qvtest::TempDir dir;
        const auto target = dir.file("out.docx");
        qvtest::writeFileBytes(target, "old");
        // Read and execute still allow listing the folder and opening the old file, but not
        // creating a new one in it. The old file itself stays writable, so the expected error
        // depends on save creating a file beside the target instead of writing into it directly.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_THROW(builder.save(target), ExportError);
        EXPECT_EQ(qvtest::readFileBytes(target), "old");
    }
}

} // namespace
