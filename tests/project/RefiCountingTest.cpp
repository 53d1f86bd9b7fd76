// How the exchange import reads positions counted otherwise than the standard
// counts (code points, CR LF as two): packages generated as writers that count
// UTF-16 units or CR LF as one would write them, with whole-word and mouse
// selections, with and without the coded text in the selections' names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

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

// A selection coding with code i (of codeBook), its name attribute given
// whole (" name=\"…\"") or empty; serial numbers its GUIDs (i unless given).
std::string selectionXml(int i, long long start, long long end, const std::string& name, int serial = -1)
{
    char selection[40];
    char coding[40];
    std::snprintf(selection, sizeof selection, "00000000-0000-4000-8000-2%011d", serial < 0 ? i : serial);
    std::snprintf(coding, sizeof coding, "00000000-0000-4000-8000-3%011d", serial < 0 ? i : serial);
    return "<PlainTextSelection guid=\"" + std::string(selection) + "\"" + name + " startPosition=\""
           + std::to_string(start) + "\" endPosition=\"" + std::to_string(end) + "\"><Coding guid=\""
           + std::string(coding) + "\"><CodeRef targetGUID=\"" + codeGuid(i) + "\"/></Coding></PlainTextSelection>";
}

// A text source of the package numbered n, its plain text at the path
// ("internal://t.txt" for one in the package).
std::string textSourceXml(int n, const std::string& title, const std::string& path, const std::string& selections)
{
    char guid[40];
    std::snprintf(guid, sizeof guid, "00000000-0000-4000-8000-%012d", n + 1);
    return "<TextSource guid=\"" + std::string(guid) + "\" name=\"" + title + "\" plainTextPath=\"" + path + "\">"
           + selections + "</TextSource>";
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
        selections += selectionXml(i, text.units(start, shape.counter), endPosition, name);
    }
    out.body = codeBook() + "<Sources>" + textSourceXml(0, "T", "internal://t.txt", selections) + "</Sources>";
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

namespace {

// The text composed (NFC) or decomposed (NFD).
std::wstring inForm(const std::wstring& text, bool decomposed)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* form =
        decomposed ? icu::Normalizer2::getNFDInstance(status) : icu::Normalizer2::getNFCInstance(status);
    const icu::UnicodeString out = form->normalize(
        icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size())),
        status);
    EXPECT_TRUE(U_SUCCESS(status));
    std::wstring wide(static_cast<std::size_t>(out.countChar32()), L'\0');
    out.toUTF32(reinterpret_cast<UChar32*>(wide.data()), static_cast<int32_t>(wide.size()), status);
    return wide;
}

long long utf16Units(const std::wstring& text, std::size_t at)
{
    long long units = 0;
    for (std::size_t i = 0; i < at; ++i)
        units += text[i] > 0xFFFF ? 2 : 1;
    return units;
}

} // namespace

// A text in one Unicode form whose selections' names are in the other, as a
// file system or editor that decomposes writes it; the selections end inside
// words, so only the names tell how the positions count.
TEST_F(RefiTest, NamesInTheOtherUnicodeFormTellTheCounting)
{
    const std::wstring text = L"\U0001F600 J\u00FCrgen erz\u00E4hlt: Die Br\u00FCcke \u00FCber den Fluss wurde "
                              L"sp\u00E4ter gebaut, nachdem die F\u00E4hre \U0001F60A sank. \u00D6fter h\u00F6rten "
                              L"wir von H\u00E4usern am Ufer.";
    const std::vector<std::wstring> pieces = {L"\u00FCrgen erz",  L"\u00E4hlt: Die Br\u00FC", L"cke \u00FCbe",
                                              L"p\u00E4ter geb", L"\u00E4hre \U0001F60A san",  L"fter h\u00F6",
                                              L"\u00E4usern am Uf"};
    for (const bool textDecomposed : {true, false}) {
        SCOPED_TRACE(textDecomposed ? "decomposed text, composed names" : "composed text, decomposed names");
        const std::wstring file = inForm(text, textDecomposed);
        std::string selections;
        std::vector<std::wstring> meant;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            meant.push_back(inForm(pieces[i], textDecomposed));
            const std::size_t at = file.find(meant.back());
            ASSERT_NE(at, std::wstring::npos);
            selections += selectionXml(static_cast<int>(i), utf16Units(file, at),
                                       utf16Units(file, at + meant.back().size()),
                                       " name=\"" + utf8FromWString(inForm(pieces[i], !textDecomposed)) + "\"");
        }
        RefiProjectLoader& loader = loadBytes(
            package(codeBook() + "<Sources>" + textSourceXml(0, "T", "internal://t.txt", selections) + "</Sources>",
                    {{"sources/t.txt", utf8FromWString(file)}}),
            "p.qdpx");
        ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
        const auto found = codedTextsByCode(loader.getProject());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::wstring code = L"c" + std::to_wstring(i);
            EXPECT_EQ(found.count(code) ? found.at(code) : L"", meant[i]) << i;
        }
        // The stored text is the file's, in its own form.
        EXPECT_EQ(DocumentRegistry::getDocuments(loader.getProject()).at(0)->getContent(), file);
        EXPECT_TRUE(holds(allWarnings(loader), "Text \"T\": the positions in the file were read in another way than "
                                               "the standard counts, in UTF-16 code units: 7 of 7 selection names "
                                               "match the text counted so; counted as the standard asks, 0.\n"))
            << allWarnings(loader);
    }
}

// Names that hold the text counted as the standard asks win over selection
// ends that fall on word ends only counted in UTF-16 units; the text and both
// pieces of evidence are told.
TEST_F(RefiTest, NamesContradictingTheWordEndsAreTold)
{
    const std::string selections = selectionXml(0, 3, 5, " name=\"b\"") + selectionXml(1, 6, 8, " name=\"d\"")
                                   + selectionXml(2, 9, 11, " name=\"f\"");
    RefiProjectLoader& loader =
        loadBytes(package(codeBook() + "<Sources>" + textSourceXml(0, "T", "internal://t.txt", selections) + "</Sources>",
                          {{"sources/t.txt", "\xF0\x9F\x98\x80 ab cd ef gh"}}),
                  "p.qdpx");
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    EXPECT_EQ(codedTextsByCode(loader.getProject()),
              (std::map<std::wstring, std::wstring>{{L"c0", L"b"}, {L"c1", L"d"}, {L"c2", L"f"}}));
    EXPECT_EQ(allWarnings(loader),
              "Text \"T\": the selection names and the selection ends tell different ways of counting; the positions "
              "were read as the names tell, in code points as the standard counts: 3 of 3 selection names match the "
              "text counted so; counted as the standard asks, 3. Counted in UTF-16 code units, 6 of the 6 selection "
              "ends that the two ways place apart fall on the start or end of a word counted so; counted as the "
              "standard asks, 0.\n");
}

// However many texts a package holds, its message has a line for each way
// of counting and each kind of repair, naming the first few texts and
// counting the rest.
TEST_F(RefiTest, TheMessageOfAPackageOfThousandsOfTextsFitsAScreen)
{
    using namespace std::string_literals;
    constexpr int TEXTS = 2000;
    std::string sources;
    std::vector<ZipEntry> files;
    for (int n = 0; n < TEXTS; ++n) {
        const std::string title = "t" + std::to_string(n);
        const std::string file = title + ".txt";
        if (n % 10 == 9) {
            // Its file is beside the package, and the user says no.
            qvtest::writeFileBytes(folder.file(file), "words");
            sources += textSourceXml(n, title, "relative://" + file, "");
            continue;
        }
        // Every other text counted in UTF-16 units, its selection named;
        // every eighth with a NUL; every hundredth reaching past its end.
        const bool utf16 = n % 2 == 0;
        const long long end = n % 100 == 1 ? 40 : utf16 ? 6 : 5;
        sources +=
            textSourceXml(n, title, "internal://" + file,
                          selectionXml(n % SELECTIONS, utf16 ? 3 : 2, end, " name=\"wor\"", n));
        files.push_back({"sources/" + file, "\xF0\x9F\x98\x80 wor" + std::string(n % 8 == 3 ? "\0"s : "d"s) + "s"});
    }
    RefiProjectLoader& loader = loadBytes(package(codeBook() + "<Sources>" + sources + "</Sources>", files), "p.qdpx");
    ASSERT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    EXPECT_EQ(DocumentRegistry::getDocuments(loader.getProject()).size(), 1800u);
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string shown = messages.shown[0].utf8_string();
    EXPECT_LE(std::count(shown.begin(), shown.end(), '\n'), 40) << shown;
    EXPECT_LE(shown.size(), 3000u) << shown;
    for (const char* line :
         {"1000 texts (\"t0\", \"t2\", \"t4\", \"t6\", \"t8\", \u2026): the positions in the file were read in "
          "another way than the standard counts, in UTF-16 code units: 1000 of 1000 selection names match the text "
          "counted so; counted as the standard asks, 0.\n",
          "Could not import 200 texts (\"t9\", \"t19\", \"t29\", \"t39\", \"t49\", \u2026).\n",
          "t49.txt\nA file outside the package was not read: \u2026 (+195)\n",
          "20 texts (\"t1\", \"t101\", \"t201\", \"t301\", \"t401\", \u2026): selections reaching outside their "
          "text were cut back to it: 20\n",
          "200 texts (\"t3\", \"t11\", \"t27\", \"t35\", \"t43\", \u2026): 200 NUL characters"})
        EXPECT_TRUE(holds(shown, line)) << line << "\n" << shown;
}
