// A current project with the English texts, a private folder for the files
// to import, and the messages the importer shows, recorded.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "../commands/ProjectSnapshot.h"
#include "../data/ModelFixture.h"
#include "TempDir.h"
#include "commands/CommandStack.h"
#include "commands/PromptContext.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "import/ImportMessages.h"
#include "import/TextImporter.h"
#include "EnglishTexts.h"
#include "utils/StringConversion.h"

class RecordedImportMessages : public ImportMessages {
public:
    void showFileError(const wxString& message) override { shown.push_back(utf8FromWx(message)); }
    void showNotice(const wxString& message) override { notices.push_back(utf8FromWx(message)); }
    std::vector<std::string> shown;
    std::vector<std::string> notices;
};

class ImporterTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        qvtest::useEnglishTexts();
        prompts.importMessages = &messages;
    }
    void TearDown() override
    {
        CommandStack::remove(project);
        ModelTest::TearDown();
    }

    std::filesystem::path file(const std::string& name, const std::string& bytes)
    {
        qvtest::writeFileBytes(dir.file(name), bytes);
        return dir.file(name);
    }
    std::vector<Text::Ptr> texts() const { return DocumentRegistry::getDocuments(project); }
    // The only text of the project; null (and a failure) when there is not
    // exactly one.
    Text::Ptr onlyText() const
    {
        const auto all = texts();
        EXPECT_EQ(all.size(), 1u);
        return all.size() == 1 ? all.front() : nullptr;
    }
    // Content as UTF-8 with "¶" for each paragraph separator.
    static std::string shown(const Document& document)
    {
        std::string text = utf8FromWString(document.getContent());
        for (std::size_t at = 0; (at = text.find("\xE2\x80\xA9", at)) != std::string::npos;)
            text.replace(at, 3, "¶");
        return text;
    }
    static std::string styles(const Document& document)
    {
        return utf8FromWString(snapshot::describeStyles(document));
    }
    std::vector<std::wstring> state() const { return snapshot::describeProject(project); }

    qvtest::TempDir dir;
    RecordedImportMessages messages;
    PromptContext prompts;
};
