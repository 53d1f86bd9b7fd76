/*
 * Takes project documents through real files: bytes are written into the fixture's folder, a
 * loader reads them into a project, and the loader goes into a shared list from which the teardown
 * closes its project. The other helpers build codes, texts and memos through the registries, or
 * turn a project into a string that tests can compare, as written XML or as a compact code tree.
 * Set-up has to run first, since the progress words are overlaid there.
 */
#include "ProjectFileFixture.h"

#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "project/ProjectXmlWriter.h"
#include "project/QvProjectLoader.h"
#include "utils/StringConversion.h"

void ProjectFileTest::SetUp()
{
    ModelTest::SetUp();
    PreferenceManager::ValueMap values;
    // The blanks inside these values end up in the progress lines, which tests compare literally,
    // as in "Loading code 1 of 2".
    values["PROJECT_LOAD_PROCESS_1"] = "Loading ";
    values["PROJECT_LOAD_PROCESS_2"] = " of ";
    values["PROJECT_LOAD_PROCESS_ITEM_TYPE_CODE"] = "code";
    values["PROJECT_LOAD_PROCESS_ITEM_TYPE_TEXT"] = "text";
    PreferenceManager::texts().overlayValues(values);
}

void ProjectFileTest::TearDown()
{
    // The projects are reached through their loaders, so they are closed before the list is
    // cleared, and both happen before the base fixture takes down the model.
    for (const auto& loader : loaders)
        ProjectRegistry::closeProject(loader->getProject());
    loaders.clear();
    ModelTest::TearDown();
}

std::string ProjectFileTest::print(const Project::Ptr& project)
{
    return ProjectXmlWriter(project).writeProject();
}

QvProjectLoader& ProjectFileTest::loadBytes(const std::string& bytes, const std::string& fileName)
{
    qvtest::writeFileBytes(dir.file(fileName), bytes);
    // Listed before it loads, so that a project whose load fails is closed at the end too. The
    // list holds pointers, so a reference returned earlier stays valid when the list grows.
    loaders.push_back(std::make_unique<QvProjectLoader>());
    ::testing::internal::CaptureStdout();
    loaders.back()->load(wxString::FromUTF8(dir.file(fileName).string()));
    lastOutput = ::testing::internal::GetCapturedStdout();
    return *loaders.back();
}

Project::Ptr ProjectFileTest::load(const std::string& bytes)
{
    QvProjectLoader& loader = loadBytes(bytes);
    EXPECT_TRUE(loader.getErrorMessage().empty()) << loader.getErrorMessage();
    return loader.getProject();
}

Code::Ptr ProjectFileTest::addCode(const Code::Ptr& parent, const std::wstring& name)
{
    CodeRegistry::createCode(parent, name, -1, false);
    return CodeRegistry::getLastCode();
}

Text::Ptr ProjectFileTest::addText(const Project::Ptr& into, const std::wstring& title,
                                   const std::vector<std::wstring>& paragraphs)
{
    auto text = DocumentRegistry::createText(title, paragraphs, into);
    DocumentRegistry::addDocument(text, -1, into, false);
    return text;
}

std::shared_ptr<Memo> ProjectFileTest::addMemo(const std::shared_ptr<Memoable>& owner,
                                               const std::wstring& content)
{
    std::wstring text = content;
    // A paragraph starts at 0 and after each separator: "why", U+2029, "because" gives 0 and 4.
    std::vector<int> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == L'\u2029')
            starts.push_back(static_cast<int>(i + 1));
    // The starts are worked out above because the text is moved away here.
    auto memo = DocumentRegistry::createMemoFromContent(owner, std::move(text), std::move(starts));
    DocumentRegistry::addDocument(memo, -1, project, false);
    owner->setMemo(memo);
    return memo;
}

std::wstring ProjectFileTest::codeTree(const Project::Ptr& project)
{
    // Depth first with an explicit stack of (code, closing text).
    std::wstring out;
    std::vector<std::pair<Code::Ptr, bool>> stack;
    const auto& top = project->getRootCode()->getChildrenRef();
    // Pushed in reverse, so that the first code is popped first.
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        stack.emplace_back(*it, false);
    bool first = true;
    while (!stack.empty()) {
        auto [code, closing] = stack.back();
        stack.pop_back();
        if (closing) {
            out += L')';
            continue;
        }
        // A comma is due unless the code is the first or directly follows an opening bracket. For
        // A with the child B, then C, the string grows as "A(", "A(B", "A(B)", "A(B),C".
        if (!first && out.back() != L'(')
            out += L',';
        first = false;
        out += code->getName();
        if (code->hasChildren()) {
            out += L'(';
            // The closing entry lies beneath the children on the stack, so the bracket is written
            // after the whole subtree.
            stack.emplace_back(code, true);
            const auto& children = code->getChildrenRef();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.emplace_back(*it, false);
        }
    }
    return out;
}
