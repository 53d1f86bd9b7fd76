// The rtf reader on arbitrary bytes: it must never crash, hang or hand out
// invalid UTF-8, and a failure must come with a message or, past a bound of
// the text, a LimitError.
#include "import/ImportLimits.h"
#include "import/QvDocument.h"
#include "import/RtfGrammar.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <utf8.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qv::rtf::QvDocument document;
    qv::rtf::parser::RtfReadResult result;
    try {
        result = qv::rtf::parser::readRtf(std::string_view(reinterpret_cast<const char*>(data), size), document);
    } catch (const qv::import::LimitError&) {
        return 0; // a text beyond the bounds is refused whole
    }
    if (!result.ok && result.message.empty())
        std::abort();
    for (const auto& run : document.elements())
        if (!utf8::is_valid(run->getText().begin(), run->getText().end()))
            std::abort();
    if (document.groupDepth() != 0 && result.ok)
        std::abort(); // every group opened was closed
    return 0;
}
