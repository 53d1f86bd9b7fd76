/*
 * Lays an analysis table out on a worksheet with codes as rows and the table's rows (texts, groups
 * or codes) as sheet columns, so table and sheet are turned against each other.
 * TableDataSheetWriter::write walks the codes in project order, fixes the positions and calls
 * writeCell and writeAggregations, which the two subclasses fill with numbers or with passages and
 * memos. The constructors prepare formats and label texts that write reads, so write must come
 * after construction is complete. The cells of a table column are gathered before its inner cells
 * are written and then read through innerCell.
 */
#include "export/ExcelSheetWriters.h"

#include <algorithm>
#include <list>

#include <wx/log.h>

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "data/DataItem.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "data/Project.h"
#include "editor/text/BlockTexts.h"
#include "tables/TableData.h"

namespace {

constexpr int CODE_LINE_COLOUR = 0x474747;
constexpr int CODE_BACKGROUND = 0x5F5E5F;
constexpr int GRID_COLOUR = 0xC0C0C0;
constexpr int TOTALS_BACKGROUND = 0xEEEEEE;
constexpr int TOTALS_FONT = 0x8C8C8C;
constexpr int COMMENT_BACKGROUND = 0xFFFCCE;

wxString sheetText(const wchar_t* key)
{
    return PreferenceManager::texts().getString(key);
}

std::string sheetUtf8(const wxString& text)
{
    return text.utf8_string();
}

int characterCount(const wxString& text)
{
    return static_cast<int>(text.length());
}

// Keys of the text table. The totals column takes the key with ROW at its end and the totals row
// the one with COL, except for intersections, which use one key for both. The pairs look crossed,
// so mind the order when adding a calculation.
struct CalculationTexts {
    const wchar_t* name;
    const wchar_t* totalsColumn;
    const wchar_t* totalsRow;
};

CalculationTexts calculationTexts(Calculation calculation)
{
    switch (calculation) {
    case Calculation::ABSOLUTE_FREQUENCIES:
        return {L"CALCULATION_FREQUENCY_ABSOLUTE", L"CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_ROW",
                L"CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_COL"};
    case Calculation::PERCENTAGES_PER_TEXT:
        return {L"CALCULATION_PERCENTAGES_PER_TEXT", L"CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_ROW",
                L"CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_COL"};
    case Calculation::PERCENTAGES_PER_CODE:
        return {L"CALCULATION_PERCENTAGES_PER_CODE", L"CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_ROW",
                L"CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_COL"};
    case Calculation::OCCURRENCE_PER_TEXT:
        return {L"CALCULATION_OCCURENCE_PER_TEXT", L"CALCULATION_OCCURENCE_AGG_ROW", L"CALCULATION_OCCURENCE_AGG_COL"};
    case Calculation::INTERSECTION:
        return {L"CALCULATION_INTERSECTION", L"CALCULATION_INTERSECTION_AGG", L"CALCULATION_INTERSECTION_AGG"};
    default: return {L"", L"", L""};
    }
}

wxString sheetKeyText(const wchar_t* key)
{
    // An unknown calculation has empty keys; they give an empty text here without a lookup.
    return *key ? sheetText(key) : wxString();
}

// What a memo holds, written like the quotes: paragraphs an empty line apart.
std::string memoText(const Memoable& item)
{
    const auto memo = item.getMemo();
    if (!memo || memo->getLength() <= 0)
        return {};
    return PassageTexts::rangeText(*memo, Range(0, memo->getLength()));
}

} // namespace

// Cuts at a character boundary so that the result stays valid UTF-8, which the input must be. Take
// the letter a, a euro sign (3 bytes, 1 unit) and an emoji (4 bytes, 2 units) with maxUnits 3: the
// first two use 2 units and 4 bytes, the emoji would make 4 units, so the first 4 bytes are
// returned and cut is true.
std::string cutToUtf16Units(const std::string& text, std::size_t maxUnits, bool& cut)
{
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::size_t width = length == 4 ? 2 : 1;
        if (units + width > maxUnits) {
            cut = true;
            return text.substr(0, i);
        }
        units += width;
        i += length;
    }
    cut = false;
    return text;
}

// ---- ExcelSheetWriter ----------------------------------------------------------------

std::optional<std::string> ExcelSheetWriter::adaptSheetTile(const ExcelWorkbook& workbook, const std::string& title)
{
    // Zero means the library accepts the name. Otherwise no name is returned and the sheet is
    // added under a default one, so a translated title that is too long or holds a forbidden
    // character does not stop the export.
    if (workbook.validateSheetName(title) == 0)
        return title;
    wxLogMessage("WARN: ExcelSheetWriter: Invalid sheet title ('%s'). Falling back to default name.",
                 wxString::FromUTF8(title));
    return std::nullopt;
}

ExcelSheetWriter::ExcelSheetWriter(ExcelWorkbook& workbook, const wxString& title)
    : workbook(workbook)
    , worksheet(workbook.addWorksheet(adaptSheetTile(workbook, sheetUtf8(title))))
{
}

ExcelFormat ExcelSheetWriter::createCodeNameFormat(const Code& code)
{
    return workbook.createFormat(ExcelCellFormat()
                                     .setBottomBorder(CODE_LINE_COLOUR, excel_values::BORDER_THIN)
                                     .setBackgroundColour(CODE_BACKGROUND)
                                     .setIndent(code.getDepth())
                                     .setFontColour(0xFFFFFF)
                                     .setVerticalAlignment(excel_values::ALIGN_VERTICAL_CENTER));
}

ExcelFormat ExcelSheetWriter::createCodeColourFormat(const Code& code)
{
    const int rgb = rgbOf(code.getColour());
    return workbook.createFormat(ExcelCellFormat()
                                     .setBottomBorder(CODE_LINE_COLOUR, excel_values::BORDER_THIN)
                                     .setBackgroundColour(rgb <= 0 ? excel_values::COLOUR_BLACK : rgb));
}

void ExcelSheetWriter::writeCode(int index, int headerRows, const Code& code)
{
    // Indexes count sheet rows below the header, marker rows included: with 2 header rows index 0
    // is sheet row 2, counted from 0.
    const auto row = static_cast<uint32_t>(headerRows + index);
    worksheet.writeStringOrThrow(row, 0, "", createCodeColourFormat(code));
    worksheet.writeStringOrThrow(row, 1, sheetUtf8(wxString(code.getName())), createCodeNameFormat(code));
}

void ExcelSheetWriter::setCodeColumnWidths(const Code* code, int minimum)
{
    worksheet.setColumnOrThrow(0, 0, 0.5);
    int width = minimum;
    // Depth counts because the name is indented by it. A name of 20 characters at depth 2 with
    // minimum 15 gives 2 + 20 + 1 = 23, and 27 with the margin of 4; without a code the minimum
    // decides.
    if (code)
        width = std::max(minimum, code->getDepth() + characterCount(wxString(code->getName())) + 1);
    worksheet.setColumnOrThrow(1, 1, width + 4);
}

void ExcelSheetWriter::setHeaderRowHeight(int titleLength, int labelLength)
{
    // The header texts are rotated, so their length sets the height. Titles are capped at 270, but
    // the label is not: title 100 and label 30 give max(166.5, 270) = 270, title 20 and label 30
    // give 166.5.
    worksheet.setRowOrThrow(0, std::max(5.55 * labelLength, std::min(5.55 * titleLength, 270.0)));
}

// ---- TableDataSheetWriter ------------------------------------------------------------

TableDataSheetWriter::TableDataSheetWriter(ExcelWorkbook& workbook, const wxString& title,
                                           const TableData& tableData, std::shared_ptr<Project> project)
    : ExcelSheetWriter(workbook, title)
    , tableData(tableData)
    , project(std::move(project))
    , headerRows(tableData.getCalculation() == Calculation::INTERSECTION ? 2 : 1)
    , calculation(tableData.getCalculation())
{
    using namespace excel_values;
    calculationName = sheetKeyText(calculationTexts(calculation).name);
    const bool aggregated = tableData.isAggregated();
    aggregationText = sheetText(aggregated ? L"CALCULATION_AGGREGATION_ON" : L"CALCULATION_AGGREGATION_OFF");
    aggregationDetails =
        sheetText(aggregated ? L"CALCULATION_AGGREGATION_ON_DETAILS" : L"CALCULATION_AGGREGATION_OFF_DETAILS");

    // Adds the grey cell border that the totals and comment formats share; the format is taken by
    // value, so the caller's own is untouched.
    const auto grid = [](ExcelCellFormat format) { return format.setBorder(GRID_COLOUR, BORDER_THIN); };
    aggregationFormat = workbook.createFormat(grid(ExcelCellFormat()
                                                       .setBackgroundColour(TOTALS_BACKGROUND)
                                                       .setHorizontalAlignment(ALIGN_CENTER)
                                                       .setVerticalAlignment(ALIGN_VERTICAL_CENTER)
                                                       .setFontColour(TOTALS_FONT)));
    aggregationRowLabelFormat = workbook.createFormat(
        grid(ExcelCellFormat().setBackgroundColour(TOTALS_BACKGROUND).setVerticalAlignment(ALIGN_VERTICAL_CENTER)));
    aggregationColumnHeaderFormat = workbook.createFormat(grid(
        ExcelCellFormat().setHorizontalAlignment(ALIGN_CENTER).setRotation(90).setBackgroundColour(TOTALS_BACKGROUND)));
    centreFormat = workbook.createFormat(ExcelCellFormat()
                                             .setHorizontalAlignment(ALIGN_CENTER)
                                             .setVerticalAlignment(ALIGN_VERTICAL_CENTER)
                                             .setTextWrap());
    columnHeaderFormat =
        workbook.createFormat(ExcelCellFormat().setHorizontalAlignment(ALIGN_CENTER).setRotation(90).setBold());
    quoteFormat =
        workbook.createFormat(ExcelCellFormat().setFontSize(8).setTextWrap().setVerticalAlignment(ALIGN_VERTICAL_TOP));
    commentLabelFormat = workbook.createFormat(grid(ExcelCellFormat()
                                                        .setHorizontalAlignment(ALIGN_CENTER)
                                                        .setVerticalAlignment(ALIGN_VERTICAL_CENTER)
                                                        .setTextWrap()
                                                        .setBackgroundColour(COMMENT_BACKGROUND)));
    commentFormat = workbook.createFormat(grid(ExcelCellFormat()
                                                   .setFontSize(8)
                                                   .setTextWrap()
                                                   .setVerticalAlignment(ALIGN_VERTICAL_TOP)
                                                   .setBackgroundColour(COMMENT_BACKGROUND)));
    commentHeaderFormat = workbook.createFormat(grid(ExcelCellFormat()
                                                         .setBackgroundColour(COMMENT_BACKGROUND)
                                                         .setHorizontalAlignment(ALIGN_CENTER)
                                                         .setRotation(90)));
    codeColumnHeaderFormat = workbook.createFormat(ExcelCellFormat()
                                                       .setHorizontalAlignment(ALIGN_CENTER)
                                                       .setRotation(90)
                                                       .setFontColour(0xFFFFFF)
                                                       .setBackgroundColour(CODE_BACKGROUND)
                                                       .setRightBorder(CODE_LINE_COLOUR, BORDER_THIN));
    // The % format multiplies by 100 for display, so writeCell has to store 25 percent as 0.25.
    percentFormat = workbook.createFormat(ExcelCellFormat()
                                              .setFontSize(10)
                                              .setHorizontalAlignment(ALIGN_CENTER)
                                              .setVerticalAlignment(ALIGN_VERTICAL_CENTER)
                                              .setNumberFormat("0.00%"));
    percentAggregationFormat = workbook.createFormat(grid(ExcelCellFormat()
                                                              .setFontSize(10)
                                                              .setFontColour(TOTALS_FONT)
                                                              .setBackgroundColour(TOTALS_BACKGROUND)
                                                              .setHorizontalAlignment(ALIGN_CENTER)
                                                              .setVerticalAlignment(ALIGN_VERTICAL_CENTER)
                                                              .setNumberFormat("0.00%")));
    parentMarkerFormat = workbook.createFormat(ExcelCellFormat()
                                                   .setBackgroundColour(0xDDDDDD)
                                                   .setHorizontalAlignment(ALIGN_LEFT)
                                                   .setVerticalAlignment(ALIGN_VERTICAL_CENTER)
                                                   .setRotation(90));
}

// Shows that a code's parent is not in the table. Returns true when it used up a sheet row, and
// write must then move its index on. Take a missing parent with children A and B, A being due at
// index 5: the marker takes 5 and A moves to 6 with its path as a comment. B at 7 finds the parent
// marked, gets just the comment, and the result is false.
bool TableDataSheetWriter::writeParentMarker(std::set<int>& marked, int count, int index, const Code& code)
{
    if (code.getDepth() <= 1)
        return false;
    const auto parent = code.getParent().lock();
    if (!parent || tableData.getColumnKeys().count(parent->getId()))
        return false;
    bool wrote = false;
    if (marked.insert(parent->getId()).second) {
        worksheet.mergeRangeOrThrow(sheetRow(index), 0, sheetRow(index), static_cast<uint16_t>(count + 3), "...",
                                    parentMarkerFormat);
        wrote = true;
    }
    // The comment belongs to the name cell that write fills after this call, hence one row further
    // down if a marker was put in.
    worksheet.writeCommentOrThrow(sheetRow(wrote ? index + 1 : index), 1, sheetUtf8(wxString(code.getPath())), 0xFFFFFF);
    return wrote;
}

void TableDataSheetWriter::writeColumnHeader(int position, std::size_t& maxTitleLength)
{
    const DataItem* item = DataItem::findById(tableData.getRowId(position));
    const auto* memoable = dynamic_cast<const Memoable*>(item);
    // An item deleted since the table was calculated.
    const std::string title = memoable ? sheetUtf8(wxString(memoable->getTitle())) : std::string("?");
    maxTitleLength = std::max(maxTitleLength, title.size());
    const uint16_t column = sheetColumn(position);
    if (calculation != Calculation::INTERSECTION) {
        worksheet.writeStringOrThrow(0, column, " " + title, columnHeaderFormat);
        return;
    }
    // In an intersection table the columns can be codes too; these get the dark header and a
    // colour strip in the second header row, the counterpart of the strip in column 0.
    if (const auto* code = dynamic_cast<const Code*>(item)) {
        worksheet.writeStringOrThrow(0, column, " " + title, codeColumnHeaderFormat);
        worksheet.writeStringOrThrow(1, column, "", createCodeColourFormat(*code));
    } else {
        worksheet.writeStringOrThrow(0, column, " " + title, columnHeaderFormat);
    }
    worksheet.setRowOrThrow(1, 5);
}

// Lines up the cells of one table column by position, so that innerCell can index instead of
// asking the table for each pair. The pointers lead into the table, which must not change while
// they are in use.
void TableDataSheetWriter::gatherColumnCells(int column, int count)
{
    gatheredColumn = column;
    // Positions for which the table has no cell stay null, and null is what the writers take as no
    // value.
    gatheredCells.assign(static_cast<std::size_t>(std::max(count, 0)), nullptr);
    if (tableData.isSymmetric()) {
        for (int r = 0; r < count; ++r)
            gatheredCells[static_cast<std::size_t>(r)] = tableData.getCell(column, r);
        return;
    }
    for (const BaseTypeDataEntry* cell : tableData.getColumnCells(column)) {
        // Keeps the index inside the vector; a total, addressed elsewhere with row -1, is no inner
        // cell.
        if (cell->row >= 0 && cell->row < count)
            gatheredCells[static_cast<std::size_t>(cell->row)] = cell;
    }
}

const BaseTypeDataEntry* TableDataSheetWriter::innerCell(int column, int position) const
{
    // For the gathered column a null is the final answer, not a reason to ask the table again. A
    // call for another column still works, just through getCell.
    if (column == gatheredColumn && position >= 0 && position < static_cast<int>(gatheredCells.size()))
        return gatheredCells[static_cast<std::size_t>(position)];
    return tableData.getCell(column, position);
}

// Works top down: title block, then for each code an optional marker row, its name, its total and
// its inner cells, and last the totals. Without a project there are no code rows, yet the title
// and the totals are still written.
void TableDataSheetWriter::write()
{
    std::vector<std::shared_ptr<Code>> codes = project ? project->getCodes() : std::vector<std::shared_ptr<Code>>();
    // The memo column gets a row of its own, so the totals match the rows.
    if (project && project->getAllMemoCode() && tableData.getColumnKeys().count(project->getAllMemoCode()->getId()))
        codes.push_back(project->getAllMemoCode());
    const int n = static_cast<int>(tableData.getRowIds().size());
    const int h = headerRows;
    worksheet.freezePanes(static_cast<uint32_t>(h), 2);
    worksheet.mergeRangeOrThrow(0, 0, static_cast<uint32_t>(h - 1), 1,
                                sheetUtf8(titlePrefix + calculationName + "\n\n" + aggregationText + "\n(" +
                                     aggregationDetails + ")"),
                                centreFormat);
    // Counts sheet rows, not codes: a marker row takes one as well, so three codes with one marker
    // end at 4.
    int i = 0;
    bool first = true;
    std::size_t maxTitleLength = 0;
    const Code* longestCode = nullptr;
    std::set<int> marked;
    for (const auto& code : codes) {
        const auto key = tableData.getColumnKeys().find(code->getId());
        if (key == tableData.getColumnKeys().end())
            continue;
        const int column = key->second;
        const bool memoRow = project && code == project->getAllMemoCode();
        if (!memoRow && writeParentMarker(marked, n, i, *code))
            ++i;
        writeCode(i, h, *code);
        worksheet.setRowPixelsOrThrow(sheetRow(i), getRowHeight());
        if (!longestCode || code->getName().size() > longestCode->getName().size())
            longestCode = code.get();
        // Inner cells use positions 0 to n - 1 and the total n + 1, so position n stays free as a
        // gap. With n = 3 the total stands at 4.
        writeCell(column, i, n + 1, COLUMN_TOTAL);
        gatherColumnCells(column, n);
        for (int r = 0; r < n; ++r) {
            if (first)
                writeColumnHeader(r, maxTitleLength);
            writeCell(column, i, r, INNER);
        }
        // Needs the longest title, which is known only once the first row's loop has passed every
        // column.
        if (first)
            setHeaderRowHeight(static_cast<int>(maxTitleLength), std::max(30, characterCount(totalsColumnHeader)));
        ++i;
        first = false;
    }
    // Index i is left empty, so a free row parts the codes from the totals like the free column.
    writeAggregations(n + 1, i + 1);
    setCodeColumnWidths(longestCode, std::max({characterCount(aggregationText), characterCount(calculationName),
                                               characterCount(totalsRowLabel)}));
    // Without table rows sheetColumn(n - 1) would lie before the first data column.
    if (n > 0)
        worksheet.setColumnOrThrow(2, sheetColumn(n - 1), getColumnWidth());
}

// ---- TableDataBasicSheetWriter ----------------------------------------------------------

TableDataBasicSheetWriter::TableDataBasicSheetWriter(ExcelWorkbook& workbook, const wxString& title,
                                                     const TableData& tableData, std::shared_ptr<Project> project)
    : TableDataSheetWriter(workbook, title, tableData, std::move(project))
{
    const CalculationTexts keys = calculationTexts(calculation);
    totalsColumnHeader = " " + sheetKeyText(keys.totalsColumn);
    totalsRowLabel = sheetKeyText(keys.totalsRow);
}

// The table keeps its totals under index -1: (column, -1) for a code, (-1, position) for a table
// row, (-1, -1) for the whole. COLUMN_TOTAL thus ends up in the totals column beside the codes and
// ROW_TOTAL in the totals row below them.
void TableDataBasicSheetWriter::writeCell(int column, int index, int position, int kind)
{
    const uint32_t row = sheetRow(index);
    const uint16_t sheetCol = sheetColumn(position);
    const BaseTypeDataEntry* cell = kind == COLUMN_TOTAL ? tableData.getCell(column, -1)
                                    : kind == GLOBAL     ? tableData.getCell(-1, -1)
                                    : kind == ROW_TOTAL  ? tableData.getCell(-1, position)
                                                         : innerCell(column, position);
    // No cell is shown as a dash, which sets it apart from a counted 0.
    if (!cell) {
        worksheet.writeStringOrThrow(row, sheetCol, "-", kind == INNER ? centreFormat : aggregationFormat);
        return;
    }
    const bool percent =
        calculation == Calculation::PERCENTAGES_PER_TEXT || calculation == Calculation::PERCENTAGES_PER_CODE;
    const ExcelFormat format = percent ? (kind == INNER ? percentFormat : percentAggregationFormat)
                                       : (kind == INNER ? centreFormat : aggregationFormat);
    switch (cell->type) {
    case BaseTypeDataEntry::INTEGER: worksheet.writeNumberOrThrow(row, sheetCol, cell->integerValue, format); break;
    case BaseTypeDataEntry::REAL:
        // In a percentage table a real 12.5 becomes 0.125 and shows as 12.50%; in other tables
        // reals go out unchanged.
        worksheet.writeNumberOrThrow(row, sheetCol, percent ? cell->realValue / 100.0 : cell->realValue, format);
        break;
    case BaseTypeDataEntry::BOOLEAN:
        worksheet.writeStringOrThrow(row, sheetCol, sheetUtf8(sheetText(cell->booleanValue ? L"YES" : L"NO")), format);
        break;
    default: break;
    }
}

// count is the position of the totals column, one more than the number of table rows because of
// the gap. With 3 rows it is 4: header and grand total go to 4, row totals to 0, 1 and 2.
void TableDataBasicSheetWriter::writeAggregations(int count, int index)
{
    worksheet.writeStringOrThrow(0, sheetColumn(count), sheetUtf8(totalsColumnHeader), aggregationColumnHeaderFormat);
    worksheet.writeStringOrThrow(sheetRow(index), 1, sheetUtf8(totalsRowLabel), aggregationRowLabelFormat);
    writeCell(-1, index, count, GLOBAL);
    for (int r = 0; r < count - 1; ++r)
        writeCell(-1, index, r, ROW_TOTAL);
}

// ---- TableDataPassageSheetWriter -----------------------------------------------------------

TableDataPassageSheetWriter::TableDataPassageSheetWriter(ExcelWorkbook& workbook, const wxString& title,
                                                         const TableData& tableData, std::shared_ptr<Project> project)
    : TableDataSheetWriter(workbook, title, tableData, std::move(project))
{
    // This sheet puts memos where the other has totals: the codes' memos in the last column and
    // those of the table's rows in the last row. The labels are set here, before write reads them.
    totalsColumnHeader = " " + sheetText(L"CODE_COMMENT");
    totalsRowLabel = sheetText(L"TEXTCOMMENT_LABEL");
    titlePrefix = sheetText(L"CALCULATION_FREQUENCY_ABSOLUTE_AGGREGATION_COL_SHORT") + ":\n";
}

// Writes at most what a cell can hold. A cut text gets a comment on its cell, and the warning is
// the same text each time, so the exporter's set holds it once however many cells were cut.
void TableDataPassageSheetWriter::writeLimitedText(uint32_t row, uint16_t column, const std::string& text,
                                                   ExcelFormat format)
{
    bool cut = false;
    const std::string kept = cutToUtf16Units(text, EXCEL_CELL_LIMIT_UNITS, cut);
    worksheet.writeStringOrThrow(row, column, kept, format);
    if (!cut)
        return;
    worksheet.writeCommentOrThrow(row, column, sheetUtf8(sheetText(L"EXCEL_OVERLENGTH_COMMENT")), 0xFF6600);
    warnings.insert(sheetUtf8(sheetText(L"EXCEL_OVERLENGTH_WARN")));
}

void TableDataPassageSheetWriter::writeMemoOf(int itemId, uint32_t row, uint16_t column)
{
    const auto* item = dynamic_cast<const Memoable*>(DataItem::findById(itemId));
    // An item deleted since the table was calculated.
    writeLimitedText(row, column, item ? memoText(*item) : std::string("?"), commentFormat);
}

void TableDataPassageSheetWriter::writeCell(int column, int index, int position, int kind)
{
    const uint32_t row = sheetRow(index);
    const uint16_t sheetCol = sheetColumn(position);
    switch (kind) {
    case INNER: {
        // A pair without a cell counts nothing: its sheet cell stays empty.
        if (!innerCell(column, position))
            break;
        const auto passages = tableData.getCellPassages(column, position);
        const std::list<std::shared_ptr<Passage>> list(passages.begin(), passages.end());
        writeLimitedText(row, sheetCol, PassageTexts::passagesText(list), quoteFormat);
        break;
    }
    // The base class asks for totals; here they turn into the memo of the code or of the item at
    // that position. GLOBAL falls to the default and writes nothing.
    case COLUMN_TOTAL: writeMemoOf(tableData.getColumnId(column), row, sheetCol); break;
    case ROW_TOTAL: writeMemoOf(tableData.getRowId(position), row, sheetCol); break;
    default: break;
    }
}

void TableDataPassageSheetWriter::writeAggregations(int count, int index)
{
    const uint16_t totalsColumn = sheetColumn(count);
    worksheet.writeStringOrThrow(0, totalsColumn, sheetUtf8(totalsColumnHeader), commentHeaderFormat);
    // write sets the data column widths later, but just up to the last data column, so this one
    // holds.
    worksheet.setColumnOrThrow(totalsColumn, totalsColumn, 18);
    // An intersection table gets no memo row; its second header row is filled so that the
    // background runs through.
    if (calculation == Calculation::INTERSECTION) {
        worksheet.writeStringOrThrow(1, totalsColumn, "", commentHeaderFormat);
        return;
    }
    worksheet.writeStringOrThrow(sheetRow(index), 1, sheetUtf8(totalsRowLabel), commentLabelFormat);
    for (int r = 0; r < count - 1; ++r)
        writeCell(-1, index, r, ROW_TOTAL);
    worksheet.setRowPixelsOrThrow(sheetRow(index), 50);
}
