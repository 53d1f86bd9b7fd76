/*
 * Packs test entries into zip archives in memory, runs the loader on them and prints a loaded
 * project as text. A test normally gives its XML to package, which wraps it and calls makeZip;
 * loadBytes writes the result into the test's folder and loadFile loads it from there. The loaders
 * stay in the fixture until TearDown, which needs them to reach the projects it closes.
 * describeProject works on a project from any source and shares only memoLine with its items.
 */
#include "RefiFixture.h"

#include <sstream>

#include <Poco/Checksum.h>

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "EnglishTexts.h"
#include "utils/StringConversion.h"

namespace {

// Appends the low bytes of the value, lowest first: put(out, 20, 2) adds 0x14 and then 0x00.
// Higher bytes are dropped silently, and a size above 4 would shift a 32-bit unsigned too far.
void put(std::string& out, unsigned value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

// Fills two strings side by side, since the directory must follow the last entry but repeats each
// entry's sizes and checksum. Names go in as given, unchecked, so a test can use duplicates or
// paths with dots.
std::string makeZip(const std::vector<ZipEntry>& entries)
{
    std::string out;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        Poco::Checksum crc(Poco::Checksum::TYPE_CRC32);
        crc.update(entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
        // Taken before the entry's header is appended, because the directory record must point at
        // the start of that header.
        const auto offset = static_cast<unsigned>(out.size());
        const auto size = static_cast<unsigned>(entry.bytes.size());
        const auto nameLength = static_cast<unsigned>(entry.name.size());
        put(out, 0x04034b50, 4);
        put(out, 20, 2);
        put(out, 0, 2);
        put(out, 0, 2); // stored
        put(out, 0, 4); // time and date
        put(out, crc.checksum(), 4);
        put(out, size, 4);
        put(out, size, 4);
        put(out, nameLength, 2);
        put(out, 0, 2);
        out += entry.name;
        out += entry.bytes;
        put(directory, 0x02014b50, 4);
        put(directory, entry.mode ? 0x0314 : 20, 2); // made on Unix when a mode is given
        put(directory, 20, 2);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, 0, 4);
        put(directory, crc.checksum(), 4);
        put(directory, size, 4);
        put(directory, size, 4);
        put(directory, nameLength, 2);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, 0, 2);
        // The mode sits in the upper 16 bits of this field; a mode of 0 leaves the whole field 0.
        put(directory, entry.mode << 16, 4);
        put(directory, offset, 4);
        directory += entry.name;
    }
    // Must be read before the directory is appended, or the end record would point behind it.
    const auto directoryOffset = static_cast<unsigned>(out.size());
    out += directory;
    put(out, 0x06054b50, 4);
    put(out, 0, 2);
    put(out, 0, 2);
    put(out, static_cast<unsigned>(entries.size()), 2);
    put(out, static_cast<unsigned>(entries.size()), 2);
    put(out, static_cast<unsigned>(directory.size()), 4);
    put(out, directoryOffset, 4);
    put(out, 0, 2);
    return out;
}

// The exchange's messages are looked up in the English texts.
void RefiTest::SetUp()
{
    ModelTest::SetUp();
    qvtest::useEnglishTexts();
}

void RefiTest::TearDown()
{
    // The projects are closed while their loaders still exist, and before the base class takes its
    // own state down.
    for (const auto& loader : loaders)
        ProjectRegistry::closeProject(loader->getProject());
    loaders.clear();
    ModelTest::TearDown();
}

// The reference stays valid when later loads grow the vector, because the vector holds pointers. A
// failed load is returned like any other, so the caller checks getErrorMessage.
RefiProjectLoader& RefiTest::loadFile(const std::filesystem::path& path, const RefiLimits& limits)
{
    loaders.push_back(std::make_unique<RefiProjectLoader>(&messages, limits));
    loaders.back()->load(wxString(path.wstring()));
    return *loaders.back();
}

RefiProjectLoader& RefiTest::loadBytes(const std::string& bytes, const std::string& fileName,
                                       const RefiLimits& limits)
{
    qvtest::writeFileBytes(folder.file(fileName), bytes);
    return loadFile(folder.file(fileName), limits);
}

// The body is pasted in unescaped, so the caller provides well-formed XML. The project document
// becomes the first entry.
std::string RefiTest::package(const std::string& projectBody, std::vector<ZipEntry> files,
                              const std::string& documentName)
{
    files.insert(files.begin(),
                 {documentName, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<Project xmlns=\"urn:QDA-XML:project:1.0\" name=\"p\">"
                                    + projectBody + "</Project>\n"});
    return makeZip(files);
}

namespace {

// No memo gives an empty string while an empty memo gives " memo[]", so the two stay distinct in a
// comparison.
std::string memoLine(const Memoable& owner)
{
    if (!owner.hasMemo())
        return "";
    const auto memo = owner.getMemo();
    std::string line = " memo[" + utf8FromWString(memo->getContent()) + "]";
    for (const auto& coding : PassageRegistry::getCodings(memo))
        line += " memo-coding " + utf8FromWString(coding->getCode()->getPath()) + " "
                + std::to_string(coding->getStart()) + "+" + std::to_string(coding->getLength());
    return line;
}

} // namespace

// Items are printed in the order the project and registries return them, so a changed order counts
// as a difference too. Ranges read as start+length: 4+3 covers positions 4 to 6.
std::string describeProject(const Project::Ptr& project)
{
    std::ostringstream out;
    if (project->getAllMemoCode()->hasMemo())
        out << "project" << memoLine(*project->getAllMemoCode()) << "\n";
    for (const auto& code : project->getCodes())
        out << "code " << utf8FromWString(code->getPath()) << " " << utf8FromWString(code->getColourString())
            << memoLine(*code) << "\n";
    for (const auto& text : DocumentRegistry::getDocuments(project)) {
        out << "text " << utf8FromWString(text->getTitle()) << " [" << utf8FromWString(text->getContent()) << "]"
            << memoLine(*text) << "\n";
        for (const auto& styled : getStyledPassages(text))
            out << "  style " << styled->getStyle() << " " << styled->getStart() << "+" << styled->getLength() << "\n";
        for (const auto& coding : PassageRegistry::getCodings(text))
            out << "  coding " << utf8FromWString(coding->getCode()->getPath()) << " " << coding->getStart() << "+"
                << coding->getLength() << "\n";
        for (const auto& comment : PassageRegistry::getComments(text))
            out << "  comment " << comment->getStart() << "+" << comment->getLength() << memoLine(*comment) << "\n";
    }
    for (const auto& group : GroupRegistry::getGroups(project)) {
        out << "group " << utf8FromWString(group->getName()) << memoLine(*group) << ":";
        for (const auto& member : group->getMembers()) {
            // A member that no longer exists locks to null, fails both casts and prints nothing.
            if (const auto text = std::dynamic_pointer_cast<Text>(member.lock()))
                out << " " << utf8FromWString(text->getTitle());
            else if (const auto code = std::dynamic_pointer_cast<Code>(member.lock()))
                out << " code:" << utf8FromWString(code->getPath());
        }
        out << "\n";
    }
    return out.str();
}
