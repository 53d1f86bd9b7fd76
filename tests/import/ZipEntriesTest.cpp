// The bounded entries of a zip package, shared by the Word reader and the
// exchange package: read when asked for, each and all together within their
// bounds.
#include "import/ZipEntries.h"

#include "import/ImportLimits.h"

#include "DocxFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qv::import::Bound;
using qv::import::LimitError;
using qv::zip::ZipEntries;
using qv::zip::ZipLimits;

TEST(ZipEntriesTest, EntriesAreReadWhenAskedForWithinTheirBounds)
{
    const std::string package = qvtest::makeZip(
        {{"a.txt", std::string(80, 'a')}, {"b.txt", std::string(80, 'b')}, {"big.bin", std::string(5000, '\0')}});
    ZipEntries entries(package, ZipLimits{10, 100, 150});
    EXPECT_EQ(entries.names(), (std::vector<std::string>{"a.txt", "b.txt", "big.bin"}));
    // Nothing is unpacked before it is asked for: an entry beyond the bound
    // that no one reads costs nothing.
    EXPECT_EQ(entries.bytesRead(), 0u);
    EXPECT_EQ(entries.read("a.txt"), std::string(80, 'a'));
    EXPECT_EQ(entries.bytesRead(), 80u);

    const struct {
        const char* what;
        const char* name;
        std::size_t maxBytes;
        Bound bound;
        std::size_t limit;
    } beyond[] = {
        {"one entry beyond its bound", "big.bin", static_cast<std::size_t>(-1), Bound::EntryBytes, 100},
        {"beyond the caller's own bound", "b.txt", 50, Bound::EntryBytes, 50},
        {"all entries read together beyond theirs", "b.txt", static_cast<std::size_t>(-1), Bound::UnpackedBytes,
         150},
    };
    for (const auto& row : beyond) {
        SCOPED_TRACE(row.what);
        try {
            entries.read(row.name, row.maxBytes);
            ADD_FAILURE() << "read";
        } catch (const LimitError& e) {
            EXPECT_EQ(e.bound(), row.bound);
            EXPECT_EQ(e.limit(), row.limit);
            EXPECT_EQ(e.entry(), row.name);
        }
    }
    EXPECT_THROW(entries.read("missing"), std::out_of_range);
}

TEST(ZipEntriesTest, PackagesTheReaderCannotTrustAreRefused)
{
    // A name written twice is refused as well (RefiPackageTest, whose
    // packages are written by hand).
    try {
        ZipEntries entries(qvtest::makeZip({{"a", ""}, {"b", ""}, {"c", ""}}), ZipLimits{2, 100, 100});
        ADD_FAILURE() << "read";
    } catch (const LimitError& e) {
        EXPECT_EQ(e.bound(), Bound::Entries);
        EXPECT_EQ(e.limit(), 2u);
    }
    EXPECT_THROW(ZipEntries("PK\x03\x04 not really", ZipLimits{10, 100, 100}), qv::zip::ZipError);
}
