/*
 * Turns a project into XML text in two passes: the first gives codes, texts and media files their
 * ids, the second prints elements that refer to those ids. A measuring run takes the same walk
 * with the output in another mode, so its counts come from the same calls as a real save.
 * saveProjectFile compares the counts with the XML limits before it has the text validated and
 * written. admitWhileSavable starts from a measured project and adds an estimate for each admitted
 * text, so that an import stops before the project grows beyond what can be saved.
 */
#include "project/ProjectXmlWriter.h"

#include <unordered_map>
#include <vector>

#include <wx/filename.h>
#include <wx/mimetype.h>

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
#include "data/Text.h"
#include "data/TextLookup.h"
#include "import/ImportedContent.h"
#include "project/XmlDocument.h"
#include "project/XmlNamespaces.h"
#include "project/XmlOutput.h"
#include "utils/StringConversion.h"

namespace {

// Indexed by the place of a flag in StyleMap::FLAGS, so both lists must keep the same order and
// length.
const char* const STYLE_NAMES[] = {"bold", "italic", "underline", "strikethrough"};

std::string colourText(const Code& code)
{
    const RgbColour colour = code.getColour().isOk() ? code.getColour() : DEFAULT_CODE_COLOUR;
    return utf8FromWx(wxString(colour.html()));
}

std::string mimeTypeOf(const std::wstring& path)
{
    const wxString extension = wxFileName(wxFromWString(path)).GetExt();
    if (extension.empty())
        return {};
    // Goes by the extension alone; the media file is not opened. The manager's answer is null for
    // an unknown extension and belongs to the caller, hence the unique_ptr.
    std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
    wxString mimeType;
    if (type && type->GetMimeType(&mimeType))
        return utf8FromWx(mimeType);
    return {};
}

} // namespace

// The state both passes share. The numbering fills the maps and the writing looks ids up in them.
// Nothing is reset, so one Impl serves one run. The maps use bare pointers as keys: codes holds
// its items for the whole run, and writeAll holds the texts.
struct ProjectXmlWriter::Impl {
    explicit Impl(XmlOutput::Mode mode) : out(mode) {}

    Project::Ptr project;
    XmlOutput out;
    ProjectSaveSize size;
    // The largest shares met so far among the texts; size keeps just the names that go with them.
    std::size_t mostElements = 0;
    std::size_t mostCharacters = 0;

    // Runs the writing of one item and notes its share of the size.
    template <typename Write>
    void counted(const std::wstring& name, bool isText, Write write);

    // Codes in the order they are written: the tree depth first, then codes
    // outside the tree that a coding names.
    std::vector<Code::Ptr> codes;
    std::unordered_map<const Code*, std::string> codeIds;
    std::unordered_map<const Code*, int> codePositions;
    // The parent of each code below the top level, as the child lists say.
    std::unordered_map<const Code*, const Code*> codeParents;
    std::unordered_map<const Text*, std::string> textIds;
    // Keyed by path, so texts that share a media file share one resource; resourcePaths keeps the
    // order in which the paths were met, which the map does not.
    std::unordered_map<std::wstring, std::string> resourceIds;
    std::vector<std::wstring> resourcePaths;
    int detachedPosition = 0;

    void numberCodes();
    void numberDetachedCode(const Code::Ptr& code);
    void numberCodesOfCodings(const Document::Ptr& document);
    void numberCodesOfText(const Text::Ptr& text);
    void numberTextsAndResources(const std::vector<Text::Ptr>& texts);

    void writeResources();
    void writeText(const Text::Ptr& text);
    void writeCode(const Code::Ptr& code);
    void writeGroup(const Group::Ptr& group);
    void writeDocument(const Document::Ptr& document);
    void writeContent(const Document& document);
    void writeStylings(const Document& document);
    void writeCodings(const Document::Ptr& document);
    void writeTimestamps(const Text& text);
    void writeComments(const Text::Ptr& text);
    void writeMemo(const Memo::Ptr& memo);
    void writeRange(int start, int length);
};

template <typename Write>
void ProjectXmlWriter::Impl::counted(const std::wstring& name, bool isText, Write write)
{
    // The difference of the counters across write is the item's own share: 100 elements before and
    // 140 after make 40.
    const std::size_t elements = out.getElements();
    const std::size_t characters = out.getCharacters();
    const std::size_t replaced = out.getReplaced();
    write();
    if (out.getReplaced() > replaced && size.firstReplaced.empty())
        size.firstReplaced = name;
    if (!isText)
        return;
    if (out.getElements() - elements > mostElements) {
        mostElements = out.getElements() - elements;
        size.mostElements = name;
    }
    if (out.getCharacters() - characters > mostCharacters) {
        mostCharacters = out.getCharacters() - characters;
        size.mostCharacters = name;
    }
}

void ProjectXmlWriter::Impl::numberCodes()
{
    const Code::Ptr root = project->getRootCode();
    for (const auto& code : project->getCodes()) {
        codeIds.emplace(code.get(), "c_" + std::to_string(codes.size()));
        codes.push_back(code);
    }
    // Positions straight from the child lists: asking each parent for the
    // index of each child would cost the square of a wide level.
    const auto& top = root->getChildrenRef();
    // Top-level codes get a position but no entry in codeParents; its absence is what makes
    // writeCode leave out the parent attribute.
    for (std::size_t i = 0; i < top.size(); ++i)
        codePositions[top[i].get()] = static_cast<int>(i);
    for (const auto& code : codes) {
        const auto& children = code->getChildrenRef();
        for (std::size_t i = 0; i < children.size(); ++i) {
            codePositions[children[i].get()] = static_cast<int>(i);
            codeParents[children[i].get()] = code.get();
        }
    }
    // With three top-level codes at 0 to 2, the first detached code gets 3.
    detachedPosition = static_cast<int>(top.size());
}

// A code that the tree walk did not reach is written as a top-level code after
// the real ones, so it loads back under the root.
void ProjectXmlWriter::Impl::numberDetachedCode(const Code::Ptr& code)
{
    // Called for each coding, so the same code may come by many times; the id lookup lets it
    // through once. The null code gets no id, which is how writeCodings recognises its codings.
    if (!code || code == CodeRegistry::getNullCode() || codeIds.count(code.get()) != 0)
        return;
    codeIds.emplace(code.get(), "c_" + std::to_string(codes.size()));
    codes.push_back(code);
    codePositions[code.get()] = detachedPosition++;
}

void ProjectXmlWriter::Impl::numberCodesOfCodings(const Document::Ptr& document)
{
    for (const auto& coding : PassageRegistry::getCodings(document))
        numberDetachedCode(coding->getCode());
}

// Walks the same documents writeText prints: the text, the memos of its comments and its own memo.
// A document printed but left out here could lose codings, since writeCodings skips a code without
// an id.
void ProjectXmlWriter::Impl::numberCodesOfText(const Text::Ptr& text)
{
    numberCodesOfCodings(text);
    for (const auto& comment : PassageRegistry::getComments(text))
        numberCodesOfCodings(comment->getMemo());
    if (text->hasMemo())
        numberCodesOfCodings(text->getMemo());
}

void ProjectXmlWriter::Impl::numberTextsAndResources(const std::vector<Text::Ptr>& texts)
{
    for (const auto& text : texts) {
        textIds.emplace(text.get(), "t_" + std::to_string(textIds.size()));
        const std::wstring& media = text->getMediaPath();
        if (!media.empty() && resourceIds.count(media) == 0) {
            resourceIds.emplace(media, "r_" + std::to_string(resourceIds.size() + 1));
            resourcePaths.push_back(media);
        }
    }
}

void ProjectXmlWriter::Impl::writeResources()
{
    if (resourcePaths.empty())
        return; // the element must not be empty
    out.openElement("qv:resources");
    for (const auto& path : resourcePaths) {
        out.openElement("qv:resource");
        out.attribute("id", resourceIds[path]);
        out.attribute("mimetype", mimeTypeOf(path));
        out.attribute("title", wstringFromWx(wxFileName(wxFromWString(path)).GetName()));
        out.attribute("uri", path);
        out.closeElement();
    }
    out.closeElement();
}

// Attributes belong to the start tag, so call this right after openElement, before text or
// children.
void ProjectXmlWriter::Impl::writeRange(int start, int length)
{
    out.attribute("start", start);
    out.attribute("length", length);
}

void ProjectXmlWriter::Impl::writeContent(const Document& document)
{
    out.openElement("qv:content");
    const int count = static_cast<int>(document.getParagraphStartsRef().size());
    for (int i = 0; i < count; ++i) {
        out.openElement("qv:p");
        const std::wstring paragraph = document.getParagraphText(i);
        // An empty paragraph still gets its element, so "a", "", "b" makes three and the paragraph
        // count survives.
        if (!paragraph.empty())
            out.text(paragraph);
        out.closeElement();
    }
    out.closeElement();
}

void ProjectXmlWriter::Impl::writeStylings(const Document& document)
{
    const StyleMap& styles = document.getStyleMap();
    if (!styles.hasRuns())
        return;
    out.openElement("qv:stylings");
    for (std::size_t f = 0; f < StyleMap::FLAGS.size(); ++f) {
        // Ranges go out flag by flag, so a stretch that is bold and italic appears in two
        // elements, which may overlap.
        for (const Range& range : styles.getRanges(StyleMap::FLAGS[f])) {
            out.openElement("qv:styling");
            writeRange(range.getStart(), range.getLength());
            out.attribute("type", std::string_view(STYLE_NAMES[f]));
            out.closeElement();
        }
    }
    out.closeElement();
}

void ProjectXmlWriter::Impl::writeCodings(const Document::Ptr& document)
{
    // Whether a coding can be written shows only on the way, so the element opens with the first
    // that has an id and is closed only if it was opened.
    bool opened = false;
    for (const auto& coding : PassageRegistry::getCodings(document)) {
        const auto id = codeIds.find(coding->getCode().get());
        if (id == codeIds.end())
            continue; // a coding of the null code: nothing to refer to
        if (!opened)
            out.openElement("qv:codings"); // never empty: the schema refuses that
        opened = true;
        out.openElement("qv:coding");
        writeRange(coding->getStart(), coding->getLength());
        out.attribute("code", id->second);
        out.closeElement();
    }
    if (opened)
        out.closeElement();
}

void ProjectXmlWriter::Impl::writeDocument(const Document::Ptr& document)
{
    writeContent(*document);
    writeStylings(*document);
    writeCodings(document);
}

void ProjectXmlWriter::Impl::writeTimestamps(const Text& text)
{
    const auto& marks = text.getTimestamps();
    if (marks.empty())
        return;
    out.openElement("qv:timestamps");
    for (const auto& mark : marks) {
        out.openElement("qv:timestamp");
        out.attribute("pos", mark.position);
        out.attribute("time", mark.timestamp.toFileText());
        out.closeElement();
    }
    out.closeElement();
}

void ProjectXmlWriter::Impl::writeComments(const Text::Ptr& text)
{
    const auto comments = PassageRegistry::getComments(text);
    if (comments.empty())
        return;
    out.openElement("qv:comments");
    for (const auto& comment : comments) {
        out.openElement("qv:comment");
        writeRange(comment->getStart(), comment->getLength());
        // A comment without a memo of its own has the null memo, an empty
        // document: one empty paragraph.
        writeDocument(comment->getMemo());
        out.closeElement();
    }
    out.closeElement();
}

void ProjectXmlWriter::Impl::writeMemo(const Memo::Ptr& memo)
{
    if (!memo || memo == DocumentRegistry::getNullMemo())
        return;
    out.openElement("qv:memo");
    writeDocument(memo);
    out.closeElement();
}

void ProjectXmlWriter::Impl::writeText(const Text::Ptr& text)
{
    out.openElement("qv:text");
    out.attribute("title", text->getTitle());
    out.attribute("id", textIds[text.get()]);
    // The same test as in numberTextsAndResources, so the path has an id; operator[] would add an
    // empty one for an unknown path.
    if (!text->getMediaPath().empty())
        out.attribute("res", resourceIds[text->getMediaPath()]);
    writeDocument(text);
    writeTimestamps(*text);
    writeComments(text);
    writeMemo(text->getMemo());
    out.closeElement();
}

void ProjectXmlWriter::Impl::writeCode(const Code::Ptr& code)
{
    out.openElement("qv:code");
    out.attribute("id", codeIds[code.get()]);
    out.attribute("name", code->getName());
    out.attribute("color", colourText(*code));
    out.attribute("pos", codePositions[code.get()]);
    const auto parent = codeParents.find(code.get());
    if (parent != codeParents.end())
        out.attribute("parent", codeIds[parent->second]);
    writeMemo(code->getMemo());
    out.closeElement();
}

void ProjectXmlWriter::Impl::writeGroup(const Group::Ptr& group)
{
    out.openElement("qv:group");
    out.attribute("name", group->getName());
    for (const auto& member : group->getMembers()) {
        // A member is held weakly: lock gives null once the item is gone, both casts of null give
        // null, and id stays null.
        const auto item = member.lock();
        const std::string* id = nullptr;
        if (const auto* text = dynamic_cast<const Text*>(item.get())) {
            const auto found = textIds.find(text);
            id = found == textIds.end() ? nullptr : &found->second;
        } else if (const auto* code = dynamic_cast<const Code*>(item.get())) {
            const auto found = codeIds.find(code);
            id = found == codeIds.end() ? nullptr : &found->second;
        }
        // Gone items, memos and items of no written kind have no id to
        // refer to; an empty reference would make the file invalid.
        if (!id)
            continue;
        out.openElement("qv:member");
        out.attribute("ref", *id);
        out.closeElement();
    }
    writeMemo(group->getMemo());
    out.closeElement();
}

ProjectXmlWriter::ProjectXmlWriter(std::shared_ptr<Project> project)
    : m_impl(std::make_unique<Impl>(XmlOutput::Mode::Print))
{
    m_impl->project = std::move(project);
}

ProjectXmlWriter::~ProjectXmlWriter() = default;

// Good for one call per writer, as the numbering adds to state that is not cleared. getSize has
// its totals only after this.
std::string ProjectXmlWriter::writeProject()
{
    writeAll();
    return m_impl->out.finish();
}

const ProjectSaveSize& ProjectXmlWriter::getSize() const
{
    return m_impl->size;
}

ProjectSaveSize ProjectXmlWriter::measureProject(std::shared_ptr<Project> project)
{
    // The constructor always sets up printing, so its Impl is replaced as a whole before the
    // project goes in. finish is not called, since only the counts are wanted.
    ProjectXmlWriter writer(nullptr);
    writer.m_impl = std::make_unique<Impl>(XmlOutput::Mode::Measure);
    writer.m_impl->project = std::move(project);
    writer.writeAll();
    return writer.m_impl->size;
}

void ProjectXmlWriter::writeAll()
{
    Impl& w = *m_impl;
    const auto texts = DocumentRegistry::getDocuments(w.project);
    const auto groups = GroupRegistry::getGroups(w.project);
    const Memo::Ptr allMemo = w.project->getAllMemoCode()->getMemo();

    // Every id is known before the first element is printed, since codings in
    // texts refer to codes that are printed after them.
    w.numberCodes();
    w.numberTextsAndResources(texts);
    for (const auto& text : texts)
        w.numberCodesOfText(text);
    // By index, since a memo met here may append to codes, which can move the vector's storage and
    // end any iterator. The appended codes are visited by this loop too, and it ends because a
    // code is appended once.
    for (std::size_t i = 0; i < w.codes.size(); ++i) // grows while it runs
        w.numberCodesOfCodings(w.codes[i]->getMemo());
    for (const auto& group : groups)
        w.numberCodesOfCodings(group->getMemo());
    w.numberCodesOfCodings(allMemo);

    XmlOutput& out = w.out;
    out.openElement("qv:project");
    out.attribute("xmlns:qv", std::string_view(QV_NAMESPACE_2020));
    out.attribute("xmlns:xsi", std::string_view(XML_SCHEMA_INSTANCE_NAMESPACE));
    out.attribute("xsi:schemaLocation", std::string(QV_NAMESPACE_2020) + " qvl3-project.xsd");
    w.writeResources();
    out.openElement("qv:texts");
    for (const auto& text : texts)
        w.counted(text->getTitle(), true, [&] { w.writeText(text); });
    out.closeElement();
    out.openElement("qv:codes");
    for (const auto& code : w.codes)
        w.counted(code->getName(), false, [&] { w.writeCode(code); });
    out.closeElement();
    out.openElement("qv:groups");
    for (const auto& group : groups)
        w.counted(group->getName(), false, [&] { w.writeGroup(group); });
    out.closeElement();
    if (allMemo && allMemo != DocumentRegistry::getNullMemo()) {
        out.openElement("qv:allMemos");
        w.writeMemo(allMemo);
        out.closeElement();
    }
    out.closeElement();
    // Read after the last element is closed, so the totals take in the wrappers, the resources and
    // the memo of all, which no counted share covers.
    w.size.elements = out.getElements();
    w.size.characters = out.getCharacters();
    w.size.replaced = out.getReplaced();
}

namespace {

// Fills one place per argument, searching from the start each time. Callers pass the number first
// and the user's title last, so a "%s" inside a title is not taken for a place. An argument
// without a place is dropped.
std::wstring filled(const wchar_t* key, std::initializer_list<std::wstring> arguments)
{
    std::wstring text = lookupText(key);
    for (const std::wstring& argument : arguments) {
        if (const auto at = text.find(L"%s"); at != std::wstring::npos)
            text.replace(at, 2, argument);
    }
    return text;
}

} // namespace

std::wstring saveBoundMessage(const ProjectSaveSize& size, const XmlLimits& limits)
{
    if (size.elements > limits.maxElements)
        return filled(L"SAVE_BEYOND_ELEMENTS", {std::to_wstring(limits.maxElements), size.mostElements});
    if (size.characters > limits.maxCharacters)
        return filled(L"SAVE_BEYOND_CHARACTERS", {std::to_wstring(limits.maxCharacters), size.mostCharacters});
    return {};
}

std::wstring replacedCharactersNotice(const ProjectSaveSize& size)
{
    if (size.replaced == 0)
        return {};
    return filled(L"SAVE_CHARACTERS_REPLACED", {std::to_wstring(size.replaced), size.firstReplaced});
}

SaveAdmission admitWhileSavable(std::shared_ptr<Project> project)
{
    return admitWhileSavable(std::move(project), XmlLimits());
}

// Returns a function that judges one incoming text at a time and keeps a running total. An empty
// answer admits the text; any other is the reason to show.
SaveAdmission admitWhileSavable(std::shared_ptr<Project> project, const XmlLimits& limits)
{
    struct Count {
        bool measured = false;
        ProjectSaveSize size;
    };
    // Shared, so copies of the returned function go on with one total instead of each starting its
    // own.
    auto count = std::make_shared<Count>();
    return [project, limits, count](const std::wstring& title, const ImportedContent& content) -> std::wstring {
        if (!count->measured) {
            count->size = ProjectXmlWriter::measureProject(project);
            count->measured = true;
        }
        // The new text as the writer puts it: the text, its content and one
        // element per paragraph, its stylings, its memo (an element, its
        // content and a paragraph); time stamps the import may find and the
        // ids and numbers of the attributes are allowed for generously.
        std::size_t runs = 0;
        for (const auto flag : StyleMap::FLAGS)
            runs += content.styles.getRanges(flag).size();
        // Ten paragraphs with four style runs make 2 + 10 + 1 + 5 + 3 + 2 = 23 elements; without
        // runs it is 18.
        std::size_t elements = 2 + content.paragraphStarts.size() + 1 + (runs > 0 ? 1 + runs : 0) + 3 + 2;
        std::size_t characters = title.size() + 32 + runs * 32;
        // Paragraph separators become elements, not characters, so they add nothing. A character
        // above 0xFFFF counts as two, as in UTF-16, which gives the same sum where wchar_t has 16
        // bits and holds it as two halves.
        for (const wchar_t c : content.content)
            characters += c == PARAGRAPH_SEPARATOR_CHAR ? 0 : static_cast<unsigned long>(c) > 0xFFFF ? 2 : 1;
        // Works on a copy, so a refused text leaves the total as it was and a smaller one can
        // still get in: with 985 of 1000 elements used, 23 more are refused, but a single
        // paragraph's 9 are admitted.
        ProjectSaveSize after = count->size;
        after.elements += elements;
        after.characters += characters;
        if (after.elements > limits.maxElements)
            return filled(L"IMPORT_BEYOND_SAVE_ELEMENTS", {std::to_wstring(limits.maxElements)});
        if (after.characters > limits.maxCharacters)
            return filled(L"IMPORT_BEYOND_SAVE_CHARACTERS", {std::to_wstring(limits.maxCharacters)});
        count->size = after;
        return {};
    };
}

// Builds the whole text in memory first; path is handed on only after the size check, so a project
// beyond the limits leaves the file alone.
bool saveProjectFile(const std::shared_ptr<Project>& project, const wxString& path, wxString* error,
                     wxString* notice)
{
    ProjectXmlWriter writer(project);
    const std::string xml = writer.writeProject();
    // Told in the user's words, with the text to look at, before the check
    // that the file loads would refuse it in the reader's.
    if (const std::wstring beyond = saveBoundMessage(writer.getSize(), XmlLimits()); !beyond.empty()) {
        if (error)
            *error = wxFromWString(beyond);
        return false;
    }
    if (!writeValidatedXmlFile(xml, path, error))
        return false;
    // Set on success only; it becomes empty when nothing was replaced, so an old notice does not
    // linger.
    if (notice)
        *notice = wxFromWString(replacedCharactersNotice(writer.getSize()));
    return true;
}
