// Export of a project in the REFI-QDA exchange formats: the code system as a
// code book (.qdc) and the whole project as a project package (.qdpx) whose
// sources travel as plain text. Both documents are checked against the
// carried official schemas before anything is written, and the target file is
// replaced only by a complete file.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

class Document;
class Project;

// The code book document of the project's code tree: every code with its
// name, colour, memo and place in the tree.
class RefiCodebookWriter {
public:
    explicit RefiCodebookWriter(std::shared_ptr<Project> project);
    // False for a project without codes: the standard wants at least one.
    bool hasCodes() const;
    // The printed document (UTF-8, LF line ends).
    std::string getXml() const;

private:
    std::shared_ptr<Project> project;
};

// What a package leaves out of the project, counted by kind, so that the
// export can tell the user.
struct RefiExportLosses {
    // Comments of no length, as a text of nothing but white space keeps them:
    // a selection of nothing marks no place, and readers drop it. Their memos
    // still travel, as notes of their own.
    int emptyComments = 0;
};

// One line for each kind left out, in the user's language.
std::vector<std::wstring> refiExportLossLines(const RefiExportLosses& losses);

// The project document and the files that go into the package beside it.
// The memos of codes, texts, comments and the project travel as Description
// and as a note named after whose memo it is, with the export's time as its
// dates; groups carry their code and text members.
class RefiProjectWriter {
public:
    struct PackageFile {
        std::string entryName; // "sources/<guid>.txt" or ".docx"
        std::string bytes;
    };

    explicit RefiProjectWriter(std::shared_ptr<Project> project);
    ~RefiProjectWriter();

    RefiProjectWriter& setName(const std::wstring& name);
    // While getFiles makes the files, percent rises from `from` to `to`.
    void setProgress(std::atomic<int>* percent, int from, int to);
    // The printed project.qde (UTF-8, LF line ends).
    std::string getXml() const;
    // The plain text and the Word file of every text and of every memo
    // written as a note, made when first asked for.
    const std::vector<PackageFile>& getFiles() const;
    // The GUID of each exported text and note document.
    const std::map<const Document*, std::string>& getDocumentGuids() const;
    const RefiExportLosses& getLosses() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Writes the code book; false with a reason in error when the project has no
// codes (nothing is written then) or the file could not be written (an
// existing file stays as it was).
bool writeRefiCodebook(const std::shared_ptr<Project>& project, const wxString& path, wxString* error = nullptr);
// Writes the project package, its project named after the file; false with
// a reason in error on failure, leaving an existing file as it was. percent
// (when given) rises to 100 as the package is made, for a caller on another
// thread to show; losses (when given) gets what the package leaves out.
bool writeRefiPackage(const std::shared_ptr<Project>& project, const wxString& path, wxString* error = nullptr,
                      std::atomic<int>* percent = nullptr, RefiExportLosses* losses = nullptr);
