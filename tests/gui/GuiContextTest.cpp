#include "gui/FileDialogs.h"
#include "gui/GuiContext.h"
#include "gui/UrlOpener.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

FileDialogChoice choosing(const wxString& path)
{
    FileDialogChoice choice;
    choice.paths.push_back(path);
    return choice;
}

// Each service comes from the innermost living context that provides it, and
// a context that ends (in any order) leaves the others as they were.
TEST(GuiContextTest, EachServiceComesFromTheInnermostContextThatProvidesIt)
{
    std::vector<wxString> outerUrls, innerUrls;
    auto outer = std::make_unique<GuiContext>();
    outer->urlOpener = recordingUrlOpener([&](const wxString& url) { outerUrls.push_back(url); });
    outer->fileDialogs = [](const FileDialogRequest&) { return choosing("/outer"); };
    auto inner = std::make_unique<GuiContext>();
    inner->urlOpener = recordingUrlOpener([&](const wxString& url) { innerUrls.push_back(url); });

    EXPECT_TRUE(openUrl("https://a.example"));
    EXPECT_EQ(chooseFiles(nullptr, {}).paths, std::vector<wxString>{"/outer"});
    // The outer context ends first: its file dialogs go, the inner opener stays.
    outer.reset();
    EXPECT_TRUE(openUrl("https://b.example"));
    inner->fileDialogs = [](const FileDialogRequest&) { return choosing("/inner"); };
    EXPECT_EQ(chooseFiles(nullptr, {}).paths, std::vector<wxString>{"/inner"});
    inner->urlOpener = [](const wxString&) { return false; };
    EXPECT_FALSE(openUrl("https://c.example"));

    EXPECT_EQ(outerUrls, std::vector<wxString>{});
    EXPECT_EQ(innerUrls, (std::vector<wxString>{"https://a.example", "https://b.example"}));
    inner.reset();
    EXPECT_FALSE(GuiContext::provided(&GuiContext::urlOpener));
    EXPECT_FALSE(GuiContext::provided(&GuiContext::fileDialogs));
}

} // namespace
