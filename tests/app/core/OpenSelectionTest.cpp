/*
 * Runs two tables of cases: one sorts paths into kinds by their extension, the other decides which
 * lists of paths may be opened together. A failing row is named by its path or its description.
 */
#include "app/core/OpenSelection.h"

#include <gtest/gtest.h>

namespace {

// The part after the last point of the file name decides: a.b.txt is a text, while
// archive.qvl3.bak stays unknown although it contains qvl3.
TEST(OpenSelectionTest, KindsGoByTheExtensionInAnyCase)
{
    const struct {
        const char* path;
        OpenKind kind;
    } cases[] = {
        {"/d/study.qvl3", OpenKind::Project},
        {"/d/Study.QVL3", OpenKind::Project},
        {"/d/old.Qv", OpenKind::Project},
        {"/d/Interview.DOCX", OpenKind::Text},
        {"/d/notes.rtf", OpenKind::Text},
        {"/d/a.b.txt", OpenKind::Text},
        {"/d/codes.QDC", OpenKind::Exchange},
        {"/d/p.qdpx", OpenKind::Exchange},
        {"/d/picture.png", OpenKind::Unknown},
        {"/d.qvl3/README", OpenKind::Unknown}, // a point in the folder only
        {"/d/qvl3", OpenKind::Unknown},
        {"/d/archive.qvl3.bak", OpenKind::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(openKindOf(c.path), c.kind) << c.path;
}

// Texts may be mixed freely, but a project must come alone, and one file of unknown kind spoils
// the whole list.
TEST(OpenSelectionTest, TextsInAnyNumberOrOneProject)
{
    const struct {
        const char* what;
        std::vector<wxString> paths;
        bool valid;
    } cases[] = {
        {"nothing", {}, false},
        {"texts of every kind", {"a.txt", "B.RTF", "c.docx"}, true},
        {"one project", {"p.qvl3"}, true},
        {"one exchange file", {"c.qdc"}, true},
        {"two projects", {"p.qvl3", "q.qv"}, false},
        {"a project with a text", {"p.qvl3", "a.txt"}, false},
        {"a text with an unknown file", {"a.txt", "b.pdf"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidOpenSelection(c.paths), c.valid) << c.what;
}

} // namespace
