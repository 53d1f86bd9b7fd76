/*
 * Prepares a table for export and writes it as a workbook of two sheets, first the numbers and
 * then the passages. The work is split: prepare builds or checks the table and leaves the outcome
 * in valid, and run writes when that flag is set, so the type given to both must be the same.
 * Exceptions on the way are caught and kept as texts in errors instead of being thrown to the
 * caller.
 */
#include "export/ExcelExporter.h"

#include <cstdint>

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/DataItem.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/Memoable.h"
#include "data/Text.h"
#include "export/ExcelSheetWriters.h"
#include "filters/data/FilterData.h"
#include "tables/FrequencyTables.h"

namespace {

// How much of a name too long for a cell the message shows.
constexpr std::size_t SHOWN_NAME_LENGTH = 40;

std::string exportText(const wchar_t* key)
{
    return PreferenceManager::texts().getString(key).utf8_string();
}

// What a cell counts: UTF-16 code units, two for a character beyond the
// first plane.
std::size_t utf16Units(const std::wstring& text)
{
    // Where wchar_t has 16 bits, size already counts both halves of a pair and the loop adds
    // nothing. Where it has 32 bits, the loop adds the second unit: the letter a and one emoji are
    // 2 elements but 3 units.
    std::size_t units = text.size();
    for (const wchar_t c : text)
        units += static_cast<std::uint32_t>(c) > 0xFFFF ? 1 : 0;
    return units;
}

// The first name of the table's codes, texts or groups that a cell cannot
// hold (a text's or group's title is written after one blank); empty when
// every name fits.
std::wstring nameTooLongForACell(const TableData& table)
{
    for (const auto& [id, column] : table.getColumnKeys()) {
        const auto* code = dynamic_cast<const Code*>(DataItem::findById(id));
        if (code && utf16Units(code->getName()) > EXCEL_CELL_LIMIT_UNITS)
            return code->getName();
    }
    for (const auto& [position, id] : table.getRowIds()) {
        const auto* item = dynamic_cast<const Memoable*>(DataItem::findById(id));
        // The added 1 is the blank written before the title, so a title of exactly the limit is
        // too long here while a code name of that length fits above.
        if (item && utf16Units(item->getTitle()) + 1 > EXCEL_CELL_LIMIT_UNITS)
            return item->getTitle();
    }
    return {};
}

} // namespace

ExcelExporter::ExcelExporter(std::shared_ptr<Project> project, const TableData* tableData)
    : project(std::move(project))
    , tableData(tableData)
{
}

// Defined here because the header only declares TableData, and the unique_ptr needs the full type
// to delete it.
ExcelExporter::~ExcelExporter() = default;

void ExcelExporter::buildDistributionTable()
{
    auto table = std::make_unique<FrequenceAbsoluteData>();
    table->setAggregated(false);
    FilterData selection;
    std::vector<std::weak_ptr<Code>> codes;
    for (const auto& code : project->getCodes())
        codes.push_back(code);
    std::vector<std::weak_ptr<Text>> texts;
    for (const auto& text : DocumentRegistry::getDocuments(project))
        texts.push_back(text);
    selection.setCodes(codes);
    selection.setTexts(texts);
    table->calculate(selection);
    // Kept only once calculate has returned, so a calculation that throws leaves no half-filled
    // table behind.
    distributionTable = std::move(table);
}

bool ExcelExporter::prepare(ExcelExportType type)
{
    // Set before anything can throw, so run does not repeat a preparation that failed.
    prepared = true;
    valid = false;
    try {
        if (type == ExcelExportType::DISTRIBUTION) {
            if (!project)
                throw std::runtime_error("no project to export");
            buildDistributionTable();
            valid = true;
        } else if (type == ExcelExportType::CURRENT_VIEW) {
            // A table whose counts are all 0 is still a table to export.
            valid = tableData && tableData->getTableLayout() != 0 && tableData->isValid();
            if (!valid)
                errors.insert(exportText(L"EXCEL_INVALID_TABLE"));
        }
        // May be null for a missing current table; the checks below look at valid before they use
        // it.
        const TableData* table = type == ExcelExportType::DISTRIBUTION ? distributionTable.get() : tableData;
        // Said before anything is written, in the user's words: the library
        // would fail half-way with its own.
        if (valid && table->getRowIds().size() > MAX_TABLE_ROWS) {
            valid = false;
            errors.insert(exportText(L"EXCEL_TOO_MANY_COLUMNS"));
        }
        if (valid) {
            if (const std::wstring name = nameTooLongForACell(*table); !name.empty()) {
                valid = false;
                wxString message = PreferenceManager::texts().getString(L"EXCEL_NAME_TOO_LONG");
                message.Replace("%name%", wxString(name.substr(0, SHOWN_NAME_LENGTH)) + L"\u2026");
                errors.insert(message.utf8_string());
            }
        }
    } catch (const std::exception& error) {
        errors.insert(error.what());
    } catch (...) {
        errors.insert("unknown error");
    }
    return valid;
}

void ExcelExporter::run(const std::string& path, ExcelExportType type)
{
    if (!prepared)
        prepare(type);
    if (!valid)
        return;
    try {
        write(path, type);
    } catch (const std::exception& error) {
        errors.insert(error.what());
    } catch (...) {
        errors.insert("unknown error");
    }
}

void ExcelExporter::write(const std::string& path, ExcelExportType type)
{
    ExcelWorkbook workbook(path);
    const TableData& table = type == ExcelExportType::DISTRIBUTION ? *distributionTable : *tableData;
    const wchar_t* numbersTitle =
        type == ExcelExportType::DISTRIBUTION ? L"EXCEL_DIST_SHEET" : L"EXCEL_CURRENT_VIEW_SHEET_NUMBER";
    const wchar_t* passagesTitle =
        type == ExcelExportType::DISTRIBUTION ? L"EXCEL_CODING_SHEET" : L"EXCEL_CURRENT_VIEW_SHEET_TEXT";
    const auto runSheetWriter = [&](TableDataSheetWriter&& writer) {
        // A library error while one sheet is written is noted here, and the other sheet and the
        // closing still take place. Other exceptions pass on to run.
        try {
            writer.write();
            warnings.insert(writer.getWarnings().begin(), writer.getWarnings().end());
        } catch (const LibXlsxException& error) {
            errors.insert(libXlsxMessage(error.getCode()));
        }
    };
    runSheetWriter(TableDataBasicSheetWriter(workbook, PreferenceManager::texts().getString(numbersTitle), table,
                                             project));
    runSheetWriter(TableDataPassageSheetWriter(workbook, PreferenceManager::texts().getString(passagesTitle), table,
                                               project));
    try {
        // libxlsx puts the file together when the workbook is closed, so a bad path or a full disk
        // can show up as late as here.
        workbook.closeWorkbookOrThrow();
    } catch (const LibXlsxException& error) {
        errors.insert(libXlsxMessage(error.getCode()));
    }
}
