// The Excel export: an analysis table and the coded passages behind it in an
// xlsx workbook of two sheets. DISTRIBUTION writes a fresh absolute-frequency
// table of every code and every text of the project; CURRENT_VIEW the table
// the table view shows, unchanged.
//
// The table is built and checked on the calling (GUI) thread by prepare;
// run, which may go to a worker thread, only writes. Errors and warnings are
// UTF-8 texts, each held once.
#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>

class Project;
class TableData;

enum class ExcelExportType { DISTRIBUTION = 0, CURRENT_VIEW = 1 };

class ExcelExporter {
public:
    // A sheet has 16,384 columns: two for the code names, one for each table
    // row (a text or group) and one for the totals.
    static constexpr std::size_t MAX_TABLE_ROWS = 16384 - 4;

    // The current table belongs to the caller and must outlive the exporter;
    // it may be null.
    ExcelExporter(std::shared_ptr<Project> project, const TableData* tableData);
    ~ExcelExporter();
    ExcelExporter(const ExcelExporter&) = delete;
    ExcelExporter& operator=(const ExcelExporter&) = delete;

    // Builds the table of a DISTRIBUTION export (joining the registries), or
    // checks that the current table is valid. False, with the error, when
    // there is nothing to export or the table has more rows than a sheet
    // has columns for.
    bool prepare(ExcelExportType type);
    // Writes the workbook at the UTF-8 path, preparing first when prepare was
    // not called. Nothing is written when there is no valid table; every
    // failure, of the library or any other, is one of the errors.
    void run(const std::string& path, ExcelExportType type);

    const std::set<std::string>& getErrors() const { return errors; }
    const std::set<std::string>& getWarnings() const { return warnings; }

private:
    void buildDistributionTable();
    void write(const std::string& path, ExcelExportType type);

    std::shared_ptr<Project> project;
    const TableData* tableData;
    std::unique_ptr<TableData> distributionTable;
    bool prepared = false;
    bool valid = false;
    std::set<std::string> warnings;
    std::set<std::string> errors;
};
