// The XML library is initialised once for the whole test run, as start-up
// does for the program.
#include <gtest/gtest.h>

#include <memory>

#include "project/XmlDocument.h"

namespace {

class XmlLibraryEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_scope = std::make_unique<XmlLibraryScope>(); }
    void TearDown() override { m_scope.reset(); }

private:
    std::unique_ptr<XmlLibraryScope> m_scope;
};

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new XmlLibraryEnvironment);

} // namespace
