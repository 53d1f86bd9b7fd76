// The layers of src/: every quoted include goes to a folder the README's layer
// table allows for the including file's folder.
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Folder (relative to src/, "" for the root) -> the folders it may include.
using LayerTable = std::map<std::string, std::set<std::string>>;

// Collects the text between each pair of backticks, in order: "`base`, `utils`" gives base and
// utils, while "—" and "*every* folder" give nothing, which leaves those words to parseLayerTable.
std::vector<std::string> backticked(const std::string& cell)
{
    std::vector<std::string> names;
    static const std::regex name("`([^`]*)`");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), name); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1].str());
    return names;
}

// Reads the table under "## Layers": `| folder | may include |`, where
// *headless* stands for the rows from `utils` to `project` and *every* for
// every row but the root.
LayerTable parseLayerTable(const std::string& readme)
{
    // Works in two passes. *headless* and *every* can name rows further down, so the cells are
    // expanded after the last row has been read.
    LayerTable table;
    std::istringstream in(readme);
    std::string line;
    bool inSection = false;
    // The map sorts its keys, so the README order is kept here. *headless* is a range of that
    // order.
    std::vector<std::string> order;
    std::vector<std::pair<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        // A heading of this level opens or closes the section, so a table under a later "## "
        // heading adds nothing. The match with "## Layers" is exact.
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Layers";
            continue;
        }
        if (!inSection || line.rfind("| ", 0) != 0 || line.find("---") != std::string::npos)
            continue;
        // For "| `gui` | `base` |" the split is at 7: the first cell is "`gui`" and the rest of
        // the line, "`base` |", is kept as the second.
        const auto split = line.find(" | ");
        if (split == std::string::npos)
            continue;
        const std::string first = line.substr(2, split - 2);
        std::string folder;
        // This test comes before the names are taken: the root cell "(root: `Main.cpp`)" has a
        // backticked name too, which would otherwise become the folder. The root keeps the empty
        // name.
        if (first.find("root") == std::string::npos) {
            const auto names = backticked(first);
            if (names.size() != 1)
                continue; // the heading row
            folder = names.front();
        }
        order.push_back(folder);
        rows.emplace_back(folder, line.substr(split + 3));
    }
    // The range includes both ends. With the order utils, base, data, project, gui, app it holds
    // the first four; without a `project` row it runs to the end of the table.
    std::set<std::string> headless;
    bool inHeadless = false;
    for (const auto& folder : order) {
        inHeadless = inHeadless || folder == "utils";
        if (inHeadless)
            headless.insert(folder);
        if (folder == "project")
            break;
    }
    for (const auto& [folder, cell] : rows) {
        // The entry is made even when the cell allows nothing. A row such as `utils` with "—" must
        // still be a known layer, or layerOf would answer "?" for its files.
        auto& allowed = table[folder];
        for (const auto& name : backticked(cell))
            allowed.insert(name);
        // The range may put a row into its own set. findCycle and checkIncludes both pass over a
        // row that meets itself, so this changes no result.
        if (cell.find("*headless*") != std::string::npos)
            allowed.insert(headless.begin(), headless.end());
        if (cell.find("*every*") != std::string::npos)
            for (const auto& other : order)
                if (!other.empty())
                    allowed.insert(other);
    }
    return table;
}

// The row a path below src/ belongs to: the longest row folder it lies in,
// the root for a file directly in src/; nullopt-like "?" when none.
std::string layerOf(const LayerTable& table, const std::string& folder)
{
    if (folder.empty())
        return "";
    std::string best = "?";
    for (const auto& [row, allowed] : table) {
        if (row.empty())
            continue;
        // The added "/" keeps a folder such as "database" out of the row "data". The test for "?"
        // is needed because that mark has length 1, and a row with a one-letter name would not
        // count as longer.
        if ((folder == row || folder.rfind(row + "/", 0) == 0) && (best == "?" || row.size() > best.size()))
            best = row;
    }
    return best;
}

// A cycle of rows that may include each other ("base -> utils -> base"), or
// empty: a layer that reaches back to itself is no layer.
std::string findCycle(const LayerTable& table)
{
    // Unseen has to stay first: marks[...] creates missing entries with the value zero, and the
    // search reads that as not yet visited.
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::string cycle;
    // A depth-first search. A lambda cannot call itself by name, so it is passed in as self, and
    // the written return type is what lets it be called inside its own body.
    const auto visit = [&](const auto& self, const std::string& row) -> void {
        marks[row] = Mark::OnPath;
        path.push_back(row);
        // A name that is allowed somewhere but has no row of its own leads nowhere and ends the
        // path.
        const auto found = table.find(row);
        if (found != table.end()) {
            for (const auto& next : found->second) {
                if (!cycle.empty())
                    break;
                if (next == row)
                    continue;
                // Meeting a row that is still on the path closes a cycle. A Done row needs no
                // second look, since all that can be reached from it has been searched.
                if (marks[next] == Mark::OnPath) {
                    // The text starts at the repeated row, not at the start of the path. With the
                    // path data, utils, project and next being data, it becomes "data -> utils ->
                    // project -> data".
                    auto from = std::find(path.begin(), path.end(), next);
                    for (; from != path.end(); ++from)
                        cycle += *from + " -> ";
                    cycle += next;
                } else if (marks[next] == Mark::Unseen) {
                    self(self, next);
                }
            }
        }
        path.pop_back();
        marks[row] = Mark::Done;
    };
    // Not every row can be reached from the first one, so each unseen row starts a search of its
    // own until a cycle turns up. The map order decides where the text begins.
    for (const auto& [row, allowed] : table)
        if (cycle.empty() && marks[row] == Mark::Unseen)
            visit(visit, row);
    return cycle;
}

struct Scan {
    std::vector<std::string> breaches; // "file:line: message"
    // Counts the quoted includes that were met, breaches among them, so a caller can tell a tree
    // without breaches from a scan that matched nothing.
    int includes = 0;
};

Scan checkIncludes(const fs::path& src, const LayerTable& table)
{
    Scan scan;
    // Includes in angle brackets do not match. The backslash before the last quote is needed: a
    // bracket followed directly by a quote would end the raw string there.
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting gives the breaches the same order on every
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string relative = fs::relative(file, src).generic_string();
        // The generic form has forward slashes on every platform, as the table rows do.
        // "gui/Button.cpp" gives "gui" and "Main.cpp" gives an empty folder, the root.
        const std::string folder = fs::path(relative).parent_path().generic_string();
        const std::string layer = layerOf(table, folder);
        std::ifstream in(file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch match;
            if (!std::regex_search(line, match, quoted))
                continue;
            ++scan.includes;
            const std::string where = "src/" + relative + ":" + std::to_string(number) + ": ";
            // One message is enough for a file whose folder has no row, so the rest of the file is
            // skipped. The message waits for a quoted include; a file without one is not reported.
            if (layer == "?") {
                scan.breaches.push_back(where + "folder " + folder + " has no row in the layer table");
                break;
            }
            const std::string target = match[1].str();
            // A name without a folder is the including file's neighbour.
            const std::string targetFolder =
                target.find('/') == std::string::npos ? folder : fs::path(target).parent_path().generic_string();
            const std::string targetLayer = layerOf(table, targetFolder);
            // A layer may include itself without its row saying so, and this covers subfolders:
            // project/schemas and project share the row `project`.
            if (targetLayer == layer)
                continue;
            // A target folder without a row is a breach as well. The message names the target's
            // folder, which can be deeper than the row it was checked against.
            if (targetLayer == "?" || !table.at(layer).count(targetLayer))
                scan.breaches.push_back(where + "\"" + target + "\" goes against the layer table (" +
                                        (layer.empty() ? "root" : layer) + " may not include " + targetFolder + ")");
        }
    }
    return scan;
}

std::string readText(const fs::path& path)
{
    // A file that cannot be opened gives an empty text and so an empty table, which the check for
    // `gui` in the first test catches.
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(IncludeLayers, EveryIncludeOfTheSourceTreeFollowsTheReadmeTable)
{
    const fs::path root(QV_SOURCE_DIR);
    const LayerTable table = parseLayerTable(readText(root / "README.md"));
    // The table was read: the toolkit sits below the model, the shell above all.
    ASSERT_TRUE(table.count("gui"));
    EXPECT_FALSE(table.at("gui").count("data"));
    EXPECT_TRUE(table.at("entities").count("data"));
    EXPECT_TRUE(table.at("app").count("managers"));
    EXPECT_FALSE(table.at("utils").count("gui"));

    EXPECT_EQ(findCycle(table), "");

    const Scan scan = checkIncludes(root / "src", table);
    // Guards against passing for nothing: a wrong folder or a pattern that matches no line would
    // leave the list of breaches empty too.
    EXPECT_GT(scan.includes, 1000);
    std::string report;
    for (const auto& breach : scan.breaches)
        report += breach + "\n";
    EXPECT_TRUE(scan.breaches.empty()) << report;
}

TEST(IncludeLayers, ABreachIsNamedByFileAndLine)
{
    // The row under "## Folders" is bait: if the parser read on past its section, `gui` would also
    // allow `data` and the second check below would fail.
    const LayerTable table = parseLayerTable("## Layers\n\n| folder | may include |\n|---|---|\n"
                                             "| `utils` | — |\n| `base` | `utils` |\n"
                                             "| `data` | `base` |\n| `project` | `data` |\n"
                                             "| `gui` | `base` |\n| `app` | *every* folder |\n"
                                             "| (root: `Main.cpp`) | `app` |\n## Folders\n| `gui` | `data` |\n");
    EXPECT_EQ(table.at("project"), (std::set<std::string>{"data"}));
    EXPECT_EQ(table.at("gui"), (std::set<std::string>{"base"}));
    EXPECT_TRUE(table.at("app").count("gui"));

    struct Case {
        const char* file;
        const char* text;
        const char* breach; // empty: none
    };
    const Case cases[] = {
        {"gui/Button.cpp", "#include \"gui/Button.h\"\n#include \"base/Size.h\"\n#include <vector>\n", ""},
        {"gui/Entry.cpp", "// a line\n#include \"base/Size.h\"\n  #  include \"data/Code.h\"\n",
         "src/gui/Entry.cpp:3: \"data/Code.h\" goes against the layer table (gui may not include data)"},
        {"data/Code.cpp", "#include \"Code.h\"\n#include \"project/Loader.h\"\n",
         "src/data/Code.cpp:2: \"project/Loader.h\" goes against the layer table (data may not include project)"},
        {"project/schemas/Carried.cpp", "#include \"data/Code.h\"\n#include \"Carried.h\"\n", ""},
        {"app/Shell.cpp", "#include \"gui/Button.h\"\n#include \"project/Loader.h\"\n", ""},
        {"Main.cpp", "#include \"app/Shell.h\"\n#include \"gui/Button.h\"\n",
         "src/Main.cpp:2: \"gui/Button.h\" goes against the layer table (root may not include gui)"},
        {"views/Table.cpp", "#include \"gui/Button.h\"\n",
         "src/views/Table.cpp:1: folder views has no row in the layer table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh folder for each case, so the scan sees one file and its breach is the only one
        // possible.
        qvtest::TempDir dir;
        const fs::path file = dir.path() / "src" / c.file;
        fs::create_directories(file.parent_path());
        qvtest::writeFileBytes(file, c.text);
        const Scan scan = checkIncludes(dir.path() / "src", table);
        if (*c.breach == '\0') {
            // The message is evaluated only when the check fails, and then there is a first breach
            // to show.
            EXPECT_TRUE(scan.breaches.empty()) << scan.breaches.front();
        } else {
            // An assert and not an expectation, because front() needs an element.
            ASSERT_EQ(scan.breaches.size(), 1u);
            EXPECT_EQ(scan.breaches.front(), c.breach);
        }
    }
}

TEST(IncludeLayers, ATableWhoseRowsReachBackToThemselvesHasACycle)
{
    const auto table = [](const std::string& rows) {
        return parseLayerTable("## Layers\n\n| folder | may include |\n|---|---|\n" + rows);
    };
    struct Case {
        const char* rows;
        const char* cycle; // empty: none
    };
    // In the first case `app` allows itself through *every*, which is no cycle. In the second the
    // text begins with base although `utils` is the first row, because the search follows the
    // sorted map.
    const Case cases[] = {
        {"| `utils` | — |\n| `base` | `utils` |\n| `data` | `base`, `utils` |\n| `app` | *every* folder |\n", ""},
        {"| `utils` | `base` |\n| `base` | `utils` |\n", "base -> utils -> base"},
        {"| `utils` | `project` |\n| `data` | `utils` |\n| `project` | *headless* |\n",
         "data -> utils -> project -> data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(findCycle(table(c.rows)), c.cycle);
    }
}

} // namespace
