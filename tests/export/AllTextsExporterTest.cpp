/*
 * Packs the texts of a project into one zip through AllTextsExporter and reads the package back,
 * first with the project's own zip reader, then with unzip and Python. The exporter is handed a
 * writer, which decides the content and extension of the entries, and a working folder that has to
 * be empty again afterwards. Expected entry names start with a running number that follows the
 * order in which a test adds its texts. Two tests check that a failing writer and an unwritable
 * target both surface as ExportError.
 */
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

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Starts each test with a fresh temporary folder. The project comes from the base fixture, and a
// test fills it before it runs the exporter.
class AllTextsExport : public ModelTest {
protected:
    // The order of calls matters: the first text added is expected as entry "1 - ...", the second
    // as "2 - ...".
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
    // The third argument is the working folder. It lies beside the target rather than around it,
    // so the check for emptiness at the end does not trip over the zip itself.
    AllTextsExporter(std::make_shared<DocxTextExporter>()).run(project, target, folder.file("work"));

    const auto entries = qvtest::readZipEntries(target);
    const std::pair<const char*, const char*> expected[] = {
        {"1 - Int 1.docx", "first"},   // number, title, the writer's extension
        {"2 - a_b_c.docx", "second"},  // separators never make folders
        {"3 - a_b_c.docx", "third"},   // the number keeps equal names apart
        {"4 - ...docx", "fourth"},     // nor may a name climb out of one
        {"5 - ~home.docx", "fifth"},   // or name the home folder
    };
    // A fatal check, because a missing entry would make the lookups below pointless.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (const auto& [name, content] : expected) {
        SCOPED_TRACE(name);
        ASSERT_EQ(entries.count(name), 1u);
        const auto inner = folder.file("inner.docx");
        // Each entry is itself a zip, and the reader takes a path, so the bytes go to a file
        // first. The unnamed stream closes at the end of the statement, which puts the bytes on
        // disk before the next line opens the file. Each round overwrites the file of the one
        // before.
        std::ofstream(inner, std::ios::binary) << entries.at(name);
        EXPECT_EQ(qvtest::documentText(qvtest::readZipEntries(inner)["word/document.xml"]),
                  std::string(content) + "\n");
    }
    // The copies of the texts are gone once packed.
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("work")));
}

TEST_F(AllTextsExport, RtfFilesOfEveryTextAndAnEmptyProject)
{
    // Has to run before the first addText, while the project holds no texts. The result must still
    // be a readable zip, just one without entries.
    const auto empty = folder.file("empty.zip");
    AllTextsExporter(std::make_shared<RtfWriter>()).run(project, empty, folder.file("work"));
    EXPECT_TRUE(qvtest::readZipEntries(empty).empty());

    addText(L"T", L"x{y}");
    addText(L"U", L"\u00e9");
    const auto target = folder.file("all.zip");
    AllTextsExporter(std::make_shared<RtfWriter>()).run(project, target, folder.file("work"));
    const auto entries = qvtest::readZipEntries(target);
    // The entries come in a map sorted by name, so the joined string has a fixed order and one
    // comparison covers both names and count.
    std::string names;
    for (const auto& [name, content] : entries)
        names += name + ";";
    ASSERT_EQ(names, "1 - T.rtf;2 - U.rtf;");
    // Braces are RTF syntax and need a backslash: x{y} becomes x\{y\}. In the next check the
    // letter U+00E9 is written as the escape \'e9.
    EXPECT_NE(entries.at("1 - T.rtf").find("{x\\{y\\}\\par}}\r\n"), std::string::npos) << entries.at("1 - T.rtf");
    EXPECT_NE(entries.at("2 - U.rtf").find("{\\'e9\\par}}\r\n"), std::string::npos);
}

TEST_F(AllTextsExport, AWriterFailureFailsThePackage)
{
    // Throws on the first text it is given, so the project needs at least one for the failure to
    // occur.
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
    // The folder "missing" is never created, so the zip cannot be opened for writing there.
    const auto target = folder.file("missing") / "all.zip";
    try {
        AllTextsExporter(std::make_shared<DocxTextExporter>()).run(project, target, folder.file("work"));
        // FAIL returns from the test instead of throwing, so the handler below does not swallow
        // it.
        FAIL() << "no error";
    } catch (const ExportError& error) {
        EXPECT_NE(std::string(error.what()).find("all.zip"), std::string::npos) << error.what();
    }
}

// What a command printed, line by line; a line "exit N" ends it when the
// command failed.
std::vector<std::string> outputLines(const std::string& command)
{
    // Collects standard output alone; error messages of the command go wherever the test's own do.
    // The output is read whole before it is split, so a line that crosses the 4096 byte buffer
    // stays in one piece. The number after "exit" is the status as pclose returns it, which on
    // Linux is 256 for a command that exits with 1.
    std::vector<std::string> lines;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {"cannot run " + command};
    std::string all;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        all.append(buffer, n);
    const int status = ::pclose(pipe);
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (status != 0)
        lines.push_back("exit " + std::to_string(status));
    return lines;
}

// The names as other programs read them: Info-ZIP unzip lists them and
// unpacks them onto this file system, Python's zipfile decodes them and
// finds them made on Unix with ordinary modes.
TEST_F(AllTextsExport, EntryNamesReadTheSameInOtherPrograms)
{
    // The position of a row gives the number in its entry name, so a new row belongs at the end or
    // the later numbers shift. For the second row, 4 bytes of "2 - ", 247 letters and 4 bytes of
    // ".rtf" make 255.
    const struct {
        std::wstring title;
        std::string entry;
    } rows[] = {
        {L"Eins \u00e4\u00f6\u00fc", "1 - Eins \xc3\xa4\xc3\xb6\xc3\xbc.rtf"}, // UTF-8, not the DOS code page
        {std::wstring(300, L'a'), "2 - " + std::string(247, 'a') + ".rtf"}, // 255 bytes with number and extension
        {std::wstring(300, L'\u00e4'), "3 - " + [] {                        // cut between characters
             // Each of these letters takes two bytes in UTF-8: 4 + 123 * 2 + 4 = 254. One more
             // would give 256 and pass the limit of 255, and half a letter would be invalid UTF-8.
             std::string two;
             for (int i = 0; i < 123; ++i)
                 two += "\xc3\xa4";
             return two;
         }() + ".rtf"},
        {L"rtl\u202egpj.exe", "4 - rtl_gpj.exe.rtf"},              // no bidirectional override
        {L"a\u2066b\u200fc", "5 - a_b_c.rtf"},                    // nor isolates and marks
        {L"x\u0085y\u009bz", "6 - x_y_z.rtf"},                    // nor C1 controls
        {L"a/b", "7 - a_b.rtf"},                                   // two titles that become one name
        {L"a:b", "8 - a_b.rtf"},                                   // stay two entries
    };
    for (const auto& row : rows)
        addText(row.title, L"x");
    const auto target = folder.file("all.zip");
    AllTextsExporter(std::make_shared<RtfWriter>()).run(project, target, folder.file("work"));

    std::vector<std::string> expected;
    for (const auto& row : rows)
        expected.push_back(row.entry);
    // Lists one name per line in the order of the archive, so this compares order as well as
    // spelling. The UTF-8 locale keeps unzip from replacing the non-ASCII letters.
    EXPECT_EQ(outputLines("LC_ALL=C.UTF-8 unzip -Z1 '" + target.string() + "'"), expected);

    const auto unpacked = folder.file("unpacked");
    // With -qq a successful run prints nothing. An empty result therefore also means status zero,
    // since a failure would add an "exit" line.
    EXPECT_EQ(outputLines("LC_ALL=C.UTF-8 unzip -qq '" + target.string() + "' -d '" + unpacked.string() + "'"),
              std::vector<std::string>());
    for (const auto& name : expected) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::filesystem::is_regular_file(unpacked / name));
        // Modes from the package, not none at all.
        EXPECT_NE(std::filesystem::status(unpacked / name).permissions() & std::filesystem::perms::owner_read,
                  std::filesystem::perms::none);
    }

    std::vector<std::string> described;
    // The fields are the system the entry was made on (3 is Unix), the flag bit 0x800 = 2048 that
    // declares the name UTF-8, and the Unix mode of a regular file with rw-r--r--.
    for (const auto& name : expected)
        described.push_back(name + "|3|2048|0o100644");
    // The mode sits in the upper 16 bits of the external attributes, hence the shift. Encoded
    // bytes go straight to the output buffer, so Python's choice of output encoding has no
    // influence.
    EXPECT_EQ(outputLines("python3 -c 'import sys, zipfile\n"
                          "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                          "    sys.stdout.buffer.write((\"%s|%d|%d|%s\\n\" % (i.filename, i.create_system,"
                          " i.flag_bits & 0x800, oct(i.external_attr >> 16))).encode())' '" +
                          target.string() + "'"),
              described);
}

} // namespace
