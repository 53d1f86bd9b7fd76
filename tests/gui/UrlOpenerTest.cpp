// The desktop's opener watched: its verdict comes back to the program.
#include "gui/UrlOpener.h"

#include "GuiTest.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A stand-in xdg-open first on the PATH while the scope lives.
class StandInOpener {
public:
    explicit StandInOpener(const std::string& script) : oldPath(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        const auto opener = bin.file("xdg-open");
        std::ofstream(opener) << "#!/bin/sh\n" << script;
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        setenv("PATH", (bin.path().string() + ":" + oldPath).c_str(), 1);
    }
    ~StandInOpener() { setenv("PATH", oldPath.c_str(), 1); }
    std::string folder() const { return bin.path().string(); }

private:
    qvtest::TempDir bin;
    std::string oldPath;
};

// One address the opener takes and one it gives up on. The one given up on
// ends only after the program has collected the other's end, so both
// verdicts have come back when the failure has.
TEST(UrlOpenerTest, OnlyAnOpenerThatGivesUpIsReportedAsFailed)
{
    qvtest::TempDir marks;
    const std::string pid = (marks.path() / "taken.pid").string();
    StandInOpener opener("case \"$1\" in\n"
                         "*taken*) echo $$ > " + pid + "; exit 0;;\n"
                         "*) while [ ! -s " + pid + " ] || kill -0 $(cat " + pid + ") 2>/dev/null; do sleep 0.01; done\n"
                         "   exit 3;;\n"
                         "esac\n");
    const auto failed = std::make_shared<std::vector<std::string>>();
    openUrlWatched("file:///tmp/taken.html", [failed] { failed->push_back("taken"); });
    openUrlWatched("file:///tmp/refused.html", [failed] { failed->push_back("refused"); });
    ASSERT_TRUE(qvtest::pumpUntil([&] { return !failed->empty(); }, 10000));
    qvtest::pumpEvents();
    EXPECT_EQ(*failed, std::vector<std::string>{"refused"});
}

} // namespace
