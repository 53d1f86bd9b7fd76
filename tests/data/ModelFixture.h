// A fresh current project per test, with the English texts the model looks up.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "base/PreferenceManager.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"

// Puts fixed captions into PreferenceManager, then creates a project and makes it current for the
// test. TearDown withdraws only the project; the captions stay until the next SetUp replaces them.
// A derived fixture with its own SetUp or TearDown must call these.
class ModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto texts = std::make_unique<PreferenceManager>(wxString());
        PreferenceManager::ValueMap values;
        values["PARAGRAPH"] = "Paragraph";
        values["ALL_MEMOS"] = "All memos";
        values["COMMENT_OF"] = "Comment to";
        values["COMMENT_OF_CODE"] = "Comment to Code";
        values["COMMENT_OF_GROUP"] = "Comment to Group";
        values["COMMENT_OF_TEXT"] = "Comment to Text";
        values["MEMO_FROM"] = "Memo in";
        values["OF_MEMO_FROM"] = "From memo in";
        texts->overlayValues(values);
        // Installed before the project is created, so captions are available from then on.
        PreferenceManager::setTexts(std::move(texts));
        project = ProjectRegistry::createProject();
        ProjectRegistry::setCurrentProject(project);
    }
    void TearDown() override
    {
        // Cleared first, so that the current project is never a closed one.
        ProjectRegistry::setCurrentProject(nullptr);
        ProjectRegistry::closeProject(project);
    }

    Project::Ptr project;
};
