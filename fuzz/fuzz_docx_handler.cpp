// The handlers of word/document.xml and word/styles.xml on arbitrary bytes:
// they must never crash or hand out invalid UTF-8; every failure is a
// DocxError or, past a bound, a LimitError.
#include "import/DocxReader.h"
#include "import/ImportLimits.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <utf8.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    qv::docx::DocxStyles styles;
    try {
        styles = qv::docx::readDocxStyles(xml);
    } catch (const qv::docx::DocxError&) {
    } catch (const qv::import::LimitError&) {
    }
    try {
        const auto document = qv::docx::readDocxDocument(xml, styles);
        for (const auto& run : document.elements())
            if (!utf8::is_valid(run->getText().begin(), run->getText().end()))
                std::abort();
    } catch (const qv::docx::DocxError&) {
    } catch (const qv::import::LimitError&) {
    }
    return 0;
}
