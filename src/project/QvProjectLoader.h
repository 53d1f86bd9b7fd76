// Reads the system's own project files, of the current and of the older
// format, into a project.
//
// The file is first parsed and validated against the carried schema of its
// namespace, then read whole into plain records (numbers converted, ranges
// and references checked), and only then are the project's codes, texts and
// groups made from those records. So a file that fails anywhere (unreadable,
// not valid, a number beyond 32 bits, a reference of the wrong kind) leaves
// the project as it was, and getErrorMessage names the first problem.
//
// Elements are found by namespace and local name, whatever prefix the file
// binds. Repairs are listed in getWarnings: codes that no chain of parents
// connects to the tree go to the top level, and passages beyond the end of
// their document, codings that keep no character in a document of nothing
// but white space and time marks that stand on no placeholder character are
// left out. Touching passages are merged after loading; codings so merged
// are counted among the repairs.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "project/ProjectLoader.h"

// A project file read, parsed, validated and checked into plain records:
// everything of a load that touches no project and no registry.
struct PreparedProjectFile;

class QvProjectLoader : public ProjectLoader {
public:
    // The first half of a load, on any thread (the XML library initialised):
    // so the file named at start-up is read while the window is built. A
    // file that fails keeps its message for the load that takes it.
    static std::shared_ptr<PreparedProjectFile> prepare(const wxString& path);
    // The same, saying in `percent` how far the reading has come (0 to 100),
    // for the thread that waits on it.
    static std::shared_ptr<PreparedProjectFile> prepare(const wxString& path, std::atomic<int>* percent);
    // Why the prepared file cannot be loaded; empty when it can. A failure's
    // log lines, held while it was read, are written now.
    static wxString preparationError(PreparedProjectFile& prepared);

    // Fills a new empty project of its own (for fusing a file into another).
    QvProjectLoader();
    // Fills the given project, which should be empty.
    explicit QvProjectLoader(std::shared_ptr<Project> project);
    ~QvProjectLoader() override;

    bool load(const wxString& path) override;
    // The second half: builds the project from the prepared records, which
    // it takes over (a prepared file serves one load).
    bool load(std::shared_ptr<PreparedProjectFile> prepared);

    // The codings and comments of the last load that reached beyond the end
    // of their document: those that began inside it were cut back, the
    // others left out. Each also has its line in getWarnings.
    struct PassageRepairs {
        int cutBack = 0;
        int leftOut = 0;
        // The titles of the texts (or the names of the codes and groups)
        // whose documents held them, in file order, each once.
        std::vector<std::wstring> owners;

        bool any() const { return cutBack > 0 || leftOut > 0; }
    };
    const PassageRepairs& getPassageRepairs() const { return repairs; }
    // What else the last load mended or left out so that the project holds
    // together; each also has its line in getWarnings.
    struct ContentRepairs {
        // Codes whose chain of parents never reached the top level, put there.
        int codesMovedUp = 0;
        // Codings naming no code, time marks on no time stamp character and
        // group members that are no text or code, left out.
        int codingsLeftOut = 0;
        int marksLeftOut = 0;
        int membersLeftOut = 0;
        // Codings of one code that repeated, overlapped or touched one
        // another in one document, merged into one.
        long long codingsMerged = 0;

        bool any() const
        {
            return codesMovedUp > 0 || codingsLeftOut > 0 || marksLeftOut > 0 || membersLeftOut > 0
                   || codingsMerged > 0;
        }
    };
    const ContentRepairs& getContentRepairs() const { return contentRepairs; }

protected:
    void loadCodes() override;
    void loadTexts() override;
    void loadGroups() override;
    void loadAllMemos() override;
    // Merges the codings of one code that meet, as the model holds them,
    // and tells how many fewer there are.
    void mergeCodings();
    // "Loading text 3 of 12" for item index of count.
    void reportItem(const wxString& itemText, std::size_t index, std::size_t count) const;

private:
    static std::shared_ptr<PreparedProjectFile> readProjectFile(const wxString& path, std::atomic<int>* percent);

    PassageRepairs repairs;
    ContentRepairs contentRepairs;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
