/*
 * Wraps the xlsx writing library so that its return codes become LibXlsxException and its pointers
 * stay behind opaque handles. An ExcelCellFormat is filled through chained setters, createFormat
 * turns it into a library format, and the worksheet calls pass that format on with the cell's
 * content. The library workbook owns the sheets and formats, so their handles are usable only
 * until it is closed. Closing is also what writes the file, either through closeWorkbookOrThrow,
 * which reports failure, or through the destructor, which does not.
 */
#include "export/ExcelWorkbook.h"

#include "base/RgbColour.h"
#include <xlsxwriter.h>

// The message is looked up while the base class is built, and runtime_error keeps its own copy of
// it, so what() does not depend on the library's storage.
LibXlsxException::LibXlsxException(int code)
    : std::runtime_error(libXlsxMessage(code))
    , code(code)
{
}

std::string libXlsxMessage(int code)
{
    const char* message = lxw_strerror(static_cast<lxw_error>(code));
    return message ? message : "unknown error of the xlsx library";
}

void throwIfLxwError(int code)
{
    if (code != LXW_NO_ERROR)
        throw LibXlsxException(code);
}

void throwLibXlsxException(int code)
{
    throw LibXlsxException(code);
}

int rgbOf(const RgbColour& colour)
{
    return colour.rgb();
}

std::string withoutControlCharacters(const std::string& utf8)
{
    std::string result;
    result.reserve(utf8.size());
    // This works byte by byte on UTF-8: the bytes of a multi-byte character are all 0x80 or
    // higher, so no character is split. For example, the bytes 'a', 0x01, TAB, 'b' become 'a',
    // TAB, 'b'.
    for (const char c : utf8) {
        // Plain char may be signed. Without the cast, bytes from 0x80 up would be negative,
        // compare below 0x20 and be dropped, which would destroy non-ASCII text.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r')
            continue;
        if (byte == 0x7f)
            continue;
        result += c;
    }
    return result;
}

// ---- ExcelCellFormat -----------------------------------------------------------

ExcelCellFormat& ExcelCellFormat::setFontName(const std::string& value)
{
    fontName = value;
    return *this;
}

ExcelCellFormat& ExcelCellFormat::setFontSize(int value)
{
    fontSize = value;
    return *this;
}

ExcelCellFormat& ExcelCellFormat::setFontColour(int rgb)
{
    // The flag, not the value, tells createFormat to apply the colour, so a format that never had
    // one keeps the library's default.
    fontColourSet = true;
    fontColour = rgb;
    return *this;
}

ExcelCellFormat& ExcelCellFormat::setFontColour(const RgbColour& colour)
{
    return setFontColour(rgbOf(colour));
}

ExcelCellFormat& ExcelCellFormat::setBold()
{
    bold = true;
    return *this;
}

ExcelCellFormat& ExcelCellFormat::setItalic()
{
    italic = true;
    return *this;
}

ExcelCellFormat& ExcelCellFormat::setTextWrap()
{
    textWrap = true;
    return *this;
}

ExcelCellFormat& ExcelCellFormat::setRotation(int value)
{
    rotation = value;
    return *this;
}

ExcelCellFormat& ExcelCellFormat::setBackgroundColour(int rgb)
{
    backgroundColourSet = true;
    backgroundColour = rgb;
    return *this;
}

ExcelCellFormat& ExcelCellFormat::setBackgroundColour(const RgbColour& colour)
{
    return setBackgroundColour(rgbOf(colour));
}

ExcelCellFormat& ExcelCellFormat::setVerticalAlignment(int value)
{
    verticalAlignment = value;
    return *this;
}

ExcelCellFormat& ExcelCellFormat::setHorizontalAlignment(int value)
{
    horizontalAlignment = value;
    return *this;
}

ExcelCellFormat& ExcelCellFormat::setBottomBorder(int colour, int style)
{
    bottomBorderSet = true;
    bottomBorderColour = colour;
    bottomBorderStyle = style;
    return *this;
}

ExcelCellFormat& ExcelCellFormat::setRightBorder(int colour, int style)
{
    rightBorderSet = true;
    rightBorderColour = colour;
    rightBorderStyle = style;
    return *this;
}

ExcelCellFormat& ExcelCellFormat::setTopBorder(int colour, int style)
{
    topBorderSet = true;
    topBorderColour = colour;
    topBorderStyle = style;
    return *this;
}

ExcelCellFormat& ExcelCellFormat::setLeftBorder(int colour, int style)
{
    leftBorderSet = true;
    leftBorderColour = colour;
    leftBorderStyle = style;
    return *this;
}

// Stands for all four sides at once. createFormat applies it after the single sides, so it
// overrides them when both are set.
ExcelCellFormat& ExcelCellFormat::setBorder(int colour, int style)
{
    borderSet = true;
    borderColour = colour;
    borderStyle = static_cast<uint8_t>(style);
    return *this;
}

ExcelCellFormat& ExcelCellFormat::setIndent(int value)
{
    indent = value;
    return *this;
}

ExcelCellFormat& ExcelCellFormat::setNumberFormat(const std::string& value)
{
    numberFormat = value;
    return *this;
}

// ---- ExcelWorksheet ----------------------------------------------------------------

namespace {

lxw_worksheet* sheetOf(void* handle)
{
    return static_cast<lxw_worksheet*>(handle);
}

} // namespace

// The format handle is the library's format pointer, or null for its default.
#define QV_LXW_FORMAT(format) static_cast<lxw_format*>(format.handle)

void ExcelWorksheet::writeNumberOrThrow(uint32_t row, uint16_t column, double number, ExcelFormat format)
{
    throwIfLxwError(worksheet_write_number(sheetOf(handle), row, column, number, QV_LXW_FORMAT(format)));
}

// The library returns an error for text longer than a cell holds, which is thrown here, so long
// text has to be cut beforehand. Passing c_str() means the text ends at its first NUL.
void ExcelWorksheet::writeStringOrThrow(uint32_t row, uint16_t column, const std::string& text, ExcelFormat format)
{
    throwIfLxwError(worksheet_write_string(sheetOf(handle), row, column, text.c_str(), QV_LXW_FORMAT(format)));
}

void ExcelWorksheet::setColumnOrThrow(uint16_t first, uint16_t last, double width, ExcelFormat format)
{
    throwIfLxwError(worksheet_set_column(sheetOf(handle), first, last, width, QV_LXW_FORMAT(format)));
}

void ExcelWorksheet::setRowOrThrow(uint32_t row, double points, ExcelFormat format)
{
    throwIfLxwError(worksheet_set_row(sheetOf(handle), row, points, QV_LXW_FORMAT(format)));
}

// The fraction is cut before the conversion: 25.9 pixels count as 25 and give 18.75 points. The
// value must not be negative, as converting such a double to an unsigned type is undefined.
void ExcelWorksheet::setRowPixelsOrThrow(uint32_t row, double pixels, ExcelFormat format)
{
    // A pixel is three quarters of a point at the library's 96 dpi.
    const auto whole = static_cast<uint32_t>(pixels);
    setRowOrThrow(row, whole * 0.75, format);
}

// Both corners are inclusive. The library refuses a range of a single cell, so that case throws.
void ExcelWorksheet::mergeRangeOrThrow(uint32_t firstRow, uint16_t firstColumn, uint32_t lastRow,
                                       uint16_t lastColumn, const std::string& text, ExcelFormat format)
{
    throwIfLxwError(worksheet_merge_range(sheetOf(handle), firstRow, firstColumn, lastRow, lastColumn,
                                          withoutControlCharacters(text).c_str(), QV_LXW_FORMAT(format)));
}

void ExcelWorksheet::writeCommentOrThrow(uint32_t row, uint16_t column, const std::string& text, int backgroundRgb)
{
    // Zeroed options leave the library's defaults in place for everything but the colour set next.
    lxw_comment_options options{};
    // The library takes colour 0 as not set and would use its default background, so black is
    // passed as its own constant.
    options.color = static_cast<lxw_color_t>(backgroundRgb == 0 ? LXW_COLOR_BLACK : backgroundRgb);
    throwIfLxwError(worksheet_write_comment_opt(sheetOf(handle), row, column,
                                                withoutControlCharacters(text).c_str(), &options));
}

// The library call returns nothing, so there is no error to throw. Row and column name the first
// cell that still scrolls: 1 and 0 keep just the top row in place.
void ExcelWorksheet::freezePanes(uint32_t row, uint16_t column)
{
    worksheet_freeze_panes(sheetOf(handle), row, column);
}

#undef QV_LXW_FORMAT

// ---- ExcelWorkbook ------------------------------------------------------------------

struct ExcelWorkbook::Impl {
    // Null once closeWorkbookOrThrow has run, which tells the destructor that nothing is left to
    // close.
    lxw_workbook* workbook = nullptr;
};

ExcelWorkbook::ExcelWorkbook(const std::string& path)
    : impl(std::make_unique<Impl>())
{
    // Only memory is set up here. A path that cannot be written shows up when the workbook is
    // closed.
    impl->workbook = workbook_new(path.c_str());
    if (!impl->workbook)
        throw LibXlsxException(LXW_ERROR_MEMORY_MALLOC_FAILED);
}

// The result is dropped because a destructor must not throw. When an export is abandoned by an
// exception, this still writes what has been added so far.
ExcelWorkbook::~ExcelWorkbook()
{
    if (impl->workbook)
        workbook_close(impl->workbook);
}

// The answer depends on the sheets already present, since a name in use is refused, so ask right
// before adding the sheet.
int ExcelWorkbook::validateSheetName(const std::string& title) const
{
    return workbook_validate_sheet_name(impl->workbook, title.c_str());
}

// A title should pass validateSheetName first: the library returns null for a name it rejects, and
// that ends in the exception below.
ExcelWorksheet ExcelWorkbook::addWorksheet(const std::optional<std::string>& title)
{
    lxw_worksheet* sheet = workbook_add_worksheet(impl->workbook, title ? title->c_str() : nullptr);
    if (!sheet)
        throw LibXlsxException(LXW_ERROR_MEMORY_MALLOC_FAILED);
    return ExcelWorksheet(sheet);
}

// Makes a new library format on each call, so callers should reuse the result for cells that look
// alike. Changing the description afterwards has no effect on it.
ExcelFormat ExcelWorkbook::createFormat(const ExcelCellFormat& d)
{
    lxw_format* format = workbook_add_format(impl->workbook);
    if (!format)
        throw LibXlsxException(LXW_ERROR_MEMORY_MALLOC_FAILED);
    format_set_font_name(format, d.fontName.c_str());
    // The default of -1 means not set, here and for the two alignments, and leaves the library's
    // own value.
    if (d.fontSize > 0)
        format_set_font_size(format, d.fontSize);
    if (d.fontColourSet)
        format_set_font_color(format, static_cast<lxw_color_t>(d.fontColour));
    if (d.bold)
        format_set_bold(format);
    if (d.italic)
        format_set_italic(format);
    if (d.textWrap)
        format_set_text_wrap(format);
    if (d.rotation > 0)
        format_set_rotation(format, static_cast<int16_t>(d.rotation));
    if (d.backgroundColourSet)
        format_set_bg_color(format, static_cast<lxw_color_t>(d.backgroundColour));
    // One library call serves both directions and tells them apart by value: 2 centres
    // horizontally, 10 centres vertically. The two calls therefore do not overwrite each other.
    if (d.horizontalAlignment > 0)
        format_set_align(format, static_cast<uint8_t>(d.horizontalAlignment & 0xff));
    if (d.verticalAlignment > 0)
        format_set_align(format, static_cast<uint8_t>(d.verticalAlignment & 0xff));
    if (d.bottomBorderSet) {
        format_set_bottom(format, static_cast<uint8_t>(d.bottomBorderStyle));
        format_set_bottom_color(format, static_cast<lxw_color_t>(d.bottomBorderColour));
    }
    if (d.rightBorderSet) {
        format_set_right(format, static_cast<uint8_t>(d.rightBorderStyle));
        format_set_right_color(format, static_cast<lxw_color_t>(d.rightBorderColour));
    }
    if (d.leftBorderSet) {
        format_set_left(format, static_cast<uint8_t>(d.leftBorderStyle));
        format_set_left_color(format, static_cast<lxw_color_t>(d.leftBorderColour));
    }
    if (d.topBorderSet) {
        format_set_top(format, static_cast<uint8_t>(d.topBorderStyle));
        format_set_top_color(format, static_cast<lxw_color_t>(d.topBorderColour));
    }
    if (d.borderSet) {
        format_set_border(format, d.borderStyle);
        format_set_border_color(format, static_cast<lxw_color_t>(d.borderColour));
    }
    format_set_indent(format, static_cast<uint8_t>(d.indent & 0xff));
    if (!d.numberFormat.empty())
        format_set_num_format(format, d.numberFormat.c_str());
    return ExcelFormat(format);
}

void ExcelWorkbook::closeWorkbookOrThrow()
{
    lxw_workbook* workbook = impl->workbook;
    // Cleared before closing because the library frees the workbook even when writing fails. If
    // the pointer were kept, the throw below would lead the destructor to close freed memory.
    impl->workbook = nullptr;
    throwIfLxwError(workbook_close(workbook));
}
