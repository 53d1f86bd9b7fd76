// The Excel export's layer over the xlsx writing library: a workbook and its
// worksheets with calls that throw LibXlsxException where the library reports
// an error, and ExcelCellFormat, the look of a cell in our own terms. No type
// of the library shows here; the workbook keeps them behind its pimpl.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

class RgbColour;

// An error value of the library (never 0 when thrown). Users are shown the
// library's message for it.
class LibXlsxException : public std::runtime_error {
public:
    explicit LibXlsxException(int code);
    int getCode() const { return code; }

private:
    int code;
};

// The library's message for an error value.
std::string libXlsxMessage(int code);
// Throws LibXlsxException when the value is not 0.
void throwIfLxwError(int code);
[[noreturn]] void throwLibXlsxException(int code);

// Library values used by the formats.
namespace excel_values {
inline constexpr int ALIGN_LEFT = 1;
inline constexpr int ALIGN_CENTER = 2;
inline constexpr int ALIGN_VERTICAL_TOP = 8;
inline constexpr int ALIGN_VERTICAL_CENTER = 10;
inline constexpr int BORDER_THIN = 1;
// The library reads 0 as "no colour"; black is this value.
inline constexpr int COLOUR_BLACK = 0x1000000;
} // namespace excel_values

// The look of a cell. Setters of optional parts also set their flag; each
// returns the record, so calls chain.
struct ExcelCellFormat {
    std::string fontName = "Liberation Sans";
    std::string numberFormat;
    int32_t fontSize = -1;
    bool fontColourSet = false;
    int32_t fontColour = 0;
    bool bold = false;
    bool italic = false;
    bool textWrap = false;
    int32_t rotation = 0;
    bool backgroundColourSet = false;
    int32_t backgroundColour = 0;
    int32_t verticalAlignment = -1;
    int32_t horizontalAlignment = -1;
    bool bottomBorderSet = false;
    int32_t bottomBorderStyle = 0;
    int32_t bottomBorderColour = 0;
    bool rightBorderSet = false;
    int32_t rightBorderStyle = 0;
    int32_t rightBorderColour = 0;
    bool topBorderSet = false;
    int32_t topBorderStyle = 0;
    int32_t topBorderColour = 0;
    bool leftBorderSet = false;
    int32_t leftBorderStyle = 0;
    int32_t leftBorderColour = 0;
    bool borderSet = false;
    uint8_t borderStyle = 0;
    int32_t borderColour = 0;
    int32_t indent = 0;

    ExcelCellFormat& setFontName(const std::string& value);
    ExcelCellFormat& setFontSize(int value);
    ExcelCellFormat& setFontColour(int rgb);
    ExcelCellFormat& setFontColour(const RgbColour& colour);
    ExcelCellFormat& setBold();
    ExcelCellFormat& setItalic();
    ExcelCellFormat& setTextWrap();
    ExcelCellFormat& setRotation(int value);
    ExcelCellFormat& setBackgroundColour(int rgb);
    ExcelCellFormat& setBackgroundColour(const RgbColour& colour);
    ExcelCellFormat& setVerticalAlignment(int value);
    ExcelCellFormat& setHorizontalAlignment(int value);
    ExcelCellFormat& setBottomBorder(int colour, int style);
    ExcelCellFormat& setRightBorder(int colour, int style);
    ExcelCellFormat& setTopBorder(int colour, int style);
    ExcelCellFormat& setLeftBorder(int colour, int style);
    ExcelCellFormat& setBorder(int colour, int style);
    ExcelCellFormat& setIndent(int value);
    ExcelCellFormat& setNumberFormat(const std::string& value);
};

// A toolkit colour as 0xRRGGBB.
int rgbOf(const RgbColour& colour);

class ExcelWorkbook;

// A format made in a workbook; it lives until the workbook is closed. The
// default handle means the library's default format.
class ExcelFormat {
public:
    ExcelFormat() = default;

private:
    friend class ExcelWorkbook;
    friend class ExcelWorksheet;
    explicit ExcelFormat(void* handle) : handle(handle) {}
    void* handle = nullptr;
};

// One worksheet of a workbook; the workbook owns it. Rows and columns count
// from 0. Every string is UTF-8.
class ExcelWorksheet {
public:
    void writeNumberOrThrow(uint32_t row, uint16_t column, double number, ExcelFormat format);
    void writeStringOrThrow(uint32_t row, uint16_t column, const std::string& text, ExcelFormat format);
    void setColumnOrThrow(uint16_t first, uint16_t last, double width, ExcelFormat format = {});
    void setRowOrThrow(uint32_t row, double points, ExcelFormat format = {});
    // The height in whole pixels (a cut double).
    void setRowPixelsOrThrow(uint32_t row, double pixels, ExcelFormat format = {});
    // Control characters other than TAB, LF and CR are left out: the library
    // does not escape them in comments, and such a workbook does not open.
    void mergeRangeOrThrow(uint32_t firstRow, uint16_t firstColumn, uint32_t lastRow, uint16_t lastColumn,
                           const std::string& text, ExcelFormat format);
    // A comment with the library's default options and that background colour.
    void writeCommentOrThrow(uint32_t row, uint16_t column, const std::string& text, int backgroundRgb);
    void freezePanes(uint32_t row, uint16_t column);

private:
    friend class ExcelWorkbook;
    explicit ExcelWorksheet(void* handle) : handle(handle) {}
    void* handle;
};

class ExcelWorkbook {
public:
    // A workbook to be written to the UTF-8 path when it is closed. Throws
    // LibXlsxException when the library cannot make one.
    explicit ExcelWorkbook(const std::string& path);
    // Closes the workbook when close was not called (errors dropped).
    ~ExcelWorkbook();
    ExcelWorkbook(const ExcelWorkbook&) = delete;
    ExcelWorkbook& operator=(const ExcelWorkbook&) = delete;

    // 0 when the library accepts the title for a new sheet, else its error.
    int validateSheetName(const std::string& title) const;
    // A new sheet; without a title the library names it "Sheet<n>".
    ExcelWorksheet addWorksheet(const std::optional<std::string>& title);
    ExcelFormat createFormat(const ExcelCellFormat& description);
    // Writes the file; throws LibXlsxException when that fails.
    void closeWorkbookOrThrow();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// The text without control characters other than TAB, LF and CR.
std::string withoutControlCharacters(const std::string& utf8);
