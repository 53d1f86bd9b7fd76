// The "mini" project on a shown frame with the English texts, for the filter
// panels and their rows.
#pragma once

#include <memory>

#include "GuiTest.h"
#include "base/PreferenceManager.h"
#include "data/FilterRecorder.h"
#include "data/MiniFixture.h"
#include "EnglishTexts.h"

class PanelTest : public MiniTest {
protected:
    void SetUp() override
    {
        MiniTest::SetUp();
        qvtest::useEnglishTexts();
        frame = std::make_unique<qvtest::TestFrame>(wxSize(900, 500));
    }
    void TearDown() override
    {
        frame.reset();
        qvtest::pumpEvents();
        MiniTest::TearDown();
    }

    std::unique_ptr<qvtest::TestFrame> frame;
};
