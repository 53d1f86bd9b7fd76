// Reading written workbooks back through LibreOffice, a reader that knows
// nothing of how they were made: soffice (headless, with a profile of its
// own) converts the workbook to a flat ODF spreadsheet, and xlsx_check.py
// compares that with a table of expectations.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "TempDir.h"

namespace qvtest {

inline bool officeInstalled()
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && ::access((std::filesystem::path(folder) / "soffice").c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

// Runs the command with its output into a file of the folder; answers that
// output when the command failed, else the empty string.
inline std::string failureOf(const TempDir& dir, const std::string& command)
{
    const auto report = dir.path() / "command-output.txt";
    const int status = std::system((command + " > '" + report.string() + "' 2>&1").c_str());
    if (status == 0)
        return {};
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().empty() ? "failed: " + command : text.str();
}

// The start of an soffice command line: headless, with a private profile (a
// shared one may be locked by a running office) and only the Liberation
// fonts, so that what it measures (column widths from the workbook's default
// font, for one) is the same on every machine, whatever fonts it has.
inline std::string officeCommand(const TempDir& dir, const std::string& profile)
{
    const auto fonts = dir.path() / "office-fonts.conf";
    if (!std::filesystem::exists(fonts)) {
        std::ofstream conf(fonts);
        conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
             << "  <dir>/usr/share/fonts/truetype/liberation</dir>\n"
             << "  <cachedir>" << (dir.path() / "office-fonts-cache").string() << "</cachedir>\n"
             << "</fontconfig>\n";
    }
    return "FONTCONFIG_FILE='" + fonts.string() + "' timeout 180 soffice --headless --norestore " +
           "-env:UserInstallation=file://" + (dir.path() / profile).string();
}

// Converts the document with soffice into the given filter's format (e.g.
// "txt:Text (encoded):UTF8", "html") and answers the result; empty when the
// conversion failed.
inline std::string convertWithOffice(const TempDir& dir, const std::filesystem::path& document,
                                     const std::string& filter, const std::string& extension)
{
    const std::string command = officeCommand(dir, "profile") + " --convert-to '" + filter + "' --outdir '" +
                                (dir.path() / "out").string() + "' '" + document.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return {};
    return readFileBytes(dir.path() / "out" / std::filesystem::path(document.filename()).replace_extension(extension));
}

// Converts the workbook and checks it against the expectation table (the
// format xlsx_check.py reads); answers the mismatches, empty when all holds.
inline std::string checkWorkbook(const TempDir& dir, const std::filesystem::path& workbook,
                                 const std::filesystem::path& expectations, const std::string& checker)
{
    const auto out = dir.path() / "fods";
    const std::string convert = officeCommand(dir, "office-profile") + " --convert-to fods --outdir '" +
                                out.string() + "' '" + workbook.string() + "'";
    if (std::string failure = failureOf(dir, convert); !failure.empty())
        return "soffice could not convert " + workbook.string() + ": " + failure;
    const auto fods = out / workbook.filename().replace_extension(".fods");
    if (!std::filesystem::exists(fods))
        return "soffice wrote no " + fods.string();
    return failureOf(dir, "python3 '" + checker + "' '" + workbook.string() + "' '" + fods.string() + "' '" +
                              expectations.string() + "'");
}

} // namespace qvtest
