#include "project/RefiProjectLoader.h"

#include <filesystem>
#include <algorithm>
#include <map>
#include <sstream>
#include <optional>
#include <set>
#include <unordered_map>
#include <cwctype>

#include <tinyxml2.h>

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "commands/DocumentCommand.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "data/TextHelpers.h"
#include "data/TextLookup.h"
#include "import/DocxReader.h"
#include "import/ImportLimits.h"
#include "import/ImportedContent.h"
#include "import/TextImporter.h"
#include "project/FileStreams.h"
#include "project/ProjectXmlWriter.h"
#include "project/RefiCountingText.h"
#include "project/RefiGuid.h"
#include "project/RefiLosses.h"
#include "project/RefiPackage.h"
#include "project/RefiPlainText.h"
#include "project/RefiText.h"
#include "project/RefiUserMessages.h"
#include "project/XmlDocument.h"
#include "project/XmlNamespaces.h"
#include "utils/StringConversion.h"

namespace fs = std::filesystem;

namespace {

// The largest project document or source file read; far beyond any real one.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 30;

constexpr char INTERNAL_PREFIX[] = "internal://";
constexpr char RELATIVE_PREFIX[] = "relative://";
constexpr char ABSOLUTE_PREFIX[] = "absolute://";

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool isZip(const std::string& bytes)
{
    return bytes.compare(0, 4, "PK\x03\x04") == 0 || bytes.compare(0, 4, "PK\x05\x06") == 0;
}

// Child elements of one name in the document's namespace, in document order.
template <typename Visit>
void forEachChild(XmlElement parent, const std::string& ns, std::string_view name, Visit visit)
{
    for (XmlElement child = parent.getFirstChildElement(); child; child = child.getNextSiblingElement()) {
        if (child.hasName(ns, name))
            visit(child);
    }
}

XmlElement firstChild(XmlElement parent, const std::string& ns, std::string_view name)
{
    for (XmlElement child = parent.getFirstChildElement(); child; child = child.getNextSiblingElement()) {
        if (child.hasName(ns, name))
            return child;
    }
    return {};
}

// Containers that the schemas require to hold at least one element; other
// programs write them empty (an empty "Sets" of a code book, say).
constexpr std::string_view NON_EMPTY_CONTAINERS[] = {"Sets", "Codes", "Sources", "Notes", "Users",
                                                    "Variables", "Cases", "Links", "Graphs"};

// The document without the empty containers, or nothing when it had none or
// is not well-formed.
std::optional<std::string> withoutEmptyContainers(const std::string& bytes)
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS)
        return std::nullopt;
    bool removed = false;
    std::vector<tinyxml2::XMLElement*> pending{document.RootElement()};
    while (!pending.empty()) {
        tinyxml2::XMLElement* element = pending.back();
        pending.pop_back();
        if (!element)
            continue;
        for (tinyxml2::XMLElement* child = element->FirstChildElement(); child;) {
            tinyxml2::XMLElement* next = child->NextSiblingElement();
            std::string_view name = child->Name();
            if (const auto colon = name.find(':'); colon != std::string_view::npos)
                name.remove_prefix(colon + 1);
            bool empty = !child->FirstChildElement();
            bool container = false;
            for (const std::string_view candidate : NON_EMPTY_CONTAINERS)
                container = container || name == candidate;
            if (container && empty) {
                element->DeleteChild(child);
                removed = true;
            } else {
                pending.push_back(child);
            }
            child = next;
        }
    }
    if (!removed)
        return std::nullopt;
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

// Messages may quote entry names or bytes from the file that are no UTF-8.
wxString lenientText(const std::string& bytes)
{
    return wxFromWString(wstringFromUtf8Lenient(bytes));
}

std::wstring textOf(XmlElement element)
{
    return element.getWideText();
}

} // namespace

namespace {

// One piece of an item's memo: a Description, or a note whose selections code
// its text. An item with several gets them one after the other.
struct MemoPart {
    // A line in front of the text (a stand-alone note's name).
    std::wstring heading;
    // As the file holds it.
    std::wstring text;
    XmlElement note;
    // The note's Word file, whose styles the memo takes where it holds the
    // same characters.
    std::optional<ImportedContent> rich;
};

struct RefiLoadState {
    RefiUserMessages* messages = nullptr;
    RefiLimits limits;
    std::optional<RefiPackage> package;
    fs::path packageFolder;
    XmlDocument document;
    std::string ns;

    std::map<std::string, Code::Ptr> codesByGuid;
    std::map<std::string, Text::Ptr> textsByGuid;
    std::map<std::string, Text::Ptr> textsByNoteGuid;
    std::map<std::string, Code::Ptr> codesByNoteGuid;
    std::map<std::string, Range> rangesByNoteGuid;
    std::map<std::string, XmlElement> notesByGuid;
    // The Description of the selection that refers to the note, until the
    // note's comment takes it.
    std::map<std::string, std::wstring> descriptionsByNoteGuid;
    // GUIDs that more than one code, or more than one text, has.
    std::set<std::string> sharedCodeGuids;
    std::set<std::string> sharedTextGuids;
    // The memos of codes, texts, groups and the project, made once every
    // piece of them is read, so that no piece replaces another.
    std::vector<std::pair<Memoable::Ptr, std::vector<MemoPart>>> memoParts;
    std::map<const Memoable*, std::size_t> memoPartsOf;
    RefiLosses losses;
    // How the texts' positions were counted and their bytes read.
    RefiCountingReport counting;
    std::vector<std::wstring> textsNotImported;
    // Written by this program, which counts as the standard does.
    bool ownPackage = false;
    // Why a bound refused the package, in the user's language.
    std::wstring boundMessage;

    // The characters of the texts made so far, held to the bound of all.
    std::size_t characters = 0;

    // Counts of what was left out, for one warning line each.
    int droppedRanges = 0;
    int unresolvedCodes = 0;
    int mergedCodings = 0;
    int codingsOfBlanksMoved = 0;
    int codingsOfBlanksDropped = 0;
    // The codings read, registered together once every selection is read: one
    // by one, each would be sorted into its document's list on its own.
    PassageRegistry::Codings codings;
    int notesWithoutContent = 0;
    int notesInProjectMemo = 0;
    int sourcesNotText = 0;
    int codingsOfSourcesNotText = 0;
    std::vector<std::wstring> refusedFiles;
    std::vector<std::wstring> hiddenFiles;
    // The files outside the package that the user agreed to have read.
    std::set<fs::path> allowedFiles;
    bool bareSourcePaths = false;
};

} // namespace

struct RefiProjectLoader::Impl : RefiLoadState {};

RefiProjectLoader::RefiProjectLoader(RefiUserMessages* messages, const RefiLimits& limits)
    : ProjectLoader(ProjectRegistry::createProject())
    , m_impl(std::make_unique<Impl>())
{
    m_impl->messages = messages;
    m_impl->limits = limits;
}

RefiProjectLoader::~RefiProjectLoader() = default;

namespace {

// Runs a step that reads the text of that title (a source's, a note's, a
// memo's owner's); a text beyond the bound refuses the package, naming it.
template <class Step>
auto namingLongText(const std::wstring& title, Step step) -> decltype(step())
{
    try {
        return step();
    } catch (const RefiTextTooLong& tooLong) {
        const std::wstring bound =
            refiTextFilled(RefiMessage::TEXT_BEYOND_BOUND, {quotedName(title), std::to_wstring(tooLong.bound())});
        throw std::length_error(utf8FromWString(refiText(RefiMessage::PACKAGE_BEYOND_BOUND, bound)));
    }
}

// Everything one load works with; keeps the steps free functions of the file.
class RefiReader {
public:
    RefiReader(RefiLoadState& impl, const Project::Ptr& project, std::vector<std::wstring>& lines)
        : d(impl)
        , project(project)
        , lines(lines)
    {
    }

    void loadCodes(XmlElement codeBook);
    void loadTexts(XmlElement sources);
    void countSourcesNotText(XmlElement sources);
    // Keeps every note by its GUID, so a text that refers to one can see
    // whether it marks a range.
    void indexNotes(XmlElement notes);
    // The project's own Description and notes, in front of the notes that
    // belong to nothing.
    void loadProjectMemo(XmlElement project);
    void loadNotes(XmlElement notes);
    void loadGroups(XmlElement sets);
    // Gives every item the memo of its pieces.
    void makeMemos();
    void convertTimestamps();
    // Asks once about every file outside the package that the sources and
    // notes name, before any is read.
    void askForExternalFiles(XmlElement root);

private:
    std::optional<std::string> readSourcePath(const std::string& value);
    // findings tell how the plain-text file's bytes were read.
    std::optional<std::wstring> readPlainText(XmlElement source, PlainTextFindings& findings);
    // The note's plain text, which its positions count, else the text of its
    // Word file, which also gives its styles; each named by the note or
    // found by its GUID.
    struct NoteContent {
        std::wstring text;
        std::optional<ImportedContent> rich;
    };
    std::optional<NoteContent> readNoteContent(XmlElement note, PlainTextFindings& findings);
    std::optional<ImportedContent> readRichText(XmlElement source);
    Range selectionRange(XmlElement selection, const RefiPlainText& text, RefiCounting counting);
    RefiCounting countingFor(XmlElement owner, const RefiPlainText& text, const std::wstring& title);
    void addCodings(XmlElement selection, const Range& range, const Document::Ptr& document);
    // A comment on the range, without a memo yet.
    Comment::Ptr addComment(const Text::Ptr& text, const Range& range);
    // The text with its positions mapped, counted against the bound of all
    // texts; throws std::length_error past a bound.
    RefiPlainText mapText(const std::wstring& fileText);
    Memo::Ptr makeMemo(const Memoable::Ptr& owner, const RefiPlainText& text);
    void setDescription(XmlElement element, const Memoable::Ptr& owner);
    void codeNote(XmlElement note, const Document::Ptr& memo, const RefiPlainText& text, int offset = 0);
    void addMemoPart(const Memoable::Ptr& owner, MemoPart part);
    // The owner's memo of the pieces, one after the other, each note's
    // codings on its piece.
    Memo::Ptr buildMemo(const Memoable::Ptr& owner, const std::vector<MemoPart>& parts);
    // The note's first selection that codes nothing, which marks the range
    // of a comment in a text rather than a passage of the note; or null.
    XmlElement rangeSelection(XmlElement note) const;

    RefiLoadState& d;
    Project::Ptr project;
    std::vector<std::wstring>& lines;
};

void RefiReader::loadCodes(XmlElement codeBook)
{
    XmlElement codes = firstChild(codeBook, d.ns, "Codes");
    if (!codes)
        return;
    // Depth first without recursion: the file sets the depth.
    std::vector<std::pair<XmlElement, Code::Ptr>> pending;
    const auto pushChildren = [&](XmlElement parent, const Code::Ptr& code) {
        std::vector<XmlElement> children;
        for (XmlElement child = parent.getFirstChildElement(); child; child = child.getNextSiblingElement())
            children.push_back(child);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.emplace_back(*it, code);
    };
    // Counted before the first is made: a file beyond the bound is refused
    // without the time and memory of building and dropping its codes.
    std::size_t codeElements = 0;
    for (std::vector<XmlElement> counting{codes}; !counting.empty();) {
        const XmlElement element = counting.back();
        counting.pop_back();
        for (XmlElement child = element.getFirstChildElement(); child; child = child.getNextSiblingElement()) {
            if (!child.hasName(d.ns, "Code"))
                continue;
            if (++codeElements > d.limits.maxCodes)
                throw std::length_error("The file holds more than " + std::to_string(d.limits.maxCodes)
                                        + " codes. No real code system comes near; the file was not read.");
            counting.push_back(child);
        }
    }
    pushChildren(codes, project->getRootCode());
    while (!pending.empty()) {
        auto [element, parent] = pending.back();
        pending.pop_back();
        if (element.hasName(d.ns, "Description")) {
            if (parent != project->getRootCode())
                setDescription(element, parent);
        } else if (element.hasName(d.ns, "NoteRef")) {
            d.codesByNoteGuid.emplace(normaliseGuid(element.getAttribute("targetGUID")), parent);
        } else if (element.hasName(d.ns, "Code")) {
            CodeRegistry::createCode(parent, element.getWideAttribute("name"), -1, false);
            Code::Ptr code = CodeRegistry::getLastCode();
            const std::string colour = element.getAttribute("color");
            if (!colour.empty())
                code->setColourFromString(colour);
            if (colour.empty() || !code->getColour().isOk())
                code->setColour(DEFAULT_CODE_COLOUR);
            const std::string guid = normaliseGuid(element.getAttribute("guid"));
            if (const auto [first, added] = d.codesByGuid.emplace(guid, code); !added) {
                d.sharedCodeGuids.insert(guid);
                d.losses.codes.names.emplace_back(code->getName(), first->second->getName());
            }
            pushChildren(element, code);
        }
    }
}

// True when a step of the path is a hidden file or folder (its name starts
// with a dot, as ".ssh" or ".env"); "." and ".." are no names.
bool hasHiddenStep(const fs::path& path)
{
    for (const fs::path& step : path) {
        const std::string name = step.string();
        if (name.size() > 1 && name[0] == '.' && name != "..")
            return true;
    }
    return false;
}

// A file outside the package that a source path names: where it is, and
// whether a step to it is hidden, as written or where a link leads.
struct ExternalFile {
    fs::path path;
    bool hidden = false;
};

// The file a "relative://" or "absolute://" path names, whether or not it
// exists; nothing for paths inside the package and other forms.
std::optional<ExternalFile> externalFile(const std::string& value, const fs::path& packageFolder)
{
    const fs::path folder = fs::weakly_canonical(packageFolder.empty() ? fs::current_path() : packageFolder);
    ExternalFile file;
    if (startsWith(value, RELATIVE_PREFIX)) {
        const fs::path written = fs::u8path(value.substr(sizeof RELATIVE_PREFIX - 1));
        file.path = fs::weakly_canonical(folder / written);
        file.hidden = hasHiddenStep(written);
    } else if (startsWith(value, ABSOLUTE_PREFIX)) {
        file.path = fs::weakly_canonical(fs::u8path(value.substr(sizeof ABSOLUTE_PREFIX - 1)));
    } else {
        return std::nullopt;
    }
    // Seen from the package's folder, so a package kept inside a hidden
    // folder may still name the files beside it.
    file.hidden = file.hidden || hasHiddenStep(file.path.lexically_relative(folder));
    return file;
}

void RefiReader::askForExternalFiles(XmlElement root)
{
    std::vector<std::wstring> asked;
    std::vector<fs::path> paths;
    const auto collect = [&](XmlElement owner) {
        for (const char* attribute : {"plainTextPath", "richTextPath"}) {
            const std::string value = owner.getAttribute(attribute);
            // Rich texts are read from Word files only.
            const bool rich = attribute[0] == 'r';
            if (rich && (value.size() < 5 || looseEntryName(value.substr(value.size() - 5)) != ".docx"))
                continue;
            const std::optional<ExternalFile> file = externalFile(value, d.packageFolder);
            std::error_code error;
            if (!file || !fs::is_regular_file(file->path, error))
                continue;
            std::vector<std::wstring>& list = file->hidden ? d.hiddenFiles : asked;
            if (std::find(list.begin(), list.end(), file->path.wstring()) != list.end())
                continue;
            list.push_back(file->path.wstring());
            if (!file->hidden)
                paths.push_back(file->path);
        }
    };
    if (XmlElement sources = firstChild(root, d.ns, "Sources"))
        forEachChild(sources, d.ns, "TextSource", collect);
    if (XmlElement notes = firstChild(root, d.ns, "Notes"))
        forEachChild(notes, d.ns, "Note", collect);
    if (asked.empty())
        return;
    if (d.messages && d.messages->allowExternalFiles(asked))
        d.allowedFiles.insert(paths.begin(), paths.end());
    else
        d.refusedFiles = asked;
}

std::optional<std::string> RefiReader::readSourcePath(const std::string& value)
{
    const bool internal = startsWith(value, INTERNAL_PREFIX);
    // Some programs write the bare name of a file inside the package.
    const bool bare = !value.empty() && value.find("://") == std::string::npos;
    if (internal || bare) {
        const std::string rest = internal ? value.substr(sizeof INTERNAL_PREFIX - 1) : value;
        if (!d.package || !isSafeEntryName(rest))
            return std::nullopt;
        for (const std::string& name : {"sources/" + rest, rest}) {
            if (const std::string* bytes = d.package->findLoosely(name)) {
                d.bareSourcePaths = d.bareSourcePaths || bare;
                return *bytes;
            }
        }
        return std::nullopt;
    }
    // Only what the user agreed to, asked before the first source was read;
    // a hidden file never.
    const std::optional<ExternalFile> file = externalFile(value, d.packageFolder);
    if (!file || file->hidden || !d.allowedFiles.count(file->path))
        return std::nullopt;
    try {
        return readFileBytes(wxString(file->path.wstring()), MAX_FILE_BYTES);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::wstring> RefiReader::readPlainText(XmlElement source, PlainTextFindings& findings)
{
    // The positions count the plain text, so it is preferred to the rich one.
    if (auto bytes = readSourcePath(source.getAttribute("plainTextPath")))
        return wideFromExchangedBytes(*bytes, d.limits.maxTextCharacters, &findings);
    bool found = false;
    std::wstring content;
    forEachChild(source, d.ns, "PlainTextContent", [&](XmlElement element) {
        if (!found) {
            content = textOf(element);
            found = !content.empty();
        }
    });
    if (found)
        return content;
    return std::nullopt;
}

// The content of a Word file's bytes, or nothing when they are no Word file.
std::optional<ImportedContent> wordContent(const std::string& bytes)
{
    try {
        std::istringstream package(bytes);
        return readImportedContent(qv::docx::readDocx(package));
    } catch (const qv::import::LimitError&) {
        throw; // the whole file is refused, naming the bound
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The rich text's characters as a plain text with one LF per paragraph.
std::wstring plainOf(const ImportedContent& rich)
{
    std::wstring text = rich.content;
    std::replace(text.begin(), text.end(), PARAGRAPH_SEPARATOR_CHAR, L'\n');
    return text;
}

std::optional<ImportedContent> RefiReader::readRichText(XmlElement source)
{
    const std::string path = source.getAttribute("richTextPath");
    if (path.size() < 5 || looseEntryName(path.substr(path.size() - 5)) != ".docx")
        return std::nullopt;
    const std::optional<std::string> bytes = readSourcePath(path);
    try {
        return bytes ? wordContent(*bytes) : std::nullopt;
    } catch (const qv::import::LimitError& bound) {
        // The package is refused; its message names the Word file and the bound.
        std::wstring text = wstringFromWx(PreferenceManager::texts().getString("IMPORT_BEYOND_BOUND"));
        const std::wstring file = wstringFromUtf8Lenient(path.substr(path.find("://") == std::string::npos
                                                                         ? 0
                                                                         : path.find("://") + 3));
        if (const auto at = text.find(L"%ls"); at != std::wstring::npos)
            text.replace(at, 3, file);
        if (const auto at = text.find(L"%s"); at != std::wstring::npos)
            text.replace(at, 2, qv::import::limitText(bound));
        d.boundMessage = std::move(text);
        throw;
    }
}

// True when the rich text holds the same characters as the plain text, so its
// styles fit the plain text's positions. The rich reader drops a last empty
// paragraph.
bool sameText(const std::wstring& rich, const std::wstring& plain)
{
    std::wstring_view trimmed = plain;
    while (!trimmed.empty() && trimmed.back() == PARAGRAPH_SEPARATOR_CHAR)
        trimmed.remove_suffix(1);
    std::wstring_view other = rich;
    while (!other.empty() && other.back() == PARAGRAPH_SEPARATOR_CHAR)
        other.remove_suffix(1);
    return trimmed == other;
}

std::optional<RefiReader::NoteContent> RefiReader::readNoteContent(XmlElement note, PlainTextFindings& findings)
{
    const std::string guid = note.getAttribute("guid");
    const auto byGuid = [&](const char* extension) -> const std::string* {
        for (const std::string& name : {guid, normaliseGuid(guid)}) {
            if (!d.package || !isSafeEntryName(name))
                continue;
            if (const std::string* bytes = d.package->findLoosely("sources/" + name + extension))
                return bytes;
        }
        return nullptr;
    };
    std::optional<std::wstring> plain = readPlainText(note, findings);
    if (!plain)
        if (const std::string* bytes = byGuid(".txt"))
            plain = wideFromExchangedBytes(*bytes, d.limits.maxTextCharacters, &findings);
    std::optional<ImportedContent> rich = readRichText(note);
    if (!rich) {
        if (const std::string* bytes = byGuid(".docx"))
            rich = wordContent(*bytes);
    }
    if (!plain && rich)
        plain = plainOf(*rich);
    if (!plain)
        return std::nullopt;
    return NoteContent{std::move(*plain), std::move(rich)};
}

RefiCounting RefiReader::countingFor(XmlElement owner, const RefiPlainText& text, const std::wstring& title)
{
    std::vector<RefiSelectionEnds> selections;
    forEachChild(owner, d.ns, "PlainTextSelection", [&](XmlElement selection) {
        try {
            selections.push_back({selection.getIntAttribute("startPosition"), selection.getIntAttribute("endPosition"),
                                  selection.getWideAttribute("name")});
        } catch (const XmlError&) {
        }
    });
    const RefiCountingChoice choice = text.chooseCounting(selections, d.ownPackage);
    d.counting.add(choice, title);
    return choice.counting;
}

Range RefiReader::selectionRange(XmlElement selection, const RefiPlainText& text, RefiCounting counting)
{
    try {
        int start = text.toContent(selection.getIntAttribute("startPosition"), counting);
        int end = text.toContent(selection.getIntAttribute("endPosition"), counting);
        if (end < start)
            std::swap(start, end);
        if (end > start)
            return Range(start, end - start);
    } catch (const XmlError&) {
    }
    ++d.droppedRanges;
    return Range(0, 0);
}

void RefiReader::addCodings(XmlElement selection, const Range& range, const Document::Ptr& document)
{
    forEachChild(selection, d.ns, "Coding", [&](XmlElement coding) {
        XmlElement ref = firstChild(coding, d.ns, "CodeRef");
        const std::string guid = ref ? normaliseGuid(ref.getAttribute("targetGUID")) : std::string();
        const auto code = ref ? d.codesByGuid.find(guid) : d.codesByGuid.end();
        if (code == d.codesByGuid.end()) {
            ++d.unresolvedCodes;
            return;
        }
        if (d.sharedCodeGuids.count(guid))
            ++d.losses.codes.references;
        auto passage = PassageRegistry::createCoding(document, range, code->second);
        const bool blank = passage->isWhitespace();
        passage->trim();
        passage->ensureNonEmpty();
        // A coding of white space moves onto the next character; in a text of
        // nothing but white space it has none to move to, and a coding of
        // nothing is no coding.
        if (passage->getLength() == 0) {
            ++d.codingsOfBlanksDropped;
            return;
        }
        d.codingsOfBlanksMoved += blank ? 1 : 0;
        d.codings.push_back(std::move(passage));
    });
}

Comment::Ptr RefiReader::addComment(const Text::Ptr& text, const Range& range)
{
    auto comment = PassageRegistry::createComment(text, range, DocumentRegistry::getNullMemo());
    comment->trim();
    comment->ensureNonEmpty();
    PassageRegistry::addComment(comment, false);
    return comment;
}

RefiPlainText RefiReader::mapText(const std::wstring& fileText)
{
    if (fileText.size() > d.limits.maxTextCharacters)
        refuseLongText(d.limits.maxTextCharacters);
    d.characters += fileText.size();
    if (d.characters > d.limits.maxAllCharacters)
        throw std::length_error("The texts of the file hold more than " + std::to_string(d.limits.maxAllCharacters)
                                + " characters.");
    return RefiPlainText(fileText);
}

Memo::Ptr RefiReader::makeMemo(const Memoable::Ptr& owner, const RefiPlainText& text)
{
    Memo::Ptr memo = DocumentRegistry::createMemoFromContent(owner, text.getContent(), text.getParagraphStarts());
    DocumentRegistry::addDocument(memo, -1, project, false);
    owner->setMemo(memo);
    return memo;
}

void RefiReader::setDescription(XmlElement element, const Memoable::Ptr& owner)
{
    addMemoPart(owner, {L"", textOf(element), {}, {}});
}

void RefiReader::addMemoPart(const Memoable::Ptr& owner, MemoPart part)
{
    const auto [at, added] = d.memoPartsOf.emplace(owner.get(), d.memoParts.size());
    if (added)
        d.memoParts.emplace_back(owner, std::vector<MemoPart>{});
    d.memoParts[at->second].second.push_back(std::move(part));
}

void RefiReader::makeMemos()
{
    for (const auto& [owner, parts] : d.memoParts)
        buildMemo(owner, parts);
    d.memoParts.clear();
    d.memoPartsOf.clear();
}

bool isBlank(const std::wstring& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](wchar_t c) { return std::iswspace(c) || c == PARAGRAPH_SEPARATOR_CHAR; });
}

// The parts end in no line end, so no CR of one joins the LF of the next into
// one paragraph break.
std::wstring withoutTrailingLineEnds(std::wstring text)
{
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n'))
        text.pop_back();
    return text;
}

// True when two pieces say the same, but for the line ends after them: a
// memo that this program and others write both as Description and as note.
bool sameMemoText(const RefiPlainText& one, const RefiPlainText& other)
{
    const auto trimmed = [](const std::wstring& content) {
        std::wstring_view text = content;
        while (!text.empty() && (text.back() == PARAGRAPH_SEPARATOR_CHAR || std::iswspace(text.back())))
            text.remove_suffix(1);
        return text;
    };
    return trimmed(one.getContent()) == trimmed(other.getContent());
}

Memo::Ptr RefiReader::buildMemo(const Memoable::Ptr& owner, const std::vector<MemoPart>& parts)
{
    std::vector<RefiPlainText> texts;
    texts.reserve(parts.size());
    for (const MemoPart& part : parts) {
        const std::wstring name = part.note ? part.note.getWideAttribute("name") : owner->getName();
        texts.push_back(namingLongText(name, [&] { return mapText(part.text); }));
    }
    // A Description that repeats a note of the item is one memo written
    // twice; an empty piece adds nothing beside others.
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        bool repeated = false;
        for (std::size_t j = 0; j < parts.size() && !parts[i].note; ++j)
            repeated = repeated || (parts[j].note && sameMemoText(texts[i], texts[j]));
        if (!repeated && (parts.size() == 1 || !parts[i].heading.empty() || !isBlank(parts[i].text)))
            kept.push_back(i);
    }
    if (kept.empty())
        kept.push_back(parts.size() - 1);
    if (kept.size() == 1 && parts[kept[0]].heading.empty()) {
        const std::size_t only = kept[0];
        Memo::Ptr memo = makeMemo(owner, texts[only]);
        if (const auto& rich = parts[only].rich; rich && sameText(rich->content, texts[only].getContent()))
            memo->setStyleMap(rich->styles);
        if (parts[only].note)
            codeNote(parts[only].note, memo, texts[only]);
        return memo;
    }
    // Each piece's offset is the sum of the lengths of what stands before it.
    std::wstring joined;
    int length = 0;
    const auto append = [&](const std::wstring& piece) {
        joined += piece;
        length += static_cast<int>(RefiPlainText(piece).getContent().size());
    };
    std::vector<int> offsets(parts.size(), 0);
    for (const std::size_t i : kept) {
        if (!joined.empty())
            append(L"\n\n");
        if (const std::wstring heading = withoutTrailingLineEnds(parts[i].heading); !heading.empty()) {
            append(heading);
            append(L"\n");
        }
        offsets[i] = length;
        append(withoutTrailingLineEnds(parts[i].text));
    }
    // Pieces within the bound may pass it together.
    Memo::Ptr memo = makeMemo(owner, namingLongText(owner->getName(), [&] { return mapText(joined); }));
    for (const std::size_t i : kept) {
        if (parts[i].note)
            codeNote(parts[i].note, memo, texts[i], offsets[i]);
    }
    return memo;
}

XmlElement RefiReader::rangeSelection(XmlElement note) const
{
    for (XmlElement child = note.getFirstChildElement(); child; child = child.getNextSiblingElement()) {
        if (child.hasName(d.ns, "PlainTextSelection") && !firstChild(child, d.ns, "Coding"))
            return child;
    }
    return {};
}

void RefiReader::loadTexts(XmlElement sources)
{
    forEachChild(sources, d.ns, "TextSource", [&](XmlElement source) {
        std::wstring title = source.getWideAttribute("name");
        if (title.empty()) {
            std::string path = source.getAttribute("plainTextPath");
            if (path.empty())
                path = source.getAttribute("richTextPath");
            if (const auto scheme = path.find("://"); scheme != std::string::npos)
                path.erase(0, scheme + 3);
            title = fs::u8path(path).stem().wstring();
            if (title.empty())
                title = L"Text";
        }
        // The positions count the plain text, so it gives the content; the
        // rich text gives the styles where it holds the same characters, and
        // the content where there is no plain text.
        PlainTextFindings found;
        std::optional<std::wstring> fileText = namingLongText(title, [&] { return readPlainText(source, found); });
        std::optional<ImportedContent> rich = readRichText(source);
        if (!fileText && rich)
            fileText = plainOf(*rich);
        if (!fileText) {
            d.textsNotImported.push_back(title);
            return;
        }
        d.counting.addFindings(found, title);
        const RefiPlainText plain = namingLongText(title, [&] { return mapText(*fileText); });
        auto text = DocumentRegistry::createText(title, plain.getContent(), plain.getParagraphStarts(),
                                                 DocumentRegistry::getNullMemo(), project);
        if (rich && sameText(rich->content, plain.getContent()))
            text->setStyleMap(rich->styles);
        DocumentRegistry::addDocument(text, -1, project, false);
        if (text->getTitle() != title)
            d.losses.renamedTexts.emplace_back(title, text->getTitle());
        const std::string guid = normaliseGuid(source.getAttribute("guid"));
        if (const auto [first, added] = d.textsByGuid.emplace(guid, text); !added) {
            d.sharedTextGuids.insert(guid);
            d.losses.texts.names.emplace_back(text->getTitle(), first->second->getTitle());
        }
        const RefiCounting counting = countingFor(source, plain, title);
        for (XmlElement child = source.getFirstChildElement(); child; child = child.getNextSiblingElement()) {
            if (child.hasName(d.ns, "Description")) {
                setDescription(child, text);
            } else if (child.hasName(d.ns, "NoteRef")) {
                const std::string note = normaliseGuid(child.getAttribute("targetGUID"));
                if (!d.textsByNoteGuid.emplace(note, text).second)
                    continue;
                // A note that marks a range of the text without coding it is
                // a comment on that range, as some programs write annotations.
                const auto found = d.notesByGuid.find(note);
                const XmlElement mark = found == d.notesByGuid.end() ? XmlElement() : rangeSelection(found->second);
                if (mark) {
                    if (const Range range = selectionRange(mark, plain, counting); range.getLength() > 0)
                        d.rangesByNoteGuid.emplace(note, range);
                }
            } else if (child.hasName(d.ns, "PlainTextSelection")) {
                const Range range = selectionRange(child, plain, counting);
                if (range.getLength() == 0)
                    continue;
                if (!child.getFirstChildElement()) {
                    // This program writes a comment without a memo as a
                    // selection of nothing but its range; another program's
                    // such selection holds nothing the project can keep.
                    if (d.ownPackage)
                        addComment(text, range);
                    else
                        ++d.losses.emptySelections;
                    continue;
                }
                // A selection's Description joins the comment its note
                // becomes; the model has no memos of codings.
                const XmlElement description = firstChild(child, d.ns, "Description");
                const std::wstring described = description ? textOf(description) : std::wstring();
                bool describedKept = isBlank(described);
                forEachChild(child, d.ns, "NoteRef", [&](XmlElement ref) {
                    const std::string note = normaliseGuid(ref.getAttribute("targetGUID"));
                    d.textsByNoteGuid.emplace(note, text);
                    d.rangesByNoteGuid.emplace(note, range);
                    if (!describedKept)
                        describedKept = d.descriptionsByNoteGuid.emplace(note, described).second;
                });
                if (!describedKept)
                    ++d.losses.selectionDescriptions;
                addCodings(child, range, text);
            }
        }
    });
}

// The codings of the note's selections on its memo, whose content starts
// with the note's text at offset.
void RefiReader::codeNote(XmlElement note, const Document::Ptr& memo, const RefiPlainText& text, int offset)
{
    bool codes = false;
    forEachChild(note, d.ns, "PlainTextSelection",
                 [&](XmlElement selection) { codes = codes || firstChild(selection, d.ns, "Coding"); });
    if (!codes)
        return;
    const RefiCounting counting = countingFor(note, text, note.getWideAttribute("name"));
    forEachChild(note, d.ns, "PlainTextSelection", [&](XmlElement selection) {
        // One that codes nothing marks a range in a text, not in the note.
        if (!firstChild(selection, d.ns, "Coding"))
            return;
        const Range range = selectionRange(selection, text, counting);
        // Held to the memo, whose content may end before the note's did.
        const int start = range.getStart() + offset;
        const int end = std::min(range.getEnd() + offset, memo->getLength());
        if (range.getLength() > 0 && end > start)
            addCodings(selection, Range(start, end - start), memo);
    });
}

// Sources the model cannot hold: their codings have no place either. Their
// notes are kept with the notes that belong to nothing.
void RefiReader::countSourcesNotText(XmlElement sources)
{
    for (XmlElement source = sources.getFirstChildElement(); source; source = source.getNextSiblingElement()) {
        bool other = false;
        for (const std::string_view kind : {"PDFSource", "PictureSource", "AudioSource", "VideoSource"})
            other = other || source.hasName(d.ns, kind);
        if (!other)
            continue;
        ++d.sourcesNotText;
        // Codings stand in selections, transcripts and their selections;
        // walked without recursion, as the file sets the depth.
        std::vector<XmlElement> pending{source};
        while (!pending.empty()) {
            const XmlElement element = pending.back();
            pending.pop_back();
            for (XmlElement child = element.getFirstChildElement(); child; child = child.getNextSiblingElement()) {
                if (child.hasName(d.ns, "Coding"))
                    ++d.codingsOfSourcesNotText;
                else
                    pending.push_back(child);
            }
        }
    }
}

void RefiReader::indexNotes(XmlElement notes)
{
    forEachChild(notes, d.ns, "Note", [&](XmlElement note) {
        d.notesByGuid.emplace(normaliseGuid(note.getAttribute("guid")), note);
    });
}

void RefiReader::loadProjectMemo(XmlElement root)
{
    const Code::Ptr memoCode = project->getAllMemoCode();
    for (XmlElement child = root.getFirstChildElement(); child; child = child.getNextSiblingElement()) {
        if (child.hasName(d.ns, "Description") && !isBlank(textOf(child)))
            setDescription(child, memoCode);
        else if (child.hasName(d.ns, "NoteRef"))
            d.codesByNoteGuid.emplace(normaliseGuid(child.getAttribute("targetGUID")), memoCode);
    }
}

void RefiReader::loadNotes(XmlElement notes)
{
    forEachChild(notes, d.ns, "Note", [&](XmlElement note) {
        const std::string guid = normaliseGuid(note.getAttribute("guid"));
        const auto code = d.codesByNoteGuid.find(guid);
        const auto text = d.textsByNoteGuid.find(guid);
        if (const XmlElement description = firstChild(note, d.ns, "Description"))
            d.losses.noteDescriptions += isBlank(textOf(description)) ? 0 : 1;
        PlainTextFindings found;
        const std::optional<NoteContent> content =
            namingLongText(note.getWideAttribute("name"), [&] { return readNoteContent(note, found); });
        if (!content) {
            ++d.notesWithoutContent;
            return;
        }
        d.counting.addFindings(found, note.getWideAttribute("name"));
        if (code == d.codesByNoteGuid.end() && text == d.textsByNoteGuid.end()) {
            // Notes that nothing read refers to (journals, the project's own
            // notes, notes of sources left out) go into the project memo,
            // each under its name, so that their text is not lost; a range
            // such a note marks names no text to put a comment on.
            if (rangeSelection(note))
                ++d.losses.noteRanges;
            addMemoPart(project->getAllMemoCode(), {note.getWideAttribute("name"), content->text, note, {}});
            ++d.notesInProjectMemo;
            return;
        }
        if (code != d.codesByNoteGuid.end()) {
            addMemoPart(code->second, {L"", content->text, note, content->rich});
            return;
        }
        const auto range = d.rangesByNoteGuid.find(guid);
        if (range == d.rangesByNoteGuid.end()) {
            addMemoPart(text->second, {L"", content->text, note, content->rich});
            return;
        }
        std::vector<MemoPart> parts;
        const auto description = d.descriptionsByNoteGuid.find(guid);
        if (description != d.descriptionsByNoteGuid.end()) {
            parts.push_back({L"", description->second, {}, {}});
            d.descriptionsByNoteGuid.erase(description);
        }
        parts.push_back({L"", content->text, note, content->rich});
        buildMemo(addComment(text->second, range->second), parts);
    });
}

void RefiReader::loadGroups(XmlElement sets)
{
    forEachChild(sets, d.ns, "Set", [&](XmlElement set) {
        auto group = GroupRegistry::createGroup(set.getWideAttribute("name"), project, -1, false);
        for (XmlElement child = set.getFirstChildElement(); child; child = child.getNextSiblingElement()) {
            if (child.hasName(d.ns, "Description")) {
                setDescription(child, group);
            } else if (child.hasName(d.ns, "MemberCode")) {
                const auto code = d.codesByGuid.find(normaliseGuid(child.getAttribute("targetGUID")));
                if (code != d.codesByGuid.end())
                    group->addMember(code->second);
            } else if (child.hasName(d.ns, "MemberSource")) {
                const std::string guid = normaliseGuid(child.getAttribute("targetGUID"));
                const auto text = d.textsByGuid.find(guid);
                if (text != d.textsByGuid.end())
                    group->addMember(text->second);
                if (d.sharedTextGuids.count(guid))
                    ++d.losses.texts.references;
            }
        }
    });
}

// Time stamps travel as their written text; turned back into time marks once
// every coding and comment is in place, so they move along. Each written
// form is asked about once per import.
void RefiReader::convertTimestamps()
{
    auto answers = std::make_shared<DocumentCommand::PatternAnswers>();
    for (const auto& [guid, text] : d.textsByGuid) {
        Command::Ptr convert =
            Command::createConvertTimestampsCommand(text, Range::NONE.getStart(), Range::NONE.getLength());
        if (!convert)
            continue;
        if (auto* conversion = dynamic_cast<DocumentCommand*>(convert.get()))
            conversion->setPatternAnswers(answers);
        CommandStack::execute(std::move(convert));
    }
}

} // namespace

bool RefiProjectLoader::load(const wxString& path)
{
    setNameFromPath(path);
    std::vector<std::wstring> lines;
    if (!readDocument(path, lines) || !placeItems(lines))
        return false;
    tell(lines);
    return true;
}

bool RefiProjectLoader::readDocument(const wxString& path, std::vector<std::wstring>& lines)
{
    Impl& d = *m_impl;
    d.packageFolder = fs::path(path.ToStdWstring()).parent_path();
    XmlLimits documentLimits = d.limits.xml;
    documentLimits.maxElements = std::min(documentLimits.maxElements, d.limits.maxDocumentElements);
    d.document.setLimits(documentLimits);
    // Walked once from the root: the compact tree costs a fraction of the
    // library's in time and memory, which counts for packages of a few MB
    // that unpack to millions of elements.
    d.document.setCompact(true);
    try {
        std::string bytes = readFileBytes(path, MAX_FILE_BYTES);
        if (isZip(bytes)) {
            d.package = RefiPackage::fromBytes(std::move(bytes));
            const std::string name = d.package->projectDocumentName();
            if (name.empty()) {
                errorMessage = wxFromWString(refiText(RefiMessage::NO_PROJECT_DOCUMENT));
                return false;
            }
            if (name != "project.qde")
                lines.push_back(refiText(RefiMessage::PROJECT_DOCUMENT_NAME, wstringFromUtf8Lenient(name)));
            bytes = *d.package->find(name);
        }
        if (!d.document.loadFromMemory(bytes)) {
            const std::string reason = d.document.getErrorMessage();
            // A document beyond a bound is not parsed again for a repair.
            const std::optional<std::string> repaired =
                d.document.passedBound() ? std::nullopt : withoutEmptyContainers(bytes);
            if (!repaired || !d.document.loadFromMemory(*repaired)) {
                errorMessage = lenientText(reason);
                return false;
            }
            lines.push_back(refiText(RefiMessage::EMPTY_CONTAINERS_IGNORED));
        }
    } catch (const std::exception& problem) {
        errorMessage = lenientText(problem.what());
        return false;
    }
    return true;
}

bool RefiProjectLoader::placeItems(std::vector<std::wstring>& lines)
{
    Impl& d = *m_impl;
    const XmlElement root = d.document.getRootElement();
    d.ns = root.getNamespaceUri();
    const bool isProject = root.hasName(REFI_PROJECT_NAMESPACE_1_0, "Project");
    const bool isCodeBook = root.hasName(REFI_CODEBOOK_NAMESPACE_1_0, "CodeBook")
                            || root.hasName(REFI_CODEBOOK_NAMESPACE_0_4, "CodeBook");
    if (!isProject && !isCodeBook) {
        errorMessage = wxFromWString(refiText(RefiMessage::NOT_AN_EXCHANGE_FILE));
        return false;
    }
    try {
        RefiReader reader(d, project, lines);
        if (isProject)
            reader.askForExternalFiles(root);
        reader.loadCodes(isProject ? firstChild(root, d.ns, "CodeBook") : root);
        if (isProject) {
            // This program's packages carry only the time of their export.
            const std::string product = utf8FromWString(wstringFromWx(PRODUCT_LABEL.BeforeLast(L' '))) + " ";
            d.ownPackage = startsWith(root.getAttribute("origin"), product);
            countUnread(root, d.ns, !d.ownPackage, d.losses);
            reader.loadProjectMemo(root);
            const XmlElement notes = firstChild(root, d.ns, "Notes");
            if (notes)
                reader.indexNotes(notes);
            if (XmlElement sources = firstChild(root, d.ns, "Sources")) {
                reader.loadTexts(sources);
                reader.countSourcesNotText(sources);
            }
            if (notes)
                reader.loadNotes(notes);
            // Selections whose note became no comment keep no Description.
            d.losses.selectionDescriptions += static_cast<int>(d.descriptionsByNoteGuid.size());
            if (XmlElement sets = firstChild(root, d.ns, "Sets"))
                reader.loadGroups(sets);
        }
        reader.makeMemos();
        const std::size_t codingsRead = d.codings.size();
        PassageRegistry::addCodings(d.codings);
        d.codings.clear();
        reader.convertTimestamps();
        PassageRegistry::normalizeProject(project);
        // Overlapping and touching codings of one code are one coding here;
        // told, since another program counts them apart.
        std::size_t codingsKept = 0;
        for (const auto& document : DocumentRegistry::getAllDocuments(project))
            codingsKept += PassageRegistry::getCodings(document).size();
        if (codingsKept < codingsRead)
            d.mergedCodings = static_cast<int>(codingsRead - codingsKept);
        // What the program cannot save it does not import: in the own format
        // the project may hold more elements than the file (a paragraph, a
        // style run is one element there), and a save checks them against
        // the bounds of a load.
        const ProjectSaveSize size = ProjectXmlWriter::measureProject(project);
        if (size.elements > d.limits.xml.maxElements || size.characters > d.limits.xml.maxCharacters) {
            ProjectRegistry::removeProject(project);
            errorMessage = size.elements > d.limits.xml.maxElements
                               ? wxFromWString(refiText(RefiMessage::BEYOND_SAVE_BOUND,
                                                        std::to_wstring(d.limits.xml.maxElements)))
                               : wxFromWString(saveBoundMessage(size, d.limits.xml));
            return false;
        }
    } catch (const qv::import::LimitError& bound) {
        // A Word source beyond a bound: named in the user's language.
        d.codings.clear();
        ProjectRegistry::removeProject(project);
        errorMessage = wxFromWString(d.boundMessage.empty() ? qv::import::limitText(bound) : d.boundMessage);
        return false;
    } catch (const std::exception& problem) {
        d.codings.clear();
        ProjectRegistry::removeProject(project);
        errorMessage = lenientText(problem.what());
        return false;
    }
    return true;
}

void RefiProjectLoader::tell(std::vector<std::wstring>& lines)
{
    Impl& d = *m_impl;
    for (std::wstring& line : d.counting.lines())
        lines.push_back(std::move(line));
    if (d.textsNotImported.size() == 1)
        lines.push_back(refiText(RefiMessage::TEXT_NOT_IMPORTED, d.textsNotImported.front()));
    else if (!d.textsNotImported.empty())
        lines.push_back(refiText(RefiMessage::TEXTS_NOT_IMPORTED, refiTexts(d.textsNotImported)));
    if (d.droppedRanges > 0)
        lines.push_back(refiText(RefiMessage::RANGES_DROPPED, std::to_wstring(d.droppedRanges)));
    if (d.unresolvedCodes > 0)
        lines.push_back(refiText(RefiMessage::CODINGS_WITHOUT_CODE, std::to_wstring(d.unresolvedCodes)));
    if (d.mergedCodings > 0)
        lines.push_back(refiText(RefiMessage::CODINGS_MERGED, std::to_wstring(d.mergedCodings)));
    if (d.codingsOfBlanksMoved > 0)
        lines.push_back(refiText(RefiMessage::CODINGS_OF_BLANKS_MOVED, std::to_wstring(d.codingsOfBlanksMoved)));
    if (d.codingsOfBlanksDropped > 0)
        lines.push_back(refiText(RefiMessage::CODINGS_OF_BLANKS_DROPPED, std::to_wstring(d.codingsOfBlanksDropped)));
    if (d.notesWithoutContent > 0)
        lines.push_back(refiText(RefiMessage::NOTES_WITHOUT_CONTENT, std::to_wstring(d.notesWithoutContent)));
    if (d.notesInProjectMemo > 0)
        lines.push_back(refiText(RefiMessage::NOTES_IN_PROJECT_MEMO, std::to_wstring(d.notesInProjectMemo)));
    if (d.sourcesNotText > 0)
        lines.push_back(refiText(RefiMessage::SOURCES_NOT_TEXT, std::to_wstring(d.sourcesNotText)));
    if (d.codingsOfSourcesNotText > 0)
        lines.push_back(
            refiText(RefiMessage::CODINGS_OF_SOURCES_NOT_TEXT, std::to_wstring(d.codingsOfSourcesNotText)));
    if (d.bareSourcePaths)
        lines.push_back(refiText(RefiMessage::BARE_SOURCE_PATHS));
    // The first few files by name and the rest counted, so that thousands
    // of them keep the message on a screen.
    for (const auto& [files, message] : {std::pair(&d.refusedFiles, RefiMessage::EXTERNAL_FILE_REFUSED),
                                         std::pair(&d.hiddenFiles, RefiMessage::HIDDEN_FILE_REFUSED)}) {
        for (std::size_t i = 0; i < files->size() && i < REFI_NAMES_SHOWN; ++i)
            lines.push_back(refiText(message, (*files)[i]));
        if (files->size() > REFI_NAMES_SHOWN)
            lines.push_back(
                refiText(message, L"\u2026 (+" + std::to_wstring(files->size() - REFI_NAMES_SHOWN) + L")"));
    }
    for (std::wstring& line : lossLines(d.losses))
        lines.push_back(std::move(line));
    for (const std::wstring& line : lines)
        addWarning(wxFromWString(line));
    if (d.messages && !warnings.empty()) {
        wxString message = wxFromWString(lookupText(L"IMPORT_FINISHED_WITH_WARNINGS"));
        for (const wxString& line : warnings)
            message += line + "\n";
        d.messages->showMessage(message);
    }
}
