#include "project/RefiWriters.h"

#include <ctime>
#include <future>
#include <system_error>
#include <optional>
#include <sstream>

#include <wx/filename.h>

#include "base/Constants.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "data/TextHelpers.h"
#include "export/DocxTextExporter.h"
#include "export/ExportError.h"
#include "export/ZipWriter.h"
#include "project/FileStreams.h"
#include "project/RefiGuid.h"
#include "project/RefiText.h"
#include "project/XmlDocument.h"
#include "project/XmlNamespaces.h"
#include "project/XmlOutput.h"
#include "utils/AtomicFile.h"
#include "utils/StringConversion.h"

namespace {

constexpr char CODEBOOK_LOCATION[] =
    "urn:QDA-XML:codebook:1.0 http://schema.qdasoftware.org/versions/Codebook/v1.0/Codebook.xsd";
constexpr char PROJECT_LOCATION[] =
    "urn:QDA-XML:project:1.0 http://schema.qdasoftware.org/versions/Project/v1.0/Project.xsd";
// zlib's usual level: the project document and the plain texts pack nearly
// as tightly as at the highest, in a fraction of the time.
constexpr int PACKAGE_LEVEL = 6;



// A memo worth writing: one with content.
Memo::Ptr memoWithContent(const Memoable& owner)
{
    if (!owner.hasMemo())
        return nullptr;
    Memo::Ptr memo = owner.getMemo();
    return memo && memo->getLength() > 0 ? memo : nullptr;
}

// "#RRGGBB", or empty for a code without a valid colour (the attribute is
// optional; a malformed one would break the schema).
std::string colourOf(const Code& code)
{
    if (!code.getColour().isOk())
        return {};
    std::string colour = utf8FromWString(code.getColourString());
    return colour.size() == 7 && colour[0] == '#' ? colour : std::string();
}

// An xsd:dateTime in UTC, as "2024-05-01T12:30:00Z".
std::string utcDateTime(std::time_t time)
{
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::wstring memoText(const Memo::Ptr& memo)
{
    std::wstring text = memo->getContent();
    for (wchar_t& c : text) {
        if (c == PARAGRAPH_SEPARATOR_CHAR)
            c = L'\n';
    }
    return text;
}

void writeHeader(XmlOutput& out, const char* root, const char* ns, const char* location)
{
    out.openElement(root);
    out.attribute("xmlns", std::string_view(ns));
    out.attribute("xmlns:xsi", std::string_view(XML_SCHEMA_INSTANCE_NAMESPACE));
    out.attribute("xsi:schemaLocation", std::string_view(location));
    out.attribute("origin", wstringFromWx(PRODUCT_LABEL));
}

// Writes a Code element for every code below the root, nested as the tree
// and without recursion: writeCode opens the element and writes what comes
// before the child codes; the walk closes it after them.
template <typename WriteCode>
void writeCodeTree(XmlOutput& out, const Code::Ptr& root, WriteCode writeCode)
{
    // A null entry closes the element opened for the code before it.
    std::vector<Code::Ptr> pending;
    const auto pushChildren = [&pending](const Code::Ptr& code) {
        const auto& children = code->getChildrenRef();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(*it);
    };
    pushChildren(root);
    while (!pending.empty()) {
        Code::Ptr code = pending.back();
        pending.pop_back();
        if (!code) {
            out.closeElement();
            continue;
        }
        writeCode(*code);
        pending.push_back(nullptr);
        pushChildren(code);
    }
}

// An element naming each member of the kind; a member gone from the
// project, or a code outside the tree, has nothing to name.
template <typename Kind, typename Key>
void writeMembers(XmlOutput& out, const Group& group, const char* element,
                  const std::map<const Key*, std::string>& guids)
{
    for (const auto& member : group.getMembers()) {
        const auto item = std::dynamic_pointer_cast<Kind>(member.lock());
        const auto guid = item ? guids.find(item.get()) : guids.end();
        if (guid == guids.end())
            continue;
        out.openElement(element);
        out.attribute("targetGUID", std::string_view(guid->second));
        out.closeElement();
    }
}

} // namespace

// ---- Code book

RefiCodebookWriter::RefiCodebookWriter(std::shared_ptr<Project> project) : project(std::move(project)) {}

bool RefiCodebookWriter::hasCodes() const
{
    return project->getRootCode()->hasChildren();
}

std::string RefiCodebookWriter::getXml() const
{
    RefiGuidGenerator guids;
    XmlOutput out;
    writeHeader(out, "CodeBook", REFI_CODEBOOK_NAMESPACE_1_0, CODEBOOK_LOCATION);
    out.openElement("Codes");
    writeCodeTree(out, project->getRootCode(), [&out, &guids](const Code& code) {
        out.openElement("Code");
        out.attribute("name", code.getName());
        if (const std::string colour = colourOf(code); !colour.empty())
            out.attribute("color", std::string_view(colour));
        out.attribute("guid", std::string_view(guids.next()));
        out.attribute("isCodable", std::string_view("true"));
        // A memo the code has is written even when empty, so it comes back.
        if (code.hasMemo()) {
            out.openElement("Description");
            out.text(memoText(code.getMemo()));
            out.closeElement();
        }
    });
    out.closeElement();
    out.closeElement();
    return out.finish();
}

// ---- Project

struct RefiProjectWriter::Impl {
    Project::Ptr project;
    std::wstring name;
    RefiGuidGenerator guids;
    std::map<const Code*, std::string> codeGuids;
    std::vector<Text::Ptr> texts;
    std::map<const Document*, std::string> documentGuids;
    // Memos written as notes, in the order they were found.
    struct Note {
        Memo::Ptr memo;
        std::string guid;
        // Says whose memo it is, so that a program that shows both a memo's
        // Description and its note can tell them apart.
        std::wstring name;
    };
    std::vector<Note> notes;
    // The model keeps no dates; notes carry the export's time, as other
    // programs read a note's dates as given.
    std::string exportTime;
    std::map<const Memoable*, std::string> noteOfOwner;
    // The documents whose files go into the package, with their GUIDs; the
    // files are made when first asked for.
    std::vector<std::pair<Document::Ptr, std::string>> fileDocuments;
    std::vector<PackageFile> files;
    bool filesMade = false;
    std::atomic<int>* percent = nullptr;
    int percentFrom = 0;
    int percentTo = 0;
    RefiExportLosses losses;

    void addNote(const Memoable& owner);
    void addFiles(const Document::Ptr& document, const std::string& guid);
    void writeCodes(XmlOutput& out) const;
    void writeDescription(XmlOutput& out, const Memoable& owner) const;
    void writeNoteRef(XmlOutput& out, const Memoable& owner) const;
    void writeSelection(XmlOutput& out, const Passage& passage);
    void writeCodings(XmlOutput& out, const Document::Ptr& document);
    void writeSources(XmlOutput& out);
    void writeNotes(XmlOutput& out);
    void writeSets(XmlOutput& out);
};

void RefiProjectWriter::Impl::addNote(const Memoable& owner)
{
    const Memo::Ptr memo = memoWithContent(owner);
    if (!memo || noteOfOwner.count(&owner))
        return;
    std::string guid = guids.next();
    noteOfOwner.emplace(&owner, guid);
    documentGuids.emplace(memo.get(), guid);
    addFiles(memo, guid);
    notes.push_back({memo, std::move(guid), owner.getMemoCaption(*memo, Range(0, memo->getLength()))});
}

// Each document travels as plain text, which the positions count, and as a
// Word file that keeps its styles.
void RefiProjectWriter::Impl::addFiles(const Document::Ptr& document, const std::string& guid)
{
    fileDocuments.emplace_back(document, guid);
}

void RefiProjectWriter::Impl::writeDescription(XmlOutput& out, const Memoable& owner) const
{
    if (const Memo::Ptr memo = memoWithContent(owner)) {
        out.openElement("Description");
        out.text(memoText(memo));
        out.closeElement();
    }
}

void RefiProjectWriter::Impl::writeNoteRef(XmlOutput& out, const Memoable& owner) const
{
    const auto note = noteOfOwner.find(&owner);
    if (note == noteOfOwner.end())
        return;
    out.openElement("NoteRef");
    out.attribute("targetGUID", std::string_view(note->second));
    out.closeElement();
}

void RefiProjectWriter::Impl::writeCodes(XmlOutput& out) const
{
    writeCodeTree(out, project->getRootCode(), [this, &out](const Code& code) {
        out.openElement("Code");
        out.attribute("guid", std::string_view(codeGuids.at(&code)));
        out.attribute("name", code.getName());
        out.attribute("isCodable", std::string_view("true"));
        if (const std::string colour = colourOf(code); !colour.empty())
            out.attribute("color", std::string_view(colour));
        writeDescription(out, code);
        writeNoteRef(out, code);
    });
}

// The position in the plain text: a time stamp fills one place of a text's
// content but its display text in the plain text.
int plainPosition(const Document& document, int position)
{
    const auto* text = dynamic_cast<const Text*>(&document);
    if (!text)
        return position;
    int shifted = position;
    for (const TimestampMark& mark : text->getTimestamps()) {
        if (mark.position >= position)
            break;
        shifted += static_cast<int>(mark.timestamp.getText().size()) - 1;
    }
    return shifted;
}

void RefiProjectWriter::Impl::writeSelection(XmlOutput& out, const Passage& passage)
{
    out.openElement("PlainTextSelection");
    out.attribute("guid", std::string_view(guids.next()));
    out.attribute("startPosition", plainPosition(*passage.getDocument(), passage.getStart()));
    out.attribute("endPosition", plainPosition(*passage.getDocument(), passage.getEnd()));
}

void RefiProjectWriter::Impl::writeCodings(XmlOutput& out, const Document::Ptr& document)
{
    for (const auto& coding : PassageRegistry::getCodings(document)) {
        // A coding whose code left the tree has no code to name.
        const auto code = codeGuids.find(coding->getCode().get());
        if (code == codeGuids.end() || coding->getLength() <= 0)
            continue;
        writeSelection(out, *coding);
        out.openElement("Coding");
        out.attribute("guid", std::string_view(guids.next()));
        out.openElement("CodeRef");
        out.attribute("targetGUID", std::string_view(code->second));
        out.closeElement();
        out.closeElement();
        out.closeElement();
    }
}

void RefiProjectWriter::Impl::writeSources(XmlOutput& out)
{
    if (texts.empty())
        return;
    out.openElement("Sources");
    for (const Text::Ptr& text : texts) {
        const std::string& guid = documentGuids.at(text.get());
        out.openElement("TextSource");
        out.attribute("guid", std::string_view(guid));
        out.attribute("name", text->getTitle());
        out.attribute("richTextPath", std::string_view("internal://" + guid + ".docx"));
        out.attribute("plainTextPath", std::string_view("internal://" + guid + ".txt"));
        writeDescription(out, *text);
        writeCodings(out, text);
        for (const auto& comment : PassageRegistry::getComments(text)) {
            // Told among the losses.
            if (comment->getLength() <= 0)
                continue;
            writeSelection(out, *comment);
            writeDescription(out, *comment);
            writeNoteRef(out, *comment);
            out.closeElement();
        }
        writeNoteRef(out, *text);
        out.closeElement();
    }
    out.closeElement();
}

void RefiProjectWriter::Impl::writeNotes(XmlOutput& out)
{
    if (notes.empty())
        return;
    out.openElement("Notes");
    for (const Note& note : notes) {
        out.openElement("Note");
        out.attribute("guid", std::string_view(note.guid));
        out.attribute("name", note.name);
        out.attribute("plainTextPath", std::string_view("internal://" + note.guid + ".txt"));
        out.attribute("creationDateTime", std::string_view(exportTime));
        out.attribute("modifiedDateTime", std::string_view(exportTime));
        writeCodings(out, note.memo);
        out.closeElement();
    }
    out.closeElement();
}

void RefiProjectWriter::Impl::writeSets(XmlOutput& out)
{
    const auto groups = GroupRegistry::getGroups(project);
    if (groups.empty())
        return;
    out.openElement("Sets");
    for (const auto& group : groups) {
        out.openElement("Set");
        out.attribute("guid", std::string_view(guids.next()));
        out.attribute("name", group->getName());
        writeDescription(out, *group);
        // The standard lists code members before sources.
        writeMembers<Code>(out, *group, "MemberCode", codeGuids);
        writeMembers<Text>(out, *group, "MemberSource", documentGuids);
        out.closeElement();
    }
    out.closeElement();
}

RefiProjectWriter::RefiProjectWriter(std::shared_ptr<Project> project) : m_impl(std::make_unique<Impl>())
{
    Impl& d = *m_impl;
    d.project = std::move(project);
    d.exportTime = utcDateTime(std::time(nullptr));
    for (const Code::Ptr& code : d.project->getCodes())
        d.codeGuids.emplace(code.get(), d.guids.next());
    for (const Code::Ptr& code : d.project->getCodes())
        d.addNote(*code);
    d.texts = DocumentRegistry::getDocuments(d.project);
    for (const Text::Ptr& text : d.texts) {
        const std::string guid = d.guids.next();
        d.documentGuids.emplace(text.get(), guid);
        d.addFiles(text, guid);
    }
    for (const Text::Ptr& text : d.texts) {
        for (const auto& comment : PassageRegistry::getComments(text)) {
            d.addNote(*comment);
            d.losses.emptyComments += comment->getLength() <= 0 ? 1 : 0;
        }
        d.addNote(*text);
    }
    // The project memo, where an import keeps the notes that belong to
    // nothing, travels as the project's Description and note.
    d.addNote(*d.project->getAllMemoCode());
}

RefiProjectWriter::~RefiProjectWriter() = default;

RefiProjectWriter& RefiProjectWriter::setName(const std::wstring& name)
{
    m_impl->name = name;
    return *this;
}

std::string RefiProjectWriter::getXml() const
{
    Impl& d = *m_impl;
    XmlOutput out;
    writeHeader(out, "Project", REFI_PROJECT_NAMESPACE_1_0, PROJECT_LOCATION);
    out.attribute("name", d.name);
    if (d.project->getRootCode()->hasChildren()) {
        out.openElement("CodeBook");
        out.openElement("Codes");
        d.writeCodes(out);
        out.closeElement();
        out.closeElement();
    }
    d.writeSources(out);
    d.writeNotes(out);
    d.writeSets(out);
    const Code& memoCode = *d.project->getAllMemoCode();
    d.writeDescription(out, memoCode);
    d.writeNoteRef(out, memoCode);
    out.closeElement();
    return out.finish();
}

void RefiProjectWriter::setProgress(std::atomic<int>* percent, int from, int to)
{
    m_impl->percent = percent;
    m_impl->percentFrom = from;
    m_impl->percentTo = to;
}

const std::vector<RefiProjectWriter::PackageFile>& RefiProjectWriter::getFiles() const
{
    Impl& d = *m_impl;
    if (!d.filesMade) {
        d.filesMade = true;
        const std::size_t count = d.fileDocuments.size();
        for (std::size_t i = 0; i < count; ++i) {
            const auto& [document, guid] = d.fileDocuments[i];
            d.files.push_back({"sources/" + guid + ".txt", toPlainUtf8(document)});
            d.files.push_back({"sources/" + guid + ".docx", DocxTextExporter::packageBytes(document)});
            if (d.percent)
                d.percent->store(d.percentFrom + static_cast<int>((d.percentTo - d.percentFrom) * (i + 1) / count));
        }
    }
    return d.files;
}

const std::map<const Document*, std::string>& RefiProjectWriter::getDocumentGuids() const
{
    return m_impl->documentGuids;
}

const RefiExportLosses& RefiProjectWriter::getLosses() const
{
    return m_impl->losses;
}

std::vector<std::wstring> refiExportLossLines(const RefiExportLosses& losses)
{
    std::vector<std::wstring> lines;
    if (losses.emptyComments > 0)
        lines.push_back(refiKeyFilled(L"REFI_EMPTY_COMMENTS_LEFT_OUT", {std::to_wstring(losses.emptyComments)}));
    return lines;
}

// ---- Files

bool writeRefiCodebook(const std::shared_ptr<Project>& project, const wxString& path, wxString* error)
{
    const RefiCodebookWriter writer(project);
    if (!writer.hasCodes()) {
        if (error)
            *error = wxFromWString(refiText(RefiMessage::NO_CODES_FOR_CODEBOOK));
        return false;
    }
    return writeValidatedXmlFile(writer.getXml(), path, error);
}

bool writeRefiPackage(const std::shared_ptr<Project>& project, const wxString& path, wxString* error,
                      std::atomic<int>* percent, RefiExportLosses* losses)
{
    const auto reach = [percent](int value) {
        if (percent)
            percent->store(value);
    };
    const auto fail = [error](const wxString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    std::optional<RefiProjectWriter> built;
    try {
        built.emplace(project);
    } catch (const ExportError& problem) {
        return fail(wxString::FromUTF8(problem.what()));
    }
    RefiProjectWriter& writer = *built;
    writer.setName(wstringFromWx(wxFileName(path).GetName()));
    reach(5);
    const std::string xml = toCrLf(writer.getXml());
    reach(20);
    // The document is checked on a thread of its own while the package is
    // made here; nothing is written unless it passed.
    std::string invalid;
    const auto check = [&xml, &invalid] {
        XmlDocument document;
        if (document.checkFromMemory(xml))
            return true;
        invalid = document.getErrorMessage();
        return false;
    };
    std::future<bool> checked;
    try {
        checked = std::async(std::launch::async, check);
    } catch (const std::system_error&) {
        // No thread to spare: the check first, then the package.
        if (!check())
            return fail(wxString::FromUTF8(invalid));
    }
    std::string archive;
    try {
        writer.setProgress(percent, 20, 80);
        const auto& files = writer.getFiles();
        std::vector<ZipSource> sources{{xml, true}};
        // A Word file is a zip itself: deflated again it shrinks by a few
        // per cent at the cost of most of the export's time.
        for (const auto& file : files)
            sources.push_back({file.bytes, !file.entryName.ends_with(".docx")});
        const std::vector<ZipEntryData> packed = packZipEntries(sources, PACKAGE_LEVEL);
        std::size_t size = 0;
        for (std::size_t i = 0; i < packed.size(); ++i)
            size += (packed[i].deflated ? packed[i].bytes.size() : sources[i].bytes.size()) + 200;
        ZipWriter zip(std::time(nullptr));
        zip.reserve(size);
        zip.add("project.qde", packed[0]);
        zip.addFolder("sources/");
        for (std::size_t i = 0; i < files.size(); ++i)
            zip.add(files[i].entryName, packed[i + 1], files[i].bytes);
        archive = zip.finish();
        reach(90);
    } catch (const ExportError& problem) {
        if (checked.valid())
            checked.wait();
        return fail(wxString::FromUTF8(problem.what()));
    }
    if (checked.valid() && !checked.get())
        return fail(wxString::FromUTF8(invalid));
    std::string reason;
    if (!writeFileAtomically(path.utf8_string(), archive, reason))
        return fail(wxString::FromUTF8(reason));
    if (losses)
        *losses = writer.getLosses();
    reach(100);
    return true;
}
