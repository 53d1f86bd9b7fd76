// Saving and loading project files in tests: a fresh current project with the
// English texts, a private folder, and loads into projects of their own that
// are closed when the test ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../data/ModelFixture.h"
#include "TempDir.h"
#include "data/Code.h"
#include "data/Text.h"
#include "project/LoadProgress.h"

class QvProjectLoader;

// Keeps every progress report as "text percent;".
class RecordedProgress : public LoadProgress {
public:
    void showProgress(const wxString& text, int percent) override
    {
        lines += text + wxString::Format(" %d;", percent);
    }
    wxString lines;
};

class ProjectFileTest : public ModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The project's document as the writer prints it.
    static std::string print(const Project::Ptr& project);
    // Writes the bytes to a file of the folder and loads it into a new
    // project; the loader (and its project) live until the test ends. Standard
    // output is captured into lastOutput.
    QvProjectLoader& loadBytes(const std::string& bytes, const std::string& fileName = "p.qvl3");
    // As loadBytes, and the load must succeed.
    Project::Ptr load(const std::string& bytes);

    // A code, a text and a memo, made and listed without notices.
    Code::Ptr addCode(const Code::Ptr& parent, const std::wstring& name);
    Text::Ptr addText(const Project::Ptr& into, const std::wstring& title,
                      const std::vector<std::wstring>& paragraphs);
    std::shared_ptr<Memo> addMemo(const std::shared_ptr<Memoable>& owner, const std::wstring& content);

    // The top-level codes of a project as "name(child,child(grandchild))".
    static std::wstring codeTree(const Project::Ptr& project);

    qvtest::TempDir dir;
    std::string lastOutput;
    std::vector<std::unique_ptr<QvProjectLoader>> loaders;
};
