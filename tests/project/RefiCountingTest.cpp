// How the exchange import reads positions counted otherwise than the standard
// counts (code points, CR LF as two): packages generated as writers that count
// UTF-16 units or CR LF as one would write them, with whole-word and mouse
// selections, with and without the coded text in the selections' names.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "RefiFixture.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "project/RefiWriters.h"
#include "utils/StringConversion.h"

namespace {

struct Counter {
    const char* name;
    bool utf16;
    bool lineEndAsOne;
};

constexpr Counter CODE_POINTS{"code points", false, false};
constexpr Counter UTF16{"UTF-16 units", true, false};
constexpr Counter LINE_END_AS_ONE{"CR LF as one", false, true};
constexpr Counter UTF16_LINE_END_AS_ONE{"UTF-16 units, CR LF as one", true, true};

std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A text of words with blanks, a line end CR LF and an emoji here and there
// (one first, so every counting differs from the start), ending in a word;
// the start and end of each word in code points.
struct GeneratedText {
    std::wstring file;
    std::vector<std::pair<int, int>> words;

    explicit GeneratedText(std::mt19937& random)
    {
        const auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
        file = L"\U0001F600 ";
        for (int word = 0; word < 120; ++word) {
            if (word > 0) {
                const int gap = pick(0, 9);
                file += gap == 0 ? L"\r\n" : gap == 1 ? L" \U0001F60A " : L" ";
            }
            const int start = static_cast<int>(file.size());
            for (int k = pick(2, 9); k > 0; --k)
                file += static_cast<wchar_t>(L'a' + pick(0, 25));
            words.emplace_back(start, static_cast<int>(file.size()));
        }
    }

    // The position a writer counting so gives the code point at.
    long long units(int at, const Counter& counter) const
    {
        long long count = 0;
        for (int i = 0; i < at; ++i) {
            if (counter.lineEndAsOne && file[i] == L'\n' && i > 0 && file[i - 1] == L'\r')
                continue;
            count += counter.utf16 && file[i] > 0xFFFF ? 2 : 1;
        }
        return count;
    }

    // The text from start to end as the system holds it.
    std::wstring content(int start, int end) const
    {
        std::wstring text = file.substr(start, end - start);
        for (std::size_t at; (at = text.find(L"\r\n")) != std::wstring::npos;)
            text.replace(at, 2, L"\u2029");
        return text;
    }
};

enum class Selections { WholeWords, Mouse };

struct Shape {
    const char* name;
    Counter counter;
    Selections selections;
    bool names;
    bool onePastTheEnd;
};

constexpr int SELECTIONS = 20;

std::string codeGuid(int i)
{
    return "aaaaaaaa-0000-4000-8000-0000000001" + std::string(i < 10 ? "0" : "") + std::to_string(i);
}

std::string codeBook()
{
    std::string book = "<CodeBook><Codes>";
    for (int i = 0; i < SELECTIONS; ++i)
        book += "<Code guid=\"" + codeGuid(i) + "\" name=\"c" + std::to_string(i) + "\" isCodable=\"true\"/>";
    return book + "</Codes></CodeBook>";
}

// The project document's body and the plain text of a package of one text
// "T" written in the shape's counting, and the text each code's selection was
// meant to mark.
struct Generated {
    std::string body;
    std::string plain;
    std::vector<std::wstring> meant;
};

Generated generatedPackage(const Shape& shape, unsigned seed)
{
    Generated out;
    std::vector<std::wstring>& meant = out.meant;
    std::mt19937 random(seed);
    const auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    const GeneratedText text(random);
    const int wordCount = static_cast<int>(text.words.size());
    std::string selections;
    for (int i = 0; i < SELECTIONS; ++i) {
        int start = 0;
        int end = 0;
        if (shape.selections == Selections::WholeWords) {
            const int first = pick(0, wordCount - 4);
            start = text.words[first].first;
            end = text.words[first + pick(0, 3)].second;
        } else {
            // Inside words: a letter before and after each end.
            const auto inside = [&] {
                const auto& [from, to] = text.words[pick(0, wordCount - 1)];
                return pick(from + 1, to - 1);
            };
            start = inside();
            end = inside();
            if (end < start)
                std::swap(start, end);
            if (end == start)
                end = text.words[wordCount - 1].first + 1;
        }
        long long endPosition = text.units(end, shape.counter);
        if (shape.onePastTheEnd && i == 0) {
            // A careless writer's end: one past the text.
            start = text.words.back().first;
            end = static_cast<int>(text.file.size());
            endPosition = text.units(end, shape.counter) + 1;
        }
        meant.push_back(text.content(start, end));
        std::string name;
        if (shape.names) {
            // The coded text with its line ends, as a writer keeps them.
            std::wstring coded = text.file.substr(start, end - start);
            for (std::size_t at; (at = coded.find(L"\r\n")) != std::wstring::npos;)
                coded.replace(at, 2, L"\n");
            name = " name=\"" + escaped(utf8FromWString(coded)) + "\"";
        }
        selections += "<PlainTextSelection guid=\"00000000-0000-4000-8000-0000000002" + std::string(i < 10 ? "0" : "")
                      + std::to_string(i) + "\"" + name + " startPosition=\""
                      + std::to_string(text.units(start, shape.counter)) + "\" endPosition=\""
                      + std::to_string(endPosition) + "\"><Coding guid=\"00000000-0000-4000-8000-0000000003"
                      + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\"><CodeRef targetGUID=\""
                      + codeGuid(i) + "\"/></Coding></PlainTextSelection>";
    }
    out.body = codeBook()
               + "<Sources><TextSource guid=\"00000000-0000-4000-8000-0000000000a1\" name=\"T\" "
                 "plainTextPath=\"internal://t.txt\">"
               + selections + "</TextSource></Sources>";
    out.plain = utf8FromWString(text.file);
    return out;
}

std::map<std::wstring, std::wstring> codedTextsByCode(const Project::Ptr& project)
{
    std::map<std::wstring, std::wstring> found;
    for (const auto& text : DocumentRegistry::getDocuments(project)) {
        for (const auto& coding : PassageRegistry::getCodings(text))
            found[coding->getCode()->getName()] = coding->getText();
    }
    return found;
}

std::string allWarnings(const ProjectLoader& loader)
{
    std::string all;
    for (const wxString& line : loader.getWarnings())
        all += line.utf8_string() + "\n";
    return all;
}

bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

const char ADAPTED[] = "Text \"T\": the positions in the file were read in another way than the standard counts";
const char UNCLEAR[] = "Text \"T\": nothing in the file tells how their positions count";
const char PAST_END[] = "Text \"T\": selections reaching outside their text were cut back to it: 1\n";

} // namespace

TEST_F(RefiTest, EachTextIsReadInTheCountingItsSelectionsTell)
{
    // What the import can tell it tells right, and says so when the file
    // counts otherwise; what it cannot tell it reads as the standard counts
    // and names the text.
    enum class Outcome {
        Right,         // every coding on its meant text, nothing said
        RightAndTold,  // every coding on its meant text, the counting named
        Unclear,       // the text named as one whose counting nothing tells
        RightUnclear,  // the same, and read right as the standard counts
    };
    const struct {
        Shape shape;
        Outcome outcome;
    } rows[] = {
        {{"code points, whole words", CODE_POINTS, Selections::WholeWords, false, false}, Outcome::Right},
        {{"code points, mouse", CODE_POINTS, Selections::Mouse, false, false}, Outcome::RightUnclear},
        {{"code points, mouse, names", CODE_POINTS, Selections::Mouse, true, false}, Outcome::Right},
        {{"UTF-16, whole words", UTF16, Selections::WholeWords, false, false}, Outcome::RightAndTold},
        {{"UTF-16, mouse", UTF16, Selections::Mouse, false, false}, Outcome::Unclear},
        {{"UTF-16, mouse, names", UTF16, Selections::Mouse, true, false}, Outcome::RightAndTold},
        {{"CR LF as one, whole words", LINE_END_AS_ONE, Selections::WholeWords, false, false}, Outcome::RightAndTold},
        {{"CR LF as one, mouse", LINE_END_AS_ONE, Selections::Mouse, false, false}, Outcome::Unclear},
        {{"CR LF as one, whole words, names", LINE_END_AS_ONE, Selections::WholeWords, true, false},
         Outcome::RightAndTold},
        {{"CR LF as one, mouse, names", LINE_END_AS_ONE, Selections::Mouse, true, false}, Outcome::RightAndTold},
        {{"UTF-16 and CR LF as one, mouse, names", UTF16_LINE_END_AS_ONE, Selections::Mouse, true, false},
         Outcome::RightAndTold},
        {{"UTF-16 and CR LF as one, whole words", UTF16_LINE_END_AS_ONE, Selections::WholeWords, false, false},
         Outcome::RightAndTold},
        // One end past the text decides nothing: the rest of the evidence does.
        {{"code points, whole words, one past the end", CODE_POINTS, Selections::WholeWords, false, true},
         Outcome::Right},
        {{"code points, mouse, one past the end", CODE_POINTS, Selections::Mouse, false, true},
         Outcome::RightUnclear},
        {{"code points, mouse, names, one past the end", CODE_POINTS, Selections::Mouse, true, true},
         Outcome::Right},
    };
    for (const auto& row : rows) {
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::string(row.shape.name) + ", seed " + std::to_string(seed));
            const Generated generated = generatedPackage(row.shape, seed);
            const std::vector<std::wstring>& meant = generated.meant;
            RefiProjectLoader& loader =
                loadBytes(package(generated.body, {{"sources/t.txt", generated.plain}}), "p.qdpx");
            ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
            const std::string warnings = allWarnings(loader);
            if (row.outcome != Outcome::Unclear) {
                const auto found = codedTextsByCode(loader.getProject());
                for (int i = 0; i < SELECTIONS; ++i)
                    EXPECT_EQ(found.count(L"c" + std::to_wstring(i)) ? found.at(L"c" + std::to_wstring(i)) : L"",
                              meant[static_cast<std::size_t>(i)])
                        << "selection " << i;
            }
            const bool told = row.outcome == Outcome::RightAndTold;
            EXPECT_EQ(holds(warnings, ADAPTED), told) << warnings;
            if (told) {
                // The way of counting and the evidence.
                EXPECT_TRUE(holds(warnings, row.shape.counter.utf16 ? "UTF-16 code units" : "CR LF as one"))
                    << warnings;
                EXPECT_TRUE(holds(warnings, row.shape.names ? "of 20 selection names match the text counted so"
                                                             : "selection ends that the two ways place apart"))
                    << warnings;
            }
            const bool unclear = row.outcome == Outcome::Unclear || row.outcome == Outcome::RightUnclear;
            EXPECT_EQ(holds(warnings, UNCLEAR), unclear) << warnings;
            // Read as the standard counts, positions counted otherwise may
            // reach past the end.
            if (row.outcome != Outcome::Unclear) {
                EXPECT_EQ(holds(warnings, PAST_END), row.shape.onePastTheEnd) << warnings;
            }
        }
    }
}

namespace {

// A selection as QualCoder writes it: the coded text in its name, its line
// ends as QualCoder holds them (LF), positions counted on that text.
std::string qualCoderSelection(const std::wstring& text, const std::wstring& coded, const std::string& code,
                               int number, const std::string& memo = {})
{
    const std::size_t start = text.find(coded);
    EXPECT_NE(start, std::wstring::npos) << utf8FromWString(coded);
    const std::string serial = (number < 10 ? "0" : "") + std::to_string(number);
    return "<PlainTextSelection guid=\"5e1ec7ed-0000-4000-8000-0000000000" + serial + "\" startPosition=\""
           + std::to_string(start) + "\" endPosition=\"" + std::to_string(start + coded.size()) + "\" name=\""
           + escaped(utf8FromWString(coded))
           + "\" creatingUser=\"0000000a-0000-4000-8000-000000000001\" creationDateTime=\"2024-03-01T10:00:00Z\">"
           + (memo.empty() ? "" : "<Description>" + memo + "</Description>")
           + "<Coding guid=\"c0d10000-0000-4000-8000-0000000000" + serial
           + "\" creatingUser=\"0000000a-0000-4000-8000-000000000001\"><CodeRef targetGUID=\"" + code
           + "\"/></Coding></PlainTextSelection>";
}

std::string crLf(const std::wstring& text)
{
    std::wstring out;
    for (const wchar_t c : text)
        out += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
    return utf8FromWString(out);
}

} // namespace

TEST_F(RefiTest, QualCoderPackageWithCrLfLineEndsKeepsEveryCoding)
{
    // QualCoder's export with CR LF line ends: the files hold CR LF, the
    // positions count the text as QualCoder holds it, with LF.
    const std::wstring interview = L"Interviewer: How did the project start?\n"
                                   L"Anna: We met in the spring, after the flood.\n"
                                   L"Everybody had lost something, some more than others.\n"
                                   L"Interviewer: And then?\n"
                                   L"Anna: Then we started to write it all down.\n";
    const std::wstring diary = L"Monday\nRain all day.\nTuesday\nSun, finally, and the roads dry.\n";
    const std::string guidA = "c0de0000-0000-4000-8000-000000000001";
    const std::string guidB = "c0de0000-0000-4000-8000-000000000002";
    const std::string guidC = "c0de0000-0000-4000-8000-000000000003";
    // Whole words and phrases, spans over line ends, and ends inside words.
    const struct {
        const wchar_t* document;
        const wchar_t* coded;
        const std::string* code;
    } codings[] = {
        {L"interview", L"met in the spring", &guidA},
        {L"interview", L"after the flood.\nEverybody had lost", &guidB},
        {L"interview", L"ome more than oth", &guidC},
        {L"interview", L"And then?", &guidA},
        {L"interview", L"started to write", &guidB},
        {L"interview", L"nna: Then w", &guidC},
        {L"diary", L"Rain all day.", &guidA},
        {L"diary", L"ay.\nTuesday\nSu", &guidB},
        {L"diary", L"the roads", &guidC},
    };
    std::string interviewSelections;
    std::string diarySelections;
    int number = 0;
    for (const auto& coding : codings) {
        const bool inInterview = std::wstring(coding.document) == L"interview";
        ++number;
        (inInterview ? interviewSelections : diarySelections) += qualCoderSelection(
            inInterview ? interview : diary, coding.coded, *coding.code, number, number == 2 ? "A coding memo" : "");
    }
    const std::string users = "<Users><User guid=\"0000000a-0000-4000-8000-000000000001\" name=\"default\"/></Users>";
    const std::string codeBook = "<CodeBook><Codes><Code guid=\"" + guidA + "\" name=\"Start\" isCodable=\"true\" "
                                 "color=\"#F5A9A9\"/><Code guid=\"" + guidB + "\" name=\"Loss\" isCodable=\"true\" "
                                 "color=\"#A9F5A9\"><Description>What was lost</Description></Code><Code guid=\""
                                 + guidC + "\" name=\"Fragment\" isCodable=\"true\" color=\"#A9A9F5\"/></Codes>"
                                 "</CodeBook>";
    const std::string variables = "<Variables><Variable guid=\"7a000000-0000-4000-8000-000000000001\" name=\"Place\" "
                                  "typeOfVariable=\"Text\"/></Variables>";
    const std::string sources =
        "<Sources><TextSource guid=\"50000000-0000-4000-8000-000000000001\" name=\"interview.txt\" "
        "plainTextPath=\"internal://50000000-0000-4000-8000-000000000001.txt\" "
        "creatingUser=\"0000000a-0000-4000-8000-000000000001\" creationDateTime=\"2024-03-01T09:00:00Z\">"
        + interviewSelections
        + "<VariableValue><VariableRef targetGUID=\"7a000000-0000-4000-8000-000000000001\"/><TextValue>Town"
          "</TextValue></VariableValue></TextSource>"
          "<TextSource guid=\"50000000-0000-4000-8000-000000000002\" name=\"diary.txt\" "
          "plainTextPath=\"internal://50000000-0000-4000-8000-000000000002.txt\">"
        + diarySelections + "</TextSource></Sources>";
    RefiProjectLoader& loader = loadBytes(
        package(users + codeBook + variables + sources + "<Description>The project memo</Description>",
                {{"sources/50000000-0000-4000-8000-000000000001.txt", crLf(interview)},
                 {"sources/50000000-0000-4000-8000-000000000002.txt", crLf(diary)}}),
        "qualcoder.qdpx");
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    std::multiset<std::wstring> expected;
    for (const auto& coding : codings) {
        std::wstring text = coding.coded;
        std::replace(text.begin(), text.end(), L'\n', L'\u2029');
        expected.insert(std::wstring(coding.document) + L".txt: " + text);
    }
    std::multiset<std::wstring> found;
    for (const auto& text : DocumentRegistry::getDocuments(loader.getProject())) {
        for (const auto& coding : PassageRegistry::getCodings(text))
            found.insert(text->getTitle() + L": " + coding->getText());
    }
    EXPECT_EQ(found, expected);
    // Both texts named in one line with their counting and the evidence
    // summed over them.
    const std::string warnings = allWarnings(loader);
    for (const char* line :
         {"2 texts (\"interview.txt\", \"diary.txt\"): the positions in the file were read in another way than the "
          "standard counts, in code points with a line end CR LF as one character: 9 of 9 selection names match the "
          "text counted so; counted as the standard asks, 0.\n"})
        EXPECT_TRUE(holds(warnings, line)) << warnings;
}

TEST_F(RefiTest, CodingsOfWhiteSpaceAreMovedOrLeftOutAndCounted)
{
    // Four blanks between two words, and a text of nothing but white space.
    const std::string body =
        codeBook() + "<Sources><TextSource guid=\"00000000-0000-4000-8000-0000000000a1\" name=\"Words\" "
                     "plainTextPath=\"internal://w.txt\">"
                     "<PlainTextSelection guid=\"00000000-0000-4000-8000-000000000201\" startPosition=\"5\" "
                     "endPosition=\"9\"><Coding guid=\"00000000-0000-4000-8000-000000000301\"><CodeRef targetGUID=\""
        + codeGuid(0)
        + "\"/></Coding></PlainTextSelection></TextSource>"
          "<TextSource guid=\"00000000-0000-4000-8000-0000000000a2\" name=\"Blank\" plainTextPath=\"internal://b.txt\">"
          "<PlainTextSelection guid=\"00000000-0000-4000-8000-000000000202\" startPosition=\"0\" endPosition=\"3\">"
          "<Coding guid=\"00000000-0000-4000-8000-000000000302\"><CodeRef targetGUID=\""
        + codeGuid(1)
        + "\"/></Coding></PlainTextSelection>"
          "<PlainTextSelection guid=\"00000000-0000-4000-8000-000000000203\" startPosition=\"2\" endPosition=\"6\">"
          "<Coding guid=\"00000000-0000-4000-8000-000000000303\"><CodeRef targetGUID=\""
        + codeGuid(2) + "\"/></Coding></PlainTextSelection></TextSource></Sources>";
    RefiProjectLoader& loader =
        loadBytes(package(body, {{"sources/w.txt", "Hello    world"}, {"sources/b.txt", "   \r\n  "}}), "p.qdpx");
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    const std::string warnings = allWarnings(loader);
    EXPECT_TRUE(holds(warnings, "Codings of nothing but white space were moved onto the next character: 1\n"))
        << warnings;
    EXPECT_TRUE(holds(warnings, "Codings left out because their text holds nothing but white space: 2\n")) << warnings;
    // The model holds no coding of nothing, so an export writes what the
    // model counts, and its import reads the same.
    const auto imported = loader.getProject();
    EXPECT_EQ(codedTextsByCode(imported), (std::map<std::wstring, std::wstring>{{L"c0", L"w"}}));
    wxString error;
    ASSERT_TRUE(writeRefiPackage(imported, wxString(folder.file("again.qdpx").wstring()), &error)) << error;
    EXPECT_EQ(codedTextsByCode(loadFile(folder.file("again.qdpx")).getProject()), codedTextsByCode(imported));
}
