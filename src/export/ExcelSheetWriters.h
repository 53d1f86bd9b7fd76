// The sheets of the Excel export. A table is laid out on its side: every code
// of the table becomes a sheet row (in the project's code order, the memo
// column last), every table row (a text or group, or in an intersection
// table a code) a sheet column. The basic writer writes the table's numbers,
// the passage writer the coded passages behind each number and the comments
// of codes and texts.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <wx/string.h>

#include "export/ExcelWorkbook.h"
#include "tables/Calculation.h"

class Code;
class Project;

// What one cell holds, in UTF-16 code units.
inline constexpr std::size_t EXCEL_CELL_LIMIT_UNITS = 32767;
class TableData;
struct BaseTypeDataEntry;

class ExcelSheetWriter {
public:
    // Adds the sheet under the title, or under the library's default name
    // when the library rejects the title (which is logged).
    ExcelSheetWriter(ExcelWorkbook& workbook, const wxString& title);
    virtual ~ExcelSheetWriter() = default;
    virtual void write() = 0;

    // The title itself when the library accepts it for a new sheet, else none.
    static std::optional<std::string> adaptSheetTile(const ExcelWorkbook& workbook, const std::string& title);

protected:
    void writeCode(int index, int headerRows, const Code& code);
    void setCodeColumnWidths(const Code* code, int minimum);
    void setHeaderRowHeight(int titleLength, int labelLength);
    ExcelFormat createCodeNameFormat(const Code& code);
    ExcelFormat createCodeColourFormat(const Code& code);

    ExcelWorkbook& workbook;
    ExcelWorksheet worksheet;
};

class TableDataSheetWriter : public ExcelSheetWriter {
public:
    // Cell kinds of writeCell.
    static constexpr int ROW_TOTAL = 0;
    static constexpr int COLUMN_TOTAL = 1;
    static constexpr int GLOBAL = 2;
    static constexpr int INNER = 3;

    // The project gives the code order; the table must outlive the writer.
    TableDataSheetWriter(ExcelWorkbook& workbook, const wxString& title, const TableData& tableData,
                         std::shared_ptr<Project> project);

    // Throws LibXlsxException at the first library error; what was written
    // stays.
    void write() override;
    const std::set<std::string>& getWarnings() const { return warnings; }

protected:
    virtual int getRowHeight() const = 0;
    virtual int getColumnWidth() const = 0;
    virtual void writeCell(int column, int index, int position, int kind) = 0;
    virtual void writeAggregations(int count, int index) = 0;

    // The sheet row of a code row index.
    uint32_t sheetRow(int index) const { return static_cast<uint32_t>(headerRows + index); }
    // The table's cell of the column being written at a position: found in
    // the column's cells gathered once, not looked up cell by cell.
    const BaseTypeDataEntry* innerCell(int column, int position) const;
    static uint16_t sheetColumn(int position) { return static_cast<uint16_t>(position + 2); }

    wxString totalsRowLabel;
    wxString totalsColumnHeader;
    wxString titlePrefix;
    const TableData& tableData;
    std::shared_ptr<Project> project;
    int headerRows;
    Calculation calculation;
    std::set<std::string> warnings;
    ExcelFormat aggregationFormat;
    ExcelFormat aggregationRowLabelFormat;
    ExcelFormat aggregationColumnHeaderFormat;
    ExcelFormat centreFormat;
    ExcelFormat columnHeaderFormat;
    ExcelFormat quoteFormat;
    ExcelFormat commentLabelFormat;
    ExcelFormat commentFormat;
    ExcelFormat commentHeaderFormat;
    wxString calculationName;
    wxString aggregationText;
    wxString aggregationDetails;
    ExcelFormat codeColumnHeaderFormat;
    ExcelFormat percentFormat;
    ExcelFormat percentAggregationFormat;
    ExcelFormat parentMarkerFormat;

private:
    // Gathers the column's cells by position (a store that is not symmetric
    // hands them out in one walk).
    void gatherColumnCells(int column, int count);

    int gatheredColumn = -1;
    std::vector<const BaseTypeDataEntry*> gatheredCells;

    bool writeParentMarker(std::set<int>& marked, int count, int index, const Code& code);
    void writeColumnHeader(int position, std::size_t& maxTitleLength);
};

class TableDataBasicSheetWriter : public TableDataSheetWriter {
public:
    TableDataBasicSheetWriter(ExcelWorkbook& workbook, const wxString& title, const TableData& tableData,
                              std::shared_ptr<Project> project);

protected:
    int getRowHeight() const override { return 25; }
    int getColumnWidth() const override { return 8; }
    void writeCell(int column, int index, int position, int kind) override;
    void writeAggregations(int count, int index) override;
};

class TableDataPassageSheetWriter : public TableDataSheetWriter {
public:
    TableDataPassageSheetWriter(ExcelWorkbook& workbook, const wxString& title, const TableData& tableData,
                                std::shared_ptr<Project> project);

protected:
    int getRowHeight() const override { return 50; }
    int getColumnWidth() const override { return 18; }
    void writeCell(int column, int index, int position, int kind) override;
    void writeAggregations(int count, int index) override;

private:
    // Writes the text, cut to what a cell holds (with a comment on the cell
    // and one warning when it was cut).
    void writeLimitedText(uint32_t row, uint16_t column, const std::string& text, ExcelFormat format);
    void writeMemoOf(int itemId, uint32_t row, uint16_t column);
};

// The text cut to at most maxUnits UTF-16 code units (the count a cell's
// limit is given in), never inside a character; cut tells whether it was.
std::string cutToUtf16Units(const std::string& utf8, std::size_t maxUnits, bool& cut);
