#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "../tables/MiniProject.h"
#include "app/core/ExportLauncher.h"
#include "OfficeReadBack.h"
#include "TempDir.h"
#include "export/ExcelExporter.h"
#include "export/ExcelSheetWriters.h"
#include "export/ExcelWorkbook.h"
#include "base/PreferenceManager.h"
#include "filters/data/FilterData.h"
#include "localisation/TextTables.h"
#include "tables/FrequencyTables.h"
#include "tables/IntersectionData.h"

namespace {

namespace fs = std::filesystem;


bool officeOnPath()
{
    return qvtest::officeInstalled();
}

std::string checkWorkbook(const qvtest::TempDir& dir, const fs::path& workbook, const fs::path& expectations)
{
    return qvtest::checkWorkbook(dir, workbook, expectations, QV_XLSX_CHECK);
}

std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ExcelExport : public qvtest::MiniProject {
protected:
    void SetUp() override
    {
        MiniProject::SetUp();
        a->setColour(RgbColour(0x12, 0x34, 0x56));
        c->setColour(RgbColour(0, 0, 0));
    }
    std::unique_ptr<TableData> calculated(int kind, bool aggregated = false)
    {
        auto table = createTableData(kind);
        table->setAggregated(aggregated);
        table->calculate(standardFilter());
        return table;
    }
    std::unique_ptr<ExcelExporter> exported(const fs::path& target, ExcelExportType type,
                                            const TableData* table = nullptr)
    {
        auto exporter = std::make_unique<ExcelExporter>(project, table);
        exporter->run(target.string(), type);
        return exporter;
    }

    qvtest::TempDir dir;
};

TEST_F(ExcelExport, LibreOfficeReadsTheTablesAsWritten)
{
    if (!officeOnPath())
        GTEST_SKIP() << "soffice is not installed";
    const auto percentages = calculated(2);
    const auto intersections = calculated(5);
    auto withMemos = createTableData(1);
    withMemos->calculate(standardFilter(true));
    struct Case {
        const char* expectations;
        ExcelExportType type;
        const TableData* table;
    };
    const Case cases[] = {
        {"mini_distribution.txt", ExcelExportType::DISTRIBUTION, nullptr},
        {"mini_percentages.txt", ExcelExportType::CURRENT_VIEW, percentages.get()},
        {"mini_intersections.txt", ExcelExportType::CURRENT_VIEW, intersections.get()},
        {"mini_memos.txt", ExcelExportType::CURRENT_VIEW, withMemos.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectations);
        const fs::path target = dir.file(fs::path(c.expectations).replace_extension(".xlsx").string());
        const auto exporter = exported(target, c.type, c.table);
        EXPECT_TRUE(exporter->getErrors().empty());
        EXPECT_TRUE(exporter->getWarnings().empty());
        EXPECT_EQ(checkWorkbook(dir, target, fs::path(QV_EXCEL_EXPECT) / c.expectations), "");
    }
}

TEST_F(ExcelExport, OverlongPassagesAreCutWithOneWarning)
{
    if (!officeOnPath())
        GTEST_SKIP() << "soffice is not installed";
    // Excel counts UTF-16 units: ASCII and "ä" fill it alike; a character
    // beyond the basic plane takes two and is never split.
    const auto longCode = addCode(L"Long");
    const auto ascii = addText(L"TL", std::wstring(40000, L'x'));
    const auto umlaut = addText(L"TLU", std::wstring(20000, L'\u00e4') + std::wstring(20000, L'y'));
    const auto emoji = addText(L"TLE", std::wstring(32766, L'z') + L"\U0001F600\U0001F600");
    code(ascii, 0, 40000, longCode);
    code(umlaut, 0, 40000, longCode);
    code(emoji, 0, 32768, longCode);
    addMemo(longCode, std::wstring(40000, L'm'));
    const fs::path target = dir.file("long.xlsx");
    const auto exporter = exported(target, ExcelExportType::DISTRIBUTION);
    EXPECT_TRUE(exporter->getErrors().empty()) << *exporter->getErrors().begin();
    ASSERT_EQ(exporter->getWarnings().size(), 1u);
    EXPECT_EQ(exporter->getWarnings().count(
                  PreferenceManager::texts().getString("EXCEL_OVERLENGTH_WARN").utf8_string()),
              1u);
    // The long code is the fifth row; its columns are F, G, H, and its memo
    // in column J. The rest of the sheet is still there.
    std::ofstream(dir.file("long.txt")) << "units\t2\tF6\t32767\n"
                                           "comment\t2\tF6\tThe quotes reach the maximum\n"
                                           "units\t2\tG6\t32767\n"
                                           "units\t2\tH6\t32766\n"
                                           "units\t2\tJ6\t32767\n"
                                           "comment\t2\tJ6\tThe quotes reach the maximum\n"
                                           "value\t2\tB8\tText comment\n"
                                           "value\t2\tC8\tMemo T1\n";
    EXPECT_EQ(checkWorkbook(dir, target, dir.file("long.txt")), "");
}

TEST_F(ExcelExport, EdgeCasesKeepWhatCanBeKept)
{
    const auto empty = createTableData(1);
    struct Case {
        const char* what;
        fs::path target;
        ExcelExportType type;
        const TableData* table;
        const char* error;
        bool written;
    };
    const auto valid = calculated(1);
    const Case cases[] = {
        {"a name with a space, a parenthesis and an accent", dir.file("\xc3\xa9 (1).xlsx"),
         ExcelExportType::DISTRIBUTION, nullptr, nullptr, true},
        {"no current table", dir.file("none.xlsx"), ExcelExportType::CURRENT_VIEW, nullptr,
         "The table did not provide valid data", false},
        {"a table never calculated", dir.file("empty.xlsx"), ExcelExportType::CURRENT_VIEW, empty.get(),
         "The table did not provide valid data", false},
        {"an unwritable folder", dir.file("missing") / "x.xlsx", ExcelExportType::DISTRIBUTION, nullptr,
         "Error creating output xlsx file. Usually a permissions error.", false},
        {"a valid current table", dir.file("current.xlsx"), ExcelExportType::CURRENT_VIEW, valid.get(), nullptr,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto exporter = exported(c.target, c.type, c.table);
        if (c.error) {
            ASSERT_EQ(exporter->getErrors().size(), 1u);
            EXPECT_EQ(*exporter->getErrors().begin(), c.error);
        } else {
            EXPECT_TRUE(exporter->getErrors().empty());
        }
        EXPECT_EQ(fs::exists(c.target), c.written);
        if (c.written) {
            EXPECT_EQ(readBytes(c.target).substr(0, 2), "PK");
        }
    }
}

TEST_F(ExcelExport, AFailedExportKeepsTheOldFile)
{
    const fs::path target = dir.file("table.xlsx");
    std::ofstream(target) << "old";
    const ExportOutcome outcome = launchExport(target.string(), [&](const std::string& path) {
        ExcelExporter exporter(project, nullptr);
        exporter.run(path, ExcelExportType::CURRENT_VIEW);
        ExportOutcome result;
        result.errors = exporter.getErrors();
        result.failed = !result.errors.empty();
        return result;
    });
    EXPECT_EQ(outcome.kind(), ExportOutcome::Kind::Failed);
    EXPECT_EQ(readBytes(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A table whose one row names an item that no longer exists.
class TableOfAGoneText : public FrequenceAbsoluteData {
public:
    explicit TableOfAGoneText(const std::shared_ptr<Code>& code) : code(code) {}

protected:
    bool prepare(const FilterData&) override
    {
        addColumn(code->getId(), 0);
        addRow(gone, 0);
        return true;
    }

private:
    static constexpr int gone = 1 << 30;
    std::shared_ptr<Code> code;
};

// A table of as many rows as asked, under one code.
class TableOfRows : public FrequenceAbsoluteData {
public:
    TableOfRows(const std::shared_ptr<Code>& code, int rows) : code(code), rows(rows) {}

protected:
    bool prepare(const FilterData&) override
    {
        addColumn(code->getId(), 0);
        for (int r = 0; r < rows; ++r)
            addRow(first + r, r);
        return true;
    }

private:
    static constexpr int first = 1 << 20;
    std::shared_ptr<Code> code;
    int rows;
};

TEST_F(ExcelExport, ATableWiderThanASheetSaysSoBeforeWriting)
{
    for (const int rows : {int(ExcelExporter::MAX_TABLE_ROWS), int(ExcelExporter::MAX_TABLE_ROWS) + 1}) {
        SCOPED_TRACE(rows);
        TableOfRows table(a, rows);
        table.calculate(FilterData());
        ExcelExporter exporter(project, &table);
        const bool fits = rows <= int(ExcelExporter::MAX_TABLE_ROWS);
        EXPECT_EQ(exporter.prepare(ExcelExportType::CURRENT_VIEW), fits);
        if (fits)
            continue;
        EXPECT_EQ(exporter.getErrors(), std::set<std::string>{PreferenceManager::texts()
                                                                  .getString(L"EXCEL_TOO_MANY_COLUMNS")
                                                                  .utf8_string()});
        EXPECT_NE(exporter.getErrors().begin()->find("16,380"), std::string::npos);
        exporter.run(dir.file("wide.xlsx").string(), ExcelExportType::CURRENT_VIEW);
        EXPECT_FALSE(fs::exists(dir.file("wide.xlsx")));
    }
}

// A name no cell holds is told before anything is written, in the user's
// language, with the start of the name; one character less is written.
TEST_F(ExcelExport, ANameLongerThanACellSaysSoBeforeWriting)
{
    const std::wstring cellFull(EXCEL_CELL_LIMIT_UNITS, L'n');
    const struct {
        const char* what;
        TextTable (*language)();
        std::shared_ptr<Code> code;
        std::shared_ptr<Text> text;
        std::wstring name;
        bool fits;
        const wchar_t* says;
    } cases[] = {
        {"code name of a full cell", initEnglishTexts, a, nullptr, cellFull, true, L""},
        {"code name one longer", initEnglishTexts, a, nullptr, cellFull + L"x", false, L"longer than an Excel cell"},
        {"code name one longer, in German", initGermanTexts, a, nullptr, cellFull + L"x", false,
         L"länger, als eine Excel-Zelle"},
        // Its header cell starts with a blank.
        {"text title of a full cell", initFrenchTexts, nullptr, t2, cellFull, false, L"plus long"},
        // A character beyond the first plane takes two units of a cell.
        {"text title of emoji", initEnglishTexts, nullptr, t2, std::wstring(EXCEL_CELL_LIMIT_UNITS / 2 + 1, L'\U0001F600'),
         false, L"Excel cell"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PreferenceManager::texts().overlayValues(c.language());
        const std::wstring oldName = c.code ? c.code->getName() : c.text->getTitle();
        if (c.code)
            c.code->setName(c.name);
        else
            c.text->setTitle(c.name);
        const fs::path target = dir.file("long.xlsx");
        const auto exporter = exported(target, ExcelExportType::DISTRIBUTION);
        if (c.fits) {
            EXPECT_TRUE(exporter->getErrors().empty());
            EXPECT_TRUE(fs::exists(target));
        } else {
            wxString expected = PreferenceManager::texts().getString(L"EXCEL_NAME_TOO_LONG");
            expected.Replace("%name%", wxString(c.name.substr(0, 40)) + L"\u2026");
            EXPECT_EQ(exporter->getErrors(), std::set<std::string>{expected.utf8_string()});
            EXPECT_NE(expected.Find(c.says), wxNOT_FOUND) << expected;
            EXPECT_FALSE(fs::exists(target));
        }
        fs::remove(target);
        if (c.code)
            c.code->setName(oldName);
        else
            c.text->setTitle(oldName);
    }
    PreferenceManager::texts().overlayValues(initEnglishTexts());
}

TEST_F(ExcelExport, DeletedItemsShowAsQuestionMarks)
{
    if (!officeOnPath())
        GTEST_SKIP() << "soffice is not installed";
    TableOfAGoneText table(a);
    table.calculate(FilterData());
    const fs::path target = dir.file("deleted.xlsx");
    const auto exporter = exported(target, ExcelExportType::CURRENT_VIEW, &table);
    EXPECT_TRUE(exporter->getErrors().empty());
    std::ofstream(dir.file("deleted.txt")) << "value\t1\tC1\t ?\n"
                                              "value\t1\tB2\tA\n"
                                              "value\t2\tC1\t ?\n"
                                              "value\t2\tC4\t?\n";
    EXPECT_EQ(checkWorkbook(dir, target, dir.file("deleted.txt")), "");
}

TEST(ExcelWorkbookCalls, LibraryErrorsThrowWithTheLibrarysMessage)
{
    qvtest::TempDir dir;
    ExcelWorkbook workbook(dir.file("calls.xlsx").string());
    ExcelWorksheet sheet = workbook.addWorksheet(std::nullopt);
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {"a string over the limit", [&] { sheet.writeStringOrThrow(0, 0, std::string(32768, 'x'), {}); },
         "String exceeds Excel's limit of 32,767 characters."},
        {"a row beyond the last", [&] { sheet.writeNumberOrThrow(1048576, 0, 1, {}); },
         "Worksheet row or column index out of range."},
        {"a column beyond the last", [&] { sheet.writeNumberOrThrow(0, 16384, 1, {}); },
         "Worksheet row or column index out of range."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const LibXlsxException& error) {
            EXPECT_NE(error.getCode(), 0);
            EXPECT_EQ(libXlsxMessage(error.getCode()), c.message);
        }
    }
    sheet.writeStringOrThrow(0, 0, std::string(32767, 'x'), {});
    workbook.closeWorkbookOrThrow();
}

TEST(ExcelWorkbookCalls, SheetTitlesTheLibraryRejectsFallBack)
{
    qvtest::TempDir dir;
    ExcelWorkbook workbook(dir.file("titles.xlsx").string());
    const std::string accepted(31, 'x');
    struct Case {
        std::string title;
        bool kept;
    };
    const Case cases[] = {{accepted, true}, {std::string(32, 'x'), false}, {"a:b", false}, {"Zahlen \xc3\xa4", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(ExcelSheetWriter::adaptSheetTile(workbook, c.title).has_value(), c.kept);
    }
    workbook.closeWorkbookOrThrow();
}

TEST(ExcelCellCut, CutsAtUtf16UnitsNeverInsideACharacter)
{
    struct Case {
        const char* what;
        std::string text;
        std::size_t limit;
        std::size_t keptBytes;
        bool cut;
    };
    const Case cases[] = {
        {"short", "abc", 3, 3, false},
        {"ascii", "abcd", 3, 3, true},
        {"two-byte characters count once", "\xc3\xa4\xc3\xa4\xc3\xa4", 3, 6, false},
        {"a four-byte character counts twice", "ab\xf0\x9f\x98\x80", 3, 2, true},
        {"a four-byte character that fits", "a\xf0\x9f\x98\x80", 3, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool cut = false;
        EXPECT_EQ(cutToUtf16Units(c.text, c.limit, cut).size(), c.keptBytes);
        EXPECT_EQ(cut, c.cut);
    }
    EXPECT_EQ(withoutControlCharacters("a\x01\tb\x0b\nc\rd\x7f"), "a\tb\nc\rd");
}

} // namespace
