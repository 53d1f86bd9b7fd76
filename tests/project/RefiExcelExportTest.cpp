// The quote and frequency table of real projects of another program: each
// code's total equals a count of its codings made from the package XML on
// its own, and LibreOffice opens the workbook.
#include <fstream>

#include <gtest/gtest.h>

#include "OfficeReadBack.h"
#include "RefiFixture.h"
#include "data/ProjectRegistry.h"
#include "export/ExcelExporter.h"
#include "EnglishTexts.h"

namespace {

class RefiExcelExport : public RefiTest {};

TEST_F(RefiExcelExport, CodeTotalsMatchTheCodingsOfThePackage)
{
    QV_REQUIRE_EXTERNAL();
    if (!qvtest::officeInstalled())
        GTEST_SKIP() << "soffice is not installed";
    qvtest::useEnglishTexts();
    for (const char* name : {"qc-1.3.2_demo.qdpx", "maxqda-24.7.0_icls-codebook-10docs.qdpx"}) {
        SCOPED_TRACE(name);
        const auto package = qvtest::externalDir() / "refi-qda" / "samples" / name;
        RefiProjectLoader& loader = loadFile(package);
        ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
        const auto imported = loader.getProject();
        ProjectRegistry::setCurrentProject(imported);
        const auto workbook = folder.file(std::string(name) + ".xlsx");
        ExcelExporter exporter(imported, nullptr);
        exporter.run(workbook.string(), ExcelExportType::DISTRIBUTION);
        ProjectRegistry::setCurrentProject(project);
        EXPECT_TRUE(exporter.getErrors().empty()) << *exporter.getErrors().begin();
        const auto expectations = folder.file(std::string(name) + ".txt");
        // In brackets: failureOf sends the command's own output to its report.
        EXPECT_EQ(qvtest::failureOf(folder, "(python3 '" + std::string(QV_REFI_TOTALS) + "' '" + package.string() +
                                                "' > '" + expectations.string() + "')"),
                  "");
        EXPECT_EQ(qvtest::checkWorkbook(folder, workbook, expectations, QV_XLSX_CHECK), "");
    }
}

} // namespace
