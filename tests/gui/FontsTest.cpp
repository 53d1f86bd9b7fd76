// The font table: default kinds per element style, the windows that follow a
// style-dependent kind, and the configuration files.
#include "gui/Fonts.h"

#include "LogCapture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <filesystem>

namespace {

const std::filesystem::path fixtures = std::filesystem::path(QV_GUI_FIXTURES) / "fonts";

wxString fixture(const char* name)
{
    return wxString((fixtures / name).c_str(), *wxConvFileName);
}

void switchStyle(int style)
{
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

// Every test starts from the defaults in style 2 and leaves them so.
class FontsTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        switchStyle(2);
        Fonts::getInstance().load("");
    }
    // Loads a fixture and returns what it printed.
    static std::string loadPrinting(const wxString& path)
    {
        ::testing::internal::CaptureStdout();
        Fonts::getInstance().load(path);
        return ::testing::internal::GetCapturedStdout();
    }
};

struct KindCase {
    int kind;
    int size2;
    int size0;
    int weight;
};

// A few kinds of each default shape, then every kind's size in both styles.
TEST_F(FontsTest, DefaultsFollowTheElementStyle)
{
    const KindCase cases[] = {
        {MAIN_FONT, 12, 10, wxFONTWEIGHT_BOLD},
        {CAPTION_FONT, 10, 9, wxFONTWEIGHT_NORMAL},
        {DIALOG_HEADLINE_FONT, 12, 12, wxFONTWEIGHT_NORMAL},
        {EDITOR_PARAGRAPH_FONT, 9, 9, wxFONTWEIGHT_LIGHT},
        {QUARVELYN, 22, 22, wxFONTWEIGHT_BOLD},
        {STATUS_FONT, 8, 7, wxFONTWEIGHT_NORMAL},
        {TABLE_CELL_FONT, 10, 9, wxFONTWEIGHT_NORMAL},
        {WIDGET_FONT_DETAILS, 9, 8, wxFONTWEIGHT_NORMAL},
    };
    const wxFont& caption = Fonts::getFont(CAPTION_FONT);
    for (const KindCase& c : cases) {
        SCOPED_TRACE(fontKindName(c.kind) + wxString::Format(" (%d)", c.kind));
        EXPECT_EQ(Fonts::getFont(c.kind).GetPointSize(), c.size2);
        EXPECT_EQ(Fonts::getFont(c.kind).GetNumericWeight(), c.weight);
        EXPECT_EQ(Fonts::getFontSize(c.kind).hasOverrides(), c.size0 != c.size2);
    }
    EXPECT_EQ(Fonts::getFont(EDITOR_MONO_FONT).GetFamily(), wxFONTFAMILY_TELETYPE);
    EXPECT_TRUE(Fonts::getFont(TEXT_FONT_UNDERLINE).GetUnderlined());

    switchStyle(0);
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Fonts::getFont(c.kind).GetPointSize(), c.size0);
    }
    EXPECT_EQ(&Fonts::getFont(CAPTION_FONT), &caption) << "a handed-out font must stay the live one";
    switchStyle(1);
    EXPECT_EQ(caption.GetPointSize(), 10);
}

TEST_F(FontsTest, AKindOutsideTheTableGivesTheNormalTextFont)
{
    {
        qvtest::LogCapture log;
        for (int i = 0; i < 3; ++i)
            Fonts::getFont(31);
        ASSERT_EQ(log.lines.size(), 1u) << "reported once, not at every paint";
        EXPECT_TRUE(log.lines[0].Contains("ERROR: no font kind 31")) << log.lines[0];
    }
    for (const int kind : {0, 25, -3}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(&Fonts::getFont(kind), &Fonts::getFont(TEXT_FONT_NORMAL));
        EXPECT_EQ(Fonts::getFontSize(kind).getBase(), 11);
    }
    EXPECT_EQ(fontKindByName("CAPTION_FONT"), CAPTION_FONT);
    EXPECT_EQ(fontKindByName(""), 0);
    EXPECT_EQ(fontKindName(TABLE_CELL_FONT), "");
}

TEST_F(FontsTest, WindowsOfAStyleDependentKindFollowUntilTheyGo)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "fonts");
    auto* caption = new wxStaticText(frame, wxID_ANY, "caption");
    auto* headline = new wxStaticText(frame, wxID_ANY, "headline");
    auto* switched = new wxStaticText(frame, wxID_ANY, "switched");
    Fonts::applyFont(caption, CAPTION_FONT);
    Fonts::applyFont(headline, DIALOG_HEADLINE_FONT);
    Fonts::applyFont(switched, CAPTION_FONT);
    Fonts::applyFont(switched, DIALOG_HEADLINE_FONT); // the later kind replaces the earlier
    EXPECT_TRUE(Fonts::getInstance().isRemembered(caption));
    EXPECT_FALSE(Fonts::getInstance().isRemembered(headline));
    EXPECT_FALSE(Fonts::getInstance().isRemembered(switched));

    switchStyle(0);
    EXPECT_EQ(caption->GetFont().GetPointSize(), 9);
    EXPECT_EQ(headline->GetFont().GetPointSize(), 12);
    EXPECT_EQ(switched->GetFont().GetPointSize(), 12);

    // Destroyed without forgetWindow: forgotten all the same, so the next
    // style change touches no freed window (ASan watches this).
    caption->Destroy();
    EXPECT_FALSE(Fonts::getInstance().isRemembered(caption));
    auto* other = new wxStaticText(frame, wxID_ANY, "other");
    Fonts::applyFont(other, WIDGET_FONT);
    delete frame; // at once, unlike Destroy of a top-level window
    EXPECT_FALSE(Fonts::getInstance().isRemembered(other));
    switchStyle(2);
    EXPECT_EQ(Fonts::getFont(CAPTION_FONT).GetPointSize(), 10);
}

struct ConfigCase {
    const char* file;
    int kind;
    int size2;
    int size0;
    int weight;
    wxFontStyle style;
    const char* printed; // a line the loading printed, or empty
};

TEST_F(FontsTest, ConfigurationFilesOverrideKinds)
{
    const ConfigCase cases[] = {
        // A size holds for every style: the kind no longer follows the style.
        {"caption13.json", CAPTION_FONT, 13, 13, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL, ""},
        // Only the weight: the sizes stay.
        {"bold.json", BUTTON_FONT, 11, 10, wxFONTWEIGHT_BOLD, wxFONTSTYLE_NORMAL, ""},
        // A style text other than "italic" is normal; an unknown weight and a
        // size that is no positive integer are ignored with a line each.
        {"odd-values.json", EDITOR_MONO_FONT, 9, 9, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL,
         "Ignored font weight of EDITOR_MONO_FONT: Bold \n"},
        {"odd-values.json", EDITOR_MONO_FONT, 9, 9, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL,
         "Ignored font size of EDITOR_MONO_FONT: 2.5\n"},
        {"odd-values.json", STATUS_FONT, 8, 7, wxFONTWEIGHT_EXTRABOLD, wxFONTSTYLE_NORMAL,
         "Ignored font size of STATUS_FONT: 0\n"},
        {"odd-values.json", SOURCE_FONT, 7, 7, wxFONTWEIGHT_LIGHT, wxFONTSTYLE_ITALIC,
         "Ignored font size of SOURCE_FONT: \"12\"\n"},
        // Items without a known context change nothing; a later item for a
        // kind works on the result of the earlier one.
        {"later-items.json", CAPTION_FONT, 10, 9, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL, ""},
        {"later-items.json", WIDGET_FONT, 14, 14, wxFONTWEIGHT_LIGHT, wxFONTSTYLE_NORMAL, ""},
        // An unknown face is reported and keeps the kind's face; the rest applies.
        {"later-items.json", ENTITY_FONT, 11, 10, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_ITALIC,
         "Unknown font: No Such Face Anywhere\n"},
        // A syntax error prints line, column and the parser's text, and keeps the defaults.
        {"bad.json", CAPTION_FONT, 10, 9, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL,
         "4 3\tunexpected token near ']'\n"},
        // No file at all: the defaults.
        {"no-such-file.json", CAPTION_FONT, 10, 9, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL, ""},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + fontKindName(c.kind).ToStdString());
        switchStyle(2);
        const std::string printed = loadPrinting(fixture(c.file));
        EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
        const wxFont& font = Fonts::getFont(c.kind);
        ASSERT_TRUE(font.IsOk());
        EXPECT_EQ(font.GetPointSize(), c.size2);
        EXPECT_EQ(font.GetNumericWeight(), c.weight);
        EXPECT_EQ(font.GetStyle(), c.style);
        EXPECT_EQ(Fonts::getFontEntry(c.kind).getFont().GetNumericWeight(), c.weight);
        switchStyle(0);
        EXPECT_EQ(font.GetPointSize(), c.size0);
    }
}

TEST_F(FontsTest, AKnownFaceIsSetAndASizedKindIsNoLongerRemembered)
{
    loadPrinting(fixture("later-items.json"));
    EXPECT_EQ(Fonts::getFont(WIDGET_FONT).GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(Fonts::getFontEntry(WIDGET_FONT).getFont().GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(Fonts::getFont(ENTITY_FONT).GetFaceName(), Fonts::getFont(BUTTON_FONT).GetFaceName());

    loadPrinting(fixture("caption13.json"));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "fonts");
    auto* label = new wxStaticText(frame, wxID_ANY, "caption");
    Fonts::applyFont(label, CAPTION_FONT);
    EXPECT_FALSE(Fonts::getInstance().isRemembered(label));
    delete frame;
}

// Font files are loaded as private fonts of the process; their paths are
// UTF-8 like every string of the file.
TEST_F(FontsTest, PrivateFontFilesAreLoadedInOrder)
{
    const qvtest::TempDir temp;
    const std::filesystem::path font = temp.path() / "Schrift-Grüße.ttf";
    std::filesystem::copy_file(fixtures / "QvFixtureSans.ttf", font);
    const std::string fontPath = font.string();
    qvtest::writeFileBytes(temp.path() / "fontconfig.json",
                           "{\"Fonts\": [{\"File\": \"/nonexistent/Grüße.ttf\"}, {\"Nothing\": 1}, {\"File\": \"" +
                               fontPath + "\"}],\n"
                               " \"Fontattributes\": [{\"Context\": \"WIDGET_FONT\", \"Font\": \"Qv Fixture Sans\"}]}\n");
    const std::string printed = loadPrinting(wxString((temp.path() / "fontconfig.json").c_str(), *wxConvFileName));

    // A missing file prints only its first line, and the loading goes on.
    EXPECT_NE(printed.find("try to read /nonexistent/Grüße.ttf\ntry to read \ntry to read " + fontPath + "\nFont added " +
                           fontPath + ": 1\nNEW FONT FOUND Qv Fixture Sans\n"),
              std::string::npos)
        << printed;
    EXPECT_EQ(printed.find("Font added /nonexistent"), std::string::npos);
    EXPECT_NE(printed.find("Font: Qv Fixture Sans\n"), std::string::npos);
    EXPECT_EQ(Fonts::getFont(WIDGET_FONT).GetFaceName(), "Qv Fixture Sans");
}

// The file is looked for in the working folder the program started in, so
// changing the working folder later finds no other file; else in the user's
// data folder.
TEST(FontConfigPath, StartFolderThenUserDataFolder)
{
    const qvtest::TempDir temp;
    const std::filesystem::path start = std::filesystem::current_path();
    ASSERT_FALSE(std::filesystem::exists(start / "fontconfig.json")) << "the test needs a start folder without one";
    const char* oldConfigHome = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfigHome = oldConfigHome ? oldConfigHome : "";
    setenv("XDG_CONFIG_HOME", (temp.path() / "config").c_str(), 1);
    std::filesystem::create_directories(temp.path() / "config" / "Quarvelyn");
    std::filesystem::create_directories(temp.path() / "elsewhere");
    qvtest::writeFileBytes(temp.path() / "elsewhere" / "fontconfig.json", "{}");

    EXPECT_EQ(fontConfigPath(), "");
    std::filesystem::current_path(temp.path() / "elsewhere");
    EXPECT_EQ(fontConfigPath(), "") << "the working folder at start counts, not the current one";
    std::filesystem::current_path(start);
    const std::filesystem::path userFile = temp.path() / "config" / "Quarvelyn" / "fontconfig.json";
    qvtest::writeFileBytes(userFile, "{}");
    EXPECT_EQ(fontConfigPath(), wxString(userFile.c_str(), *wxConvFileName));

    if (oldConfigHome)
        setenv("XDG_CONFIG_HOME", savedConfigHome.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
