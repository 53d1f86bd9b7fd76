// Exchange files in tests: zip packages built byte by byte (so hostile ones
// can be made), a recorded stand-in for the user's answers and messages, and
// loads into projects of their own that are closed when the test ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../data/ModelFixture.h"
#include "TempDir.h"
#include "project/RefiProjectLoader.h"
#include "project/RefiUserMessages.h"

struct ZipEntry {
    std::string name;
    std::string bytes;
    // Unix file mode written into the central directory (0: none).
    unsigned mode = 0;
};

// An archive of stored (uncompressed) entries.
std::string makeZip(const std::vector<ZipEntry>& entries);

class RecordedMessages : public RefiUserMessages {
public:
    bool allowExternalFiles(const std::vector<std::wstring>& paths) override
    {
        asked.push_back(paths);
        return allow;
    }
    void showMessage(const wxString& text) override { shown.push_back(text); }

    bool allow = false;
    // The lists asked about, one for each question.
    std::vector<std::vector<std::wstring>> asked;
    std::vector<wxString> shown;
};

class RefiTest : public ModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the file into a new project; the loader lives until the test ends.
    RefiProjectLoader& loadFile(const std::filesystem::path& path, const RefiLimits& limits = {});
    // Writes the bytes to a file of the folder and loads it.
    RefiProjectLoader& loadBytes(const std::string& bytes, const std::string& fileName,
                                 const RefiLimits& limits = {});
    // A package of one project document (the body of Project) and files.
    static std::string package(const std::string& projectBody, std::vector<ZipEntry> files = {},
                               const std::string& documentName = "project.qde");

    qvtest::TempDir folder;
    RecordedMessages messages;
    std::vector<std::unique_ptr<RefiProjectLoader>> loaders;
};

// Everything of a project that travels through the exchange, one line per
// item, in a form two projects can be compared by.
std::string describeProject(const Project::Ptr& project);
