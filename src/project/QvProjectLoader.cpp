#include "project/QvProjectLoader.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <filesystem>
#include <iostream>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <wx/filename.h>

#include "base/Constants.h"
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
#include "data/TextLookup.h"
#include "data/Timestamp.h"
#include "project/XmlDocument.h"
#include "project/XmlNamespaces.h"
#include "utils/StringConversion.h"
#include "utils/HeldLog.h"
#include "utils/StartupTimes.h"

namespace fs = std::filesystem;

namespace {

// ---- The file as plain records, read before anything enters the project.

struct FileCoding {
    Range range;
    std::size_t code = 0; // index into FileProject::codes
};

struct FileDocument {
    // The file holds it: a memo the file lacks is not made, so a project
    // saved unchanged after loading gives the same file.
    bool present = false;
    std::wstring content;
    std::vector<int> paragraphStarts{0};
    std::vector<std::pair<Range, int>> styles;
    std::vector<FileCoding> codings;
    // Names the document in the lines of what was repaired.
    wxString where;
};

struct FileComment {
    Range range;
    // A comment whose content element is empty keeps the null memo.
    bool hasMemo = false;
    FileDocument memo;
};

struct FileMark {
    int position = 0;
    int milliseconds = 0;
};

struct FileText {
    std::wstring title;
    std::wstring mediaPath;
    FileDocument document;
    std::vector<FileMark> marks;
    std::vector<FileComment> comments;
    FileDocument memo;
};

struct FileCode {
    std::wstring name;
    // As written: the toolkit reads it when the code is made, on the thread
    // that owns the toolkit's colour objects.
    std::string colour;
    std::string id;
    std::string parentId; // empty: a top-level code
    int pos = 0;
    FileDocument memo;
};

struct FileMember {
    bool isText = true;
    std::size_t index = 0; // into texts or codes
};

struct FileGroup {
    std::wstring name;
    std::vector<FileMember> members;
    FileDocument memo;
};

struct FileProject {
    std::vector<FileCode> codes;
    std::vector<FileText> texts;
    std::vector<FileGroup> groups;
    FileDocument allMemo;
};

enum class Fit { Inside, CutBack, Beyond };
std::pair<Range, Fit> rangeInDocument(XmlElement element, int documentLength);

wxString inQuotes(const std::wstring& text)
{
    return "\"" + wxFromWString(text) + "\"";
}

// Walks a validated document. Every lookup goes by the file's namespace and
// the local name, so the prefix the file binds does not matter.
class FileReader {
public:
    FileReader(std::string ns, wxString baseFolder, std::vector<wxString>& warnings,
               QvProjectLoader::PassageRepairs& repairs, QvProjectLoader::ContentRepairs& contentRepairs)
        : ns(std::move(ns))
        , baseFolder(std::move(baseFolder))
        , warnings(warnings)
        , repairs(repairs)
        , contentRepairs(contentRepairs)
    {
    }

    void read(XmlElement root, FileProject& file);

private:
    XmlElement child(XmlElement parent, const char* localName) const;
    template <typename Visit>
    void forEachChild(XmlElement parent, const char* localName, Visit visit) const;

    void readResources(XmlElement root);
    void readCodes(XmlElement root, FileProject& file);
    void readTexts(XmlElement root, FileProject& file);
    void readGroups(XmlElement root, FileProject& file);
    void readDocument(XmlElement owner, FileDocument& document, const wxString& where);
    void readMarks(XmlElement element, FileText& text);
    std::optional<Range> passageRange(XmlElement element, int documentLength,
                                      const wxString& where, const char* kind);
    std::wstring resolveResourcePath(const std::wstring& uri) const;

    std::string ns;
    wxString baseFolder;
    std::vector<wxString>& warnings;
    QvProjectLoader::PassageRepairs& repairs;
    QvProjectLoader::ContentRepairs& contentRepairs;
    // The text, code or group whose document is read, for the repairs.
    std::wstring documentOwner;
    std::unordered_map<std::string, std::wstring> resourcePaths;
    std::unordered_map<std::string, std::size_t> codeIndex;
    std::unordered_map<std::string, std::size_t> textIndex;
};

XmlElement FileReader::child(XmlElement parent, const char* localName) const
{
    for (XmlElement e = parent.getFirstChildElement(); e; e = e.getNextSiblingElement())
        if (e.hasName(ns, localName))
            return e;
    return {};
}

template <typename Visit>
void FileReader::forEachChild(XmlElement parent, const char* localName, Visit visit) const
{
    for (XmlElement e = parent.getFirstChildElement(); e; e = e.getNextSiblingElement())
        if (e.hasName(ns, localName))
            visit(e);
}

void FileReader::read(XmlElement root, FileProject& file)
{
    readResources(root);
    // Codes first: texts, memos and groups refer to them.
    readCodes(root, file);
    readTexts(root, file);
    readGroups(root, file);
    if (XmlElement memo = child(child(root, "allMemos"), "memo"))
    {
        documentOwner.clear();
        readDocument(memo, file.allMemo, "the project memo");
    }
}

void FileReader::readResources(XmlElement root)
{
    forEachChild(child(root, "resources"), "resource", [&](XmlElement resource) {
        resourcePaths.emplace(resource.getAttribute("id"),
                              resolveResourcePath(resource.getWideAttribute("uri")));
    });
}

// A relative media path means the project file's folder when the file is
// there, and is kept as written otherwise.
std::wstring FileReader::resolveResourcePath(const std::wstring& uri) const
{
    const fs::path path(uri);
    if (path.empty() || path.is_absolute())
        return uri;
    const fs::path joined = fs::path(wstringFromWx(baseFolder)) / path;
    std::error_code error;
    return fs::exists(joined, error) ? joined.wstring() : uri;
}

void FileReader::readCodes(XmlElement root, FileProject& file)
{
    const XmlElement codes = child(root, "codes");
    std::vector<XmlElement> memos;
    forEachChild(codes, "code", [&](XmlElement element) {
        FileCode code;
        code.name = element.getWideAttribute("name");
        code.id = element.getAttribute("id");
        code.parentId = element.getAttribute("parent");
        code.pos = element.getIntAttribute("pos");
        code.colour = element.getAttribute("color");
        codeIndex.emplace(code.id, file.codes.size());
        file.codes.push_back(std::move(code));
        memos.push_back(child(element, "memo"));
    });
    // Memos may code with any code of the file, so they wait for the ids.
    for (std::size_t i = 0; i < memos.size(); ++i) {
        if (memos[i]) {
            documentOwner = file.codes[i].name;
            readDocument(memos[i], file.codes[i].memo, "the memo of code " + inQuotes(file.codes[i].name));
        }
    }
}

void FileReader::readTexts(XmlElement root, FileProject& file)
{
    forEachChild(child(root, "texts"), "text", [&](XmlElement element) {
        FileText& text = file.texts.emplace_back();
        text.title = element.getWideAttribute("title");
        const std::string id = element.getAttribute("id");
        if (!id.empty())
            textIndex.emplace(id, file.texts.size() - 1);
        const std::string resource = element.getAttribute("res");
        if (!resource.empty()) {
            const auto found = resourcePaths.find(resource);
            if (found != resourcePaths.end())
                text.mediaPath = found->second;
        }
        const wxString where = "text " + inQuotes(text.title);
        documentOwner = text.title;
        readDocument(element, text.document, where);
        if (XmlElement marks = child(element, "timestamps"))
            readMarks(marks, text);
        const int length = static_cast<int>(text.document.content.size());
        forEachChild(child(element, "comments"), "comment", [&](XmlElement commentElement) {
            const auto range = passageRange(commentElement, length, where, "comment");
            if (!range)
                return;
            FileComment& comment = text.comments.emplace_back();
            comment.range = *range;
            comment.hasMemo = child(commentElement, "content").hasChildNodes();
            if (comment.hasMemo)
                readDocument(commentElement, comment.memo, "a comment in " + where);
        });
        if (XmlElement memo = child(element, "memo"))
            readDocument(memo, text.memo, "the memo of " + where);
    });
}

void FileReader::readGroups(XmlElement root, FileProject& file)
{
    // The older format has no groups.
    forEachChild(child(root, "groups"), "group", [&](XmlElement element) {
        FileGroup& group = file.groups.emplace_back();
        group.name = element.getWideAttribute("name");
        forEachChild(element, "member", [&](XmlElement member) {
            const std::string ref = member.getAttribute("ref");
            if (const auto text = textIndex.find(ref); text != textIndex.end()) {
                group.members.push_back({true, text->second});
            } else if (const auto code = codeIndex.find(ref); code != codeIndex.end()) {
                group.members.push_back({false, code->second});
            } else {
                ++contentRepairs.membersLeftOut;
                warnings.push_back("Group " + inQuotes(group.name) + ": the member \"" +
                                   wxString::FromUTF8(ref) + "\" is no text or code; it was left out.");
            }
        });
        if (XmlElement memo = child(element, "memo")) {
            documentOwner = group.name;
            readDocument(memo, group.memo, "the memo of group " + inQuotes(group.name));
        }
    });
}

// The paragraphs joined by U+2029, then the style runs and codings, cut to
// the content.
void FileReader::readDocument(XmlElement owner, FileDocument& document, const wxString& where)
{
    document.present = true;
    document.where = where;
    const XmlElement content = child(owner, "content");
    // The whole text in one allocation: texts run to megabytes, and growing
    // them paragraph by paragraph copies them over and over.
    std::size_t units = 0;
    forEachChild(content, "p", [&](XmlElement paragraph) { units += paragraph.getOwnTextUnits() + 1; });
    document.content.reserve(units);
    bool first = true;
    forEachChild(content, "p", [&](XmlElement paragraph) {
        if (!first) {
            document.content += PARAGRAPH_SEPARATOR_CHAR;
            document.paragraphStarts.push_back(static_cast<int>(document.content.size()));
        }
        first = false;
        paragraph.appendOwnText(document.content);
    });
    if (document.content.size() > static_cast<std::size_t>(INT_MAX))
        throw std::out_of_range("The content of " + utf8FromWx(where) + " is too long.");
    const int length = static_cast<int>(document.content.size());

    forEachChild(child(owner, "stylings"), "styling", [&](XmlElement styling) {
        static const std::pair<const char*, int> types[] = {
            {"bold", STYLE_BOLD}, {"italic", STYLE_ITALIC},
            {"underline", STYLE_UNDERLINE}, {"strikethrough", STYLE_STRIKETHROUGH}};
        const std::string type = styling.getAttribute("type");
        const auto flag = std::find_if(std::begin(types), std::end(types),
                                       [&](const auto& t) { return type == t.first; });
        if (flag == std::end(types))
            return;
        // Style runs beyond the content mean nothing; they are cut quietly.
        const auto [range, fit] = rangeInDocument(styling, length);
        if (fit == Fit::Beyond || range.getLength() == 0)
            return;
        document.styles.emplace_back(range, flag->second);
    });

    forEachChild(child(owner, "codings"), "coding", [&](XmlElement coding) {
        const auto range = passageRange(coding, length, where, "coding");
        if (!range)
            return;
        const std::string codeId = coding.getAttribute("code");
        const auto code = codeIndex.find(codeId);
        if (code == codeIndex.end()) {
            ++contentRepairs.codingsLeftOut;
            warnings.push_back(wxString::Format("A coding in %s names \"%s\", which is no code; it was left out.",
                                                where, wxString::FromUTF8(codeId)));
            return;
        }
        document.codings.push_back({*range, code->second});
    });
}

// The range of a passage or style run, turned around when its length is
// negative (as the model's ranges are) and held to the document: a range that
// starts at or beyond the end is left out, one that runs past the end is cut
// back.
std::pair<Range, Fit> rangeInDocument(XmlElement element, int documentLength)
{
    // The lowest int has no positive counterpart to turn around to.
    const Range range(element.getIntAttribute("start"), std::max(element.getIntAttribute("length"), -INT_MAX));
    if (range.getStart() >= documentLength)
        return {range, Fit::Beyond};
    if (static_cast<long long>(range.getStart()) + range.getLength() > documentLength)
        return {Range(range.getStart(), documentLength - range.getStart()), Fit::CutBack};
    return {range, Fit::Inside};
}

// The range of a coding or comment; a repair is reported.
std::optional<Range> FileReader::passageRange(XmlElement element, int documentLength,
                                              const wxString& where, const char* kind)
{
    const auto [range, fit] = rangeInDocument(element, documentLength);
    if (fit != Fit::Inside) {
        (fit == Fit::Beyond ? repairs.leftOut : repairs.cutBack) += 1;
        std::vector<std::wstring>& owners = repairs.owners;
        if (!documentOwner.empty() && std::find(owners.begin(), owners.end(), documentOwner) == owners.end())
            owners.push_back(documentOwner);
    }
    if (fit == Fit::Beyond) {
        warnings.push_back(wxString::Format("A %s in %s at %d lies beyond the end (%d); it was left out.",
                                            kind, where, range.getStart(), documentLength));
        return std::nullopt;
    }
    if (fit == Fit::CutBack)
        warnings.push_back(wxString::Format("A %s in %s at %d runs past the end (%d); it was cut back.",
                                            kind, where, range.getStart(), documentLength));
    return range;
}

// Each mark belongs on a placeholder character. When the file has one mark
// per placeholder the k-th mark goes to the k-th placeholder; otherwise each
// mark keeps its own position if a placeholder (not yet taken) stands there,
// and is left out if not.
void FileReader::readMarks(XmlElement element, FileText& text)
{
    const std::wstring& content = text.document.content;
    std::vector<int> placeholders;
    for (std::size_t i = 0; i < content.size(); ++i)
        if (content[i] == TIMESTAMP_MARK_CHAR)
            placeholders.push_back(static_cast<int>(i));
    std::vector<XmlElement> entries;
    forEachChild(element, "timestamp", [&](XmlElement entry) { entries.push_back(entry); });

    const bool byOrder = entries.size() == placeholders.size();
    if (!byOrder)
        std::cout << "Timestamp error. Different count in text and file" << std::endl;
    std::unordered_set<int> taken;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const int milliseconds = parseTimestamp(entries[k].getWideAttribute("time"));
        int position = 0;
        if (byOrder) {
            position = placeholders[k];
        } else {
            position = entries[k].getIntAttribute("pos");
            const bool onPlaceholder = position >= 0 &&
                                       position < static_cast<int>(content.size()) &&
                                       content[position] == TIMESTAMP_MARK_CHAR;
            if (!onPlaceholder || !taken.insert(position).second) {
                ++contentRepairs.marksLeftOut;
                warnings.push_back(wxString::Format(
                    "Text %s: the time mark %s at %d stands on no time stamp character; it was left out.",
                    inQuotes(text.title), entries[k].getAttribute("time"), position));
                continue;
            }
        }
        text.marks.push_back({position, milliseconds});
    }
}

wxString describeError(const char* what)
{
    return wxString::FromUTF8(what);
}

} // namespace

// ---- The file read into records: the half of a load that touches no project.

struct PreparedProjectFile {
    wxString path;
    // Empty when the file was read; then `file` holds its records.
    wxString errorMessage;
    std::vector<wxString> found;
    QvProjectLoader::PassageRepairs repairs;
    QvProjectLoader::ContentRepairs contentRepairs;
    FileProject file;
    // What the reading logged, for the thread that builds the project to log:
    // the reading may run before the toolkit's log is set up.
    std::vector<wxString> logLines;
};

// ---- Building the project from the records.

struct QvProjectLoader::Impl {
    FileProject file;
    std::vector<Code::Ptr> codes;
    std::vector<Text::Ptr> texts;
    wxString loadingText;
    wxString ofText;
    // The last line reported: one per per cent and kind of item, however many items.
    int reportedPercent = -1;
    wxString reportedItem;
    // What building the project repaired, for getWarnings once it is built.
    std::vector<wxString> builtRepairs;
};

namespace {

// Titles taken while the texts load, with the number each title's search for
// a free title_k has reached: titles are only ever added here, so a number
// that was taken stays taken and the next search goes on from there.
struct TakenTitles {
    std::unordered_set<std::wstring> titles;
    std::unordered_map<std::wstring, int> nextNumber;
};

// Two texts of one title: the later gets title_1, title_2, ..., the first
// that no text has.
std::wstring uniqueTitle(const std::wstring& title, TakenTitles& taken)
{
    std::wstring candidate = title;
    if (taken.titles.count(candidate) != 0) {
        int& k = taken.nextNumber.try_emplace(title, 1).first->second;
        for (candidate = title + L"_" + std::to_wstring(k); taken.titles.count(candidate) != 0;)
            candidate = title + L"_" + std::to_wstring(++k);
    }
    taken.titles.insert(candidate);
    return candidate;
}

// Lines of what was repaired go to repairs.
void fillDocument(const Document::Ptr& document, FileDocument& file,
                  const std::vector<Code::Ptr>& codes, std::vector<wxString>& repairs)
{
    document->setNotifyObservers(false);
    // Joined runs come out the same in any order; in start order each one
    // joins at the back of its flag's list, so a file of many runs loads in
    // one pass whatever order it lists them in.
    std::stable_sort(file.styles.begin(), file.styles.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second < b.second : a.first.getStart() < b.first.getStart();
    });
    for (const auto& [range, flag] : file.styles)
        document->getStyleMap().addRange(range, flag);
    std::vector<std::shared_ptr<Coding>> codings;
    codings.reserve(file.codings.size());
    for (const FileCoding& coding : file.codings) {
        auto made = std::make_shared<Coding>(document, coding.range, codes[coding.code]);
        made->trim();
        made->ensureNonEmpty();
        // In a document of nothing but white space (an older build saved
        // such codings) there is no character to move onto; a coding of
        // nothing would count in the tables but travel in no export.
        if (made->getLength() == 0) {
            repairs.push_back(wxString::Format("A coding in %s at %d covers only white space and keeps no "
                                               "character; it was left out.",
                                               file.where, coding.range.getStart()));
            continue;
        }
        codings.push_back(std::move(made));
    }
    if (!codings.empty())
        PassageRegistry::addCodings(codings);
    document->setNotifyObservers(true);
}

Memo::Ptr makeMemo(const Memoable::WeakPtr& owner, FileDocument& file,
                   const std::vector<Code::Ptr>& codes, const Project::Ptr& project, std::vector<wxString>& repairs)
{
    Memo::Ptr memo = DocumentRegistry::createMemoFromContent(owner, std::move(file.content),
                                                             std::move(file.paragraphStarts));
    DocumentRegistry::addDocument(memo, -1, project, false);
    fillDocument(memo, file, codes, repairs);
    return memo;
}

} // namespace

QvProjectLoader::QvProjectLoader()
    : QvProjectLoader(ProjectRegistry::createProject())
{
}

QvProjectLoader::QvProjectLoader(std::shared_ptr<Project> project)
    : ProjectLoader(std::move(project))
    , m_impl(std::make_unique<Impl>())
{
}

QvProjectLoader::~QvProjectLoader() = default;

std::shared_ptr<PreparedProjectFile> QvProjectLoader::prepare(const wxString& path)
{
    return prepare(path, nullptr);
}

std::shared_ptr<PreparedProjectFile> QvProjectLoader::prepare(const wxString& path, std::atomic<int>* percent)
{
    HeldLog held;
    auto prepared = readProjectFile(path, percent);
    if (percent)
        percent->store(100, std::memory_order_relaxed);
    prepared->logLines = held.take();
    markStartupStep("project file: records read");
    return prepared;
}

wxString QvProjectLoader::preparationError(PreparedProjectFile& prepared)
{
    if (!prepared.errorMessage.empty()) {
        logHeldLines(prepared.logLines);
        prepared.logLines.clear();
    }
    return prepared.errorMessage;
}

std::shared_ptr<PreparedProjectFile> QvProjectLoader::readProjectFile(const wxString& path, std::atomic<int>* percent)
{
    auto prepared = std::make_shared<PreparedProjectFile>();
    prepared->path = path;
    // The parsed tree is dropped before the project is built, so the two
    // never take memory at the same time.
    XmlDocument document;
    // The records are read in one walk: the library's own tree would cost
    // more than the parse.
    document.setCompact(true);
    // The parse is most of the reading; the records take the rest.
    document.setProgress(percent, 80);
    if (!document.load(path)) {
        prepared->errorMessage = wxString::FromUTF8(document.getErrorMessage());
        return prepared;
    }
    markStartupStep("project file: parsed and checked");
    const XmlElement root = document.getRootElement();
    const std::string ns = root.getNamespaceUri();
    if (root.getLocalName() != "project" || (ns != QV_NAMESPACE_2020 && ns != QV_NAMESPACE_2013)) {
        prepared->errorMessage = wxString::Format("The file is not a project file of this program: its root "
                                                  "element is \"%s\" in the namespace \"%s\".",
                                                  wxString::FromUTF8(root.getLocalName()), wxString::FromUTF8(ns));
        std::cout << prepared->errorMessage.utf8_string() << std::endl;
        return prepared;
    }
    try {
        const wxString folder = wxFileName(path).GetPath();
        FileReader reader(ns, folder.empty() ? wxString(".") : folder + "/.", prepared->found, prepared->repairs,
                          prepared->contentRepairs);
        reader.read(root, prepared->file);
    } catch (const std::exception& problem) {
        prepared->errorMessage = describeError(problem.what());
    } catch (...) {
        prepared->errorMessage = "The project file could not be read.";
    }
    if (!prepared->errorMessage.empty()) {
        std::cout << prepared->errorMessage.utf8_string() << std::endl;
        prepared->file = FileProject();
        prepared->found.clear();
        prepared->repairs = {};
    }
    return prepared;
}

bool QvProjectLoader::load(const wxString& path)
{
    return load(prepare(path));
}

bool QvProjectLoader::load(std::shared_ptr<PreparedProjectFile> prepared)
{
    errorMessage.clear();
    warnings.clear();
    repairs = {};
    contentRepairs = {};
    m_impl->codes.clear();
    m_impl->reportedPercent = -1;
    m_impl->reportedItem.clear();
    m_impl->texts.clear();
    m_impl->builtRepairs.clear();
    logHeldLines(prepared->logLines);
    prepared->logLines.clear();
    if (!prepared->errorMessage.empty()) {
        errorMessage = prepared->errorMessage;
        return false;
    }
    // The records are this load's alone from here on.
    m_impl->file = std::move(prepared->file);
    prepared->file = FileProject();
    setNameFromPath(prepared->path);
    for (const auto& line : prepared->found)
        addWarning(line);
    repairs = std::move(prepared->repairs);
    contentRepairs = prepared->contentRepairs;

    m_impl->loadingText = wxFromWString(lookupText(L"PROJECT_LOAD_PROCESS_1"));
    m_impl->ofText = wxFromWString(lookupText(L"PROJECT_LOAD_PROCESS_2"));
    try {
        loadCodes();
        loadAllMemos();
        loadTexts();
        loadGroups();
        mergeCodings();
        PassageRegistry::indexCodings();
        for (const wxString& line : m_impl->builtRepairs)
            addWarning(line);
    } catch (const std::exception& problem) {
        // Only running out of memory gets here; the records were checked.
        errorMessage = describeError(problem.what());
        ProjectRegistry::removeProject(project);
        return false;
    }
    m_impl->file = FileProject();
    return true;
}

namespace {

// The codings of the documents whose codings the project's merge joins.
std::size_t countCodings(const Project::Ptr& project)
{
    std::size_t count = 0;
    for (const auto& text : DocumentRegistry::getDocuments(project))
        count += PassageRegistry::getCodings(text).size();
    for (const auto& memo : DocumentRegistry::getMemos(project))
        count += PassageRegistry::getCodings(memo).size();
    return count;
}

} // namespace

void QvProjectLoader::mergeCodings()
{
    // This program never saves two codings of one code that meet; a file
    // that holds them (another writer, an edit by hand) loses them to the
    // merge, which is told, as a count of the file's codings changes.
    const std::size_t read = countCodings(project);
    PassageRegistry::normalizeProject(project);
    const std::size_t kept = countCodings(project);
    if (kept >= read)
        return;
    contentRepairs.codingsMerged = static_cast<long long>(read - kept);
    m_impl->builtRepairs.push_back(wxString::Format("Codings of one code that repeated, overlapped or touched "
                                                    "each other in one document were merged: %lld codings fewer "
                                                    "than in the file.",
                                                    contentRepairs.codingsMerged));
}

void QvProjectLoader::reportItem(const wxString& itemText, std::size_t index, std::size_t count) const
{
    // Formatting a line for every item costs more than building small items;
    // nobody reads it when nothing shows progress.
    if (!progress)
        return;
    const int percent = static_cast<int>(100 * (index + 1) / count);
    if (percent == m_impl->reportedPercent && itemText == m_impl->reportedItem)
        return;
    m_impl->reportedPercent = percent;
    m_impl->reportedItem = itemText;
    reportProgress(wxString::Format("%s%s %zu%s%zu", m_impl->loadingText, itemText, index + 1, m_impl->ofText, count),
                   percent);
}

void QvProjectLoader::loadCodes()
{
    auto& fileCodes = m_impl->file.codes;
    auto& codes = m_impl->codes;
    const std::size_t count = fileCodes.size();
    const wxString itemText = wxFromWString(lookupText(L"PROJECT_LOAD_PROCESS_ITEM_TYPE_CODE"));
    codes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        reportItem(itemText, i, count);
        CodeRegistry::createCodeInProject(fileCodes[i].name, project, false);
        codes.push_back(CodeRegistry::getLastCode());
        // A code without a colour, or one the toolkit cannot read, gets the
        // colour of new codes rather than an invalid one.
        RgbColour colour = RgbColour::fromString(wxString::FromUTF8(fileCodes[i].colour).ToStdWstring());
        if (!colour.isOk())
            colour = DEFAULT_CODE_COLOUR;
        codes.back()->setColour(colour);
    }

    // The tree from parent ids and positions, breadth first: the children of
    // each parent in ascending pos, file order among equal ones.
    std::unordered_map<std::string, std::vector<std::size_t>> childrenOf;
    for (std::size_t i = 0; i < count; ++i)
        childrenOf[fileCodes[i].parentId].push_back(i);
    for (auto& [parentId, children] : childrenOf) {
        std::stable_sort(children.begin(), children.end(),
                         [&](std::size_t a, std::size_t b) { return fileCodes[a].pos < fileCodes[b].pos; });
    }
    std::vector<bool> attached(count, false);
    std::unordered_set<std::string> expanded;
    auto attachBelow = [&](const Code::Ptr& top, const std::string& topKey) {
        std::deque<std::pair<Code::Ptr, const std::string*>> work;
        work.emplace_back(top, &topKey);
        while (!work.empty()) {
            const auto [parent, key] = work.front();
            work.pop_front();
            const auto children = childrenOf.find(*key);
            if (children == childrenOf.end() || !expanded.insert(*key).second)
                continue;
            for (const std::size_t i : children->second) {
                if (attached[i])
                    continue;
                attached[i] = true;
                parent->addChild(codes[i], -1);
                codes[i]->setParent(parent);
                work.emplace_back(codes[i], &fileCodes[i].id);
            }
        }
    };
    static const std::string topLevel;
    attachBelow(project->getRootCode(), topLevel);
    // Codes whose chain of parents never reaches the top level (a parent that
    // is no code, or parents in a circle) would be lost from the tree: they
    // go to the top level with what hangs below them.
    for (std::size_t i = 0; i < count; ++i) {
        if (attached[i])
            continue;
        ++contentRepairs.codesMovedUp;
        addWarning("The code " + inQuotes(fileCodes[i].name) +
                   " is not connected to the code tree; it was put at the top level.");
        attached[i] = true;
        project->getRootCode()->addChild(codes[i], -1);
        codes[i]->setParent(project->getRootCode());
        attachBelow(codes[i], fileCodes[i].id);
    }

    for (std::size_t i = 0; i < count; ++i) {
        if (fileCodes[i].memo.present)
            codes[i]->setMemo(makeMemo(codes[i], fileCodes[i].memo, codes, project, m_impl->builtRepairs));
    }
}

void QvProjectLoader::loadAllMemos()
{
    const Code::Ptr allMemoCode = project->getAllMemoCode();
    if (m_impl->file.allMemo.present)
        allMemoCode->setMemo(
            makeMemo(allMemoCode, m_impl->file.allMemo, m_impl->codes, project, m_impl->builtRepairs));
}

void QvProjectLoader::loadTexts()
{
    auto& fileTexts = m_impl->file.texts;
    const auto& codes = m_impl->codes;
    const std::size_t count = fileTexts.size();
    const wxString itemText = wxFromWString(lookupText(L"PROJECT_LOAD_PROCESS_ITEM_TYPE_TEXT"));
    // Titles already taken; kept here rather than asking the registry for
    // every text, which would cost the square of the number of texts.
    TakenTitles titles;
    for (const auto& text : DocumentRegistry::getDocuments(project))
        titles.titles.insert(text->getTitle());
    for (std::size_t i = 0; i < count; ++i) {
        reportItem(itemText, i, count);
        FileText& file = fileTexts[i];
        auto text = std::make_shared<Text>(uniqueTitle(file.title, titles), std::move(file.document.content),
                                           std::move(file.document.paragraphStarts),
                                           DocumentRegistry::getNullMemo(), project);
        fillDocument(text, file.document, codes, m_impl->builtRepairs);
        text->setNotifyObservers(false);
        for (const FileMark& mark : file.marks)
            text->addTimestamp(mark.position, mark.milliseconds);
        for (FileComment& fileComment : file.comments) {
            auto comment = PassageRegistry::createComment(text, fileComment.range.getStart(),
                                                          fileComment.range.getLength(),
                                                          DocumentRegistry::getNullMemo());
            if (fileComment.hasMemo)
                comment->setMemo(makeMemo(comment, fileComment.memo, codes, project, m_impl->builtRepairs));
            comment->trim();
            comment->ensureNonEmpty();
            PassageRegistry::addComment(comment, false);
        }
        text->setNotifyObservers(true);
        text->setMediaPath(file.mediaPath);
        DocumentRegistry::addDocument(text, -1, project, false);
        if (file.memo.present)
            text->setMemo(makeMemo(text, file.memo, codes, project, m_impl->builtRepairs));
        m_impl->texts.push_back(std::move(text));
    }
}

void QvProjectLoader::loadGroups()
{
    for (FileGroup& file : m_impl->file.groups) {
        auto group = GroupRegistry::createGroup(file.name, project, -1, false);
        for (const FileMember& member : file.members) {
            if (member.isText)
                group->addMember(m_impl->texts[member.index]);
            else
                group->addMember(m_impl->codes[member.index]);
        }
        if (file.memo.present)
            group->setMemo(makeMemo(group, file.memo, m_impl->codes, project, m_impl->builtRepairs));
    }
}
